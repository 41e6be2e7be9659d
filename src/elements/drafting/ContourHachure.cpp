// The fills of a contour: hatch lines, vector patterns tiled over the area and the solid face,
// sent to a primitive visitor. Lines and pattern segments are clipped against the outline by a
// mask list of the hidden-line engine holding one concave mask of the outline.

#include "elements/drafting/Contour.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/GeoFonctions.h"
#include "foundation/TAngle.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroiteInfinie.h"
#include "foundation/XPlan.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqConcave.h"
#include "hidden/EqListe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The least room of the clip mask list of one fill, and the room for its headers and constant
// entry beside the wedges.
constexpr uint32_t kTailleMasque = 20000;
constexpr uint32_t kTailleEntetes = 1024;

// Adds one wedge per side of the outline to a concave mask; an arc counts as its two chords
// (start to intermediate point, intermediate point to end), and the jump from one sub-element
// to the next as a side, so that an outline stored in several pieces (a hole as a sub-element of
// its own) still bounds its area by parity, as its area is measured.
class ProcActionClip : public ProcAction {
public:
    ProcActionClip(EqConcave& masque, const XVecteur3& vue, const XVecteur3& balayage)
        : fMasque(masque), fVue(vue), fBalayage(balayage) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        if (a == b) {
            KOR_SET_BUG(941, "Contour"); // a side of no length bounds nothing
            return 0;
        }
        fMasque.AjouteFaceContour(a, b, fVue, fBalayage);
        return 0;
    }
    int16_t ActionPathMoveTo(const XPoint3& p) override {
        // The jump to the next sub-element bounds the area as a side, unless it has no length.
        if (fDebut && !(pointCourant == p)) ActionSeg(pointCourant, p);
        fDebut = true;
        pointCourant = p;
        return 0;
    }
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override {
        ActionSeg(start, middle);
        ActionSeg(middle, end);
        return 0;
    }

private:
    bool fDebut = false;
    EqConcave& fMasque;
    XVecteur3 fVue;
    XVecteur3 fBalayage;
};

// The clip mask list of one fill, in a buffer of its own: a hiding list whose first entry is the
// constant '__PA' and whose second member is the outline's concave mask. The buffer holds a
// wedge for each of at most `cotes` sides: an outline whose wedges did not all fit would be
// clipped by a broken parity.
class MasqueRemplissage {
public:
    explicit MasqueRemplissage(uint32_t cotes)
        : fTaille(std::max<uint64_t>(
              kTailleMasque, kTailleEntetes + uint64_t(cotes) * EqConcave::EvalueTailleFace())),
          fPlace(fTaille / sizeof(double) + 1) {
        fListe = ::new (fPlace.data()) EqListe();
        fListe->Init(uint32_t(fTaille), kCA);
        fListe->SetVue(kCA);
        fListe->AjouteFixe(kPA);
    }
    ~MasqueRemplissage() { fListe->~EqListe(); }
    MasqueRemplissage(const MasqueRemplissage&) = delete;
    MasqueRemplissage& operator=(const MasqueRemplissage&) = delete;

    EqListe& Liste() { return *fListe; }

    // Sends the visible pieces of the segment a b to the visitor: 1 when the visitor asked to
    // stop.
    int16_t Couper(const XPoint3& a, const XPoint3& b, ProcAction& visitor) const {
        const XPoint3 points[2] = {a, b};
        CoupSegE coupe;
        fListe->Couper(points, coupe);
        const XVecteur3 ab = b - a;
        const int32_t n = coupe.GetNbSousSegment();
        for (int32_t i = 0; i < n; ++i) {
            const double t0 = double(coupe.GetDebutSousSegment(i)) / CoupSeg::kFin;
            const double t1 = double(coupe.GetFinSousSegment(i)) / CoupSeg::kFin;
            if (visitor.ActionSeg(a + ab * t0, a + ab * t1)) return 1;
        }
        return 0;
    }

private:
    uint64_t fTaille;
    std::vector<double> fPlace;
    EqListe* fListe = nullptr;
};

