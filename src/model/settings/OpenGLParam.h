#pragma once
// The light and material of the OpenGL view. Kept in the document preferences but not stored;
// it carries the common element attributes (kind tag 100) without using them. The OpenGL render
// mode itself is a field of the working-plane settings (GreenParam).

#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "model/settings/ElemParam.h"

#include <cstdint>

class OpenGLParam : public ElemParam {
public:
    OpenGLParam();

    uint8_t fOption1 = 0; // the light drawn as a grey line in OpenGL views ("dirl")
    uint8_t fLissage = 1; // smooth lines ("slin")
    uint8_t fOption2 = 0;
    uint8_t fAcceleration = 0; // ask for an accelerated pixel format ("accl")
    ELBDD fLumX;               // light position ("posx", "posy", "posz")
    ELBDD fLumY;
    ELBDD fLumZ;
    uint8_t fInfini = 1; // light at infinity ("infi")
    EReel fAmbiant;      // "ambi": 0.5, limits 0.001 to 10
    EReel fDiffus;       // "diff": 0.2, limits 0.001 to 100
    EReel fSpeculaire;   // specular reflection: 0.2, limits 0.001 to 100
    EReel fBrillance;    // "shin": 0, limits 0.0001 to 128
    EReel fConstante;    // "cons": 0.1, limits 0.001 to 100
    EReel fLigne;        // "line": 0.025, limits 0.001 to 100
};
