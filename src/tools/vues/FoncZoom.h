#pragma once
// The zoom tools, all temporary:
//
//   FoncZoom   the rectangle dragged by the user, widened to the shape of the view, fills it
//   FoncZoomP  a fixed factor about a click (1 / 1, 5 times, 2 times, or only recentring)
//   FoncZoomD  the scale follows the cursor's height above the first click, shown at each move
//              and given back, until the second click keeps it
//
// A scale is the exact ratio numerator / denominator of two positive 32-bit whole numbers; a zoom
// whose ratio does not fit them is refused with a message and the view stays.

#include "tools/commun/Fonction.h"

struct Rect2;

// The message of the general list shown when a zoom's scale does not fit the 32-bit pair.
constexpr int16_t kMessageZoomImpossible = 1381;

// The scale n / d multiplied by k (k >= 1): the denominator divided when it is a multiple of k,
// else the numerator multiplied. False (n and d unchanged) when the numerator would not fit.
bool ZoomerEchelle(int32_t& n, int32_t& d, int64_t k);
// The scale n / d divided by k (k >= 1): the numerator divided when it is a multiple of k, else
// the denominator multiplied. False (n and d unchanged) when the denominator would not fit.
bool DezoomerEchelle(int32_t& n, int32_t& d, int64_t k);

class FoncZoom : public FonctionEtat {
public:
    FoncZoom();
    bool AvecSnapSpecial(uint32_t* mask) override;
    // No cross-hair: the rectangle or the cross of Reticule2 stands for it.
    void Reticule(XPoint3&) override {}
    void Reticule2(XPoint3& cursor) override;
    int16_t Do() override;
    // The rectangle of corners a and b widened to the shape of the visible rectangle, about
    // their middle; false when a and b coincide.
    bool GetRectZoom(Rect2* out, const XPoint2& a, const XPoint2& b) const;
};

class FoncZoomP : public FonctionEtat {
public:
    explicit FoncZoomP(uint32_t number = cmd::kZoomAvant2Clic);
    int16_t IFoncZoomP(FonctionHote* document, uint32_t number, uint32_t factor);
    void Reticule(XPoint3&) override {}
    void Reticule2(XPoint3& cursor) override;
    int16_t Do() override;
    uint32_t GetFacteur() const { return fFacteur; }

private:
    // The rectangle a click at c would show.
    Rect2 RectCible(const XPoint2& c) const;
    uint32_t fFacteur = 2;
};

class FoncZoomD : public FonctionEtat {
public:
    FoncZoomD();
    // The cross-hair until the first click; then the preview of Reticule2 alone.
    void Reticule(XPoint3& point) override {
        if (fNbClick == 0) FonctionEtat::Reticule(point);
    }
    void Reticule2(XPoint3& cursor) override;
    bool AutoFlush() override { return false; }
    int16_t Do() override;
    double GetFacteur() const { return fFacteur; }

private:
    // The factor of the cursor's projected point b from the first click (1 at its height).
    double Facteur(const XPoint2& b) const;
    XPoint2 fCentreSauve;
    int32_t fNumSauve = 1;
    int32_t fDenSauve = 1;
    double fFacteur = 1.0;
};
