#pragma once
// The hiding volume of a block (a wall or a slab): an eight-corner hexahedron of four bottom and
// four top corners (top corner i above bottom corner i). Each of its six faces lies between an
// inner and an outer reference point, so that a face that is not planar, or that a mesh replaces,
// still lies between two parallel planes; a face can be switched off. The hole volumes of the
// block's openings (VolTrou) follow it in place in the same buffer, each right after the previous
// one, and count in its byte size.
//
// Faces: 0 the bottom (bas[0], bas[1], bas[2], bas[3]), k = 1 to 4 the sides (bas[k - 1],
// bas[k mod 4], haut[k mod 4], haut[k - 1]), 5 the top (haut[0] to haut[3]). A face's plane runs
// through its first three corners.
//
// Failures are recorded in the anomaly tally under "VolBloc" and leave the volume as it was.
//
// From the six face planes come every plane set the block gives: the wide anti-masks of the
// repair of the database, the interior mask of room detection, the reveal test planes, the sight
// and anti-sight masks from an observer, and the hiding masks of a computation (the block's
// silhouette, opened again through each hole). A sight plane set holds at most kMaxPlansVue
// planes; corners so incoherent (a self-intersecting shape from a damaged file) that their planes
// would pass that bound are refused with an anomaly (390 for the sight masks, 391 for the
// silhouette of a computation) and give no mask.

#include "foundation/XPoint3.h"
#include "hidden/VolPers.h"

#include <cstdint>

class BipO;
class EqListe;
class PersSur;
class PrmCoupe;
class PrmPers;
class VolTrou;
class XPlan;

class VolBloc : public VolPers {
public:
    // The most planes of a sight volume or a silhouette.
    static constexpr int32_t kMaxPlansVue = 11;

    // Size and capacity: the fixed record.
    VolBloc();

    // The fixed record.
    static uint32_t EvalueTaille();

    // The corners; every face present, each thickened over its own four corners; no hole.
    void Init(const XPoint3* bas, const XPoint3* haut);
    // Widens face `face` so that its inner and outer reference planes enclose the points (a point
    // exactly at the origin is skipped).
    void Epaissir(int32_t face, const XPoint3* points, int32_t n);
    // Face `face` (0 to 5) no longer hides.
    void UnSetFace(int32_t face);
    bool IsFaceActive(int32_t face) const { return face >= 0 && face < 6 && fFaceActive[face]; }

    const XPoint3* GetBas() const { return fBas; }
    const XPoint3* GetHaut() const { return fHaut; }
    const XPoint3& GetRefInt(int32_t face) const { return fRefInt[face]; }
    const XPoint3& GetRefExt(int32_t face) const { return fRefExt[face]; }
    // The four corners of a face.
    void GetFace(XPoint3* out, int32_t face) const;

    // Faces 0 to 5 as GetFace; face 6 + k (k below nbCoupes, at most 1) the enclosing
    // quadrilateral of the block's cut by section plane coupes[k]. False with an anomaly when
    // the face number passes the planes (916) or 7 (917), when the plane cuts the block in fewer
    // than 3 points (918) or gives no enclosing quadrilateral (919); false without one when it
    // only touches the block along an edge or at a corner.
    bool GetFace(XPoint3* out, int32_t face, const XPlan* coupes, int32_t nbCoupes) const;
    // Hides in the surface what lies inside the block's material: only what lies outside the
    // block or inside one of its holes stays visible.
    void CoupeFace(PersSur& surface) const;

