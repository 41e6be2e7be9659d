/*
 * Binds section parameters to rows of controls, edits section definitions and the destination of
 * new elements in modal dialogs, and imports section definitions from another document.
 * LierCoupeParam ties controls straight to the CoupeParam it is given, so EditCoupe hands it a
 * copy and writes that back on OK; ActionPalPersUpdate then shows or hides rows by the plane
 * count. The import reads a whole document into a separate database, clones its section list and
 * swaps the clone in. LaunchDialoguesCoupes must run before the two dialogs can be opened through
 * their function pointers.
 */
#include "ui/dialogues/DialoguesCoupes.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"
#include "ui/dialogues/DialoguesDessins.h"
#include "ui/palettes/ActionsPalettes.h"

#include "app/TKorDoc.h"
#include "files/FichierKor.h"
#include "files/KorDocData.h"
#include "foundation/EValue.h"
#include "foundation/FourCC.h"
#include "foundation/Hooks.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/ElemCoupe.h"
#include "model/services/Questions.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/files/Chooser.h"
#include "platform/files/TFile.h"
#include "platform/framework/TWindow.h"

#include <new>
#include <string>
#include <system_error>

EmplacementFenetre gEditDestinationLocation;

namespace {

using framework::FourChar;

// The identifier of a row's control: three letters and a digit.
uint32_t IdRang(const char* prefix, int digit) {
    // Packs the characters from the high byte down, as in a four-character code: "ofs" with 2
    // gives 'ofs2'. One digit is added to '0', so the row must stay within 0 to 9.
    return (uint32_t(uint8_t(prefix[0])) << 24) | (uint32_t(uint8_t(prefix[1])) << 16) |
           (uint32_t(uint8_t(prefix[2])) << 8) | uint32_t(uint8_t('0' + digit));
}

// The view holding the label and the three radios of slab line j: the radios are numbered
// 10 j, 10 j + 1 and 10 j + 2, and the one numbered 0 can be found only inside its own view.
uint32_t IdGroupeTranche(int j) {
    static constexpr uint32_t kGroupes[kTranchesLignes] = {FourCC("trn0"), FourCC("trn1"),
                                                           FourCC("GRP1"), FourCC("GRP2")};
    return kGroupes[j];
}

// A view that is not found is skipped, so a window may lack some of the rows.
void Montrer(TView* in, uint32_t id, bool shown) {
    if (TView* v = TrouveVue(in, id)) v->Show(shown);
}

// The number of planes in use the window's 'nbpl' shows: its bound value (which keeps a stored
// count beyond the pop-up's items), else its current item.
int NombrePlans(TView* root) {
    auto* menu = dynamic_cast<BPopMenu*>(TrouveVue(root, FourChar("nbpl")));
    if (!menu) return -1;
    // The low 16 bits are read as signed, so a stored 65535 comes back as -1, which
    // ActionPalPersUpdate treats like a missing pop-up and leaves the rows alone.
    if (menu->GetValCur()) return int(int16_t(uint16_t(menu->GetVal())));
    return menu->GetValue();
}

// The hatch pop-ups' first item, kept for the pop-ups' life.
const char* TexteSansHachure() {
    static const std::string texte = "No Fill";
    return texte.c_str();
}

// Chosen in a hatch pop-up, a style fills the cut; "No Fill" leaves it empty.
void ActionHachurePlan(void* popup) {
    // The parameters come from the user reference that LierCoupeParam gave the pop-up, and the row
    // from the last character of its identifier: 'lmn2' gives 2, so fSHachPl[2] is set from
    // fHachPl[2]. The bound value must already hold the new choice when this runs.
    auto* menu = static_cast<BPopMenu*>(popup);
    auto* param = menu ? reinterpret_cast<CoupeParam*>(menu->GetUserRef()) : nullptr;
    if (!param) return;
    const uint32_t id = uint32_t(menu->GetIdentifier());
    const int i = int(id & 0xFF) - '0';
    // The range test keeps an identifier that does not end in a row digit from writing outside the
    // array.
    if (i >= 0 && i < kPlansLignes) param->fSHachPl[i] = uint32_t(param->fHachPl[i]) != 0 ? 1 : 0;
}

// A document read for what it holds, without a window: its database only.
class DocumentLu : public KorDocData {
public:
    // The reader gets no document, database or preferences from here; what it reads arrives
    // through RemplacerBase and is owned by this object until the caller moves it out.
    TKorDoc* GetDoc() override { return nullptr; }
    BaseDD* GetBase() override { return nullptr; }
    PreferenceDoc* GetPreferences() override { return nullptr; }
    bool IsLayout() override { return false; }
    void RemplacerBase(std::unique_ptr<BaseDD> lue) override { base = std::move(lue); }
    void PostAlerte(int16_t) override { passes = true; }

