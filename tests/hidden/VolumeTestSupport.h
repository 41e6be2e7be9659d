#pragma once
// Shared helpers of the volume tests: a computation's parameters whose mask list lies in a
// test-owned arena, observers, segments cut by a mask and read back at sample positions, and a
// volume that answers fixed side codes and counts the questions put to it.

#include "MaskTestSupport.h"

#include "foundation/GeometryTestSupport.h"
#include "foundation/PVec3.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersObj.h"
#include "hidden/PrmPers.h"
#include "hidden/VolPers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

// Parameters with a hiding mask list ('__CA' decisive, a constant '__PA' first entry) in an
// arena of their own, under the engine's tolerances.
class Calcul {
public:
    explicit Calcul(uint32_t octets = 64000) : fArene(octets) {
        pers.SetMasqueCA(fArene.Debut(), octets);
    }
    EqListe& Liste() { return *pers.GetMasque(); }
    // The members after the first entry.
    int32_t NbMasques() { return Liste().GetNb() - 1; }
    EqPers* Masque(int32_t i) { return Liste().GetMembre(i + 1); }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene fArene;
    PrmPers pers;
};

inline PVec3 Oeil(double x, double y, double z) {
    PVec3 o;
    o.Init(XPoint3(x, y, z));
    return o;
}
inline PVec3 Direction(double x, double y, double z) {
    PVec3 o;
    o.Init(XVecteur3(x, y, z));
    return o;
}

// The cut of the segment a b by a mask.
inline void Couper(const EqPers& masque, const XPoint3& a, const XPoint3& b, CoupSeg& coupe) {
    const XPoint3 points[2] = {a, b};
    masque.Couper(points, coupe);
}

// Whether the position at fraction t of the segment is visible in the cut.
inline bool VisibleA(const CoupSeg& coupe, double t) {
    auto p = int32_t(t * CoupSeg::kFin);
    for (int32_t i = 0; i < coupe.GetNbSousSegment(); ++i)
        if (coupe.GetDebutSousSegment(i) <= p && p <= coupe.GetFinSousSegment(i)) return true;
    return false;
}

// The cut is hidden exactly over [t0, t1] of the segment (within tol of a fraction) and visible
// elsewhere.
inline testing::AssertionResult CacheSur(const CoupSeg& coupe, double t0, double t1,
                                         double tol = 1e-4) {
    auto bord = [](double t) { return int32_t(t * CoupSeg::kFin); };
    if (coupe.GetNbSousSegment() != 2)
        return testing::AssertionFailure()
               << coupe.GetNbSousSegment() << " visible pieces, not 2 around the hidden span";
    int32_t a = coupe.GetFinSousSegment(0);
    int32_t b = coupe.GetDebutSousSegment(1);
    double tolerance = tol * CoupSeg::kFin;
    if (coupe.GetDebutSousSegment(0) != 0 || coupe.GetFinSousSegment(1) != CoupSeg::kFin ||
        std::abs(a - bord(t0)) > tolerance || std::abs(b - bord(t1)) > tolerance)
        return testing::AssertionFailure()
               << "visible [" << coupe.GetDebutSousSegment(0) << ", " << a << "] and [" << b << ", "
               << coupe.GetFinSousSegment(1) << "], expected hidden [" << bord(t0) << ", "
               << bord(t1) << "]";
    return testing::AssertionSuccess();
}

// A volume in a box of its own that answers a fixed side code and counts the side questions.
class VolTemoin : public VolPers {
public:
    VolTemoin(const XPoint3& min, const XPoint3& max, int32_t code) : fCode(code) {
        fBoite.InitMinMax(min, max);
        StockeTaille(Aligne(sizeof(VolTemoin)));
        SetTaille(Aligne(sizeof(VolTemoin)));
    }
    uint32_t CalculTaille() const override { return StockeTaille(sizeof(VolTemoin)); }
    uint32_t GetTailleMini() const override { return Aligne(sizeof(VolTemoin)); }
    Envelope GetVolume() const override { return fBoite; }
    void MAJ(Envelope& boite) const override { boite.Ajoute(fBoite); }
    bool EstVide() const override { return false; }
    uint32_t GetTailleMasque() const override { return 0; }
    void CalculEqV(EqListe& liste, const PVec3&) const override { liste.AjouteFixe(fCode); }
    void CalculAntiEq(EqListe& liste, const PVec3&) const override { liste.AjouteFixe(fCode); }
    void CalculMasqueInterCoupe(PrmPers&, int32_t) const override { ++fTranches; }
    int32_t Voir(const XPlan&) const override {
        ++fQuestions;
        return fCode;
    }

    Envelope fBoite;
    int32_t fCode;
    mutable int32_t fQuestions = 0;
    mutable int32_t fTranches = 0;
};

// The unit square of side c at height z, corners counter-clockwise from the origin.
inline std::array<XPoint3, 4> Carre(double c, double z = 0) {
    return {XPoint3(0, 0, z), XPoint3(c, 0, z), XPoint3(c, c, z), XPoint3(0, c, z)};
}

// A perspective segment that can live in the arena (no owned memory): its two ends and its
// cut, which masks hide parts of; it counts the overrides applied to it.
class SegTemoin : public PersObj {
public:
    SegTemoin(const XPoint3& a, const XPoint3& b) : fA(a), fB(b) {
        fCoupe.Init(kVI);
        StockeTaille(Aligne(sizeof(SegTemoin)));
        SetTaille(Aligne(sizeof(SegTemoin)));
    }
    uint32_t CalculTaille() const override { return StockeTaille(sizeof(SegTemoin)); }
    uint32_t GetTailleMini() const override { return Aligne(sizeof(SegTemoin)); }
    int32_t GetType() const override { return kTypeSeg; }
    PersObj* Copie(void* place, uint32_t capacite) const override {
        auto* copie = new (place) SegTemoin(fA, fB);
        copie->SetTaille(capacite);
        copie->fCoupe.Init(fCoupe);
        copie->fModifs = fModifs;
        return copie;
    }
    Envelope GetVolume() const override {
        Envelope e;
        e.Init(fA, fB);
        return e;
    }
    bool EstVide() const override { return fCoupe.VisibleGlobal() == kCA; }
    void CacherTout() override { fCoupe.Init(kCA); }
    void PartVisible(EqPers& masque) override {
        if (fCoupe.VisibleGlobal() == kCA) return;
        CoupSegE temp;
        const XPoint3 points[2] = {fA, fB};
        masque.Couper(points, temp);
        if (temp.VisibleGlobal() != kVI) fCoupe.AjouterPA(temp, kCA);
    }
    void KillPetitSeg() override { fCoupe.KillPetitSeg(10); }
    void Modifier(const ModifAttribut&) override { ++fModifs; }
    // The whole segment to the side its middle is on.
    void PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const override {
        const XPoint3 milieu = fA + (fB - fA) * 0.5;
        (masque.VoirP(milieu) == kVI ? visible : cache).Ajoute(*this);
    }

    XPoint3 fA;
    XPoint3 fB;
    CoupSegE fCoupe;
    int32_t fModifs = 0;
};
