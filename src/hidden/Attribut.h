#pragma once
// The render attribute of a perspective object: how it is drawn (line texture, thickness, brush,
// segment and facet colours), the layer it goes to when a result becomes elements, drawing flags
// carried along, and the element (id and part number in a database) it comes from. A texture of
// -1 or a negative thickness marks an object that is not drawn.
//
// Texture, thickness and brush serve segments and faces alike (the Seg and Fac accessors reach
// the same field); only the two colours are separate. A plain value: it owns nothing (the
// database is only named) and is copied into every perspective object.

#include "foundation/DFlag.h"
#include "model/settings/ElemParam.h"

#include <cstdint>

class BaseDD;
class ElemBase;
class TDessin;

class Attribut {
public:
    // Texture 0, thickness 0, brush 0, both colours 0, layer 1, element id 0, sub-id 0, no base;
    // the drawing flags are left as they are.
    void Init();
    // Copies every field but the drawing flags.
    void Init(const Attribut& other);

    // Not drawn: texture -1 or a negative thickness.
    bool EstVide() const { return fTexture == -1 || fEpais < 0; }

    void SetTextureSeg(int32_t t) { fTexture = t; }
    void SetTextureFac(int32_t t) { fTexture = t; }
    int32_t GetTextureSeg() const { return fTexture; }
    int32_t GetTextureFac() const { return fTexture; }
    void SetEpaisSeg(int32_t e) { fEpais = e; }
    void SetEpaisFac(int32_t e) { fEpais = e; }
    int32_t GetEpaisSeg() const { return fEpais; }
    int32_t GetEpaisFac() const { return fEpais; }
    void SetBrosseSeg(uint32_t b) { fBrosse = b; }
    void SetBrosseFac(uint32_t b) { fBrosse = b; }
    uint32_t GetBrosseSeg() const { return fBrosse; }
    uint32_t GetBrosseFac() const { return fBrosse; }
    void SetCouleurSeg(uint32_t c) { fCouleurSeg = c; }
    uint32_t GetCouleurSeg() const { return fCouleurSeg; }
    void SetCouleurFac(uint32_t c) { fCouleurFac = c; }
    uint32_t GetCouleurFac() const { return fCouleurFac; }
    // Both colours.
    void SetCouleur(uint32_t c) { fCouleurSeg = fCouleurFac = c; }
    void SetLayer(uint32_t layer) { fLayer = layer; }
    uint32_t GetLayer() const { return fLayer; }
    DFlag& GetDessins() { return fDessins; }
    const DFlag& GetDessins() const { return fDessins; }
    void SetId(uint32_t id) { fId = id; }
    uint32_t GetId() const { return fId; }
    void SetSousId(int32_t n) { fSousId = n; }
    int32_t GetSousId() const { return fSousId; }
    void SetBase(BaseDD* base) { fBase = base; }
    BaseDD* GetBase() const { return fBase; }

    // The device's pen: texture, thickness and segment colour.
    void SelectPen(TDessin* dessin) const;
    // The device's brush: brush and facet colour.
    void SelectBrush(TDessin* dessin) const;

    // The source element: the element of the base with the element id, the base's element list
    // left locked (null for an id the base does not hold). Without a base: anomaly 143 and null.
    ElemBase* GetElemOrigine() const;
    // The parameters of a new element made from the object: from the source element its layer,
    // reference, drawings (its father's when it has one) and working-plane number, the base's
    // element list then unlocked; without a source, layer 1, reference 0, no drawing and plane 0.
    // The two attribute bytes 0 in both cases.
    ElemParam GetElemParam() const;

private:
    friend class ModifAttribut;

    int32_t fTexture = 0;
    int32_t fEpais = 0;
    uint32_t fBrosse = 0;
    uint32_t fCouleurSeg = 0;
    uint32_t fCouleurFac = 0;
    uint32_t fLayer = 1;
    DFlag fDessins;
    uint32_t fId = 0;
    int32_t fSousId = 0;
    BaseDD* fBase = nullptr;
};

// An element made from a result primitive takes its render attribute as a line element: the
// attribute's layer, segment colour, texture, thickness and brush, and its drawing flags cleared
// (it belongs to no saved drawing), whatever the drawings of the element the primitive came from.
void SetAttribut(ElemBase& elem, const Attribut& attribut);
// The same with the facet colour (meshes).
void SetAttributFac(ElemBase& elem, const Attribut& attribut);
