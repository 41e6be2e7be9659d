#pragma once
// The section part of a computation: up to four parallel cutting planes, which divide space into
// slabs (N planes make N + 1 slabs). Slab 0 lies on the hidden side of plane 0, slab i (0 < i <
// N) on the visible side of plane i - 1 and the hidden side of plane i, slab N on the visible
// side of plane N - 1. Each plane and each slab carries an attribute override (a plane's cut
// lines, a slab's content); an override that hides everything makes the plane or the slab hidden.
// A slab may also be opaque: it hides what lies behind it.
//
// Side answers are the visibility codes: '__CA' inside a slab, '__VI' outside, '__PA' across or
// on a bounding plane.

#include "foundation/XPlan.h"
#include "hidden/ModifAttribut.h"

#include <cstdint>

class Envelope;
class PrmPers;

class PrmCoupe {
public:
    static constexpr int32_t kNbPlanMax = 4;

    // Mode 0 (no section), the three default planes ready (Init()).
    PrmCoupe();

    // Init(origin, 18000, 50000), then mode 0: setting mode 2 gives that default section.
    void Init();
    // Init with the horizontal plane through the point (normal (0, 0, 1)).
    void Init(const XPoint3& point, double dessous, double dessus);
    // Three planes (SetPlan(plan, dessous, dessus)), reset overrides, reference plane emptied;
    // planes 0 and 1 and slabs 0 to 2 not drawn (texture fixed at -1), plane 2 and slab 3 drawn
    // (texture 0); mode 2; slab 3 alone opaque.
    void Init(const XPlan& plan, double dessous, double dessus);
    // One plane (principal 0), reset overrides, reference plane emptied; the cut lines on the
    // plane drawn (texture 0), both slabs hidden (texture -1), slab 1 opaque; mode 2.
    void InitSection(const XPlan& plan);
    // The same with slab 1 shown with the elements' own textures.
    void InitCoupe(const XPlan& plan);
    // Mode, plane count, principal index, reference plane; for i < N plane i, its override,
    // slab i's override and opaque flag; then slab N's override and opaque flag. Entries beyond
    // keep their values.
    void Init(const PrmCoupe& other);

    // N := min(n, 4); the principal index limited to N - 1 (0 when N is 0); the first N planes.
    void SetPlan(const XPlan* plans, int32_t n, int32_t principal);
    // One plane, principal 0.
    void SetPlan(const XPlan& plan);
    // Plane 0 moved by dessus along the normal, plane 1 the plane, plane 2 moved by -dessous;
    // principal 1.
    void SetPlan(const XPlan& plan, double dessous, double dessus);
    // The four plane (five slab) overrides reset (every field fixed, layer 1), layer variable.
    void SetAttributPlan();
    void SetAttributInter();
    void SetAttributPlan(int32_t i, const ModifAttribut& attribut);
    void SetAttributInter(int32_t i, const ModifAttribut& attribut);
    void SetOpaque(int32_t i, bool opaque);
    void SetReference(const XPlan& plan) { fReference = plan; }

    // 0 no section, 1 the principal plane alone, 2 every plane and slab.
    int32_t GetMode() const { return fMode; }
    void SetMode(int32_t mode) { fMode = mode; }
    int32_t GetNbPlan() const { return fNbPlan; }
    int32_t GetNbInterPlan() const { return fNbPlan + 1; }
    int32_t GetIndexPrincipal() const { return fPrincipal; }
    // Indexes are the caller's to keep below N (planes) or at most N (slabs).
    void GetPlan(XPlan& plan, int32_t i) const { plan = fPlans[i & 3]; }
    void GetPlanPrincipal(XPlan& plan) const { plan = fPlans[fPrincipal & 3]; }
    const XPlan& GetReference() const { return fReference; }
    void GetAttributPlan(ModifAttribut& attribut, int32_t i) const { attribut = fAttrPlan[i & 3]; }
    void GetAttributInter(ModifAttribut& attribut, int32_t i) const;

    // Plane i (i < N) is drawn; anomaly 92 and false otherwise.
    bool IsUtilePlan(int32_t i) const;
    // Slab i (i <= N) is drawn; anomaly 93 and false otherwise.
    bool IsUtileInterPlan(int32_t i) const;
    // Slab i (i <= N) is drawn and opaque; anomaly 94 and false otherwise.
    bool IsOpaque(int32_t i) const;

