// The layers page of the document preferences and the look-up it shares with the drawings page.

#include "ui/preferences/PageCalques.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorCalqueList.h"
#include "ui/controles/TPictButtons.h"
#include "ui/preferences/FenetresPreferences.h"

#include "app/KorMessages.h"
#include "app/KorQuestions.h"
#include "app/TKorDoc.h"
#include "files/FichierCalques.h"
#include "files/names/TFileName.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TriParam.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"

#include <QString>

using framework::FourChar;

namespace {

// Fills the layers page and carries out its buttons, pop-up and filter field. RemplirCalques
// refreshes the layer list, then ties each group of controls to one callback. A callback receives
// just its control, so it climbs to the window, finds 'LIST' there and tells the controls of its
// group apart by identifier. It works on the LCalque behind the list and then has the rows
// redrawn. Changes of layer state also pass through Rafraichir, which brings the elements in line
// with their layers, while sorting and filtering pass through GarderTri, which keeps the order in
// the settings.
constexpr int16_t kMessageEffacer = 231;
constexpr int16_t kMessageRienSelectionne = 241;
constexpr int16_t kMessageLire = 206;
constexpr int16_t kMessageReglage = 181;
constexpr int16_t kMessageEcrirePrompt = 301;
constexpr int16_t kMessageEcrireNom = 302;
constexpr int16_t kMessageNouveauReglage = 403;
// Damaged records of a layer file: how many and the first line.
constexpr int16_t kMessageLignesEndommagees = 436;
// Question answers with a four-character code: for this one the callers test 'cncl' and 'addi',
// and take anything else as replace.
constexpr int16_t kQuestionLire = 1061;
// Answers tested: 'dele', 'rena' and 'upda'; anything else leaves the setting as it was.
constexpr int16_t kQuestionReglage = 1053;

// Packs four characters with the first in the highest byte, so "LIST" gives 0x4C495354. It serves
// the loops over identifier strings, and s must hold at least four characters. Going through
// uint8_t keeps a character above 127 from spreading its sign bit over the other bytes.
uint32_t Code(const char* s) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 |
           uint32_t(uint8_t(s[2])) << 8 | uint32_t(uint8_t(s[3]));
}

TView* Vue(void* control) {
    return static_cast<TView*>(control);
}

// Null when the view is null, has no window, or its window's 'LIST' is of another class. The last
// case is real: the drawings page uses the same identifier for its own list, so the cast has to be
// checked.
TKorCalqueList* ListeCalques(TView* view) {
    TWindow* window = view ? view->GetWindow() : nullptr;
    return window ? dynamic_cast<TKorCalqueList*>(window->FindSubView(FourChar("LIST"))) : nullptr;
}

// Reads the text from the field itself, not from the bound setting. A missing field gives an empty
// text.
std::string TexteFiltre(TView* view) {
    TWindow* window = view ? view->GetWindow() : nullptr;
    auto* field = window ? dynamic_cast<TEditText*>(window->FindSubView(FourChar("golt"))) : nullptr;
    return field ? field->GetText() : std::string();
}

bool Auto(TKorDoc* doc) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    return prefs && prefs->fCalqueAuto;
}

// The elements follow their layers' states; the views redrawn when the page redraws at once.
void Rafraichir(TKorDoc* doc, bool always = false) {
    // The elements are updated even when automatic redraw is off, so the next redraw, whatever
    // causes it, finds them in step with the layers. The option holds back the redraw alone, and
    // always overrides it.
    if (BaseDD* base = ui::BaseDe(doc)) base->CacherParCalque();
    if (always || Auto(doc)) ui::RedessinerVue(doc, 2);
}

// Copies the list's present order into the sort settings. It must come after any Trier call, since
// it reads the result of the sort and not the button pressed.
void GarderTri(TKorDoc* doc, LCalque* calques) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    TriParam* tri = prefs ? prefs->GetTriParam() : nullptr;
    if (tri && calques) tri->fTriCalques = calques->GetOrdre();
}

// Goes through Unicode because a bytewise conversion would miss accented letters: a MacRoman "é"
// becomes "É". The result is MacRoman again, so two converted names can be compared byte by byte.
std::string Majuscules(const std::string& macRoman) {
    const QString text = QString::fromStdString(platform::text::MacRomanToUtf8(macRoman));
    return platform::text::Utf8ToMacRoman(text.toUpper().toStdString());
}

