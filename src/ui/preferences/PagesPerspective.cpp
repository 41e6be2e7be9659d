// The perspective page (32121) and the perspective-and-section page (32120) of the document
// preferences: the rendering settings of the hidden-line perspective, the sun's position, and
// the work environment and section definition the perspective uses.

#include "ui/preferences/PagesPreferences.h"

#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TPictButtons.h"
#include "ui/dialogues/DialoguesCoupes.h"
#include "ui/preferences/FenetresPreferences.h"
#include "ui/preferences/PagesListes.h"

#include "app/KorQuestions.h"
#include "app/PalettesDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "foundation/Messages.h"
#include "model/services/Questions.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/ElemCoupe.h"
#include "model/lists/EnvListe.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/TriParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/framework/TWindow.h"

#include <string>

using framework::FourChar;

namespace {

// The parameter is an array of five characters, four and the ending zero, so a literal of any
// other length does not compile. This is why short identifiers are padded with spaces, as in 'in
// '.
constexpr uint32_t Id(const char (&s)[5]) {
    return uint32_t(FourChar(s));
}

// Falls back to the whole window when no page is shown, so that controls are still searched for
// somewhere.
TView* Page(TWindow* fenetre) {
    TView* page = pref::PageAffichee(fenetre);
    return page ? page : fenetre;
}

// Null when the document has no preferences; the functions below use this one test to leave early.
PersParam* ReglagesDe(TKorDoc* doc) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    return prefs ? prefs->GetPersParam() : nullptr;
}

// The root of the control's window, where the dependent views are.
TView* Racine(TView* control) {
    // A control outside any window is its own root, and a null control gives null.
    TWindow* w = control ? control->GetWindow() : nullptr;
    return w ? static_cast<TView*>(w) : control;
}

// An identifier not found is passed over, so a caller can name a view that the current window does
// not have.
void Montrer(TView* in, uint32_t id, bool shown) {
    if (TView* v = TrouveVue(in, id)) v->Show(shown);
}

// With the perspective shown and its automatic redraw on, the active view is computed again.
void RedessinerPerspective(TKorDoc* doc) {
    PersParam* p = ReglagesDe(doc);
    if (doc && p && p->fVuePersActive && p->fAuto) doc->Vues().Redessiner(3);
}

} // namespace

// The dependent view is found by arithmetic: its identifier is the box's plus one, so 'segm' shows
// or hides 'segn'. Renaming either identifier breaks the link.
void ActionPersPrefSeg(void* checkBox) {
    auto* box = static_cast<TView*>(checkBox);
    auto* c = dynamic_cast<TControl*>(box);
    if (!c) return;
    Montrer(Racine(box), uint32_t(box->GetIdentifier()) + 1, c->GetValue() != 0);
}

void ActionPersPrefFace(void* checkBox) {
    auto* box = static_cast<TView*>(checkBox);
    auto* c = dynamic_cast<TControl*>(box);
    PersParam* p = ReglagesDe(ui::DocumentDe(box));
    if (!c || !p) return;
    TView* root = Racine(box);
    if (c->GetValue() != 0) {
        // The shadow setting decides what shows within the faces settings: 'omb1' for a value
        // other than 0, 'omb2' for 1 alone. With fOmbre at 2, 'omb1' is shown and 'omb2' hidden.
        // When the box is cleared only 'facf' is touched, and the other two are set again at the
        // next tick.
        Montrer(root, Id("facf"), true);
        Montrer(root, Id("omb1"), p->fOmbre != 0);
        Montrer(root, Id("omb2"), p->fOmbre == 1);
    } else {
        Montrer(root, Id("facf"), false);
    }
}

