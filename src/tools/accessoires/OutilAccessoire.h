#pragma once
// The tools that place 3D accessories: the object of a library document of the document's 3D
// accessory list, scaled along three axes, turned, and for two of them repeated:
//   FoncPoseAcc (1700)       at one click, along the work plane's axes;
//   FoncPoseAccLigne (1701)  along the line of two clicks, one copy every first spacing; 1709
//                            spreads its copies evenly over the line;
//   FoncPoseAccPlan (1702)   an array over three clicks, the two spacings apart;
//   FoncPoseAcc2Pt (1703)    its length direction from the first click to the second;
//   FoncPose1Acc3Pt (1704)   sized by three clicks (length, side); 1705 (length, depth).
// Each tool reads the document's accessory settings (Acc3Param) at each use and builds the
// accessory through a history of its own number, so that it follows the points it was snapped
// to. The library is the settings' entry, or one the user chooses when the tool starts (kept in
// the document's list and in the settings). The two parameter-swap keys step the insertion point.

#include "tools/commun/Fonction.h"
#include "tools/ouvertures/FoncEffaceOuv.h"

#include <initializer_list>

class Accessoire2D;
class Accessoire3D;
class Acc3Param;
class BaseDD;
class Historique;

class FoncPoseAcc : public FonctionT {
public:
    static constexpr int16_t kCommande = cmd::kPoserAcc;

    FoncPoseAcc();
    // Finds or lets the user choose the library; -1 when there is none.
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // Places the accessory of the last click; 0, or -1 when it could not be made.
    int16_t Do() override;
    // The cross-hair, and the accessory the next click would place.
    void Reticule(XPoint3& point) override;
    // The insertion point one step forwards or backwards along its cycle of 28 codes.
    void SwapParam1() override;
    void SwapParam2() override;

    // Builds the accessory whose last constrained point is last, the earlier ones from the
    // slots: regenerated, not added, the base still locked; null (the base unlocked) when it
    // cannot be made.
    virtual Accessoire3D* CalculNewAcc(const PntC& last);

    uint32_t GetBibliotheque() const { return fBib; }
    // The ID of the last accessory placed (0 before the first).
    uint32_t GetDernier() const { return fDernier; }

    // The insertion point code after code, one step along the cycle (backwards when not
    // forwards); a code outside -1 to 26 is kept.
    static int16_t PointInsertionSuivant(int16_t code, bool forwards);

protected:
    Acc3Param* Reglages() const;
    // The settings' insertion point one step along its cycle; the accessory palette refreshed.
    void PasPointInsertion(bool forwards);
    // A new accessory record with a history of this tool's number, n points and m parameters,
    // set up from the settings; null (the base unlocked) when there is no room.
    Accessoire3D* NouvelAcc(uint32_t n, uint32_t m, Historique** h);
    // Regenerates acc; without the history switch the history goes. False (the base unlocked)
    // when the regeneration fails.
    bool Regenerer(Accessoire3D* acc);
    // The work plane's X, Y and X ^ Y, of lengths 1000 times the settings' scales, as vector
    // points.
    void AxesPlan(PntC axes[3]) const;
    // The accessory of the snapped point drawn as a preview (flag kApercu when preview).
    void Apercu(bool preview);
    // The line placement from slot 1 to last (history of this tool's number, 5 points, 4
    // parameters); as CalculNewAcc.
    Accessoire3D* CalculLigne(const PntC& last);
    // The placements by clicks and the work plane's axes: the clicks, the three scaled axes,
    // orientation, insertion point and vertical switch, then the first spacing (espacements 1)
    // and the second (2); as CalculNewAcc.
    Accessoire3D* CalculParClics(std::initializer_list<PntC> clics, int espacements);

    uint32_t fBib = 0;
    uint32_t fDernier = 0;
};

class FoncPoseAccLigne : public FoncPoseAcc {
public:
    explicit FoncPoseAccLigne(int16_t number);
    Accessoire3D* CalculNewAcc(const PntC& last) override;
};

class FoncPoseAccPlan : public FoncPoseAcc {
public:
    FoncPoseAccPlan();
    Accessoire3D* CalculNewAcc(const PntC& last) override;
    // After the first click the line placement toward the cursor, after the second the array.
    void Reticule(XPoint3& point) override;
};

