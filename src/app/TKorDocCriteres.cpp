// The selection by criteria (command 320): the dialog 1065 shows the criteria of the document's
// selection settings; its buttons select the matching elements ('adds'), deselect them ('subs')
// or select them alone ('only'). A criterion whose box is ticked must hold; with no box ticked
// every element matches.

#include "app/TKorDoc.h"

#include "app/VuesDocument.h"

#include "elements/drafting/CriteresSelection.h"
#include "foundation/FourCC.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <memory>
#include <string>

namespace {

// The criteria's boxes and value fields, in the order of SelectParam's switches.
struct Critere {
    // The identifier of the tick box in the dialog's template.
    int32_t boite;
    int32_t valeur; // 0: none
};
// The position in this table is also the index into fCritere and the argument of Valeur, so all
// three must keep the same order. The first entry has a box and no value field.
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

// The pointer leads into p itself, so a SetStr through it changes the document's settings
// directly. An index without a value gives null, which callers must test.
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

} // namespace

// Works from the settings as they stand, so the dialog has to store its fields before calling.
// Without a database or settings nothing is selected.
void TKorDoc::SelectionCriteres(uint32_t bouton) {
    BaseDD* base = GetBase();
    SelectParam* p = fPrefs ? fPrefs->GetSelectParam() : nullptr;
    if (!base || !p) return;
    SelectionnerParCriteres(*base, *p, GetDessin(), bouton);
    Vues().Tracer(3L);
}

int16_t TKorDoc::DialogueCriteres() {
    SelectParam* p = fPrefs ? fPrefs->GetSelectParam() : nullptr;
    if (!p) return kCmdFait;
    std::unique_ptr<TWindow> window = TViewServer::NewTemplateWindow(kGabaritCriteres, nullptr);
    if (!window) return kCmdFait;
    // Null for an identifier of 0, for a view that is not found and for one that is not a control;
    // the loops below skip such a field.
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
    // Any answer other than the three selection buttons leaves the settings as they were.
    const uint32_t reponse = uint32_t(window->PoseModally());
    if (reponse == FourCC("adds") || reponse == FourCC("subs") || reponse == FourCC("only")) {
        for (int n = 0; n < SelectParam::kNbCriteres; ++n) {
            // The box is read before the value, since a newly typed value may tick the criterion
            // again. With the box clear and the text changed from 12 to 15, the switch becomes 0
            // here, then 1 once SetStr accepts 15. If SetStr refuses the text, the switch keeps
            // the state of the box.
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
    // The selection runs once the window is gone; only the button's code and the stored settings
    // are still needed.
    if (reponse == FourCC("adds") || reponse == FourCC("subs") || reponse == FourCC("only"))
        SelectionCriteres(reponse);
    return kCmdFait;
}
