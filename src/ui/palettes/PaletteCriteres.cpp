// The selection-criteria palette 1065 and the work-environment pop-up of the work-plane palette
// 1015.
//
// Palette 1065 shows the criteria of the document's selection settings: a box for each, the
// value it compares, and the drawing list; a value changed ticks its box. Its buttons select
// ('adds'), deselect ('subs') or select alone ('only') the elements that meet every ticked
// criterion, and redraw the active view.
//
// The pop-up 'popg' lists the saved work environments after a "New" item and a separator:
// choosing one applies it to the drawing (its view, work plane and scale as the palette's boxes
// ask); with Option the environment is deleted, renamed or captured again from the drawing.

#include "ui/controles/BButton.h"
#include "ui/controles/BCheckBox.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BRadio.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/palettes/ActionsPalettes.h"
#include "ui/palettes/PalKor.h"

#include "app/FenetresDocument.h"
#include "app/VuesDocument.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/drafting/CriteresSelection.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/lists/LCalque.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/services/Questions.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"

#include "platform/framework/Controls.h"

#include <string>

using framework::FourChar;

namespace {

// The array reference accepts only literals of exactly four characters plus the terminator, so a
// mistyped length does not compile. The unsigned result compares directly with identifiers
// converted to uint32_t.
constexpr uint32_t Id(const char (&s)[5]) {
    return uint32_t(FourChar(s));
}

// The criteria's boxes and their values, in the order of the settings' switches.
struct Critere {
    uint32_t boite;
    uint32_t valeur; // 0: none
};
// Row n belongs to fCritere[n], as InitPalSelCrit binds them by the same index; moving a row would
// tie its box to another switch. A missing row would still compile and leave a box identifier of
// 0. The first row has no value, so its box is ticked only by hand.
constexpr Critere kCriteres[SelectParam::kNbCriteres] = {
    {Id("bcwp"), 0},          {Id("bcou"), Id("coul")}, {Id("bcal"), Id("lmnu")},
    {Id("bref"), Id("refe")}, {Id("btxt"), Id("tsty")}, {Id("bcot"), Id("csty")},
    {Id("bbrs"), Id("hsty")}, {Id("btxr"), Id("txtr")}, {Id("bepa"), Id("epai")}};

// Message: what to do with a work environment (delete, rename, update).
constexpr int16_t kMessageEnvironnement = 182;
constexpr int16_t kGabaritQuestionEnvironnement = 1053;

} // namespace

// The controls receive the addresses of fields inside the SelectParam, so it must stay in place
// while they are bound. Without a base, the pop-ups and the drawing list get a null list.
void InitPalSelCrit(PalKor* p, PreferenceDoc& prefs, BaseDD* base) {
    SelectParam* s = prefs.GetSelectParam();
    if (!s) return;
    for (int n = 0; n < SelectParam::kNbCriteres; ++n)
        IBCheckBox(p, kCriteres[n].boite, &s->fCritere[n], nullptr);
    IColor(p, Id("coul"), &s->fCritCouleur, ActionAutoCheck, nullptr);
    IPopMenu(p, Id("lmnu"), &s->fCritCalque, base ? base->GetListeCalque() : nullptr, 0,
             kNoFirtsItem, ActionAutoCheck, nullptr);
    IEdit(p, Id("refe"), &s->fCritReference, ActionAutoCheck);
    IPopMenu(p, Id("tsty"), &s->fCritStyleTexte, base ? base->GetListeStyleTxt() : nullptr, 1,
             kNoFirtsItem, ActionAutoCheck, nullptr);
    IPopMenu(p, Id("csty"), &s->fCritStyleCota, base ? base->GetListeStyleCot() : nullptr, 0,
             kNoFirtsItem, ActionAutoCheck, nullptr);
    IPopMenu(p, Id("hsty"), &s->fCritHachure, base ? base->GetListeHachure() : nullptr, 0,
             kNoFirtsItem, ActionAutoCheck, nullptr);
    ISelTx(p, Id("txtr"), &s->fCritTrait, ActionAutoCheck, nullptr);
    ISelEp(p, Id("epai"), &s->fCritEpaisseur, ActionAutoCheck, nullptr);
    // No ActionAutoCheck here: the drawing list has no row in kCriteres, hence no box to tick.
    IDrawingFlagList3(p, Id("DRAF"), &s->fCritDessins[0], &s->fCritDessins[1],
                      base ? base->GetDrawingListe() : nullptr, nullptr);
    // Id cannot take these pointers, so the code is packed at run time, first character highest:
    // "adds" gives 0x61646473. The cast to uint8_t prevents sign extension.
    for (const char* bouton : {"adds", "subs", "only"}) {
        uint32_t id = 0;
        for (int i = 0; i < 4; ++i)
            id = (id << 8) | uint8_t(bouton[i]);
        IButton(p, id, ActionSelectCriteria);
    }
}

// Finds the row whose value has the control's identifier and ticks its box: a change in 'coul'
// ticks 'bcou'. A box already ticked is left alone, and a missing one is passed over.
void ActionAutoCheck(void* control) {
    auto* vue = static_cast<TView*>(control);
    TWindow* window = vue ? vue->GetWindow() : nullptr;
    if (!window) return;
    const uint32_t valeur = uint32_t(vue->GetIdentifier());
    for (const Critere& c : kCriteres) {
        // The test for 0 keeps a control with identifier 0 from matching the row that has no
        // value.
        if (c.valeur != valeur || c.valeur == 0) continue;
        if (auto* boite = dynamic_cast<BCheckBox*>(window->FindSubView(framework::ViewId(c.boite)));
            boite && boite->GetValue() == 0) {
            boite->SetValue(1, true);
            // SetValue changes the control; StoreValue then carries the tick into the bound
            // switch, which is what the selection reads.
            boite->StoreValue();
        }
    }
}