    // The bounding planes of slab i, oriented with the slab on their hidden side: plane 0 alone
    // for slab 0; otherwise plane i - 1 reversed, then plane i when i < N. Answers their count;
    // i > N: anomaly 788 and 0.
    int32_t GetContourIP(XPlan* out, int32_t i) const;
    // The same for a slab whose opaque flag is set, else 0; i > N: anomaly 96 and 0.
    int32_t GetPlanOpaque(XPlan* out, int32_t i) const;
    int32_t GetInterPlan(XPlan* out, int32_t i) const { return GetPlanOpaque(out, i); }

    // Where a point lies against slab i ('__CA' inside, '__VI' outside, '__PA' on a bounding
    // plane); '__CA' without planes.
    int32_t IsInInterPlan(const XPoint3& p, int32_t i) const;
    // n points against plane i: '__CA' when none is on its visible side, '__PA' when some are on
    // each side, '__VI' otherwise.
    int32_t IsOnPlan(int32_t n, const XPoint3* points, int32_t i) const;
    // The slab test of n points, and of a box.
    int32_t IsInInterPlan(int32_t n, const XPoint3* points, int32_t i) const;
    int32_t IsInInterPlan(const Envelope& boite, int32_t i) const;
    // How many section domains a box occupies (the factor of size estimates): mode 0 gives 1;
    // mode 1 gives 2 across the principal plane, 1 on its visible side, 0 otherwise; mode 2 the
    // number of slabs whose box test is not '__VI'.
    int32_t GetNbDomaine3D(const Envelope& boite) const;

    // How many section domains a box occupies: mode 0 gives 1; mode 1 gives 3 across the
    // principal plane, 1 on its visible side, 0 otherwise; mode 2 the shown planes that cross
    // the box plus the slabs whose box test is not '__VI'.
    int32_t GetNbDomaine(const Envelope& boite) const;

    // Whether a point (a box) is shown: mode 0 '__VI'; mode 1 the principal plane's side; mode 2
    // '__PA' on (across) a shown plane, '__VI' inside or on the boundary of a shown slab (touching
    // one), else '__CA'.
    int32_t IsAffichable(const XPoint3& p) const;
    int32_t IsAffichable(const Envelope& boite) const;
    // Whether a point (a box) lies in an opaque slab: mode 0 '__CA'; mode 1 the principal plane's
    // side; mode 2 the answer of the first opaque slab it is not outside of ('__CA' inside,
    // '__PA' on its boundary), '__VI' when none.
    int32_t IsOpaque(const XPoint3& p) const;
    int32_t IsOpaque(const Envelope& boite) const;
    // Every point '__CA': '__CA'; every point '__VI': '__VI'; else '__PA' ('__CA' for none).
    int32_t IsOpaque(const XPoint3* points, int32_t n) const;

    // Appends to the set's mask list a clip that hides what lies outside slab i (its bounding
    // planes reversed and moved forward by the plane tolerance); anomaly 97 without planes, 789
    // when the slab has no bounding plane.
    void CreeMasqueInterPlan(PrmPers& pers, int32_t i) const;
    // Appends a hiding entry of slab i's bounding planes: what lies inside it is hidden (98
    // without planes).
    void CreeAntiMasqueInterPlan(PrmPers& pers, int32_t i) const;
    // Appends one sub-list ('__CA', a constant '__PA' entry first) holding the anti-mask of
    // every hidden slab; nothing when the sub-list cannot be opened.
    void CreeMasqueGlobal(PrmPers& pers) const;

private:
    // The default section made afresh (Init(origin, 18000, 50000), mode 0): the model that the
    // constructor and Init() copy.
    struct Defaut {};
    explicit PrmCoupe(Defaut);
    // That default section, made at the first call.
    static const PrmCoupe& Modele();

    // The slab test from the side answers of planes i - 1 and i.
    template <class Cote> int32_t DansTranche(int32_t i, Cote cote) const;

    int32_t fMode = 0;
    int32_t fNbPlan = 0;
    int32_t fPrincipal = 0;
    XPlan fReference;
    XPlan fPlans[kNbPlanMax];
    ModifAttribut fAttrPlan[kNbPlanMax];
    ModifAttribut fAttrInter[kNbPlanMax + 1];
    uint8_t fOpaque[kNbPlanMax + 1] = {};
};