void ActionModifOmbre(void* popup) {
    auto* menu = dynamic_cast<BPopMenu*>(static_cast<TView*>(popup));
    TKorDoc* doc = ui::DocumentDe(menu);
    PersParam* p = ReglagesDe(doc);
    if (!menu || !p) return;
    const int16_t item = menu->GetValue();
    if (item < 1 || item > 3) return;
    // Menu items count from 1 and the setting from 0, so the third item stores 2. The range test
    // above keeps the value within 0 to 2 before it is narrowed to a byte.
    p->fOmbre = uint8_t(item - 1);
    // The faces action is run on its own box, because it reads that box's state and then sets the
    // shadow views from the fOmbre just stored.
    if (TView* face = TrouveVue(Racine(menu), Id("face"))) ActionPersPrefFace(face);
    RedessinerPerspective(doc);
}

void ActionHeliodon(void* view) {
    RedessinerPerspective(ui::DocumentDe(static_cast<TView*>(view)));
}

void ActionAutoCenter2(void* checkBox) {
    TKorDoc* doc = ui::DocumentDe(static_cast<TView*>(checkBox));
    // Only the 'acen' control of palette 1019 is refreshed; the perspective is not computed again
    // here.
    if (doc) gPalettesDocument->UpdatePalKor(doc, 1019, Id("acen"));
}

// Shared by the 'sens' box and the 'plan' menu of the section page; the identifier tells them
// apart. Unlike RedessinerPerspective, it does not look at fAuto: a perspective on view is
// computed again after each change.
void ActionAutoRedraw(void* view) {
    auto* v = static_cast<TView*>(view);
    TKorDoc* doc = ui::DocumentDe(v);
    PersParam* p = ReglagesDe(doc);
    if (!v || !p) return;
    if (v->GetIdentifier() == FourChar("plan")) {
        // The first item of the menu is the text for no environment, stored as 0. The 'sens' box
        // has a use only with an environment, so it is hidden at 0.
        if (auto* menu = dynamic_cast<BPopMenu*>(v); menu && menu->GetValue() == 1)
            p->fEnvironnement.Set(0);
        Montrer(Racine(v), Id("sens"), uint32_t(p->fEnvironnement) != 0);
    }
    if (p->fVuePersActive) {
        // The drawing view is made the target before the perspective is computed; ActionListeCoupe
        // keeps the same order.
        ui::CibleVueDessin(doc);
        doc->Perspective().CalculPers();
    }
}

void SelectPalPrefPerspective(TKorDoc* doc, TWindow* fenetre) {
    PersParam* p = ReglagesDe(doc);
    if (!p || !fenetre) return;
    TView* page = Page(fenetre);
    IButton(page, Id("redr"), ActionPrefAffichage2);
    IBCheckBox(page, Id("auto"), &p->fAuto, ReglageDocumentModifie);
    IBCheckBox(page, Id("segm"), &p->fSegments, ReglageModifiePuis<ActionPersPrefSeg>);
    IBCheckBox(page, Id("mono"), &p->fMono, ReglageDocumentModifie);
    IColor(page, Id("coul"), &p->fCouleur, ReglageDocumentModifie, nullptr);
    IBCheckBox(page, Id("face"), &p->fFaces, ReglageModifiePuis<ActionPersPrefFace>);
    // The menu works on a copy that counts from 1, set again from fOmbre each time the page is
    // filled: fOmbre 0 selects item 1. ActionModifOmbre does the conversion the other way.
    p->fMenuOmbre.Set(uint32_t(p->fOmbre) + 1);
    IPopMenu(page, Id("ombr"), &p->fMenuOmbre, nullptr, 0, nullptr,
             ReglageModifiePuis<ActionModifOmbre>, nullptr);
    // The date and time menus (days, months, hours and minutes; their items from the page).
    IPopMenu(page, Id("mnuJ"), &p->fJour, nullptr, 0, nullptr, ReglageModifiePuis<ActionHeliodon>,
             nullptr);
    IPopMenu(page, Id("mnuM"), &p->fMois, nullptr, 0, nullptr, ReglageModifiePuis<ActionHeliodon>,
             nullptr);
    IPopMenu(page, Id("mnuH"), &p->fHeure, nullptr, 0, nullptr, ReglageModifiePuis<ActionHeliodon>,
             nullptr);
    IPopMenu(page, Id("mnuI"), &p->fMinute, nullptr, 0, nullptr, ReglageModifiePuis<ActionHeliodon>,
             nullptr);
    IEdit(page, Id("lati"), &p->fLatitude, ReglageModifiePuis<ActionHeliodon>);
    IEdit(page, Id("onbr"), &p->fAttenuation, ReglageModifiePuis<ActionHeliodon>);
    IEdit(page, Id("nord"), &p->fNord, ReglageModifiePuis<ActionHeliodon>);
    IEdit(page, Id("visi"), &p->fVisee, ReglageDocumentModifie);
    IBCheckBox(page, Id("selc"), &p->fSelection, ReglageDocumentModifie);
    IBCheckBox(page, Id("acen"), &p->fAutoCentre, ReglageModifiePuis<ActionAutoCenter2>);
    // The dependent groups follow their boxes.
    if (TView* segm = TrouveVue(page, Id("segm"))) ActionPersPrefSeg(segm);
    // Both actions are called directly and not through ReglageModifiePuis, since filling the page
    // changes no setting of the document.
    if (TView* face = TrouveVue(page, Id("face"))) ActionPersPrefFace(face);
}

