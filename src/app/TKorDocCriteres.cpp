// The selection by criteria (command 320): the dialog 1065 shows the criteria of the document's
// selection settings; its buttons select the matching elements ('adds'), deselect them ('subs')
// or select them alone ('only'). A criterion whose box is ticked must hold; with no box ticked
// every element matches.

#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Cotation.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "foundation/FourCC.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/elements/ElemBase.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <memory>
#include <string>

namespace {

// Kinds: the low byte of the type code.
constexpr uint32_t kGenreContour = 11;
constexpr uint32_t kGenreCotation = 12;
// The element flags a selection takes, and those of a selected element.
constexpr uint32_t kSelectionnable = 0x83E2;
constexpr uint32_t kSelectionne = 0x83E3;

// The criteria's boxes and value fields, in the order of SelectParam's switches.
struct Critere {
    int32_t boite;
    int32_t valeur; // 0: none
};
constexpr Critere kCriteres[SelectParam::kNbCriteres] = {
    {FourCC("bcwp"), 0},
    {FourCC("bcou"), FourCC("coul")},
    {FourCC("bcal"), FourCC("lmnu")},
    {FourCC("bref"), FourCC("refe")},
    {FourCC("btxt"), FourCC("tsty")},
    {FourCC("bcot"), FourCC("csty")},
    {FourCC("bbrs"), FourCC("hsty")},
    {FourCC("btxr"), FourCC("txtr")},
    {FourCC("bepa"), FourCC("epai")}};

EValue* Valeur(SelectParam& p, int critere) {
    switch (critere) {
    case SelectParam::kCritCouleur:
        return &p.fCritCouleur;
    case SelectParam::kCritCalque:
        return &p.fCritCalque;
    case SelectParam::kCritReference:
        return &p.fCritReference;
    case SelectParam::kCritTexte:
        return &p.fCritStyleTexte;
    case SelectParam::kCritCotation:
        return &p.fCritStyleCota;
    case SelectParam::kCritHachure:
        return &p.fCritHachure;
    case SelectParam::kCritTrait:
        return &p.fCritTrait;
    case SelectParam::kCritEpaisseur:
        return &p.fCritEpaisseur;
    default:
        return nullptr;
    }
}

bool Coche(const SelectParam& p, int n) {
    return p.fCritere[n] != 0;
}

// Whether the element meets every ticked criterion.
bool Repond(ElemBase* e, SelectParam& p, BaseDD* base, TDessin* dessin) {
    if (Coche(p, SelectParam::kCritDessin) && !(dessin && e->CoupeGreen(dessin) != 0))
        return false;
    if (Coche(p, SelectParam::kCritCouleur) && e->GetCouleur(1) != uint32_t(p.fCritCouleur))
        return false;
    if (Coche(p, SelectParam::kCritCalque) && e->GetCalque() != uint32_t(p.fCritCalque))
        return false;
    if (Coche(p, SelectParam::kCritReference) &&
        e->GetReference() != int32_t(p.fCritReference))
        return false;
    if (DListe* dessins = base->GetDrawingListe()) {
        const uint32_t n = dessins->GetNbElem();
        const DFlag propres = e->GetDrawingFlag();
        for (uint32_t i = 1; i <= n && i < DFlag::kCount; ++i) {
            if (p.fCritDessins[1].IsOn(i)) continue;
            if (propres.IsOn(i) != p.fCritDessins[0].IsOn(i)) return false;
        }
    }
    const uint32_t type = e->GetType();
    const uint32_t genre = type & 0xFF;
    if (Coche(p, SelectParam::kCritHachure)) {
        if (genre != kGenreContour) return false;
        if (e->Is(Contour::kRempli) && e->GetBrosse() != uint32_t(p.fCritHachure)) return false;
    }
    const bool trait = Coche(p, SelectParam::kCritTrait);
    const bool epaisseur = Coche(p, SelectParam::kCritEpaisseur);
    if (trait || epaisseur) {
        const bool teste = type == Segment3::kType || type == Cercle::kType ||
                           (genre == kGenreContour && e->Is(Contour::kTraceContour));
        if (teste) {
            if (trait && e->GetTexture() != int16_t(p.fCritTrait)) return false;
            if (epaisseur && e->GetEpaisseur() != int16_t(p.fCritEpaisseur)) return false;
        } else if (genre != kGenreContour) {
            return false;
        }
    }
    if (Coche(p, SelectParam::kCritTexte)) {
        auto* t = dynamic_cast<Texte*>(e);
        if (!t || t->GetStyleIndex() != uint32_t(p.fCritStyleTexte)) return false;
    }
    if (Coche(p, SelectParam::kCritCotation)) {
        auto* c = genre == kGenreCotation ? dynamic_cast<Cotation*>(e) : nullptr;
        if (!c || uint32_t(c->GetStyleIndex()) != uint32_t(p.fCritStyleCota)) return false;
    }
    return true;
}

} // namespace

