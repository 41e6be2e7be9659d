#pragma once
// The axis-aligned bounding box, kept with its centre, half-diagonal and radius so that a plane
// can accept or reject it in one comparison. Besides a box it has three marked states, held in
// the radius: empty (-1, contains nothing), full (-2, contains everything) and new (-3, nothing
// added yet).

#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class EqListe;
class PCercle;
class PersSur;
class PrmPers;
class PVec3;

// The planes of a hiding volume (at most 64) with what the tests of boxes need of them made once,
// laid out by component so that one box is tested against several planes at a time: the tree walk
// of the hidden-line pass tests each mask's planes against hundreds of boxes. The components of
// each plane are its origin, its normal, the absolute values of the normal's components and their
// sum; the slots beyond the planes up to a multiple of four hold a null normal, which no box test
// takes into account.
struct PlansBoite {
    static constexpr int32_t kMax = 64;
    alignas(32) double ox[kMax];
    alignas(32) double oy[kMax];
    alignas(32) double oz[kMax];
    alignas(32) double nx[kMax];
    alignas(32) double ny[kMax];
    alignas(32) double nz[kMax];
    alignas(32) double ax[kMax];
    alignas(32) double ay[kMax];
    alignas(32) double az[kMax];
    alignas(32) double somme[kMax];
    int32_t n = 0;

    // The first min(n, kMax) of the planes.
    void Init(const XPlan* plans, int32_t n);
};

class Envelope {
public:
    static constexpr double kVide = -1;
    static constexpr double kPleine = -2;
    static constexpr double kNouvelle = -3;

    Envelope() = default;

    // New: points and vector zero, radius -3.
    void Init() { SetEtat(kNouvelle); }
    void SetNouvelle() { SetEtat(kNouvelle); }
    void InitVide() { SetEtat(kVide); }
    void InitPleine() { SetEtat(kPleine); }
    // The box of one point: radius 0.
    void Init(const XPoint3& p);
    // The cube of half-side r around p; its radius is r (that of the sphere it bounds), not the
    // length of its half-diagonal (r, r, r).
    void Init(const XPoint3& p, double r);
    // The box spanned by two points, in any order.
    void Init(const XPoint3& p, const XPoint3& q);
    void InitMinMax(const XPoint3& min, const XPoint3& max);
    // The box of n points (n <= 0 tallies the extremes' anomalies and gives the box of the
    // origin).
    void Init(int32_t n, const XPoint3* points);
    void Init(const Envelope& e) { *this = e; }

    // Growth. A full envelope never changes; an empty or new one becomes what is added; a box
    // grows to contain it.
    void AjouteMinMax(const XPoint3& min, const XPoint3& max);
    // A box is left unchanged by n <= 0 points.
    void Ajoute(int32_t n, const XPoint3* points);
    // Adding a new envelope changes nothing, adding a full one makes this one full, adding an
    // empty one turns a new envelope into an empty one and leaves a box unchanged.
    void Ajoute(const Envelope& e);
    // One point; the first two points of an array.
    void Ajoute(const XPoint3& p) { Ajoute(1, &p); }
    void Ajoute(const XPoint3* deux) { Ajoute(2, deux); }
    // The box of a circle (the engine's circles, defined with them).
    void Ajoute(const PCercle& cercle);
    // Gives a box a thickness of 2000 on each axis where it is flat (exactly equal corners); the
    // centre stays.
    void Gonfle();

    bool EstVide() const { return fRayon == kVide; }
    bool EstNouvelle() const { return fRayon == kNouvelle; }
    bool EstPleine() const { return fRayon == kPleine; }
    // A box (radius 0 or more), not one of the marked states.
    bool EstBoite() const { return fRayon >= 0; }
    // -1 when empty, the radius of a box, 0 when full or new.
    double GetRayon() const;
    const XPoint3& GetCentre() const { return fCentre; }
    const XPoint3& GetMin() const { return fMin; }
    const XPoint3& GetMax() const { return fMax; }
    const XVecteur3& GetDemiDiagonale() const { return fDemiDiag; }
    // The four corners at the smaller z, then the four at the larger z, each in the order
    // (smaller x, smaller y), (larger x, smaller y), (larger x, larger y), (smaller x, larger y).
    void GetBasHaut(XPoint3 bas[4], XPoint3 haut[4]) const;