void ActionSelectCriteria(void* control) {
    auto* bouton = static_cast<TView*>(control);
    TKorDoc* doc = ui::DocumentDe(bouton);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    SelectParam* s = prefs ? prefs->GetSelectParam() : nullptr;
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    // A base is obtained only through a document, so doc needs no further test below.
    if (!s || !base) return;
    // A value being typed counts.
    if (TWindow* window = bouton->GetWindow())
        if (auto* reference = dynamic_cast<BValeurLiee*>(window->FindSubView(FourChar("refe"))))
            reference->StoreValue();
    // The button's own identifier tells the selection which operation to carry out, so one action
    // serves all three buttons.
    SelectionnerParCriteres(*base, *s, doc->GetDessin(), uint32_t(bouton->GetIdentifier()));
    doc->Vues().Tracer(3L);
}

// Item 1 creates an environment, item 2 is the separator, and the environments follow in sorted
// order from item 3. A plain choice applies the environment to the drawing; with Option, the
// answer to a question decides what happens to the environment itself.
void ActionGreenSelection(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    TKorDoc* doc = ui::DocumentDe(popup);
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    EnvListe* liste = base ? base->GetListeEnvTrv() : nullptr;
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    if (!popup || !liste || !prefs) return;
    const int16_t item = popup->GetValue();
    if (item == 1) {
        popup->Add();
        popup->Invalidate();
        UpdatePalKor(doc, 1019, Id("plan"));
        return;
    }
    // Item 3 is rank 1. The separator gives rank 0 and is refused below, as is a rank beyond the
    // sorted count; testing for less than 1 first keeps a negative rank from turning into a large
    // unsigned one.
    const int32_t rang = item - 2;
    if (rang < 1 || uint32_t(rang) > liste->GetNbElemTrier()) return;
    // From this call on, each way out goes through liste->Unlock(); a new early return must do the
    // same.
    auto* env = dynamic_cast<EnvironnementTrv*>(liste->GetElementTrier(uint32_t(rang)));
    if (!env) {
        liste->Unlock();
        return;
    }
    if (IsKorOptionKeyDown()) {
        std::string nom;
        env->GetName(nom);
        // An answer other than the three handled below changes nothing and goes straight to the
        // unlock.
        const int32_t reponse = QuestionChoix(kGabaritQuestionEnvironnement,
                                              kMessageEnvironnement, nom);
        if (reponse == FourCC("dele")) {
            // The pop-up leaves the environment for the separator before the deletion, so it does
            // not stand on an item about to go. It is set there again after RestoreValue, which
            // may bring back another value.
            popup->SetValue(2, true);
            env->Effacer();
            liste->Modified(1);
            liste->Trier(3);
            popup->RestoreValue();
            popup->SetValue(2, true);
            UpdatePalKor(doc, 1015, 0);
            UpdatePalKor(doc, 1019, 0);
        } else if (reponse == FourCC("rena")) {
            // When Edit returns false, neither the list nor the palettes are touched.
            if (env->Edit(doc)) {
                popup->RestoreValue();
                UpdatePalKor(doc, 1015, 0);
                UpdatePalKor(doc, 1019, 0);
                liste->Modified(1);
                popup->SetValue(item, true);
            }
        } else if (reponse == FourCC("upda")) {
            // The name is read into a separate string first, so the environment is captured again
            // under its own name without its argument pointing into the object being rebuilt.
            env->GetName(nom);
            env->IEnvironnementTrv(doc->GetDessin(), nom.c_str());
            popup->Invalidate();
            liste->Modified(1);
            popup->SetValue(item, true);
        }
        liste->Unlock();
        return;
    }
    GreenParam* g = prefs->GetGreenParam();
    TDessin* dessin = doc->GetDessin();
    if (g && dessin) {
        // The switches are passed in the order 1, 0, 2, not by index; keep this in mind when
        // changing either side.
        env->Reset(dessin, g->fSwitch[1], g->fSwitch[0], g->fSwitch[2]);
        if (TWindow* window = popup->GetWindow())
            for (const char* id : {"clpn", "clpc", "clps"}) {
                uint32_t code = 0;
                for (int i = 0; i < 4; ++i)
                    code = (code << 8) | uint8_t(id[i]);
                // Reset may have changed what these radios show, so each one found reads its bound
                // value again.
                if (auto* radio = dynamic_cast<BRadio1*>(window->FindSubView(framework::ViewId(code))))
                    radio->RestoreValue();
            }
        // 4 is passed only with switch 0 on and switch 2 off; with both on, or with switch 0 off,
        // it is 3.
        doc->Vues().Tracer(g->fSwitch[0] && !g->fSwitch[2] ? 4L : 3L);
        if (TKorView* vue = doc->Fenetres().GetKorView()) {
            vue->InvalidateAll(true, true);
            vue->UpdateScrolls();
        }
    }
    // The chosen item is set again whether or not there were settings and a drawing to apply it
    // to.
    popup->SetValue(item, true);
    liste->Unlock();
}
