#pragma once
// The perspective facet: a plain surface (PersSur) of the model, a quadrilateral, a triangle or
// a polygon, with nothing but its cut after the surface's fields. Its size is the fixed part
// plus its cut's; the capacity gives the cut its room (a cut of 48 entries at least).
//
// After the passes a facet is drawn filled (in the colour of its lit corner 0 when lit) and
// becomes one mesh of its visible sub-facets in a result database.

#include "hidden/CoupFac.h"
#include "hidden/PersSur.h"

#include <cstdint>

class PFace4;

class PersFac : public PersSur {
public:
    // The bytes before the cut.
    static uint32_t TailleFixe();
    // The smallest facet: the fixed part and a cut of 48 entries.
    static uint32_t EvalueTaille();

    // Init().
    PersFac();

    // Default attribute, corner colours of colour-table entry 0, corners at the origin, cut
    // '__CA'.
    void Init();
    // The corner colours reset, then the quadrilateral of four points in contour order
    // (InitContour), with the attribute or the default one.
    void Init(const XPoint3* points, const Attribut& attribut);
    void Init(const XPoint3* points);
    void Init(const PFace4& face, const Attribut& attribut);
    // The triangle of three points: default attribute, colours reset, SetContour3, the half of
    // the square of corners 0, 1 and 2 visible.
    void Init3(const XPoint3* points);
    // Copies the attribute, corner colours and corners, with the other's cut or the given one.
    void Init(const PersFac& other);
    void Init(const PersFac& other, const CoupFac& coupe);

    uint32_t CalculTaille() const override;
    void SetTaille(uint32_t n) override;
    void SetVraieTaille() override;
    uint32_t GetTailleMini() const override { return EvalueTaille(); }
    // 0 when empty; else the fixed part and a cut of the own cut's entry count.
    uint32_t GetTailleCopie() const override;
    PersObj* Copie(void* place, uint32_t capacite) const override;
    int32_t GetType() const override { return kTypeFac; }

    // Filled with the attribute's colour; TraceSur lit in the colour of corner 0; no lines.
    void Trace(TDessin* dessin) const override;
    void TraceSur(TDessin* dessin, uint8_t eclaire) const override;

    // One mesh of the visible sub-facets (two equal corners make a triangle), its room cut down
    // to its size, added to the base; anomaly 311 when the base gives no mesh.
    void GetBDD(BaseDD* base) const override;
    // Not lit: GetBDDSeg. Lit: the mesh in the colour of corner 0 (anomaly 770 when the
    // attribute marks the facet as not drawn, nothing added).
    void GetBDDLum(BaseDD* base, uint8_t eclaire) const override;
    void GetBDDSur(BaseDD* base) const override { GetBDD(base); }
    // The same with every corner flattened by the projection: the mesh added only when it holds
    // a face (its room kept); anomaly 312 when the base gives no mesh, 771 for a lit facet whose
    // attribute marks it as not drawn.
    void GetBDD(BaseDD* base, Projection* projection) const override;
    void GetBDDLum(BaseDD* base, Projection* projection, uint8_t eclaire) const override;
    void GetBDDSur(BaseDD* base, Projection* projection) const override {
        GetBDD(base, projection);
    }
    using PersObj::GetBDDLin;
    using PersObj::GetBDDSeg;

    bool SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const override;
    CoupFac& Coupe() override { return fCoupe; }
    const CoupFac& Coupe() const override { return fCoupe; }

private:
    // The mesh of the visible sub-facets with the attribute, flattened by the projection when one
    // is given. Without a projection its room is cut down to its size; with one, unless toujours,
    // it is added only when it holds a face.
    void AjouteMultiFace(BaseDD& base, const Attribut& attribut, Projection* projection,
                         bool toujours) const;
    // The mesh in the colour of corner 0, added in every case (770, 771: not drawn).
    void AjouteMultiFaceEclairee(BaseDD* base, Projection* projection) const;

    CoupFac fCoupe; // last: its entries run on into the capacity
};
