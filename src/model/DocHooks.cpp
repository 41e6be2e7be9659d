/*
 * Forwards two document queries to installable functions, answering null or false when the
 * document or the function is missing.
 */
#include "model/DocHooks.h"

DocDessinHook gDocDessin = nullptr;
DocRegenerationHook gDocRegenerationAuto = nullptr;

void ResetDocHooks() {
    gDocDessin = nullptr;
    gDocRegenerationAuto = nullptr;
}

TDessin* GetDocDessin(TKorDoc* doc) {
    return doc && gDocDessin ? gDocDessin(doc) : nullptr;
}

bool IsRegenerationAuto(TKorDoc* doc) {
    return doc && gDocRegenerationAuto ? gDocRegenerationAuto(doc) : false;
}
