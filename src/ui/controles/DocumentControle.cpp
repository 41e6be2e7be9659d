/*
 * Forwards the controls' requests about their document to a service table, so that they need not
 * know the document class. Apart from PosterCommande, which passes on what it gets, each function
 * tests its pointer first and does nothing or returns null or false without one.
 */
#include "ui/controles/DocumentControle.h"

HookTable<ServicesControles, Hook::kServicesControles> gServicesControles;

namespace ui {

TKorDoc* DocumentDe(const TView* view) {
    return view ? gServicesControles->Document(view) : nullptr;
}

bool RendreCibleVueDessin(TKorDoc* doc) {
    return doc && gServicesControles->RendreCibleVueDessin(doc);
}

void RedessinerVue(TKorDoc* doc, int16_t niveau) {
    if (doc) gServicesControles->RedessinerVue(doc, niveau);
}

void CibleVueDessin(TKorDoc* doc) {
    if (doc) gServicesControles->CibleVueDessin(doc);
}

BaseDD* BaseDe(TKorDoc* doc) {
    return doc ? gServicesControles->Base(doc) : nullptr;
}

PreferenceDoc* PreferencesDe(TKorDoc* doc) {
    return doc ? gServicesControles->Preferences(doc) : nullptr;
}

// Accepts DocumentDe's result directly: a null document simply gives a null drawing, which BRadio1
// relies on.
TDessin* DessinDe(TKorDoc* doc) {
    return doc ? gServicesControles->Dessin(doc) : nullptr;
}

void PosterCommande(TKorDoc* doc, int32_t command) {
    gServicesControles->PosterCommande(doc, command);
}

void CommandeDocument(TKorDoc* doc, int32_t command) {
    if (doc) gServicesControles->CommandeDocument(doc, command);
}

void BoutonsDessin(TKorDoc* doc, bool pressed) {
    if (doc) gServicesControles->BoutonsDessin(doc, pressed);
}

} // namespace ui
