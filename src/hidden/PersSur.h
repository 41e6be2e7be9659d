#pragma once
// The perspective surface: a planar facet of the model kept with the part of it still visible.
// It is parametrised by (u, v), each from 0 to kFin: corner 0 at (0, 0), corner 1 at (kFin, 0),
// corner 2 at (0, kFin), corner 3 at (kFin, kFin); the point of (u, v) is corner 0 + (corner 1 -
// corner 0) u / kFin + (corner 2 - corner 0) v / kFin (corner 3 takes part only in boxes). The
// visible part is a facet cut (CoupFac) of that parameter square: bands in v split into
// trapezoid sub-facets, visible or hidden.
//
// The concrete kinds (PersFace) hold the cut as their last field, its entries running on into
// the object's capacity, and hand it out through Coupe(). Copies made by the visibility
// operations go through SaveNewDecoupage, so that each kind copies itself.
//
// The walks of the visible part (sub-facets, outline) are const: reading a wholly visible or
// hidden cut writes its single band first, which changes its representation, not its content.

#include "foundation/XPoint3.h"
#include "hidden/PersObj.h"

#include <cstdint>

class CoupFac;
class PFace4;
class ProcAction;

class PersSur : public PersObj {
public:
    static constexpr int32_t kFin = 1048576000;
    // Horizontal outline pieces fetched in one batch.
    static constexpr int32_t kLotSegH = 16;
    // Work points of the outline collector.
    static constexpr int32_t kPointsContour = 600;

    // ---- Construction (each forgets the cached size)

    // p0, p1, p2, p3 in contour order become corners 0, 1, 3, 2; the cut wholly visible.
    void InitRectangle(const XPoint3* points);
    void InitRectangle(const PFace4& face);
    // The whole cut state.
    void SetCoupe(int32_t code);
    // Merges sub-facets and bands.
    void Simplifier();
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

    // ---- The visible part

    // '__CA' when empty, else the cut's overall state.
    int32_t VisibleGlobal() const override;
    // The four contour-order corners of visible sub-facet `handle` of band [vb, vt]; answers 4
    // minus the number of consecutive corners that are close (more than 2: a usable face).
    int32_t GetSousFacette(XPoint3* points, int32_t vb, int32_t vt, int32_t handle) const;
    // Each visible sub-facet with more than 2 distinct corners to the visitor's ActionFac4.
    void BalayageSousFac(ProcAction& visiteur) const;
    // The visible outline to the visitor's ActionSeg: the left then right side of each visible
    // sub-facet, then the horizontal pieces where visibility changes between bands; nothing
    // without a visible sub-facet.
    void BalayageContour(ProcAction& visiteur) const;
    // The visible area.
    double GetAire() const;
    // The visible outline as one polygon of at most max points; answers their number.
    int32_t GetContourVI(XPoint3* out, int32_t max) const;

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
    // Each corner's colour from the light at the corner, its current colour and the facet colour.
    void Colorer(const ColorLight& lumiere) override;
    // The four corner colours := the facet colour.
    void LumiereSimple() override;

    // Appends to the group a copy of this surface carrying the given cut.
    virtual bool SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const = 0;
    virtual CoupFac& Coupe() = 0;
    virtual const CoupFac& Coupe() const = 0;

protected:
    // The corner colours := colour-table entry 0.
    void InitCouleurs();
    void CopieGeometrie(const PersSur& other);
    // The cut, for the const walks (see the file comment).
    CoupFac& CoupeLecture() const { return const_cast<PersSur*>(this)->Coupe(); }

private:
    uint32_t fCouleurs[4] = {};
    XPoint3 fCoins[4];
};