    // Side code of the whole box: kVI or kCA when it lies wholly on one side (beyond the 0.001
    // dead band for its centre), else kPA; kPA for a full envelope, kCA for an empty or new one.
    int32_t VisibleGlobal(const XPlan& plan) const;
    // VisibleGlobal against the n planes in turn: `arret` as soon as a plane answers it, else kPA
    // when some plane answered kPA, else `sinon` (a clipping volume's test of a box).
    int32_t VisibleGlobal(const XPlan* plans, int32_t n, int32_t arret, int32_t sinon) const;
    // The test of a box against the planes of a hiding volume (at most 64) whose bits are set in
    // `actifs` (plane i, bit i): kVI as soon as the box lies wholly on the visible side of one of
    // them, as VisibleGlobal(plans, n, kVI, ...) answers, else kPA. The bit of each plane the box
    // lies behind by more than the rounding of any of its points' plane values is cleared: that
    // plane can answer kVI for no box inside this one, and gives a negative value at both ends of
    // every segment inside it (it cuts none of it away). A box only.
    int32_t VoirPlansCachants(const XPlan* plans, int32_t n, uint64_t& actifs) const;
    // The same on planes prepared once (PlansBoite), several at a time: the same answers, and on
    // kPA the same planes cleared (on kVI `actifs` is left as it was).
    int32_t VoirPlansCachants(const PlansBoite& plans, uint64_t& actifs) const {
        return gTestPlans(plans, fCentre, fDemiDiag, fRayon, actifs);
    }
    // Whether that test takes the processor's 256-bit operations (when it has them); the answers
    // are the same either way. Tests switch them off to check the other version.
    static bool TestPlansAvx2();
    using TestPlansBoite = int32_t (*)(const PlansBoite&, const XPoint3&, const XVecteur3&,
                                       double, uint64_t&);
    static void SetTestPlansAvx2(bool oui);
    // Side code of the box's centre alone (the plane's dead band applies); kPA for a full
    // envelope, kCA for an empty or new one.
    int32_t VisibleCentral(const XPlan& plan) const;

    // ---- Masks of the hidden-line engine (defined with the engine, hidden/EnvelopeMasques.cpp)

    // Appends the sight equation of the box to a mask list: a constant '__VI' entry for an
    // empty or new box, a constant '__CA' entry for a full one, else what the box hides from the
    // observer. It serves as the quick first entry of a group's sub-list.
    void CreeEquation(EqListe& liste, const PVec3& obs) const;
    // The complementary entry: constant '__CA' for an empty or new box, constant '__VI' for a
    // full one, else the window of what is seen through the box.
    void CreeAntiEquation(EqListe& liste, const PVec3& obs) const;
    // Appends to the computation's mask list the hiding volume of the box (the quick entry of a
    // sub-mask), with the computation's interior code.
    void CalculMasque(PrmPers& pers) const;
    // The six face planes of the box, its inside on their visible side, into planes (room for
    // six): '__PA'; '__CA' for an empty or new box and '__VI' for a full one, writing nothing.
    int32_t CreeAntiEq(XPlan* plans) const;
    // The large face of a real box that the plane crosses: the surface is reset, then becomes the
    // enclosing quadrilateral (in the plane) of the points where the plane meets the box's edges;
    // answers 1, or 0 for a box the plane misses, an empty, full or new box or no enclosing
    // quadrilateral (the surface reset all the same).
    int32_t GrandeFaceCoupe(PersSur& face, const XPlan& plan) const;

private:
    void SetEtat(double rayon);

    // The version of the test on prepared planes the processor takes (chosen at start-up).
    static TestPlansBoite gTestPlans;

    XPoint3 fCentre;
    XPoint3 fMax;
    XPoint3 fMin;
    XVecteur3 fDemiDiag;
    double fRayon = kNouvelle;
};