    // The six face planes, not oriented; then oriented with the block's inside hidden (normals
    // outward) or visible (normals inward).
    void CalculFaceS(XPlan* plans) const;
    static void CalculFaceS(const XPoint3* bas, const XPoint3* haut, XPlan* plans);
    void MakeCachCentre(XPlan* plans) const;
    void MakeVisiCentre(XPlan* plans) const;
    // The six planes inside hidden, moved in to the inner reference points.
    void CalculFace(XPlan* plans) const;
    // The six planes inside visible, moved out to the outer reference points.
    void CalculAntiFace(XPlan* plans) const;
    // The reveal test planes of the block's openings: inside hidden, moved in to the inner
    // reference points and further in by the plane tolerance.
    void FaceTestTableaux(XPlan* plans) const;
    // Points against a plane, in order: '__PA' as soon as both sides have been seen, else '__CA'
    // when one is hidden, else '__VI' (also when every point lies on the plane).
    static int32_t VoirPoints(const XPlan& plan, const XPoint3* points, int32_t n);
    // Whether the quadrilateral lies inside the block against its reveal test planes: false when
    // all four points lie on or within the tolerance of the visible side of one plane.
    static bool IsTableau(const XPlan* plans, const XPoint3* quad);

    // Whether the masks of the volume of those corners without holes, made without an observer
    // and outside a section, leave every edge whole. Those masks are the six face planes (as
    // CalculFaceS makes them), turned so that each face's opposite corner lies on the visible
    // side, and moved out past the face's outermost corner by at least the plane thickness;
    // inside all six lies the volume's interior, which they leave visible. When every corner lies
    // at most a quarter of the thickness beyond each face plane, and each face's opposite corner
    // more than twice the thickness inside it (a block plainly convex and not thin), every edge
    // lies inside all six moved planes by at least three quarters of the thickness, far above the
    // rounding of the plane values and the dead band: the masks cut nothing.
    static bool AretesEntieres(const XPoint3* bas, const XPoint3* haut);

    // A point against the block: '__VI' outside, '__PA' on a face plane, '__CA' inside.
    int32_t IsIn(const XPoint3& p) const;
    // A point against the block's material: outside, or inside one of its holes, is '__VI'
    // (anomalies 418 to 420 mark a point found in the material or on a hole's side).
    int32_t IsInStone(const XPoint3& p) const;

    // Adds the hole of an opening's n edges right behind the content, its reveal marks set
    // against the reveal test planes (FaceTestTableaux). Anomaly 381 for a degenerate block, 382
    // when the capacity has no room for it.
    void Ajoute(const XPlan* plans, const BipO* aretes, int32_t n);
    // The same with edge areteInutile not useful (anomalies 385, 386).
    void Ajoute(const XPlan* plans, int32_t areteInutile, const BipO* aretes, int32_t n);
    // The same with the reveal marks also cleared where the section shows the hole's lateral
    // face (anomalies 383, 384).
    void Ajoute(const XPlan* plans, const BipO* aretes, int32_t n, const PrmCoupe& coupe);
    // Hole i (0-based, in buffer order); null beyond the hole count.
    const VolTrou* GetTrou(int32_t i) const;

    // The clip of the six planes inside visible, moved out to the outer reference points and
    // back by the tolerance: what lies outside the block, slightly widened, is hidden.
    void CalculAntiEqSLarge(EqListe& liste) const;
    // The wide anti-masks of the block and of its holes: a sub-list (decisive '__CA', constant
    // '__PA') with CalculAntiEqSLarge and each hole's share. Anomaly 396 for a degenerate
    // block, 397 when the sub-list cannot be opened.
    void CalculAntiEqLarge(EqListe& liste) const;
    // The interior mask: the hiding volume of the six planes inside hidden, adjusted out to the
    // outer reference points; with holes, a sub-list (decisive '__VI', constant '__PA') holding
    // it and each hole's lateral clip. Anomaly 561 for a degenerate block, 562 when the sub-list
    // cannot be opened.
    void CalculAutoCache(EqListe& liste) const;

    // The stone clips: the clip of the planes (inside visible) of the faces whose flag is set,
    // in face order: what lies outside the block is hidden; with the holes, each hole's inside
    // hidden too (CalculEqC); the clip of the six planes shifted back by the tolerance
    // (CalculEqCFiltre).
    void CalculEqCS(EqListe& liste) const;
    void CalculEqC(EqListe& liste) const;
    void CalculEqCFiltre(EqListe& liste) const;