// Runs the common action first and reads the list's order afterwards, so that the order kept in
// the document's sort settings is the one just applied. After 'newi' it simply stores the order in
// force.
void ActionTrierListeCoupe(void* button) {
    ActionListe(button);
    TKorDoc* doc = ui::DocumentDe(static_cast<TView*>(button));
    BaseDD* base = ui::BaseDe(doc);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    TriParam* tri = prefs ? prefs->GetTriParam() : nullptr;
    if (base && tri && base->GetCoupeListe()) tri->fTriCoupes = base->GetCoupeListe()->GetOrdre();
}

// Handles erasing a section definition ('dele') and the exchange between the selected definition
// and the document's section settings: 'in  ' writes the settings into the definition, 'out ' and
// 'aply' copy the definition into the settings, and 'aply' also computes the perspective again.
void ActionListeCoupe(void* button) {
    auto* bouton = static_cast<TView*>(button);
    TKorDoc* doc = ui::DocumentDe(bouton);
    PersParam* p = ReglagesDe(doc);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    TWindow* fenetre = bouton ? bouton->GetWindow() : nullptr;
    auto* list =
        fenetre ? dynamic_cast<BListElemListe*>(fenetre->FindSubView(FourChar("LIST"))) : nullptr;
    if (!list || !p || !doc || !prefs) return;
    Liste* liste = list->GetListe();
    const uint32_t id = uint32_t(bouton->GetIdentifier());
    if (id == Id("dele")) {
        // The current definition followed by its name across the erasing.
        const uint32_t avant = uint32_t(p->fCoupe);
        std::string nom;
        ElemListe* courante = liste && avant != 0 ? liste->GetElement(avant) : nullptr;
        if (courante) courante->GetName(nom);
        const bool avaitCourante = courante != nullptr;
        list->Delete();
        // Erased, it is found no more (the list's addresses are not kept across the erasing).
        if (avaitCourante) p->fCoupe.Set(liste->GetNamedElementIndex(nom, 1));
        list->Invalidate();
    } else if (id == Id("in  ") || id == Id("out ") || id == Id("aply")) {
        CoupeParam* reglages = prefs->GetCoupeParam();
        // Without a selected row the user gets message 241 and nothing changes.
        if (!liste || !reglages || !list->HasSelection()) {
            if (liste) doc->AfficheMessage(GetKorMessage(241));
            return;
        }
        // From here each way out unlocks the list once the entry has been used; a new return must
        // do the same.
        auto* definition = dynamic_cast<ElemCoupe*>(list->EntryOfRow(list->LastSelectedCell()));
        if (!definition) {
            liste->Unlock();
            return;
        }
        if (id == Id("in  ")) {
            // The definition takes the document's section settings once the user agrees.
            liste->Unlock();
            if (Question(kQuestionRemplacerCoupe, kMessageRemplacerCoupe, "") != kQuestionOK) return;
            // The entry is fetched again because the list was unlocked while the question was on
            // screen: the earlier pointer must not be used after that.
            definition = dynamic_cast<ElemCoupe*>(list->EntryOfRow(list->LastSelectedCell()));
            if (definition) definition->GetParam() = *reglages;
            liste->Unlock();
            liste->Modified(1);
            doc->DocumentModified(1);
            return;
        }
        // The document's section settings take the definition's, and the controls show them.
        *reglages = definition->GetParam();
        liste->Unlock();
        doc->DocumentModified(1);
        doc->UpdatePalPref(Id("nbpl"));
        ActionPalPersUpdate(bouton);
        doc->UpdatePalPref(0);
        gPalettesDocument->UpdatePalKor(doc, 1019, 0);
        if (TView* nbpl = TrouveVue(Racine(bouton), Id("nbpl"))) ActionPalPersUpdate(nbpl);
        // Applied, the section shown is computed again with the settings.
        if (id == Id("aply") && p->fVuePersActive) {
            ui::CibleVueDessin(doc);
            doc->Perspective().CalculPers();
        }
    } else {
        return;
    }
    // Reached after an erasing and after 'out ' or 'aply'; the 'in  ' branch has already returned.
    // The 'stig' menu is refreshed because the current definition or the list behind it may have
    // changed.
    gPalettesDocument->UpdatePalKor(doc, 1019, FourChar("stig"));
}

