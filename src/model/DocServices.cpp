/*
 * Provides the document services reached through gDocServices, with a default object that answers
 * null or false and does nothing. Installing null brings that default back; an installed object is
 * not deleted here.
 */
#include "model/DocServices.h"

namespace {

DocServices gDefaultServices;

} // namespace

DocServices* gDocServices = &gDefaultServices;

void SetDocServices(DocServices* services) {
    gDocServices = services ? services : &gDefaultServices;
}

void ResetDocServices() {
    gDocServices = &gDefaultServices;
}

DocServices::~DocServices() = default;

BaseDD* DocServices::GetBase(TKorDoc*) {
    return nullptr;
}

bool DocServices::IsLayout(TKorDoc*) {
    return false;
}

PreferenceDoc* DocServices::GetPreferences(TKorDoc*) {
    return nullptr;
}

TDessin* DocServices::GetDessin(TKorDoc*) {
    return nullptr;
}

void DocServices::SetDessinCourant(TKorDoc*, int32_t) {}