// Rows count from 1. A row of 0 or past the end leaves the selection as it is, but the list is
// still scrolled to it and redrawn.
void Selectionne(BTextListView* list, int32_t row) {
    if (row >= 1 && row <= list->GetNumberOfRows()) list->SelectCell(row, false, true, true);
    list->ScrollSelectionIntoView();
    list->Invalidate();
}

// The layers read from a text file or a document into the page's list.
void LireCalques(TKorDoc* doc, TKorCalqueList* list, const std::filesystem::path& path,
                 bool ajouter) {
    LCalque* calques = list->GetCalques();
    if (!calques) return;
    FichierCalques::Lecture lecture;
    // The content of the path decides the reader: layers come out of a document or out of a text
    // file. Either reader answers non-zero on failure, and then nothing below runs, not even the
    // report of damaged lines.
    if (FichierCalques::EstDocument(path)) {
        if (FichierCalques::LireDocument(*calques, path, ajouter, &lecture) != 0) return;
    } else if (FichierCalques::Lire(*calques, path, ajouter, &lecture) != 0) {
        return;
    }
    // With no layer taken, the document is not marked as changed and the list is not rebuilt.
    // Otherwise the list control is set up again after the sort so that its rows match the new
    // content, and the redraw is forced whatever the automatic option says.
    if (lecture.pris > 0) {
        if (doc) doc->DocumentModified(1);
        calques->Trier(3);
        ICalqueList(list->GetWindow(), FourChar("LIST"), list->GetBase(), nullptr, nullptr);
        Rafraichir(doc, true);
    }
    if (!lecture.lignesEndommagees.empty()) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "%zu, the first on line %d",
                      lecture.lignesEndommagees.size(), int(lecture.lignesEndommagees.front()));
        Question1(kMessageLignesEndommagees, detail);
    }
}

void RemplirCalques(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    if (!base || !prefs) return;
    // Brought up to date before the list control is built on it, so that the page opens on present
    // values.
    base->MAJListeCalque();
    ICalqueList(fenetre, FourChar("LIST"), base, nullptr, nullptr);
    const std::string nouveau = GetKorMessage(kMessageNouveauReglage);
    // The extra text becomes the entry that creates a setting; ActionReglageCalque relies on it
    // being item 1 and on the settings starting at item 3.
    IPopMenu(fenetre, FourChar("rcal"), nullptr, base->GetReglageCalque(), 1, nouveau.c_str(),
             ActionReglageCalque, nullptr);
    // A new button needs its identifier both here and in a branch of ActionTrierCalque; without
    // the branch a click would just store the order and redraw the list.
    for (const char* id : {"ntri", "tric", "trid", "calc", "newi", "dele", "gro1", "gro2", "afft",
                           "hsel"})
        IPictButton(fenetre, Code(id), TPictButton::kBordure,
                    ActionTrierCalque);
    for (const char* id : {"sall", "snon", "soth"})
        IPictButton(fenetre, Code(id), TPictButton::kBordure,
                    ActionLayerSelect);
    for (const char* id : {"pact", "psho", "phid"})
        IPictButton(fenetre, Code(id), TPictButton::kBordure,
                    ActionLayerOnAll);
    IPictButton(fenetre, FourChar("pinv"), TPictButton::kBordure, ActionLayerInverseVisibleCache);
    IPictButton(fenetre, FourChar("gogo"), TPictButton::kBordure, ActionSearchInListe);
    for (const char* id : {"redr", "read", "writ"})
        IButton(fenetre, Code(id), ActionLayer);
    IBCheckBox(fenetre, FourChar("auto"), &prefs->fCalqueAuto, nullptr);
    // Bound to the same setting as the look-up field of the drawings page, so a text entered on
    // one page appears on the other.
    IEdit(fenetre, FourChar("golt"), &prefs->fCalqueRecherche, ActionText);
}

} // namespace

void ActionShowAllCalque(ElemListe* layer, void*) {
    if (layer && !layer->EstEffacable()) layer->Affichable(1);
}

