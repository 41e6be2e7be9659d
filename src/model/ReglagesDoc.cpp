/*
 * Serves document settings through a replaceable hook, or default-constructed settings without
 * one.
 */
#include "model/ReglagesDoc.h"

ReglagesDocHook gReglagesDoc = nullptr;

void ResetReglagesDoc() {
    gReglagesDoc = nullptr;
}

ReglagesDoc GetReglagesDoc(TKorDoc* doc) {
    return gReglagesDoc ? gReglagesDoc(doc) : ReglagesDoc();
}
