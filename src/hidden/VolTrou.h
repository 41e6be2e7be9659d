#pragma once
// The hole volume of an opening: the prism an opening cuts through its wall, given by its edges
// (BipO), each from a point on one wall surface to the matching point on the other. Openings give
// four edges, in this order: bottom corner 0 to bottom corner 3, bottom corner 1 to bottom corner
// 2, top corner 1 to top corner 2, top corner 0 to top corner 3 of the opening, so that the
// lateral faces are the sill, a jamb, the head and the other jamb.
//
// Lateral face i lies between edge i and the next one (i + 1 modulo the count). An edge's useful
// mark says that its lateral face bounds the hole; its reveal mark that the face lies inside the
// wall (set against the wall's reveal test planes, VolBloc::FaceTestTableaux).
//
// A hole lives right behind its block volume (VolBloc) in the same buffer, built in place; the
// record holds four edges, and each edge beyond four takes one more edge record behind it (at
// most kMaxAretes edges in all). Its masks: the prism as a clip or a hiding volume (for the
// block's interior, exterior, stone and filter masks), its share of the block's sight masks
// through its outlines on the block's faces, and the hiding pyramids behind its reveal faces for
// an observer standing in the opening.

#include "foundation/BipO.h"
#include "hidden/VolPers.h"

#include <cstdint>

class EqListe;
class PrmCoupe;
class PrmPers;
class PVec3;
class VolBloc;
class XPlan;

class VolTrou : public VolPers {
public:
    static constexpr int32_t kMaxAretes = 6;

    // Size and capacity: the fixed record.
    VolTrou();

    // The fixed record; with n edges, one edge record more for each edge beyond four.
    static uint32_t EvalueTaille();
    static uint32_t EvalueTaille(int32_t n);

    // Copies the first n edges (both points and both marks): at most kMaxAretes, and no more than
    // the capacity holds when a capacity of at least the fixed record is set.
    void Init(const BipO* aretes, int32_t n);
    // The same, then edge areteInutile is marked not useful.
    void Init(int32_t areteInutile, const BipO* aretes, int32_t n);
    // The reveal mark of each useful edge: its lateral face lies inside the block whose reveal
    // test planes are given (VolBloc::IsTableau); cleared on the other edges.
    void SetTableaux(const XPlan* plans);
    // The same, except that a useful edge whose lateral face the section shows ('__VI' from
    // PrmCoupe::IsOpaque of its four points) loses its reveal mark without the block test.
    void SetTableaux(const XPlan* plans, const PrmCoupe& coupe);

    int32_t GetNbArete() const { return fNbArete; }
    const BipO& GetArete(int32_t i) const;

    // The planes of the lateral faces whose reveal mark is set, each through start i, end i and
    // end of the next edge, oriented so that the start of edge i + 2 has the code, moved so that
    // none of the face's four points is hidden. Answers their number (at most kMaxAretes).
    int32_t GetTableaux(XPlan* plans, int32_t code) const;
    // The planes of the hole as the block's masks see it through: edges 0 to 3 that are useful
    // and whose lateral face lies inside the block (the block's own test, whatever a section
    // cleared: a face the section cuts away still bounds the hole where the block stands in
    // another slab), the inside of the hole hidden. A hole of fewer than 4 edges gives its
    // reveal planes.
    int32_t GetTableaux(XPlan* plans, const VolBloc& bloc) const;
    // The four points of lateral face i: start i, end i, end of the next edge, start of the next.
    void GetContourTrou(int32_t i, XPoint3* quad) const;
    // Where a point lies against the hole: '__VI' outside, '__PA' on a reveal plane, '__CA' inside
    // (every point of a hole without reveal plane).
    int32_t IsIn(const XPoint3& p) const;

