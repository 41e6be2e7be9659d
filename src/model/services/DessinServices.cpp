/*
 * Defines the shared table of drawing-device services and their fallback bodies, which are empty
 * or return 0. A reader here never assigns its reference arguments, so the caller must initialise
 * them before the call.
 */
#include "model/services/DessinServices.h"

HookTable<DessinServices, Hook::kDessinServices> gDessinServices;

DessinServices::~DessinServices() = default;

void DessinServices::GetPlanTravail(TDessin*, XPoint3&, XVecteur3&) {}

void DessinServices::SetPlanTravail(TDessin*, const XPoint3&, const XVecteur3&) {}

void DessinServices::GetObsClic(TDessin*, XPoint3&) {}

void DessinServices::GetPlanProj(TDessin*, XPoint3&, XVecteur3&) {}

int32_t DessinServices::GetTypeProj(TDessin*) {
    return 0;
}

int16_t DessinServices::GetTypeClip(TDessin*) {
    return 0;
}

// Neither the offset nor the ratio is written, so a caller that divides by the denominator needs a
// nonzero value in it beforehand.
void DessinServices::GetScale(TDessin*, XPoint2&, int32_t&, int32_t&) {}

void DessinServices::SetScale(TDessin*, const XPoint2&, int32_t, int32_t, uint8_t) {}

void DessinServices::SelectPhoto(TDessin*, uint32_t, const PhotoBase&) {}

void DessinServices::GetCurrentPhoto(TDessin*, PhotoBase&) {}

int32_t DessinServices::GetIndexPhoto(TDessin*) {
    return 0;
}

void DessinServices::InitProjectionPhoto(TDessin*, uint32_t, const PhotoBase&) {}

void DessinServices::MiseAJourClipVol(TDessin*) {}
