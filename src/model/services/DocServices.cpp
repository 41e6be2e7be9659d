/*
 * Defines the document service table and its neutral answers. The three pointer getters return
 * null, so callers must test the result before using it.
 */
#include "model/services/DocServices.h"

HookTable<DocServices, Hook::kDocServices> gDocServices;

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

std::filesystem::path DocServices::GetChemin(TKorDoc*) {
    return {};
}