class FoncPoseAcc2Pt : public FoncPoseAcc {
public:
    FoncPoseAcc2Pt();
    Accessoire3D* CalculNewAcc(const PntC& last) override;
    // The preview and a segment from the first click to the cursor.
    void Reticule(XPoint3& point) override;
};

class FoncPose1Acc3Pt : public FoncPoseAcc {
public:
    explicit FoncPose1Acc3Pt(int16_t number);
    Accessoire3D* CalculNewAcc(const PntC& last) override;
    // A line from the first click to the cursor, then the accessory of the third click.
    void Reticule(XPoint3& point) override;
};

// The tool that places a 2D accessory at one click (command 2100, in page layouts): the image or
// PDF page of the 2D library entry chosen last in the document's settings, or of a file the user
// chooses now; the settings' scale, angle (degrees), page or drawing, layer setting and extra
// code; a history 2100, dropped when the history switch is off. A library drawing at the
// settings' scale 1 is placed at the scale its document prints at, relative to this document's
// print scale (a plan printing at 1:100 comes into a page layout at 1/100). Before the click the
// box of the library drawing the click would place follows the mouse.
class OutilPoseAccessoire2D : public FonctionT {
public:
    static constexpr int16_t kCommande = cmd::kPoserAcc2D;
    // The library document of the settings' entry cannot be had.
    static constexpr int16_t kMessageSansAccessoire2D = 172;

    OutilPoseAccessoire2D();
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // The accessory a click at `last` places: built and regenerated, not added, the base locked;
    // null (the base unlocked) when it cannot be made. A library document that cannot be had is
    // message 172 when `dire` is set.
    Accessoire2D* CalculNewDrawing(const PntC& last, bool dire);
    int16_t Do() override;
    // Before the click, for a library document's drawing: the accessory the click would place,
    // as its box.
    void Reticule(XPoint3& point) override;
    // The drawing computed for the preview is given up.
    void DoBeforeDelete(int16_t number) override;

    uint32_t GetDernier() const { return fDernier; }

private:
    // The settings' entry when its file is known (it may change while the tool is active).
    uint32_t Entree();
    // The drawing of the preview, computed once for what it shows and handed over to the
    // accessory the click places: its number in the base's databases (0: none), and the entry,
    // drawing, layer setting and flags it was computed for.
    struct Apercu {
        uint32_t base = 0;
        uint32_t bib = 0;
        int16_t dessin = 0;
        int16_t calque = 0;
        uint32_t flags = 0;
    };
    // The preview's drawing given to a, when it was computed for what a shows; it is a's
    // own then (the preview computes another).
    void DonnerApercu(Accessoire2D& a, bool ceder);
    void OublierApercu();

    uint32_t fBib = 0;
    uint32_t fDernier = 0;
    Apercu fApercu;
};

// The tool that fits a door frame into an opening (command 1750): the click picks the opening it
// was snapped to, or else the opening whose box holds the point; the frame of the door-frame
// library chosen last (or chosen now) is made its child with the settings' insertion point, fit
// switches, wall colour switch, angle and scale, and a history 1750 so that it follows the opening.
class FoncPoseHui : public FonctionT {
public:
    static constexpr int16_t kCommande = cmd::kPoserHuisserie;

    FoncPoseHui();
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // Snapping on the characteristic points of openings alone.
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The frame a click at `last` would fit into the opening it names (or whose box holds it):
    // built and regenerated, not added, the base locked; null (the base unlocked) when there is
    // no opening there or the frame cannot be made.
    Accessoire3D* CalculNewAcc(const PntC& last);
    // -1 when the click is in no opening or the frame cannot be made.
    int16_t Do() override;
    // Before the click, over an opening: the frame the click would fit, as a preview.
    void Reticule(XPoint3& point) override;

    uint32_t GetDernier() const { return fDernier; }

private:
    // The frame of CalculNewAcc before its regeneration.
    Accessoire3D* Construire(const PntC& last);

    uint32_t fBib = 0;
    uint32_t fDernier = 0;
};

// Registers the tools' makers under its command (EnregistreFonction); Oublier removes it.
void EnregistrerOutilsAccessoires();
void OublierOutilsAccessoires();
