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
    fTexture = 0;
    fEpais = 0;
    fBrosse = 0;
    fCouleurSeg = 0;
    fCouleurFac = 0;
    fLayer = 1;
    fTextureFixe = fEpaisFixe = fCouleurSegFixe = fCouleurFacFixe = 1;
    fBrosseFixe = fLayerFixe = fHachureFixe = 1;
}

void ModifAttribut::InitGrisaille() {
    SetTextureFixe(fGrisailleTexture);
    SetEpaisFixe(fGrisailleEpais);
    SetCouleurFixe(fGrisailleCouleur);
    SetBrosseFixe(fGrisailleBrosse);
    LayerVariable();
}

void ModifAttribut::SetFlagsVariable() {
    fTextureFixe = fEpaisFixe = fCouleurSegFixe = fCouleurFacFixe = 0;
    fBrosseFixe = fLayerFixe = fHachureFixe = 0;
}

void ModifAttribut::SetTextureFixe(int32_t texture) {
    fTexture = texture;
    fTextureFixe = 1;
}

void ModifAttribut::SetEpaisFixe(int32_t epais) {
    fEpais = epais;
    fEpaisFixe = 1;
}

void ModifAttribut::SetCouleurFixe(uint32_t couleur) {
    fCouleurSeg = fCouleurFac = couleur;
    fCouleurSegFixe = fCouleurFacFixe = 1;
}

void ModifAttribut::SetCouleurSegFixe(uint32_t couleur) {
    fCouleurSeg = couleur;
    fCouleurSegFixe = fCouleurFacFixe = 1;
}

void ModifAttribut::SetBrosseFixe(uint32_t brosse) {
    fBrosse = brosse;
    fBrosseFixe = 1;
}

void ModifAttribut::SetLayerFixe(uint32_t layer) {
    fLayer = layer;
    fLayerFixe = 1;
}

bool ModifAttribut::CacheTout() const {
    return (fTextureFixe && fTexture == -1) || (fEpaisFixe && fEpais == -1);
}