    std::unique_ptr<BaseDD> base;
    bool passes = false;
};

// Climbs to the window so that a control can reach its sibling rows; a view outside a window
// serves as its own root.
TView* Racine(TView* view) {
    TWindow* w = view ? view->GetWindow() : nullptr;
    return w ? static_cast<TView*>(w) : view;
}

} // namespace

// The controls write into c directly, with no confirmation step of its own. A caller that needs
// Cancel must pass a copy.
void LierCoupeParam(TView* view, CoupeParam& c, BaseDD* base) {
    Liste* hachures = base ? reinterpret_cast<Liste*>(base->GetListeHachure()) : nullptr;
    for (int i = 0; i < kPlansLignes; ++i) {
        IEdit(view, IdRang("ofs", i), &c.fDecalPl[i], nullptr);
        // Colour, thickness and line type each pass their fS partner to the same control. The
        // hatch pop-up has no such argument, so ActionHachurePlan keeps fSHachPl in step.
        IColor(view, IdRang("cop", i), &c.fCouleurPl[i], nullptr, &c.fSCouleurPl[i]);
        ISelEp(view, IdRang("epp", i), &c.fEpaisPl[i], nullptr, &c.fSEpaisPl[i]);
        ISelTx(view, IdRang("txp", i), &c.fTraitPl[i], nullptr, &c.fSTraitPl[i]);
        IPopMenu(view, IdRang("lmn", i), &c.fHachPl[i], hachures, 0, TexteSansHachure(),
                 ActionHachurePlan, reinterpret_cast<char*>(&c));
        // The plane's switch: its cut lines are drawn while it is set.
        IBCheckBox(view, IdRang("hid", i), &c.fActifPl[i], nullptr);
    }
    for (int j = 0; j < kTranchesLignes; ++j) {
        IColor(view, IdRang("coi", j), &c.fCouleurTr[j], nullptr, &c.fSCouleurTr[j]);
        ISelEp(view, IdRang("epi", j), &c.fEpaisTr[j], nullptr, &c.fSEpaisTr[j]);
        ISelTx(view, IdRang("txi", j), &c.fTraitTr[j], nullptr, &c.fSTraitTr[j]);
        // The slab: 1 hidden, 2 drawn, 3 drawn and hiding what lies beyond it.
        TView* groupe = TrouveVue(view, IdGroupeTranche(j));
        // Radio 10 j + k stores k + 1: for j = 2, radios 20, 21 and 22 store 1, 2 and 3 in
        // fModeTr[2]. Without a group view the radios are looked up in the whole view.
        for (int k = 0; k < 3; ++k)
            IBRadio(groupe ? groupe : view, uint32_t(10 * j + k), &c.fModeTr[j], k + 1, nullptr);
    }
    IPopMenu(view, FourChar("nbpl"), &c.fNbPlans, nullptr, 0, nullptr, ActionPalPersUpdate,
             nullptr);
    // Called once by hand, after the rows are bound, so that the first display already matches the
    // stored count.
    if (TView* nbpl = TrouveVue(view, FourChar("nbpl"))) ActionPalPersUpdate(nbpl);
}

