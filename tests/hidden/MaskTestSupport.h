#pragma once
// Shared helpers of the mask tests: an arena owned by the test, axis planes and square windows,
// a perspective segment object that cuts itself by a mask and records what it was handed, and a
// constant mask that counts the questions put to it.

#include "CutTestSupport.h"

#include "foundation/Envelope.h"
#include "foundation/KbArret.h"
#include "foundation/XPlan.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PersObj.h"

#include <array>
#include <cstdint>
#include <new>
#include <random>
#include <vector>

// A zone of test-owned memory in which masks are built in place.
class Arene {
public:
    explicit Arene(uint32_t octets) : fZone(octets / 8 + 1), fOctets(octets) {}

    char* Debut() { return reinterpret_cast<char*>(fZone.data()); }
    uint32_t Octets() const { return fOctets; }

    // An empty list at the start of the zone, with the given capacity.
    EqListe& Liste(int32_t code = kCA) { return Liste(fOctets, code); }
    EqListe& Liste(uint32_t capacite, int32_t code) {
        auto* l = new (Debut()) EqListe();
        l->Init(capacite, code);
        return *l;
    }

private:
    std::vector<uint64_t> fZone;
    uint32_t fOctets;
};

// Builds a mask of type T at the end of a container, with all its free space, without accepting
// it.
template <class T, class Conteneur> T* ConstruitAuBout(Conteneur& c) {
    auto* m = new (c.GetSuivant()) T();
    m->SetTaille(c.GetTailleDispo());
    return m;
}

// Random planes for the comparisons of direct cuts with plane-by-plane merges: axis planes at
// whole coordinates, so that points at whole coordinates lie exactly on them, and planes of any
// direction through the cube -5..5.
class PlansAuHasard {
public:
    explicit PlansAuHasard(std::mt19937_64& alea) : fAlea(alea) {}

    double Uniforme(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(fAlea);
    }
    XPlan Plan() {
        XPlan p;
        if (fAlea() % 2 == 0) {
            XVecteur3 n(0, 0, 0);
            const double signe = fAlea() % 2 ? 1 : -1;
            switch (fAlea() % 3) {
            case 0:
                n = XVecteur3(signe, 0, 0);
                break;
            case 1:
                n = XVecteur3(0, signe, 0);
                break;
            default:
                n = XVecteur3(0, 0, signe);
                break;
            }
            const double c = double(int(fAlea() % 21) - 10);
            p.Init(XPoint3(c, c, c), n);
        } else {
            p.Init(XPoint3(Uniforme(-5, 5), Uniforme(-5, 5), Uniforme(-5, 5)),
                   XVecteur3(Uniforme(-1, 1), Uniforme(-1, 1), Uniforme(-1, 1)));
        }
        return p;
    }

private:
    std::mt19937_64& fAlea;
};

// Direct cuts switched back on when the comparing test ends, whatever its outcome.
struct CoupesDirectesRemises {
    ~CoupesDirectesRemises() { Faclip::fCoupesDirectes = true; }
};

// The plane x = x0 (y = y0), visible towards +x (+y), or -x (-y).
inline XPlan PlanX(double x0, bool positif = true) {
    return XPlan(XPoint3(x0, 0, 0), XVecteur3(positif ? 1 : -1, 0, 0));
}
inline XPlan PlanY(double y0, bool positif = true) {
    return XPlan(XPoint3(0, y0, 0), XVecteur3(0, positif ? 1 : -1, 0));
}

// The four planes of the window x0 <= x <= x1, y0 <= y <= y1, seen from inside: a clip window's
// planes. Reversed (Inverser), the same planes face outwards: a hiding prism's planes.
inline std::array<XPlan, 4> Fenetre(double x0, double x1, double y0, double y1) {
    return {PlanX(x0), PlanX(x1, false), PlanY(y0), PlanY(y1, false)};
}
inline std::array<XPlan, 4> Prisme(double x0, double x1, double y0, double y1) {
    std::array<XPlan, 4> p = Fenetre(x0, x1, y0, y1);
    for (XPlan& plan : p)
        plan.Inverser();
    return p;
}

// A perspective segment: cuts itself by the masks it is handed (the hidden parts merged into its
// own cut) and records them, and counts the times it was wholly hidden.
class SegmentTemoin : public PersObj {
public:
    SegmentTemoin(const XPoint3& a, const XPoint3& b) : fPoints{a, b} {
        fBoite.Init(a, b);
        fCoupe.Init(kVI);
    }

    // Not meant for the arena (it owns a vector): it cannot be copied into a group.
    PersObj* Copie(void*, uint32_t) const override { return nullptr; }
    Envelope GetVolume() const override { return fBoite; }
    void CacherTout() override {
        ++fCaches;
        fCoupe.Init(kCA);
    }
    void PartVisible(EqPers& masque) override {
        fMasques.push_back(&masque);
        if (fCoupe.VisibleGlobal() == kCA) return;
        CoupSegE temp;
        masque.Couper(fPoints.data(), temp);
        if (temp.VisibleGlobal() != kVI) fCoupe.AjouterPA(temp, kCA);
    }
    // Not meant for the arena: it puts nothing into groups.
    void PartieVisibleCache(PersGroupe&, PersGroupe&, EqPers&) const override {}
    uint32_t CalculTaille() const override { return StockeTaille(sizeof(SegmentTemoin)); }
    uint32_t GetTailleMini() const override { return Aligne(sizeof(SegmentTemoin)); }

    std::array<XPoint3, 2> fPoints;
    Envelope fBoite;
    CoupSegE fCoupe;
    std::vector<const EqPers*> fMasques;
    int32_t fCaches = 0;
};

// A constant mask that counts the exact point tests and the segment cuts put to it.
class FixeCompteur : public EqFixe {
public:
    using EqFixe::Couper;

    int32_t ExactVoirP(const XPoint3& p) const override {
        ++fQuestions;
        return EqFixe::ExactVoirP(p);
    }
    void Couper(const XPoint3* points, CoupSeg& coupe) const override {
        ++fQuestions;
        EqFixe::Couper(points, coupe);
    }
    uint32_t CalculTaille() const override { return StockeTaille(sizeof(FixeCompteur)); }

    mutable int32_t fQuestions = 0;
};

// Interrupt polling back to its start state around a test.
class ScopedKbArret {
public:
    ScopedKbArret() { ResetKbArret(); }
    ~ScopedKbArret() { ResetKbArret(); }
    ScopedKbArret(const ScopedKbArret&) = delete;
    ScopedKbArret& operator=(const ScopedKbArret&) = delete;
};
