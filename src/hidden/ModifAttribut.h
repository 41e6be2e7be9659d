#pragma once
// An attribute override: values of the render attribute (texture, thickness, brush, segment and
// facet colours, layer), each with a fixed flag. Applied to an attribute it replaces exactly the
// fixed values. Section planes and slabs carry one each (a slab whose override hides everything
// is not drawn); the greyscale step of a computation builds one from the class-wide greyscale
// defaults, which the engine set-up gives their launch values.
//
// Only the values and flags are kept here; the attribute they apply to, the hatching reference
// and the application come with the perspective objects' attribute.

#include <cstdint>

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

    // Texture 0, thickness 0, brush 0, both colours 0, layer 1; every flag set: an override that
    // forces everything to those values.
    ModifAttribut() { Init(); }
    void Init();
    void Init(const ModifAttribut& other) { *this = other; }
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
    void SetHachureFixe() { fHachureFixe = 1; }

    // The texture or the thickness is fixed at -1: whatever the override is applied to is not
    // drawn.
    bool CacheTout() const;

    int32_t GetTexture() const { return fTexture; }
    int32_t GetEpais() const { return fEpais; }
    uint32_t GetBrosse() const { return fBrosse; }
    uint32_t GetCouleurSeg() const { return fCouleurSeg; }
    uint32_t GetCouleurFac() const { return fCouleurFac; }
    uint32_t GetLayer() const { return fLayer; }
    bool IsTextureFixe() const { return fTextureFixe != 0; }
    bool IsEpaisFixe() const { return fEpaisFixe != 0; }
    bool IsCouleurSegFixe() const { return fCouleurSegFixe != 0; }
    bool IsCouleurFacFixe() const { return fCouleurFacFixe != 0; }
    bool IsBrosseFixe() const { return fBrosseFixe != 0; }
    bool IsLayerFixe() const { return fLayerFixe != 0; }
    bool IsHachureFixe() const { return fHachureFixe != 0; }

private:
    int32_t fTexture = 0;
    int32_t fEpais = 0;
    uint32_t fBrosse = 0;
    uint32_t fCouleurSeg = 0;
    uint32_t fCouleurFac = 0;
    uint32_t fLayer = 1;
    uint8_t fTextureFixe = 1;
    uint8_t fEpaisFixe = 1;
    uint8_t fCouleurSegFixe = 1;
    uint8_t fCouleurFacFixe = 1;
    uint8_t fBrosseFixe = 1;
    uint8_t fLayerFixe = 1;
    uint8_t fHachureFixe = 1;
};