// The cast is unchecked, so this visitor may be given to DoToAll on a list of layers only.
void ActionInvertShowCalque(ElemListe* layer, void*) {
    auto* calque = static_cast<ECalque*>(layer);
    if (calque && !calque->EstEffacable()) calque->Affichable(calque->GetAffichable() ? 0 : 1);
}

// The tests on list also cover a null button, since ListeCalques answers null for it; the
// identifier can then be read without a further test.
void ActionTrierCalque(void* button) {
    TView* bouton = Vue(button);
    TKorCalqueList* list = ListeCalques(bouton);
    LCalque* calques = list ? list->GetCalques() : nullptr;
    if (!list || !calques) return;
    TKorDoc* doc = ui::DocumentDe(bouton);
    const bool option = IsKorOptionKeyDown();
    const uint32_t id = uint32_t(bouton->GetIdentifier());
    if (id == FourChar("ntri")) {
        calques->Trier(0);
    } else if (id == FourChar("tric")) {
        // Option picks another sort key for the same button: 4 instead of 1 here, 5 instead of 2
        // for 'trid'.
        calques->Trier(option ? 4 : 1);
    } else if (id == FourChar("trid")) {
        calques->Trier(option ? 5 : 2);
    } else if (id == FourChar("calc")) {
        if (BaseDD* base = list->GetBase()) base->MAJListeCalque();
    } else if (id == FourChar("newi")) {
        list->Add();
    } else if (id == FourChar("dele")) {
        // The selection is tested first, so the user is not asked to confirm an erasure that would
        // touch nothing.
        if (!list->HasSelection())
            Question1(kMessageRienSelectionne, "");
        else if (Question2(kMessageEffacer, "") == kQuestionOK)
            list->Delete();
    } else if (id == FourChar("hsel")) {
        if (list->HasSelection())
            list->CacheSelection();
        else
            Question1(kMessageRienSelectionne, "");
    } else if (id == FourChar("gro1") || id == FourChar("gro2")) {
        const std::string text = TexteFiltre(bouton);
        // The last argument chooses the match: 1 from the start of the name, 0 anywhere in it.
        list->Cache(text.c_str(), id == FourChar("gro1") ? 1 : 0);
    } else if (id == FourChar("afft")) {
        // DoToAll changes just the marks on the layers; MAJAffichable must follow for the list to
        // take them into account.
        calques->DoToAll(option ? ActionInvertShowCalque : ActionShowAllCalque, nullptr);
        list->MAJAffichable();
        list->ScrollSelectionIntoView();
    }
    // Reached by each branch, a refused erasure included; the stored order is then simply written
    // again.
    GarderTri(doc, calques);
    list->Invalidate();
}

void ActionText(void* field) {
    TView* champ = Vue(field);
    TKorCalqueList* list = ListeCalques(champ);
    if (!list || !list->GetCalques()) return;
    const std::string text = TexteFiltre(champ);
    list->Cache(text.c_str(), 0);
    GarderTri(ui::DocumentDe(champ), list->GetCalques());
}

void ActionLayerSelect(void* button) {
    TView* bouton = Vue(button);
    TKorCalqueList* list = ListeCalques(bouton);
    if (!list) return;
    const uint32_t id = uint32_t(bouton->GetIdentifier());
    if (id == FourChar("snon")) {
        list->EmptySelection(true);
        return;
    }
    // SetSelection takes one byte per row, row 1 at index 0. For 'soth' with four rows and row 2
    // selected, the mask is 1, 0, 1, 1. It is built completely before being set, because the old
    // selection is read while it is filled.
    if (id == FourChar("sall")) {
        std::vector<uint8_t> all(size_t(list->GetNumberOfRows()), 1);
        list->SetSelection(all, true);
    } else if (id == FourChar("soth")) {
        std::vector<uint8_t> others(size_t(list->GetNumberOfRows()), 0);
        for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row)
            others[size_t(row - 1)] = list->IsCellSelected(row) ? 0 : 1;
        list->SetSelection(others, true);
    } else {
        return;
    }
    list->ScrollSelectionIntoView();
    list->Invalidate();
}

