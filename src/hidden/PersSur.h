#pragma once
// The perspective surface: a planar facet of the model kept with the part of it still visible.
// It is parametrised by (u, v), each from 0 to kFin: corner 0 at (0, 0), corner 1 at (kFin, 0),
// corner 2 at (0, kFin), corner 3 at (kFin, kFin); the point of (u, v) is corner 0 + (corner 1 -
// corner 0) u / kFin + (corner 2 - corner 0) v / kFin (corner 3 takes part only in boxes). The
// visible part is a facet cut (CoupFac) of that parameter square: bands in v split into
// trapezoid sub-facets, visible or hidden.
//
// The concrete kinds (PersFac, PersFace) hold the cut as their last field, its entries running on
// into the object's capacity, and hand it out through Coupe(). Copies made by the visibility
// operations go through SaveNewDecoupage, so that each kind copies itself.
//
// After the passes a surface is lit (Colorer, LumiereSimple: its four corner colours), drawn by
// its kind and converted into elements of a result database (meshes, hatched contours, texts,
// dimensions), with or without a projection that flattens it.
//
// The walks of the visible part (sub-facets, outline) are const: reading a wholly visible or
// hidden cut writes its single band first, which changes its representation, not its content.

#include "foundation/XPoint3.h"
#include "hidden/PersObj.h"

#include <cstdint>

class ActionSF;
class CoupFac;
class EqListe;
class PFace4;
class PVec3;
class Attribut;
class ProcAction;
class XPlan;
class BipO;
class ElemBase;

class PersSur : public PersObj {
public:
    static constexpr int32_t kFin = 1048576000;
    // Horizontal outline pieces fetched in one batch.
    static constexpr int32_t kLotSegH = 16;
    // Horizontal outline pieces fetched in one batch when a mesh is filled.
    static constexpr int32_t kLotSegHMesh = 50;
    // Work points of the outline collector.
    static constexpr int32_t kPointsContour = 600;

    // ---- Construction (each forgets the cached size)

    // p0, p1, p2, p3 in contour order become corners 0, 1, 3, 2; the cut wholly visible.
    void InitRectangle(const XPoint3* points);
    void InitRectangle(const PFace4& face);
    // A quadrilateral of four points in contour order, convex or not: the parallelogram at the
    // corner opposite its inner corner (the whole quadrilateral when it is a parallelogram),
    // the region beyond the inner corner hidden. A parallelogram whose corner 0 is close to
    // corner 1 (anomaly 931) or corner 2 (932) becomes the polygon of the last three points.
    void InitContour(const XPoint3* points);
    // A polygon of n points: the quadrilateral enclosing it on its plane, the part outside the
    // polygon hidden through the scratch mask list; unchanged when no quadrilateral encloses it.
    void InitContour(const XPoint3* points, int32_t n);
    // Corners 0, 1, 2 := the three points, corner 3 := p1 + (p2 - p0); the cut unchanged.
    void SetContour3(const XPoint3* points);
    // The whole cut state.
    void SetCoupe(int32_t code);
    // Merges the cut of an element of a concave contour into the own cut (GetCoupEltContour):
    // the part of the surface it bounds changes side.
    void AjouteCoupeConcave(const CoupFac& coupe);
    // Merges sub-facets and bands.
    void Simplifier();
    // Visible and hidden sub-facets exchange.
    void Inverser();
    // Visible only the visible region around the point (its parameters by GetCoord), connected
    // to it.
    void EnleveAutourDe(const XPoint3& point);

    // ---- Geometry

    const XPoint3& GetCoin(int32_t i) const { return fCoins[i & 3]; }
    uint32_t GetCouleurCoin(int32_t i) const { return fCouleurs[i & 3]; }
    XPoint3 GetPoint(int32_t u, int32_t v) const;
    // The coefficients of a point: its oblique components along the two axes, each length made a
    // coefficient of its axis length (0 for an axis without length).
    void GetCoord(int32_t& u, int32_t& v, const XPoint3& point) const;
    // False with anomaly 933 (corner 0 close to corner 1), 934 (close to corner 2) or 935 (the
    // axes nearly parallel).
    bool EstCoherent() const;
    // Where the plane crosses the surface, as two parameter pairs (uA, vA, uB, vB): false when
    // no corner lies strictly on one side of it or none strictly on the other.
    bool GetBipoint(int32_t* coefficients, const XPlan& plan) const;
    // The two points where the plane crosses the surface.
    bool IntersectionS(BipO& bipoint, const XPlan& plan) const;
    // The cut of the element of a concave contour from a to b: hidden left of the edge between
    // its two heights (from its lower end to its upper one), wholly hidden when a and b have the
    // same height.
    void GetCoupEltContour(CoupFac& coupe, const XPoint3& a, const XPoint3& b) const;

    // ---- The visible part

