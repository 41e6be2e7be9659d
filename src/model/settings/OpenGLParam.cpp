#include "model/settings/OpenGLParam.h"

OpenGLParam::OpenGLParam()
    : fLumX(-1000000), fLumY(-3000000), fLumZ(2000000), fAmbiant(0.5), fDiffus(0.2),
      fSpeculaire(0.2), fBrillance(0), fConstante(0.1), fLigne(0.025) {
    // The limits do not move the values: the shininess starts at 0, below its lower limit.
    fAmbiant.SetLimits(0.001, 10);
    fDiffus.SetLimits(0.001, 100);
    fSpeculaire.SetLimits(0.001, 100);
    fBrillance.SetLimits(0.0001, 128);
    fConstante.SetLimits(0.001, 100);
    fLigne.SetLimits(0.001, 100);
}