void ActionLayerOnAll(void* button) {
    TView* bouton = Vue(button);
    TKorCalqueList* list = ListeCalques(bouton);
    LCalque* calques = list ? list->GetCalques() : nullptr;
    if (!calques) return;
    const uint32_t id = uint32_t(bouton->GetIdentifier());
    // Any identifier other than 'pact' and 'psho' gives the hidden state, so a button added to
    // this callback needs its own case here.
    const int16_t state = id == FourChar("pact")   ? ECalque::kActif
                          : id == FourChar("psho") ? ECalque::kVisible
                                                   : ECalque::kCache;
    // Even with tous the loop covers just the rows of the list, so layers filtered out of it keep
    // their state.
    const bool tous = IsKorOptionKeyDown() || framework::Clicks().Count() == 2;
    for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row)
        if (tous || list->IsCellSelected(row))
            if (auto* layer = dynamic_cast<ECalque*>(list->EntryOfRow(row))) layer->SetState(state);
    // Unlock comes after the last use of the entries obtained in the loop; keep that order when
    // adding work on them.
    calques->Unlock();
    Rafraichir(ui::DocumentDe(bouton));
    list->Invalidate();
}

void ActionLayerInverseVisibleCache(void* button) {
    TView* bouton = Vue(button);
    TKorCalqueList* list = ListeCalques(bouton);
    LCalque* calques = list ? list->GetCalques() : nullptr;
    if (!calques) return;
    // Goes through the rows whether selected or not. The second test must remain an else: it reads
    // the state anew, and would otherwise turn a layer just hidden back to active. Layers in the
    // kVisible state are left alone.
    for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row) {
        auto* layer = dynamic_cast<ECalque*>(list->EntryOfRow(row));
        if (!layer) continue;
        if (layer->GetState() == ECalque::kActif)
            layer->SetState(ECalque::kCache);
        else if (layer->GetState() == ECalque::kCache)
            layer->SetState(ECalque::kActif);
    }
    calques->Unlock();
    Rafraichir(ui::DocumentDe(bouton));
    list->Invalidate();
}

void ActionReglageCalque(void* control) {
    auto* menu = static_cast<BPopMenu*>(control);
    TKorDoc* doc = ui::DocumentDe(menu);
    BaseDD* base = ui::BaseDe(doc);
    LReglageCalque* reglages = base ? base->GetReglageCalque() : nullptr;
    LCalque* calques = base ? base->GetListeCalque() : nullptr;
    TKorCalqueList* list = ListeCalques(menu);
    if (!menu || !reglages || !calques) return;
    const int16_t item = menu->GetValue();
    if (item == 1) {
        reglages->AddNewLCalque(doc);
        menu->RestoreValue();
        Rafraichir(doc);
        return;
    }
    if (item == 2) return;
    // Item 3 is the first setting in sorted order, item 4 the second. Only the ID is kept past the
    // Unlock, because the list may be compacted or an element enlarged below; each branch fetches
    // its element again by that ID. An ID of 0 means no setting.
    ElemListe* e = reglages->GetElementTrier(uint32_t(item - 2));
    const uint32_t id = e ? e->GetID() : 0;
    reglages->Unlock();
    if (id == 0) return;

    if (IsKorOptionKeyDown()) {
        const uint32_t answer = Question(kQuestionReglage, kMessageReglage, "");
        // The element is only marked by Effacer; the list is unlocked before Compacter rearranges
        // it.
        if (answer == FourChar("dele")) {
            if (ElemListe* set = reglages->GetElement(id)) set->Effacer();
            reglages->Unlock();
            reglages->Compacter();
        } else if (answer == FourChar("rena")) {
            if (ElemListe* set = reglages->GetElement(id)) {
                set->Edit(doc);
            }
            reglages->Unlock();
            if (doc) doc->UpdatePalPref(FourChar("rcal"));
        } else if (answer == FourChar("upda")) {
            const int32_t n = int32_t(calques->GetNbElem());
            auto* set = reglages->GetElement<EReglageCalque>(id);
            // A setting made when there were fewer layers has to grow first. SetNbCalques answers
            // non-zero when the room is lacking. If the setting still counts 5 for 8 layers,
            // manque is 3 and the element is enlarged by 6. The pointer is then fetched again, as
            // enlarging may move the element, and the count is set a second time.
            if (set && set->GetNbCalques() < n && set->SetNbCalques(n) != 0) {
                // Room for the missing layers' values.
                const int32_t manque = n - set->GetNbCalques();
                reglages->Unlock();
                if (reglages->AgrandirElement(id, 2 * manque, 0) == 0) {
                    set = reglages->GetElement<EReglageCalque>(id);
                    if (set) {
                        set->SetTailleMax(set->GetTaille());
                        set->SetNbCalques(n);
                    }
                }
            }
            if (set) set->SetState(calques);
            reglages->Unlock();
        } else {
            // No action chosen: the pop-up returns to its former item and the document is not
            // marked as changed.
            menu->RestoreValue();
            return;
        }
        menu->RestoreValue();
        if (doc) doc->DocumentModified(1);
        return;
    }

    // GetState is named from the setting's side: it writes the stored states into the layers,
    // while SetState above records the layers' states in the setting. The list and the elements
    // are refreshed afterwards because both depend on those states.
    if (auto* set = reglages->GetElement<EReglageCalque>(id)) set->GetState(calques);
    reglages->Unlock();
    if (list) list->MAJAffichable();
    Rafraichir(doc);
    if (doc) doc->DocumentModified(1);
}

