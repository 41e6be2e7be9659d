/*
 * Overrides chosen values of a render attribute. Each value is paired with a flag: the setters
 * store a value and raise its flag, the Variable methods lower flags without touching values, and
 * Modifier writes the flagged values into an attribute. The greyscale defaults are shared by all
 * overrides and are read only when InitGrisaille runs, so changing them later leaves existing
 * overrides as they are.
 */
#include "hidden/ModifAttribut.h"

int32_t ModifAttribut::fGrisailleTexture = 0;
int32_t ModifAttribut::fGrisailleEpais = 0;
uint32_t ModifAttribut::fGrisailleBrosse = 0;
uint32_t ModifAttribut::fGrisailleLayer = 0;
uint32_t ModifAttribut::fGrisailleCouleur = 0;

void ModifAttribut::ResetGrisaille() {
    fGrisailleTexture = 0;
    fGrisailleEpais = 0;
    fGrisailleBrosse = 0;
    fGrisailleLayer = 0;
    fGrisailleCouleur = 0;
}

void ModifAttribut::Init() {
    fValeurs.Init();
    fTextureFixe = fEpaisFixe = fCouleurSegFixe = fCouleurFacFixe = 1;
    fBrosseFixe = fLayerFixe = fHachureFixe = 1;
}

void ModifAttribut::Init(const ModifAttribut& other) {
    // Copied value by value: the other fields of the held attribute stay those of this object.
    fValeurs.fCouleurSeg = other.fValeurs.fCouleurSeg;
    fValeurs.fCouleurFac = other.fValeurs.fCouleurFac;
    fValeurs.fTexture = other.fValeurs.fTexture;
    fValeurs.fEpais = other.fValeurs.fEpais;
    fValeurs.fLayer = other.fValeurs.fLayer;
    fValeurs.fBrosse = other.fValeurs.fBrosse;
    fHachure.Init(other.fHachure);
    fTextureFixe = other.fTextureFixe;
    fEpaisFixe = other.fEpaisFixe;
    fCouleurSegFixe = other.fCouleurSegFixe;
    fCouleurFacFixe = other.fCouleurFacFixe;
    fBrosseFixe = other.fBrosseFixe;
    fLayerFixe = other.fLayerFixe;
    fHachureFixe = other.fHachureFixe;
}

void ModifAttribut::InitGrisaille() {
    SetTextureFixe(fGrisailleTexture);
    SetEpaisFixe(fGrisailleEpais);
    SetCouleurFixe(fGrisailleCouleur);
    SetBrosseFixe(fGrisailleBrosse);
    // The elements thus keep their own layers in a greyscale drawing.
    LayerVariable();
}

void ModifAttribut::SetFlagsVariable() {
    // The values stay stored but have no effect until their flag is raised again.
    fTextureFixe = fEpaisFixe = fCouleurSegFixe = fCouleurFacFixe = 0;
    fBrosseFixe = fLayerFixe = fHachureFixe = 0;
}

void ModifAttribut::SetTextureFixe(int32_t texture) {
    fValeurs.fTexture = texture;
    fTextureFixe = 1;
}

void ModifAttribut::SetEpaisFixe(int32_t epais) {
    fValeurs.fEpais = epais;
    fEpaisFixe = 1;
}

void ModifAttribut::SetCouleurFixe(uint32_t couleur) {
    fValeurs.fCouleurSeg = fValeurs.fCouleurFac = couleur;
    fCouleurSegFixe = fCouleurFacFixe = 1;
}

void ModifAttribut::SetCouleurSegFixe(uint32_t couleur) {
    fValeurs.fCouleurSeg = couleur;
    // The facet flag rises too, so Modifier will also impose the facet colour already held here.
    fCouleurSegFixe = fCouleurFacFixe = 1;
}

void ModifAttribut::SetBrosseFixe(uint32_t brosse) {
    fValeurs.fBrosse = brosse;
    fBrosseFixe = 1;
}

void ModifAttribut::SetLayerFixe(uint32_t layer) {
    fValeurs.fLayer = layer;
    fLayerFixe = 1;
}

void ModifAttribut::SetHachureFixe(uint32_t style, BaseDD* base) {
    fHachureFixe = 1;
    fHachure.Init(style, base);
}

// The hatching flag is not consulted here; users of the override read the hatching through its
// getters.
void ModifAttribut::Modifier(Attribut& a) const {
    if (fTextureFixe) a.fTexture = fValeurs.fTexture;
    if (fEpaisFixe) a.fEpais = fValeurs.fEpais;
    if (fBrosseFixe) a.fBrosse = fValeurs.fBrosse;
    if (fLayerFixe) a.fLayer = fValeurs.fLayer;
    if (fCouleurSegFixe) a.fCouleurSeg = fValeurs.fCouleurSeg;
    if (fCouleurFacFixe) a.fCouleurFac = fValeurs.fCouleurFac;
}

bool ModifAttribut::CacheTout() const {
    // A stored -1 counts only while its flag is set: after TextureVariable, a texture of -1 no
    // longer hides anything.
    return (fTextureFixe && fValeurs.fTexture == -1) || (fEpaisFixe && fValeurs.fEpais == -1);
}
