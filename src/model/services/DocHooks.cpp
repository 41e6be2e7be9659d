/*
 * Keeps two document callbacks in globals and guards each call, so a null document or an unset
 * hook gives a neutral answer.
 */
#include "model/services/DocHooks.h"

#include "foundation/Hooks.h"

DocDessinHook gDocDessin = nullptr;
DocRegenerationHook gDocRegenerationAuto = nullptr;

void SetDocHooks(DocDessinHook dessin, DocRegenerationHook regeneration) {
    gDocDessin = dessin;
    gDocRegenerationAuto = regeneration;
    // Each mark follows its pointer, so a reset reports both hooks as absent too.
    MarkHook(Hook::kDocDessin, dessin != nullptr);
    MarkHook(Hook::kDocRegenerationAuto, regeneration != nullptr);
}

void ResetDocHooks() {
    SetDocHooks(nullptr, nullptr);
}

TDessin* GetDocDessin(TKorDoc* doc) {
    return doc && gDocDessin ? gDocDessin(doc) : nullptr;
}

bool IsRegenerationAuto(TKorDoc* doc) {
    return doc && gDocRegenerationAuto ? gDocRegenerationAuto(doc) : false;
}