void TKorDoc::SelectionCriteres(uint32_t bouton) {
    BaseDD* base = GetBase();
    SelectParam* p = fPrefs ? fPrefs->GetSelectParam() : nullptr;
    if (!base || !p) return;
    TDessin* dessin = GetDessin();
    const bool gl = dessin && dessin->UseOpenGL();
    base->Unlock();
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id) {
        ElemBase* e = base->GetElem(id);
        const bool avant = e->Is(ElemBase::kSelection);
        if (bouton == FourCC("only")) e->FlagOFF(ElemBase::kSelection);
        if (Repond(e, *p, base, dessin)) {
            e = base->GetElem(id);
            if (bouton == FourCC("subs")) {
                if (e->Is(kSelectionne)) e->FlagOFF(ElemBase::kSelection);
            } else if (e->Is(kSelectionnable)) {
                e->FlagON(ElemBase::kSelection);
            }
        }
        e = base->GetElem(id);
        if (gl && e->Is(ElemBase::kSelection) != avant) e->FlagON(0x60000);
    }
    base->Unlock();
    Tracer(3L);
}

int16_t TKorDoc::DialogueCriteres() {
    SelectParam* p = fPrefs ? fPrefs->GetSelectParam() : nullptr;
    if (!p) return kCmdFait;
    std::unique_ptr<TWindow> window = TViewServer::NewTemplateWindow(kGabaritCriteres, nullptr);
    if (!window) return kCmdFait;
    auto control = [&](int32_t id) {
        return id ? dynamic_cast<TControl*>(window->FindSubView(framework::ViewId(id))) : nullptr;
    };
    for (int n = 0; n < SelectParam::kNbCriteres; ++n) {
        if (TControl* c = control(kCriteres[n].boite)) c->SetValue(p->fCritere[n] ? 1 : 0, false);
        EValue* v = Valeur(*p, n);
        TControl* c = control(kCriteres[n].valeur);
        if (v && c) {
            std::string texte;
            v->Get(texte);
            c->SetText(texte, false);
        }
    }
    const uint32_t reponse = uint32_t(window->PoseModally());
    if (reponse == FourCC("adds") || reponse == FourCC("subs") || reponse == FourCC("only")) {
        for (int n = 0; n < SelectParam::kNbCriteres; ++n) {
            if (TControl* c = control(kCriteres[n].boite)) p->fCritere[n] = c->GetValue() ? 1 : 0;
            EValue* v = Valeur(*p, n);
            TControl* c = control(kCriteres[n].valeur);
            if (!v || !c) continue;
            std::string avant;
            v->Get(avant);
            // A value typed anew ticks its criterion.
            if (c->GetText() != avant && v->SetStr(c->GetText())) p->fCritere[n] = 1;
        }
    }
    window->Close();
    window.reset();
    if (reponse == FourCC("adds") || reponse == FourCC("subs") || reponse == FourCC("only"))
        SelectionCriteres(reponse);
    return kCmdFait;
}
