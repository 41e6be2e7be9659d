/*
 * Defines the file service table and fallbacks that return -1. Test the size for -1 before adding
 * it to a total.
 */
#include "model/services/FichierServices.h"

HookTable<FichierServices, Hook::kFichierServices> gFichierServices;

FichierServices::~FichierServices() = default;

int32_t FichierServices::TailleListes(BaseDD&) {
    return -1;
}

OSErr FichierServices::EcrireListes(BaseDD&, TKorFile*) {
    return -1;
}

OSErr FichierServices::LireListes(BaseDD&, TKorFile*, int32_t) {
    return -1;
}