void SelectPalPrefPersSection(TKorDoc* doc, TWindow* fenetre) {
    PersParam* p = ReglagesDe(doc);
    BaseDD* base = ui::BaseDe(doc);
    if (!p || !base || !fenetre) return;
    TView* page = Page(fenetre);
    IBCheckBox(page, Id("sens"), &p->fSens, ReglageModifiePuis<ActionAutoRedraw>);
    const std::string aucun = GetKorMessage(405);
    // Message 405 supplies the item for no environment. ActionAutoRedraw relies on it being item
    // 1.
    IPopMenu(page, Id("plan"), &p->fEnvironnement, reinterpret_cast<Liste*>(base->GetListeEnvTrv()),
             0, aucun.c_str(), ReglageModifiePuis<ActionAutoRedraw>, nullptr);
    IPopMenu(page, Id("stig"), &p->fCoupe, reinterpret_cast<Liste*>(base->GetCoupeListe()), 0,
             nullptr, ReglageDocumentModifie, nullptr);
    IButton(page, Id("redr"), ActionPrefAffichage2);
    IBCheckBox(page, Id("auto"), &p->fAuto, ReglageDocumentModifie);
    Montrer(page, Id("sens"), uint32_t(p->fEnvironnement) != 0);
    // The list and the 'stig' menu above share fCoupe and the same definitions, so both show one
    // and the same choice.
    IListElemListe(page, Id("LIST"), &p->fCoupe, reinterpret_cast<Liste*>(base->GetCoupeListe()),
                   nullptr);
    // These buttons go through ActionTrierListeCoupe so that the order is also kept in the
    // document's settings.
    for (uint32_t id : {Id("ntri"), Id("tric"), Id("trid"), Id("newi")})
        IPictButton(page, id, TPictButton::kBordure, ActionTrierListeCoupe);
    // Erasing has its own action because fCoupe must follow the current definition when positions
    // shift; ActionListe would erase without correcting it.
    IPictButton(page, Id("dele"), TPictButton::kBordure, ActionListeCoupe);
    // The selected definition's dialog (a double click on its row opens it too).
    IPictButton(page, Id("edit"), TPictButton::kBordure, ActionListe);
    IButton(page, Id("impo"), ActionImportPrefPersSection);
}