    // The planes of the lateral faces of the useful edges, oriented so that the other edges have
    // the code; answers their number.
    int32_t GetEqTrouBase2(XPlan* plans, int32_t code) const;
    // The same, then the planes of both ends (through the start points, then through the end
    // points). Answers the lateral count plus 2.
    int32_t GetEqTrouBase(XPlan* plans, int32_t code) const;
    // The clip of the lateral planes, the inside of the hole visible.
    void GetEqTrou2(EqListe& liste) const;
    // The hiding volume of the lateral faces with a reveal (their planes pulled just past both
    // edges): the inside of the hole, 0.01 larger, is hidden.
    void CalculEqCS(EqListe& liste) const;
    // The prism of the lateral planes and both ends: as a clip, the inside of the hole visible
    // (GetEqTrou; grown by the tolerance: GetEqTrouLarge); as a hiding volume, the inside
    // hidden (GetAntiEqTrou; grown by the tolerance: GetAntiEqTrouEtroite); lengthened by the
    // tolerance at both ends when it has its six planes (CalculEqT; nothing for an empty hole).
    void GetEqTrou(EqListe& liste) const;
    void GetEqTrouLarge(EqListe& liste) const;
    void GetAntiEqTrou(EqListe& liste) const;
    void GetAntiEqTrouEtroite(EqListe& liste) const;
    void CalculEqT(EqListe& liste) const;
    // The hiding volume of the lateral faces both useful and with a reveal, moved in by the
    // tolerance: the inside of the hole hidden.
    void CalculCacheExt(EqListe& liste) const;
    // The hiding volume of the prism, the inside of the hole hidden and shrunk by the plane
    // tolerance.
    void GetAntiEqTrouLarge(EqListe& liste) const;
    // The sight planes through the hole's outline on a face plane of its block: for each useful
    // edge whose lateral face crosses the face plane, the plane through that crossing and the
    // observer, oriented so that the side away from the hole gets the code. Answers their
    // number (at most kMaxAretes).
    int32_t GetPlanEqContour(const XPlan& planFace, XPlan* plans, int32_t code,
                             const PVec3& obs) const;
    // The hole's share of its block's sight volume (CalculEqLarge: what is seen through the
    // outline on the faces turned to the observer and then through the outline on the far
    // faces, or inside the prism, grown by the tolerance) and of its anti-sight clip
    // (CalculAntiEqu, the complement).
    void CalculEqLarge(EqListe& liste, const PVec3& obs, const VolBloc& bloc) const;
    void CalculAntiEqu(EqListe& liste, const PVec3& obs, const VolBloc& bloc) const;
    // The hole's share of its block's wide anti-masks, without an observer: a sub-list (decisive
    // '__VI', constant '__PA') holding a sub-list (decisive '__CA', constant '__PA') with the
    // prism's wide anti-mask. Anomalies 432 and 433 when a sub-list cannot be opened.
    void CalculAntiEqLarge(EqListe& liste) const;

    // For an observer standing inside the hole: what lies behind each reveal face, seen from
    // the observer, is hidden (one hiding volume per reveal face, appended to the list). With a
    // hiding section, each face is first cut by the principal section plane reversed; for
    // section slab `tranche` (0 or more), by the slab's bounding planes reversed, when the slab
    // is shown.
    void CalculMasqueInOuv(PrmPers& pers, EqListe& liste, const XPoint3& obs,
                           int32_t tranche = -1) const;

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    // The box of every edge's points.
    Envelope GetVolume() const override;
    // Nothing: the block's box covers its holes.
    void MAJ(Envelope& boite) const override;
    // Two edges or fewer, or no edge both useful and reveal.
    bool EstVide() const override;
    uint32_t GetTailleMasque() const override { return 0; }
    // A hole hides nothing by itself: no sight masks.
    void CalculEqV(EqListe& liste, const PVec3& obs) const override;
    void CalculAntiEq(EqListe& liste, const PVec3& obs) const override;
    // The points of edges 0 to 3 against the plane: '__PA' as soon as both sides are seen, else
    // '__CA' when one is hidden, else '__VI'.
    int32_t Voir(const XPlan& plan) const override;

private:
    // The reveal marks, the section's test first when one is given.
    void SetTableaux(const XPlan* plans, const PrmCoupe* coupe);
    BipO& Arete(int32_t i);
    // The lateral plane of edge j through edge j and the next, oriented by the other edges.
    XPlan PlanLateral(int32_t j, int32_t code) const;

    int32_t fNbArete = 0;
    BipO fAretes[4];
};
