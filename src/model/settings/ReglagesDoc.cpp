/*
 * Finds a document's settings records through a replaceable function pointer. The pointers handed
 * out still belong to the document's preferences and must not be used after those are destroyed.
 */
#include "model/settings/ReglagesDoc.h"

#include "model/services/DocServices.h"
#include "model/settings/PreferenceDoc.h"

// The settings records a document keeps in its preferences.
ReglagesDoc ReglagesDuDocument(TKorDoc* doc) {
    ReglagesDoc reglages;
    if (PreferenceDoc* prefs = gDocServices->GetPreferences(doc)) {
        reglages.fTexte = prefs->GetTexteParam();
        reglages.fCota = prefs->GetCotaParam();
        reglages.fPers = prefs->GetPersParam();
        reglages.fCoupe = prefs->GetCoupeParam();
    }
    return reglages;
}

// A constant initialiser, so the hook is set before any static object's constructor runs.
ReglagesDocHook gReglagesDoc = &ReglagesDuDocument;

void ResetReglagesDoc() {
    gReglagesDoc = &ReglagesDuDocument;
}

ReglagesDoc GetReglagesDoc(TKorDoc* doc) {
    return gReglagesDoc ? gReglagesDoc(doc) : ReglagesDoc();
}