void ActionPalPersUpdate(void* view) {
    TView* root = Racine(static_cast<TView*>(view));
    const int n = NombrePlans(root);
    if (!root || n < 0) return;
    for (int i = 1; i < kPlansLignes; ++i) {
        const bool shown = n > i;
        for (const char* p : {"sta", "ofs", "cop", "epp", "txp", "lmn", "hid"})
            Montrer(root, IdRang(p, i), shown);
        for (const char* p : {"coi", "epi", "txi"})
            Montrer(root, IdRang(p, i + 1), shown);
        // The slab's radios with their label, in their own view.
        if (TView* groupe = TrouveVue(root, IdGroupeTranche(i + 1))) {
            // The radios are searched inside their group, as in LierCoupeParam, because their
            // small numbers are resolved there.
            for (int k = 0; k < 3; ++k)
                Montrer(groupe, uint32_t(10 * (i + 1) + k), shown);
            groupe->Show(shown);
        }
    }
    root->Invalidate();
}

bool EditCoupe(TKorDoc* doc, ElemCoupe& coupe) {
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    if (!base) return false;
    auto window = cadre::OuvreDialogue(kDialogueCoupe, doc, gElemCoupeEditLocation);
    if (!window) return false;
    std::string nom;
    coupe.GetName(nom);
    EVStr texte(nom);
    texte.SetLimits(0, ElemCoupe::kNameSize - 1);
    // The controls edit this copy, so leaving the dialog by Cancel keeps the definition unchanged.
    CoupeParam copie = coupe.GetParam();
    TWindow* w = window.get();
    IEdit(w, FourChar("name"), &texte, nullptr);
    LierCoupeParam(w, copie, base);
    if (!cadre::PoseDialogue(*w, gElemCoupeEditLocation)) return false;
    coupe.SetName(texte.Text());
    // The whole copy goes back, including the values of rows hidden by the plane count, so raising
    // the count later finds them again.
    coupe.GetParam() = copie;
    if (CoupeListe* liste = base->GetCoupeListe()) liste->Modified(1);
    return true;
}

int16_t MessageReglages(const ElemParam& record) {
    struct Nom {
        uint16_t kind;
        int16_t message;
    };
    // The titles of the palettes that edit each record.
    static constexpr Nom kNoms[] = {
        {ElemParam::kBlocParam, 355},    {ElemParam::kOuvParam, 356},
        {ElemParam::kSegParam, 359},     {ElemParam::kCercleParam, 360},
        {ElemParam::kTexteParam, 364},   {ElemParam::kCotaParam, 361},
        {ElemParam::kAcc3Param, 369},    {ElemParam::kHuiParam, 370},
        {ElemParam::kAcc2Param, 372},    {ElemParam::kContourParam, 374},
        {ElemParam::kPntBParam, 373},    {ElemParam::kRaccordParam, 362},
    };
    // The kinds are compared one by one; kSegParam, for example, gives 359. With 0,
    // EditDestination leaves the template's own text in 'stat'.
    for (const Nom& n : kNoms)
        if (n.kind == record.GetKind()) return n.message;
    return 0;
}

uint8_t EditDestination(ElemParam& record, TKorDoc* doc) {
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    if (!base) return 0;
    auto window = cadre::OuvreDialogue(kDialogueDestination, doc, gEditDestinationLocation);
    if (!window) return 0;
    ELong reference;
    // Reference and drawings are edited in local values and reach the record only after OK.
    reference.Set(int32_t(record.fReference));
    DFlag dessins = record.fDessins;
    TWindow* w = window.get();
    if (const int16_t message = MessageReglages(record))
        if (auto* stat = dynamic_cast<TStaticText*>(w->FindSubView(FourChar("stat"))))
            stat->SetText(GetKorMessage(message), false);
    IEdit(w, FourChar("refe"), &reference, nullptr);
    IDrawingFlagList(w, FourChar("DRAF"), &dessins,
                     reinterpret_cast<Liste*>(base->GetDrawingListe()), nullptr);
    if (!cadre::PoseDialogue(*w, gEditDestinationLocation)) return 0;
    record.fReference.Set(int32_t(reference));
    record.fDessins = dessins;
    return 1;
}