    // The masks of the block's own drawing and of the filters (orientation, adjustment to the
    // reference points, shift by the tolerance):
    // the outside of the block hidden (inside visible, outer references, back by the tolerance);
    void CalculCacheExt(EqListe& liste) const;
    // the outside of the block shrunk inside its faces hidden (inner references, forward);
    void CalculCacheFaces(EqListe& liste) const;
    // a sub-list (decisive '__VI', constant '__PA') of three 4-plane tubes through the shrunk
    // block: faces 0, 5, 1, 3; 0, 5, 2, 4; 1, 2, 3, 4 (anomaly 650 without room);
    void CalculCacheAretes(EqListe& liste) const;
    // the block grown by the tolerance once (twice) hides (inside hidden, outer references);
    void CalculAirBag(EqListe& liste) const;
    void CalculBigAirBag(EqListe& liste) const;
    // only what lies inside the block stays visible (inner references, back by the tolerance;
    // anomaly 405 for a degenerate block);
    void CalculMasqueFiltre(EqListe* liste) const;
    // the clip of the faces switched off (inner references, forward), nothing when every face
    // is present (anomaly 404 for a degenerate block);
    void MasqueFiltreRaccord(EqListe* liste) const;
    // the 4-plane hiding tube of the mode (1 or 3: faces 0, 5, 1, 3; 0 or 2: faces 0, 5, 2, 4;
    // 4 or 5: faces 1, 2, 3, 4; nothing for another mode), outer references, forward;
    void CalculEqTS(EqListe& liste, int16_t mode) const;
    // the same in a sub-list (decisive '__VI', constant '__PA'; anomalies 392 degenerate, 393 no
    // room). The holes add nothing here: the filters that use it add each hole's prism.
    void CalculEqT(EqListe& liste, int16_t mode) const;

    // The region hidden behind the block from the observer: the face planes (inside hidden,
    // moved in to the inner reference points) the observer does not see the back of, and the
    // planes through the silhouette edges and the observer; one hiding volume.
    void CalculVEq(EqListe& liste, const PVec3& obs) const;
    // The same mirrored (inside visible, outer reference points): one clip window.
    void CalculAntiEqS(EqListe& liste, const PVec3& obs) const;

