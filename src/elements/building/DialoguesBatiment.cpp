/*
 * Fallback dialogs that ignore their arguments, open nothing and leave the element untouched, so
 * callers get an answer even before real dialogs are installed.
 */
#include "elements/building/DialoguesBatiment.h"

HookTable<DialoguesBatiment, Hook::kDialoguesBatiment> gDialoguesBatiment;

DialoguesBatiment::~DialoguesBatiment() = default;

bool DialoguesBatiment::Edit3Z(Bloc&, TKorDoc*, int16_t, int16_t, int16_t) {
    return false;
}

uint8_t DialoguesBatiment::EditOuv(Ouv&, TKorDoc*) {
    return 0;
}

uint8_t DialoguesBatiment::EditMultiFace(MultiFace&, TKorDoc*) {
    return 0;
}

uint8_t DialoguesBatiment::EditHuisserie(Accessoire3D&, TKorDoc*) {
    return 0;
}
