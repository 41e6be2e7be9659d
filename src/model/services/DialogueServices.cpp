/*
 * Defines the dialog service table and fallbacks that return 0 without touching the element or the
 * base.
 */
#include "model/services/DialogueServices.h"

HookTable<DialogueServices, Hook::kDialogueServices> gDialogueServices;

DialogueServices::~DialogueServices() = default;

uint8_t DialogueServices::Edit(ElemBase&, TKorDoc*) {
    return 0;
}

uint8_t DialogueServices::EditAll(BaseDD&, TKorDoc*) {
    return 0;
}