    // '__CA' when empty, else the cut's overall state.
    int32_t VisibleGlobal() const override;
    // The four contour-order corners of visible sub-facet `handle` of band [vb, vt]; answers 4
    // minus the number of consecutive corners that are close (more than 2: a usable face).
    int32_t GetSousFacette(XPoint3* points, int32_t vb, int32_t vt, int32_t handle) const;
    // The same with the sub-facet widened sideways by 1000 coefficients (within the square), so
    // that neighbouring sub-facets drawn this way overlap slightly.
    int32_t GetSousFacetteE(XPoint3* points, int32_t vb, int32_t vt, int32_t handle) const;
    // Each visible sub-facet with more than 2 distinct corners to the visitor's ActionFac4; the
    // widened sub-facets (BalayageSousFacE).
    void BalayageSousFac(ProcAction& visiteur) const;
    void BalayageSousFacE(ProcAction& visiteur) const;
    // BalayageSousFac then BalayageContour.
    void Balayage(ProcAction& visiteur) const;
    // Each visible sub-facet with more than 2 distinct corners to the face visitor; a refusal
    // stops the walk with anomaly 778 and false.
    bool DoExploseSousFacK(ActionSF& visiteur) const;
    // The number of visible sub-facets.
    int32_t GetNbSousFacette() const;
    // The visible outline to the visitor's ActionSeg: the left then right side of each visible
    // sub-facet, then the horizontal pieces where visibility changes between bands; nothing
    // without a visible sub-facet.
    void BalayageContour(ProcAction& visiteur) const;
    // Each outline piece hidden by the mask, its visible parts to the visitor.
    void BalayageContour(ProcAction& visiteur, EqPers& masque) const;
    // Each outline piece appended to the group as a segment with the surface's attribute; or
    // hidden by the mask first, and appended when something of it is left.
    void GetSegContour(PersGroupe& groupe) const;
    void GetSegContour(PersGroupe& groupe, EqPers& masque) const;
    // The length of the visible outline.
    double GetPerimetre() const;
    // For each visible sub-facet with more than 2 distinct corners, the sight volume of that
    // quadrilateral from the observer added to the mask list.
    void CreeMasque(EqListe& masques, const PVec3& observateur) const;
    // The visible area.
    double GetAire() const;
    // The visible outline as one polygon of at most max points; answers their number.
    int32_t GetContourVI(XPoint3* out, int32_t max) const;
    // The visible part copied into a mesh element (a block face rebuilt as a mesh): each visible
    // sub-facet as a quadrilateral (a triangle when two corners coincide), its left side and,
    // when it has more than 2 distinct corners, its right side as edges, then the horizontal
    // outline pieces; every edge keeps only what the two filters leave visible. Through the
    // mesh kind's entries of gGenresResultat: nothing is added while they are not installed.
    void GetMultiFace(ElemBase& mesh, EqListe& filtre1, EqListe& filtre2) const;

    // ---- PersObj

    Envelope GetVolume() const override;
    void MAJVolume(Envelope& boite) const override;
    // The cut undetermined or wholly hidden.
    bool EstVide() const override;
    bool EstPlein() const override;
    void Vider() override;
    void CacherTout() override;
    // Unless wholly hidden, the hidden parts of the mask's cut are added to the own cut.
    void PartVisible(EqPers& masque) override;
    // The mask's cut with the own hidden parts added, saved to the first group when not wholly
    // hidden; its inverse likewise to the second.
    void PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const override;
    // The part the mask shows (hides), with the own hidden parts added, saved to the group
    // unless wholly hidden.
    void PartieVisible(PersGroupe& groupe, EqPers& masque) const override;
    void PartieCache(PersGroupe& groupe, EqPers& masque) const override;
    // The section by the plane: a segment of the two crossing points, visible where it lies on
    // visible sub-facets, appended to the group.
    void Intersection(PersGroupe& groupe, const XPlan& plan) const override;
    // Each corner's colour from the light at the corner, its current colour and the facet colour.
    void Colorer(const ColorLight& lumiere) override;
    // The four corner colours := the facet colour.
    void LumiereSimple() override;

    // A mesh of 4n points and n quadrilaterals, n the visible sub-facets.
    uint32_t GetTailleBDD() const override;

    // Appends to the group a copy of this surface carrying the given cut.
    virtual bool SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const = 0;
    virtual CoupFac& Coupe() = 0;
    virtual const CoupFac& Coupe() const = 0;

protected:
    // The face drawn filled on the device with the attribute's brush and facet colour, through
    // the widened sub-facets so that no gap shows between them; the lit form in the colour of
    // corner 0. Nothing, with anomaly 0, when the attribute marks the surface as not drawn.
    void TraceFaceSimple(TDessin* dessin) const;
    void TraceFaceEclairee(TDessin* dessin) const;
    // The sizes of a concrete kind whose cut follows fixe bytes: the fixed part plus the cut's
    // room (cached); the capacity giving the cut its room; the cut shrunk to its content and the
    // capacity to the size; 0 when empty, else the fixed part and a cut of the entry count.
    uint32_t CalculTailleAvec(uint32_t fixe) const;
    void SetTailleAvec(uint32_t n, uint32_t fixe);
    void SetVraieTailleAvec(uint32_t fixe);
    uint32_t GetTailleCopieAvec(uint32_t fixe) const;

    // The corner colours := colour-table entry 0.
    void InitCouleurs();
    void CopieGeometrie(const PersSur& other);
    // The cut, for the const walks (see the file comment).
    CoupFac& CoupeLecture() const { return const_cast<PersSur*>(this)->Coupe(); }

private:
    // f on the corners of each visible sub-facet with more than 2 distinct corners (widened
    // ones when asked), until it answers false.
    template <class Fonction> void PourChaqueSousFacette(bool elargie, Fonction f) const;
    // f(a, b) on each horizontal outline piece (where visibility changes between bands), the
    // pieces fetched Lot at a time.
    template <int32_t Lot, class Fonction> void PourChaqueSegH(Fonction f) const;
    // f on each outline piece as a segment hidden by the mask, when something of it is left.
    template <class Fonction> void PourChaqueMorceauVisible(EqPers& masque, Fonction f) const;
    void TraceFace(TDessin* dessin, const Attribut& attribut) const;

    uint32_t fCouleurs[4] = {};
    XPoint3 fCoins[4];
};