// Null has two meanings, told apart by *erreur: it is untouched when no chooser is installed or
// the choice gave an error code, and filled when opening or reading failed.
std::unique_ptr<BaseDD> SelectOtherKorDoc(TKorDoc* doc, std::string* erreur) {
    (void)doc;
    platform::files::Chooser* chooser = platform::files::InstalledChooser();
    if (!chooser) return nullptr;
    const platform::files::ChooserAnswer answer =
        chooser->OpenOne({FourCC("KF01")}, GetKorMessage(kMessageChoisirDocument), {});
    if (answer.err != 0) return nullptr;
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(answer.path);
    OSErr err = file.OpenDataFork(platform::files::kPermRead);
    DocumentLu lu;
    // The fork is closed only if it was opened, whatever the reading returned.
    if (!err) {
        err = fichier_kor::ReadDocument(lu, &file);
        file.CloseDataFork();
    }
    // A read that reports success but delivers no database counts as a failure, with code -1.
    if (!err && !lu.base) err = -1;
    if (err) {
        if (erreur) *erreur = FormatQuestion(kMessageDocumentIllisible, std::to_string(err));
        return nullptr;
    }
    // The database is a member of lu, not a local variable, so it has to be moved out explicitly
    // before lu is destroyed.
    return std::move(lu.base);
}

void ActionImportPrefPersSection(void* button) {
    auto* bouton = static_cast<TView*>(button);
    if (!bouton || bouton->GetIdentifier() != FourChar("impo")) return;
    TKorDoc* doc = ui::DocumentDe(bouton);
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    if (!base || !base->GetCoupeListe()) return;
    std::string erreur;
    std::unique_ptr<BaseDD> autre = SelectOtherKorDoc(doc, &erreur);
    if (!autre) {
        if (!erreur.empty()) doc->AfficheMessage(erreur);
        return;
    }
    CoupeListe* source = autre->GetCoupeListe();
    // The definitions are cloned because the other database is destroyed when this function
    // returns. Until SetCoupeListe, copie belongs to this function, which deletes it on failure.
    auto* copie = new (std::nothrow) CoupeListe;
    OSErr err = source && copie ? OSErr(0) : OSErr(-1);
    if (!err) err = source->LClone(copie);
    if (err) {
        delete copie;
        doc->AfficheMessage(FormatQuestion(kMessageDocumentIllisible, std::to_string(err)));
        return;
    }
    // The current section follows its definition by name into the new list (none without one).
    PreferenceDoc* prefs = doc->GetPreferences();
    PersParam* p = prefs ? prefs->GetPersParam() : nullptr;
    std::string courante;
    // The name must be read before the list is replaced, since the stored number refers to the old
    // list. An element for which EstEffacable is true gives no name, so the current section
    // becomes none.
    if (p && uint32_t(p->fCoupe) != 0) {
        ElemListe* e = base->GetCoupeListe()->GetElement(uint32_t(p->fCoupe));
        if (e && !e->EstEffacable()) e->GetName(courante);
        base->GetCoupeListe()->Unlock();
    }
    base->SetCoupeListe(copie);
    // From here the list is reached through the base again, not through copie.
    CoupeListe* coupes = base->GetCoupeListe();
    coupes->Modified(1);
    doc->DocumentModified(1);
    // The same definition can have another number in the new list: number 3 may become 5. This is
    // set before the palettes are updated so that they show the new number.
    if (p) p->fCoupe.Set(courante.empty() ? 0u : coupes->GetNamedElementIndex(courante, 1));
    doc->UpdatePalPref(0);
    doc->UpdatePalKor(1019);
}

namespace {

uint8_t EditionDestinationDialogue(ElemParam& record, TKorDoc* doc) {
    return EditDestination(record, doc);
}

} // namespace

// The function pointers let the list element and the palettes open these dialogs without calling
// them by name.
void LaunchDialoguesCoupes() {
    ElemCoupe::gEditDialog = EditCoupe;
    MarkHook(Hook::kElemCoupeDialogue, true);
    gEditionDestination = EditionDestinationDialogue;
}
