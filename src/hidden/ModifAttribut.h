#pragma once
// An attribute override: values of the render attribute (Attribut), a hatching reference and
// seven fixed flags (texture, thickness, segment colour, facet colour, brush, layer, hatching).
// Applied to an attribute it replaces exactly the fixed values. Section planes and slabs carry
// one each (cut faces in their colour and hatching; a slab whose override hides everything is not
// drawn); the greyscale step of a computation builds one from the class-wide greyscale defaults,
// which the engine set-up gives their launch values; a fixed segment colour of a computation is
// imposed through one. A plain value that owns nothing.

#include "hidden/Attribut.h"
#include "hidden/PHachure.h"

#include <cstdint>

class BaseDD;

class ModifAttribut {
public:
    // Greyscale defaults (InitGrisaille); the layer default is not used by it.
    static int32_t fGrisailleTexture;
    static int32_t fGrisailleEpais;
    static uint32_t fGrisailleBrosse;
    static uint32_t fGrisailleLayer;
    static uint32_t fGrisailleCouleur;
    // Back to the values before the engine set-up (all 0; for tests).
    static void ResetGrisaille();

    // Init(): an override that forces everything to the values of a reset attribute.
    ModifAttribut() { Init(); }
    // Values as Attribut::Init, every flag set.
    void Init();
    // Copies both colours, texture, thickness, layer, brush, the hatching reference and the seven
    // flags.
    void Init(const ModifAttribut& other);
    // Texture, thickness, both colours and brush fixed at the greyscale defaults; layer variable;
    // the hatching flag unchanged.
    void InitGrisaille();

    // Clears all seven flags.
    void SetFlagsVariable();
    void SetTextureFixe(int32_t texture);
    void TextureVariable() { fTextureFixe = 0; }
    void SetEpaisFixe(int32_t epais);
    void EpaisVariable() { fEpaisFixe = 0; }
    // Both colour values and both colour flags.
    void SetCouleurFixe(uint32_t couleur);
    // The segment colour value; both colour flags set (the facet colour keeps its value).
    void SetCouleurSegFixe(uint32_t couleur);
    void CouleurVariable() { fCouleurSegFixe = fCouleurFacFixe = 0; }
    void SetBrosseFixe(uint32_t brosse);
    void SetLayerFixe(uint32_t layer);
    void LayerVariable() { fLayerFixe = 0; }
    // The hatching flag and the hatching reference (style number, owning database).
    void SetHachureFixe(uint32_t style, BaseDD* base);
    uint32_t GetHachure() const { return fHachure.GetStyle(); }
    BaseDD* GetBaseHachure() const { return fHachure.GetBase(); }
    const PHachure& GetPHachure() const { return fHachure; }

    // Applies the override: texture, thickness, brush, layer, segment colour and facet colour,
    // in that order, each where its flag is set. Hatching, drawing flags, element id, sub-id and
    // base of the attribute never change.
    void Modifier(Attribut& a) const;
    // The texture or the thickness is fixed at -1: whatever the override is applied to is not
    // drawn.
    bool CacheTout() const;

    int32_t GetTexture() const { return fValeurs.fTexture; }
    int32_t GetEpais() const { return fValeurs.fEpais; }
    uint32_t GetBrosse() const { return fValeurs.fBrosse; }
    uint32_t GetCouleurSeg() const { return fValeurs.fCouleurSeg; }
    uint32_t GetCouleurFac() const { return fValeurs.fCouleurFac; }
    uint32_t GetLayer() const { return fValeurs.fLayer; }
    bool IsTextureFixe() const { return fTextureFixe != 0; }
    bool IsEpaisFixe() const { return fEpaisFixe != 0; }
    bool IsCouleurSegFixe() const { return fCouleurSegFixe != 0; }
    bool IsCouleurFacFixe() const { return fCouleurFacFixe != 0; }
    bool IsBrosseFixe() const { return fBrosseFixe != 0; }
    bool IsLayerFixe() const { return fLayerFixe != 0; }
    bool IsHachureFixe() const { return fHachureFixe != 0; }

private:
    Attribut fValeurs;
    PHachure fHachure;
    uint8_t fTextureFixe = 1;
    uint8_t fEpaisFixe = 1;
    uint8_t fCouleurSegFixe = 1;
    uint8_t fCouleurFacFixe = 1;
    uint8_t fBrosseFixe = 1;
    uint8_t fLayerFixe = 1;
    uint8_t fHachureFixe = 1;
};