// The most sides an outline walk gives: two per point (an arc's point starts two chords), the
// jump to each sub-element and the closing side.
uint32_t CotesMax(const Contour& c) {
    return uint32_t(std::min<uint64_t>(2ull * c.GetNbPt() + 2, UINT32_MAX / 1024));
}

// The box meets the box from min to max (sides included).
bool SeCroisent(const Envelope& boite, const XPoint3& min, const XPoint3& max) {
    const XPoint3& a = boite.GetMin();
    const XPoint3& b = boite.GetMax();
    return a.x <= max.x && b.x >= min.x && a.y <= max.y && b.y >= min.y && a.z <= max.z &&
           b.z >= min.z;
}

} // namespace

bool Contour::GetClip(EqListe& masque, const XVecteur3& vue, const XVecteur3& balayage) {
    EqConcave* concave = masque.GetSEqConcave();
    if (!concave) {
        KOR_SET_BUG(940, "Contour");
        return false;
    }
    // What lies inside the outline is let through, what lies outside is hidden.
    concave->SetVue(kVI, kCA);
    ProcActionClip visitor(*concave, vue, balayage);
    DoExplosionContourBase(visitor);
    return masque.AjouteLeSuivant();
}

bool Contour::GetStyleHachure(StyleHachure& copie) const {
    BaseDD* base = GetBase();
    SHachureListe* liste = base ? base->GetListeHachure() : nullptr;
    if (!liste) return false;
    const bool locked = liste->IsLocked();
    const StyleHachure* style = liste->GetElement<StyleHachure>(GetBrosse());
    if (style) copie = *style;
    if (!locked) liste->Unlock();
    return style != nullptr;
}

int32_t Contour::DoExplosionHachure(ProcAction& visitor) {
    BaseDD* base = GetBase();
    double angle = kPi / 4;
    double ecart = 20000;
    double decalage = 0;
    StyleHachure style;
    if (GetStyleHachure(style)) {
        visitor.ActionPlume(uint32_t(int32_t(style.GetTexture())),
                            uint32_t(int32_t(style.GetEpaisseur())), style.GetCouleur(base, 0),
                            style.GetBrush());
        angle = style.GetAngle();
        ecart = style.GetEspacement();
        decalage = style.GetDecalage();
    }
    XVecteur3 n = GetNormal(0);
    if (base) {
        base->TransformeLongueur(&ecart);
        base->TransformeLongueur(&decalage);
        base->TransformeVec(&n);
    }
    if (ecart < 1 || n.EstVide()) return 0;
    n.Normer(1);

    XPoint3 min, max;
    if (!GetEncombrement(&min, &max)) return 0;
    const XPoint3 c = Milieu(min, max);
    const double rayon = Distance(min, max) / 2;

    XVecteur3 u, v, w;
    XPlan(c, n).GetVecDirH(u, v, w);
    const XVecteur3 d = u * std::cos(angle) + v * std::sin(angle);
    const XVecteur3 q = u * -std::sin(angle) + v * std::cos(angle);

    // The lines are anchored on the model origin's projection on the contour's plane, so that
    // every contour of the same style shares one set of lines: they lie at o + j s across d
    // from it, for every whole j whose line crosses the sphere around the box.
    XPoint3 p0(0, 0, 0);
    GetPt(&p0, 0);
    const XVecteur3 versP0 = p0 - XPoint3(0, 0, 0);
    const XPoint3 origine = XPoint3(0, 0, 0) + n * (versP0 * n);
    const XPoint3 h = origine + d * ((c - origine) * d);
    const double k = (c - h) * q;
    const double j0 = std::ceil((k - rayon - decalage) / ecart);
    const double j1 = std::floor((k + rayon - decalage) / ecart);

    MasqueRemplissage masque(CotesMax(*this));
    GetClip(masque.Liste(), w, q);
    if (masque.Liste().EstVide()) return 0;
    for (double j = j0; j <= j1; ++j) {
        const XPoint3 m = h + q * (j * ecart + decalage);
        if (masque.Couper(m - d * rayon, m + d * rayon, visitor)) break;
    }
    return 0;
}