    // ---- The masks of a computation
    // The silhouette from the computation's observer with its face, edge and interior options:
    // the planes written to plans (room for kMaxPlansVue), 0 when nothing is to be masked (the
    // observer inside the material marks the parameters), -1 when the observer stands in one of
    // the block's openings.
    int32_t MasqueBlocSeul(PrmPers& pers, XPlan* plans) const;
    // The same for the volume of a bounding box: an observer point inside gives 0 and marks
    // nothing; outside, the silhouette edges only.
    int32_t MasqueBlocSeulEnv(PrmPers& pers, XPlan* plans) const;
    // One silhouette plane: through a, b and the observer, r1 and r2 hidden, shifted by the edge
    // mode, reversed when the interior is shown.
    static void BorLat(XPlan& plan, const PrmPers& pers, const XPoint3& a, const XPoint3& b,
                       const XPoint3& r1, const XPoint3& r2);
    // The block's hiding masks appended to the computation's mask list: its silhouette, opened
    // again through each hole seen from the observer and, with a hiding section, through the
    // opaque slabs (CalculMasqueC). An eye inside an opening gets the masks of that opening's
    // reveals, and with a hiding section the cut face on the principal plane (MasqueBlocPlan).
    void CalculMasque(PrmPers& pers) const override;
    // The block's masks for section slab `tranche`: as CalculMasque, opened again where the
    // slab's bounding planes cut the block away; an eye inside an opening gets the cut faces on
    // the slab's bounding planes.
    void CalculMasqueInterCoupe(PrmPers& pers, int32_t tranche) const override;
    // The mask of one hole: the block around the hole's reveal planes; with section planes
    // (nbCoupes up to 2), their cut faces count among the block's faces.
    void CalculMasqueB(PrmPers& pers, const VolTrou& trou) const;
    void CalculMasqueB(PrmPers& pers, const VolTrou& trou, const XPlan* coupes,
                       int32_t nbCoupes) const;
    // The block opened where slab `tranche` cuts it away (the block straddling an opaque region
    // and the slab opaque).
    void CalculMasqueIPC(PrmPers& pers, int32_t tranche) const;
    // With a hiding section and the block straddling an opaque region: the block seen through
    // the regions the section cuts away, each run of consecutive slabs that are not opaque
    // (CalculMasqueT of the run's outer planes), so that it hides only inside the opaque slabs.
    // Anomaly 406 for a degenerate block, 407 when the section does not hide.
    void CalculMasqueC(PrmPers& pers) const;
    // The block's cut face on the plane hides what lies behind it, seen from the plane's visible
    // side: the sight volumes of the part of a large facet of the plane over the block's box
    // that lies inside the material. Nothing for a degenerate block or an eye that is not on the
    // visible side; anomaly 563 without a mask list.
    void MasqueBlocPlan(PrmPers& pers, const XPlan& plan) const;
    // The block seen through a region given by n planes (inside the region hidden): visible
    // where the sight passes through the region's outline on the faces turned to the observer
    // and then through its outline on the far faces or inside the region.
    void CalculMasqueT(PrmPers& pers, int32_t n, const XPlan* plans, const XPlan* coupes = nullptr,
                       int32_t nbCoupes = 0) const;
    // The sight pyramid through the region's outline on face `face` (clipped to the face),
    // appended to the list: a clip window with the interior hidden, else a hiding volume.
    void BorOuv(PrmPers& pers, EqListe& liste, int32_t face, const XPlan& planFace, int32_t n,
                const XPlan* plans, const XPlan* coupes = nullptr, int32_t nbCoupes = 0) const;
    // For an observer inside one of the holes: the masks of that hole's reveal faces (for
    // section slab `tranche` when it is 0 or more).
    void CalculMasqueInOuv(PrmPers& pers, int32_t tranche = -1) const;

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    // The box of the eight corners and of the six outer reference points.
    Envelope GetVolume() const override;
    void MAJ(Envelope& boite) const override;
    // Degenerate: a top corner equal to the bottom corner below it, or two equal neighbouring
    // corners.
    bool EstVide() const override;
    // The bytes of its masks: one hiding entry of up to 11 planes with its list and constant
    // entry, and three lists with a constant and a 4-plane entry per hole.
    uint32_t GetTailleMasque() const override;
    void CalculEqV(EqListe& liste, const PVec3& obs) const override;
    void CalculAntiEq(EqListe& liste, const PVec3& obs) const override;
    // The corners against the plane: '__PA' as soon as both sides are seen, else '__CA' when one
    // is hidden, else '__VI'.
    int32_t Voir(const XPlan& plan) const override;

private:
    // Calls f on each hole in buffer order.
    template <class F> void PourChaqueTrou(F f) const;
    // The plane of a face and its one-face opposite corner.
    void GetFace(XPlan& plan, int32_t face, XPoint3& opposite) const;
    // Adds the hole just built right behind the content (anomaly 387 when it does not fit).
    void AjouteLeSuivant();
    // The silhouette's e planes in a sub-list opened again through each hole and, for a section
    // slab (tranche 0 or more), where the slab cuts the block away.
    void MasqueOuvert(PrmPers& pers, EqListe& masque, const XPlan* plans, int32_t e,
                      int32_t tranche) const;
    // The sight (anti false) or anti-sight plane set; -1 past the bound.
    int32_t PlansVue(XPlan* out, const PVec3& obs, bool anti) const;
    int32_t Silhouette(PrmPers& pers, XPlan* plans, bool enveloppe) const;
    // Builds a hole in place behind the content with the room left; null with anomaly
    // (degenerate, full) when it cannot.
    VolTrou* NouveauTrou(int32_t n, int32_t codeVide, int32_t codePlace);

    uint8_t fFaceActive[6] = {};
    XPoint3 fRefInt[6];
    XPoint3 fRefExt[6];
    XPoint3 fBas[4];
    XPoint3 fHaut[4];
};