void ActionLayer(void* button) {
    TView* bouton = Vue(button);
    TKorDoc* doc = ui::DocumentDe(bouton);
    const uint32_t id = uint32_t(bouton->GetIdentifier());
    if (id == FourChar("redr")) {
        Rafraichir(doc, true);
        ui::CibleVueDessin(doc);
        return;
    }
    bool ajouter = false;
    if (id == FourChar("read")) {
        if (doc) doc->DocumentModified(1);
        const uint32_t answer = Question(kQuestionLire, kMessageLire, "");
        if (answer == FourChar("cncl")) return;
        ajouter = answer == FourChar("addi");
    }
    // Looked up after 'redr' has returned, so redrawing works even without a layer list.
    TKorCalqueList* list = ListeCalques(bouton);
    if (!list || !list->GetCalques()) return;
    TFileName name;
    if (id == FourChar("writ")) {
        name.SetMessage(kMessageEcrirePrompt, kMessageEcrireNom);
        // Non-zero means that no file was chosen, and nothing is written.
        if (name.PutFile() != 0) return;
        if (!name.GetLocation().empty())
            FichierCalques::Ecrire(*list->GetCalques(), name.GetLocation());
    } else if (id == FourChar("read")) {
        if (name.SelectFile(nullptr) != 0) return;
        if (!name.GetLocation().empty()) LireCalques(doc, list, name.GetLocation(), ajouter);
    }
    list->Invalidate();
}

// Asks just for a BTextListView, not a layer list, which lets the drawings page use the same
// callback. With nothing found, the answer stays the first selected row.
void ActionSearchInListe(void* button) {
    TView* bouton = Vue(button);
    TWindow* window = bouton ? bouton->GetWindow() : nullptr;
    auto* list = window ? dynamic_cast<BTextListView*>(window->FindSubView(FourChar("LIST"))) : nullptr;
    Liste* liste = list ? list->GetListe() : nullptr;
    if (!liste) return;
    int32_t answer = list->FirstSelectedCell();
    const std::string text = Majuscules(TexteFiltre(bouton));
    // The search needs the rows in name order, and the list stays sorted that way. The sorted
    // index then serves directly as the row number.
    liste->Trier(1);
    const uint32_t n = liste->GetNbElemTrier();
    for (uint32_t i = 1; i <= n; ++i) {
        ElemListe* e = liste->GetElementTrier(i);
        if (!e) continue;
        std::string name;
        e->GetName(name);
        name = Majuscules(name);
        // Names sorting before the text move the answer along, and the first later name that
        // begins with it ends the search. With AXES, MUR and SOL, "mu" passes row 1 and stops at
        // row 2, while "pa" finds no such name and stays on row 2, the last one before it.
        if (name.compare(text) <= 0) {
            answer = int32_t(i);
            continue;
        }
        if (name.substr(0, text.size()) == text) {
            answer = int32_t(i);
            break;
        }
    }
    liste->Unlock();
    Selectionne(list, answer);
}

// Has to run before the page is opened, otherwise its views appear unbound. The number must match
// that of the page's template.
void EnregistrerPageCalques() {
    pref::EnregistrerPage(32114, RemplirCalques);
}