int32_t Contour::DoExplosionPatVec(ProcAction& visitor) {
    BaseDD* base = GetBase();
    StyleHachure style;
    if (!GetStyleHachure(style)) return 1;
    double sx = style.GetCell()[0];
    double sy = style.GetCell()[1];
    double decalage = style.GetDecalage();
    const double angle = style.GetAngle();
    XVecteur3 n = GetNormal(0);
    if (base) {
        base->TransformeLongueur(&sx);
        base->TransformeLongueur(&sy);
        base->TransformeLongueur(&decalage);
        base->TransformeVec(&n);
    }
    if (sx < 1 || sy < 1 || n.EstVide()) return 0;
    n.Normer(1);

    XPoint3 boiteMin, boiteMax;
    if (!GetEncombrement(&boiteMin, &boiteMax)) return 0;
    const double marge = std::max(sx, sy);
    const XVecteur3 grandi(marge, marge, marge);
    const XPoint3 min = boiteMin - grandi;
    const XPoint3 max = boiteMax + grandi;
    const XPoint3 c = Milieu(min, max);

    const XPlan plan(c, n);
    const XPoint3 o = plan.Projette(XPoint3(0, 0, 0));
    XVecteur3 u, v, w;
    plan.GetVecDirH(u, v, w);
    const XVecteur3 d = u * std::cos(angle) + v * std::sin(angle);
    const XVecteur3 q = u * -std::sin(angle) + v * std::cos(angle);
    const XPoint3 g = o + d * decalage + q * decalage;

    // The grown box's extent along both pattern axes, from the projected origin.
    XDroiteInfinie lu, lv;
    lu.Init(o, d);
    lv.Init(o, q);
    double minU = 0, maxU = 0, minV = 0, maxV = 0;
    for (int i = 0; i < 8; ++i) {
        const XPoint3 coin((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                           (i & 4) ? max.z : min.z);
        const double pu = lu.GetPosition(lu.PlusProche(coin));
        const double pv = lv.GetPosition(lv.PlusProche(coin));
        minU = i ? std::min(minU, pu) : pu;
        maxU = i ? std::max(maxU, pu) : pu;
        minV = i ? std::min(minV, pv) : pv;
        maxV = i ? std::max(maxV, pv) : pv;
    }
    // Tile i covers i sx + 2 o to (i + 1) sx + 2 o along d (likewise along q): the tiles that
    // meet the grown box, whatever the sign of the positions.
    const int32_t iMin = int32_t(std::floor((minU - 2 * decalage) / sx));
    const int32_t iMax = int32_t(std::ceil((maxU - 2 * decalage) / sx));
    const int32_t jMin = int32_t(std::floor((minV - 2 * decalage) / sy));
    const int32_t jMax = int32_t(std::ceil((maxV - 2 * decalage) / sy));

    MasqueRemplissage masque(CotesMax(*this));
    GetClip(masque.Liste(), w, q);
    if (masque.Liste().EstVide()) return 0;
    const uint32_t nb = std::min(style.GetNbSegments(), StyleHachure::kMaxSegments);
    for (int32_t i = iMin; i < iMax; ++i) {
        for (int32_t j = jMin; j < jMax; ++j) {
            const XPoint3 p0 = g + d * (i * sx + decalage) + q * (j * sy + decalage);
            // A tile away from the outline's box is skipped; the others have their segments
            // cut by the outline (the masks' box test goes by the box's centre and can take a
            // tile across a side for one wholly inside or outside).
            const XPoint3 tuile[4] = {p0, p0 + q * sy, p0 + d * sx + q * sy, p0 + d * sx};
            Envelope boite;
            boite.Init(4, tuile);
            if (!SeCroisent(boite, boiteMin, boiteMax)) continue;
            for (uint32_t k = 0; k < nb; ++k) {
                const XPoint2* s = style.GetSegment(k);
                const XPoint3 a = p0 + d * s[0].x + q * s[0].y;
                const XPoint3 b = p0 + d * s[1].x + q * s[1].y;
                if (masque.Couper(a, b, visitor)) return 0;
            }
        }
    }
    return 0;
}

int32_t Contour::DoExplosionFace(ProcAction& visitor) {
    XPoint3 p[4];
    for (uint32_t i = 0; i < 4; ++i)
        GetPt(&p[i], i);
    visitor.ActionFac4(p[0], p[1], p[2], p[3]);
    return 0;
}
