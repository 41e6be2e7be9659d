/*
 * Fills the pages of the document preferences for display, grid, snap, element defaults, clip box,
 * print and OpenGL, and carries out what their controls ask. Each fill function finds the settings
 * from the document, leaves early when they are missing, and binds the page's controls to the
 * fields with a callback. When a control changes, its callback finds the document again from the
 * control, passes the value on to the database where needed, and redraws. The database holds the
 * display flags, clip box, scale and placed print origin, so those pages read from it.
 * Registration at the end connects page numbers to fill functions.
 */
#include "ui/preferences/PagesPreferences.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/palettes/ActionsPalettes.h"
#include "ui/preferences/FenetresPreferences.h"

#include "app/FenetresDocument.h"
#include "app/ImpressionDocument.h"
#include "app/KorFormat.h"
#include "app/KorGlobals.h"
#include "app/KorPrint.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "foundation/FourCC.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/LCalque.h"
#include "model/settings/BaseParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/Trame.h"
#include "model/services/Questions.h"

#include "platform/files/Chooser.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"

#include <charconv>
#include <cstdio>
#include <string>

using framework::FourChar;

namespace {

// Being constexpr, it can also fill the constant tables of pen identifiers on the print page.
constexpr uint32_t Id(const char (&s)[5]) {
    return uint32_t(FourChar(s));
}

// The grid's count was beyond the nodes it draws.
constexpr int16_t kMessageNoeudsMax = 1612;
// The smallest print scale the print page takes (a drawing printed a thousand times its size).
constexpr double kEchelleMin = 0.001;
// The grid's point file could not be read, or some of its lines held no point.
constexpr int16_t kMessagePointsIlisible = 1651;
constexpr int16_t kMessagePointsSautes = 1652;

// The cast is unchecked: a callback must be given the address of a TView. More precise types are
// then reached from it with dynamic_cast, which can fail and is tested.
TView* Vue(void* control) {
    return static_cast<TView*>(control);
}

// The page's controls are found in the page view the window shows.
TView* Page(TWindow* fenetre) {
    TView* page = pref::PageAffichee(fenetre);
    return page ? page : fenetre;
}

void Montrer(TView* in, uint32_t id, bool shown) {
    if (TView* v = TrouveVue(in, id)) v->Show(shown);
}

// A null document is accepted. The grid callbacks ask for level 1, the display and clip box
// callbacks for level 2.
void Redessiner(TKorDoc* doc, int16_t niveau) {
    if (doc) doc->Vues().Redessiner(niveau);
}

// ---- Display

// The three counts of every row of the display page.
struct Comptes {
    // The first index is the row counted from 0, the second the state: 0 full, 1 simplified, 2
    // hidden. All counts start at zero, so a document without a database shows zeros.
    uint32_t n[12][3] = {};
};

// The count texts of the rows shown: "full + simplified + hidden = total".
void AfficherComptes(TView* root, BaseDD* base) {
    Comptes c;
    if (base) {
        const uint32_t n = base->GetNbElem();
        // Element numbers run from 1 to the count inclusive, and a number without an element is
        // passed over. The whole database is read again on each call, so the counts are never
        // adjusted step by step.
        for (uint32_t id = 1; id <= n; ++id)
            if (ElemBase* e = base->GetElem(id)) ActionCountElem(e, c.n);
    }
    for (int r = 1; r <= 12; ++r) {
        // A row's text has the identifier ten times the row plus 3: row 4 is 43 and row 12 is 123.
        auto* texte = dynamic_cast<TStaticText*>(TrouveVue(root, uint32_t(10 * r + 3)));
        if (!texte || !texte->IsShown()) continue;
        const uint32_t* k = c.n[r - 1];
        char ligne[64];
        // Counts of 5, 2 and 1 give "5 + 2 + 1 = 8". The casts match the %lu format. Three
        // ten-digit counts, an eleven-digit sum and nine separators make 50 characters, so the
        // line fits in its 64 bytes.
        std::snprintf(ligne, sizeof ligne, "%lu + %lu + %lu = %lu", static_cast<unsigned long>(k[0]),
                      static_cast<unsigned long>(k[1]), static_cast<unsigned long>(k[2]),
                      static_cast<unsigned long>(k[0]) + k[1] + k[2]);
        texte->SetText(ligne, true);
    }
}

// False when the document has no preferences, so nothing is redrawn by itself in that case.
bool Automatique(TKorDoc* doc) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    PrefAff* aff = prefs ? prefs->GetPrefAff() : nullptr;
    return aff && aff->fRedessinAuto;
}

// ---- Print

// The ready-made scale chosen last, shared by every document.
EShort& IndexEchelle() {
    // Made at the first call, on item 1, and kept until the program ends. It is returned by
    // reference because the scale menu is bound to the object itself.
    static EShort index(1);
    return index;
}

// ---- Clip box

void CopierBoite(TKorDoc* doc) {
    // Carries the clip box from the page's settings to the database; SelectPalPrefSpecial goes the
    // other way. All six bounds are sent together, so the settings must hold valid values for the
    // five that the user did not edit.
    BaseDD* base = ui::BaseDe(doc);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    BaseParam* boite = prefs ? prefs->GetBaseParam() : nullptr;
    if (!base || !boite) return;
    base->SetClipBoite(boite->fVisible);
    base->SetPointsReference(XPoint3(boite->fXMin.Get(), boite->fYMin.Get(), boite->fZMin.Get()),
                             XPoint3(boite->fXMax.Get(), boite->fYMax.Get(), boite->fZMax.Get()));
}

} // namespace

void ReglageDocumentModifie(void* control) {
    TView* vue = Vue(control);
    // A field whose text still equals its reference text was left without a change, so passing
    // through it does not mark the document. Controls of other types go straight on to the
    // marking.
    if (auto* champ = dynamic_cast<BEditVal*>(vue);
        champ && champ->GetText() == champ->GetReferenceText())
        return;
    if (TKorDoc* doc = ui::DocumentDe(vue)) doc->DocumentModified(1);
}

// ---- Display page

int16_t UpdateFlagAffichageBDD(BaseDD* base, uint32_t kind, int32_t mode) {
    // Puts all elements of one kind in one display state: mode 1 full, 2 simplified, 3 hidden.
    // Returns 0 when at least one element was found, and 1 when there was none or an argument was
    // out of range.
    if (!base || mode < 1 || mode > 3) return 1;
    bool trouve = false;
    const uint32_t n = base->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base->GetElem(id);
        // Only the low byte of the type is compared, so variants go together: 0x1000010B and
        // 0x2000000B both answer to kind 0x0B.
        if (!e || (e->GetType() & 0xFF) != kind) continue;
        trouve = true;
        // Two flags carry the three states: kAffGenre says the element is shown, kApercu that it
        // is shown simplified. ActionCountElem reads them back by the same rule, so the two
        // functions must change together.
        if (mode == 1) {
            e->FlagOFF(ElemBase::kApercu);
            e->FlagON(ElemBase::kAffGenre);
        } else if (mode == 2) {
            e->FlagON(ElemBase::kApercu);
            e->FlagON(ElemBase::kAffGenre);
        } else {
            e->FlagOFF(ElemBase::kApercu);
            e->FlagOFF(ElemBase::kAffGenre);
        }
        // Marks the element's OpenGL list as out of date, since it was built for the former state.
        e->FlagON(ElemBase::kListeGLPerimee);
    }
    // The database is unlocked only once the loop has finished with the element pointers.
    base->Unlock();
    base->Modified(1);
    return trouve ? 0 : 1;
}

// Adds one element to the table, in the row for its type and the column for its state. The caller
// must supply twelve rows of three counts, already set to zero or holding a running total.
void ActionCountElem(ElemBase* element, uint32_t (*counts)[3]) {
    if (!element || !counts) return;
    int row = -1;
    // The whole type is compared here, not its low byte as in UpdateFlagAffichageBDD. 0x2000000B
    // and 0x1000010B both go to index 6, shown by text 73. A type not listed is not counted, even
    // if its low byte matches a row.
    switch (element->GetType()) {
    case 1: row = 0; break;
    case 6: row = 1; break;
    case 2: row = 2; break;
    case 3: row = 3; break;
    case 0xA: row = 4; break;
    case 0x1000000D: row = 5; break;
    case 0x2000000B:
    case 0x1000010B: row = 6; break;
    case 0x10C:
    case 0x1000020C: row = 7; break;
    case 5: row = 8; break;
    case 7: row = 9; break;
    case 0x10000004: row = 10; break;
    case 0x20000011: row = 11; break;
    default: return;
    }
    const uint32_t flags = element->GetFlags();
    // kAffGenre is tested first: without it an element counts as hidden, whatever kApercu says.
    if (!(flags & ElemBase::kAffGenre))
        ++counts[row][2];
    else if (flags & ElemBase::kApercu)
        ++counts[row][1];
    else
        ++counts[row][0];
}

// Serves the buttons that act on the whole page. 'full', 'simp' and 'hide' set every kind at once;
// 'redr' only redraws. Any other identifier, such as 'calc' or a row button, leaves the mode at 0
// and only refreshes the counts.
void ActionPrefAffichage2(void* button) {
    TView* bouton = Vue(button);
    TKorDoc* doc = ui::DocumentDe(bouton);
    if (!bouton || !doc) return;
    const int32_t id = bouton->GetIdentifier();
    TView* root = bouton->GetWindow() ? static_cast<TView*>(bouton->GetWindow()) : bouton;
    int32_t mode = 0;
    if (id == FourChar("full")) mode = 1;
    if (id == FourChar("simp")) mode = 2;
    if (id == FourChar("hide")) mode = 3;
    // Asked for directly, the redraw does not depend on the automatic setting, and the counts are
    // left alone because no flag has changed.
    if (id == FourChar("redr")) {
        Redessiner(doc, 2);
        return;
    }
    if (mode != 0) {
        PreferenceDoc* prefs = ui::PreferencesDe(doc);
        // The settings count the modes from 0 and the flag function from 1: 'hide' is mode 3 and
        // is stored as 2.
        if (PrefAff* aff = prefs ? prefs->GetPrefAff() : nullptr)
            for (int32_t& m : aff->fModes)
                m = mode - 1;
        for (uint32_t kind : kGenresAffichage)
            UpdateFlagAffichageBDD(doc->GetBase(), kind, mode);
        if (Automatique(doc)) Redessiner(doc, 2);
    }
    // Counted after the flags are set, so that the texts show the new states.
    AfficherComptes(root, doc->GetBase());
}

void ActionButtonAffichage(void* button) {
    TView* bouton = Vue(button);
    TKorDoc* doc = ui::DocumentDe(bouton);
    if (!bouton || !doc) return;
    const int32_t id = bouton->GetIdentifier();
    const int32_t row = id / 10;
    const int32_t unite = id % 10;
    // The tens give the row and the units the state: button 72 is row 7, state 2, so it passes
    // kGenresAffichage[6] and mode 3, hidden. The limits 10 and 122 keep the row within 1 to 12,
    // and units above 2 are refused because 3 belongs to the count text.
    if (id < 10 || id > 122 || unite > 2) return;
    UpdateFlagAffichageBDD(doc->GetBase(), kGenresAffichage[row - 1], unite + 1);
    // A row button's number is none of the identifiers tested there, so this call only refreshes
    // the counts; the redraw comes from the next line.
    ActionPrefAffichage2(button);
    if (Automatique(doc)) Redessiner(doc, 2);
}

void ActionForceCouleur(void* control) {
    TKorDoc* doc = ui::DocumentDe(Vue(control));
    BaseDD* base = ui::BaseDe(doc);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    PrefAff* aff = prefs ? prefs->GetPrefAff() : nullptr;
    if (!base || !aff) return;
    // The former values are read before the new ones are set, as the redraw is decided by
    // comparing them.
    const bool avant = base->GetUseCouleurUniforme();
    const uint32_t couleurAvant = base->GetCouleurUniforme();
    base->SetCouleurUniforme(aff->fForceCouleur, uint32_t(aff->fCouleur));
    base->Modified(1);
    const bool change = avant != (aff->fForceCouleur != 0);
    // A new colour matters only while it is forced: choosing one with the box cleared stores it
    // without redrawing.
    const bool couleur = aff->fForceCouleur && couleurAvant != uint32_t(aff->fCouleur);
    if (aff->fRedessinAuto && (change || couleur)) Redessiner(doc, 2);
}

void SelectPalPrefAffichage(TKorDoc* doc, TWindow* fenetre) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    if (!prefs || !fenetre) return;
    TView* page = Page(fenetre);
    for (uint32_t id : {Id("redr"), Id("full"), Id("simp"), Id("hide"), Id("calc")})
        IButton(page, id, ActionPrefAffichage2);
    // Each row has three buttons, from ten times its number: row 12 has 120 for full, 121 for
    // simplified and 122 for hidden. ActionButtonAffichage decodes the same numbering.
    for (int r = 1; r <= 12; ++r)
        for (int k = 0; k < 3; ++k)
            IButton(page, uint32_t(10 * r + k), ActionButtonAffichage);
    if (PrefAff* aff = prefs->GetPrefAff()) {
        IBCheckBox(page, Id("auto"), &aff->fRedessinAuto, ReglageDocumentModifie);
        IBCheckBox(page, Id("fcol"), &aff->fForceCouleur, ActionForceCouleur);
        IColor(page, Id("coul"), &aff->fCouleur, ActionForceCouleur, nullptr);
    }
    // The 2D accessories exist only in page layouts.
    const bool layout = doc->IsLayout();
    // Done before the counts are written, because AfficherComptes passes over texts that are not
    // shown.
    for (uint32_t id : {120u, 121u, 122u, 123u, Id("dr2d"), Id("drat"), Id("dras")})
        Montrer(page, id, layout);
    AfficherComptes(page, doc->GetBase());
}

// ---- Grid page

void ActionModifGrid(void* control) {
    TKorDoc* doc = ui::DocumentDe(Vue(control));
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    Trame* trame = prefs ? prefs->GetTrame() : nullptr;
    if (!trame) return;
    // A count beyond what the grid draws is brought back to it, and the user told.
    if (uint32_t(trame->fNombre) > Trame::kNoeudsMax) {
        trame->fNombre = EULong(Trame::kNoeudsMax);
        // The 'rayo' field is bound to fNombre, so it is refreshed to show the reduced number
        // before the message appears.
        if (TWindow* fenetre = Vue(control)->GetWindow()) UpdateValue(fenetre, Id("rayo"));
        Question1(kMessageNoeudsMax, std::to_string(Trame::kNoeudsMax));
    }
    // Set even when the grid is not shown; only the redraw below depends on fAffiche.
    if (BaseDD* base = doc->GetBase()) base->SetReconstruireGL(0, 1);
    if (trame->fAffiche) Redessiner(doc, 1);
}

void ActionSelectFile(void* radio) {
    TView* vue = Vue(radio);
    TKorDoc* doc = ui::DocumentDe(vue);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    Trame* trame = prefs ? prefs->GetTrame() : nullptr;
    if (!trame) return;
    // The change of grid type is handled first, like any other grid change, so it takes effect
    // even if no file is chosen afterwards.
    ActionModifGrid(radio);
    platform::files::Chooser* chooser = platform::files::InstalledChooser();
    if (!chooser) return;
    const platform::files::ChooserAnswer answer =
        chooser->OpenOne({FourCC("TEXT")}, "Choose the grid's point file", {});
    // A cancelled or failed choice leaves the former path and points as they were.
    if (answer.err != 0) return;
    // The path is stored before loading because LoadPointFile receives only the count to fill and
    // takes the file from the grid. It stays stored when the reading fails.
    trame->fFichierPoints = answer.path;
    uint32_t rejetees = 0;
    const OSErr err = trame->LoadPointFile(&rejetees);
    TWindow* fenetre = vue->GetWindow();
    // The path's name is UTF-8 and is converted to Mac Roman for the text control, here and when
    // the page is filled.
    if (auto* nom = dynamic_cast<TStaticText*>(TrouveVue(fenetre, Id("name"))))
        nom->SetText(platform::text::Utf8ToMacRoman(answer.path.filename().string()), true);
    // A reading error takes precedence over rejected lines, so at most one message is shown. With
    // rejected lines alone, the message gives their number.
    if (err != 0)
        doc->AfficheMessage(
            KorFormat(GetKorMessage(kMessagePointsIlisible), {KorFormatArg(err)}));
    else if (rejetees != 0)
        doc->AfficheMessage(
            KorFormat(GetKorMessage(kMessagePointsSautes), {KorFormatArg(rejetees)}));
    if (trame->fAffiche) Redessiner(doc, 1);
}

void SelectPalPrefGrid(TKorDoc* doc, TWindow* fenetre) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    Trame* t = prefs ? prefs->GetTrame() : nullptr;
    if (!t || !fenetre) return;
    TView* page = Page(fenetre);
    // One callback serves all the grid's fields; only the point-file button differs, as it must
    // also ask for a file.
    constexpr BCallback modif = ReglageModifiePuis<ActionModifGrid>;
    IBCheckBox(page, Id("agrd"), &t->fAffiche, modif);
    IEdit(page, Id("orix"), &t->fOrigineX, modif);
    IEdit(page, Id("oriy"), &t->fOrigineY, modif);
    IEdit(page, Id("rayo"), &t->fNombre, modif);
    IEdit(page, Id("angl"), &t->fAngle, modif);
    IEdit(page, Id("grdx"), &t->fPasX, modif);
    IEdit(page, Id("grdy"), &t->fPasY, modif);
    IEdit(page, Id("grdd"), &t->fPasTriangle, modif);
    IEdit(page, Id("grda"), &t->fPasAngle, modif);
    IEdit(page, Id("grdr"), &t->fPasRayon, modif);
    IBRadio(page, Id("gri1"), &t->fType, Trame::kRectangulaire, modif);
    IBRadio(page, Id("gri2"), &t->fType, Trame::kTriangulaire, modif);
    IBRadio(page, Id("gri3"), &t->fType, Trame::kPolaire, modif);
    IBRadio(page, Id("gri4"), &t->fType, Trame::kFichierPoints,
            ReglageModifiePuis<ActionSelectFile>);
    IColor(page, Id("coul"), &t->fCouleur, modif, nullptr);
    if (auto* nom = dynamic_cast<TStaticText*>(TrouveVue(page, Id("name"))))
        nom->SetText(platform::text::Utf8ToMacRoman(t->fFichierPoints.filename().string()), true);
    // This state is shown by a button of the document's windows and not by a control of the page.
    doc->Fenetres().UpdatePictButtonState(FourChar("GRID"), t->fCalage != 0);
}

// ---- Snap page

void SelectPalPrefSnap(TKorDoc* doc, TWindow* fenetre) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    PrefSnap* snap = prefs ? prefs->GetPrefSnap() : nullptr;
    if (!snap || !fenetre) return;
    // The only switch bound to a control of this page. The others are only shown, by the buttons
    // of the document's windows, which are brought up to date below.
    IBCheckBox(Page(fenetre), Id("flye"), &snap->fSwitch[PrefSnap::kSnapMouvement],
               ReglageDocumentModifie);
    struct Bouton {
        int32_t id;
        int sw;
    };
    // Pairs each button with its entry in fSwitch. A switch that is to appear on a button needs
    // its line here.
    static constexpr Bouton kBoutons[] = {
        {FourCC("HIST"), PrefSnap::kHist},         {FourCC("SNAP"), PrefSnap::kSnap},
        {FourCC("SNPX"), PrefSnap::kSnapX},        {FourCC("SNPO"), PrefSnap::kSnapO},
        {FourCC("SNPK"), PrefSnap::kSnapExtremite}, {FourCC("SNPL"), PrefSnap::kSnapL},
        {FourCC("SNPP"), PrefSnap::kSnapP},        {FourCC("SNPI"), PrefSnap::kSnapGreen1},
        {FourCC("SNPY"), PrefSnap::kSnapGreen2},   {FourCC("SNPZ"), PrefSnap::kSnapZ},
        {FourCC("AHIS"), PrefSnap::kAutoHist},     {FourCC("SNPV"), PrefSnap::kSnapV},
    };
    for (const Bouton& b : kBoutons)
        doc->Fenetres().UpdatePictButtonState(b.id, snap->fSwitch[b.sw] != 0);
}

// ---- Element defaults page

void SelectPalElemParam(TKorDoc* doc, TWindow* fenetre) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    ElemParam* e = prefs ? prefs->GetElemParam() : nullptr;
    BaseDD* base = ui::BaseDe(doc);
    if (!e || !fenetre) return;
    TView* page = Page(fenetre);
    // The database is optional on this page: without it the layer menu and the drawing list are
    // given a null list, while the reference field still works.
    IPopMenu(page, Id("lmnu"), &e->fCalque,
             base ? reinterpret_cast<Liste*>(base->GetListeCalque()) : nullptr, 0, nullptr,
             ReglageDocumentModifie, nullptr);
    IEdit(page, Id("refe"), &e->fReference, ReglageDocumentModifie);
    IDrawingFlagList(page, Id("DRAF"), &e->fDessins,
                     base ? reinterpret_cast<Liste*>(base->GetDrawingListe()) : nullptr,
                     ReglageDocumentModifie);
}

// ---- Clip box page

void ActionBoiteVisible(void* checkBox) {
    TKorDoc* doc = ui::DocumentDe(Vue(checkBox));
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    BaseParam* boite = prefs ? prefs->GetBaseParam() : nullptr;
    BaseDD* base = ui::BaseDe(doc);
    if (!boite || !base) return;
    // Only the flag is passed on, as the bounds do not change with the box. The view is redrawn
    // both ways, since showing and hiding each alter the drawing.
    base->SetClipBoite(boite->fVisible);
    Redessiner(doc, 2);
}

void ActionBoiteVal(void* field) {
    TKorDoc* doc = ui::DocumentDe(Vue(field));
    BaseDD* base = ui::BaseDe(doc);
    if (!base) return;
    // The bounds must reach the database before the redraw, which is asked for only when the clip
    // box is on. Typed with it off, they are kept for later.
    CopierBoite(doc);
    base->Modified(1);
    if (base->GetClipBoite()) Redessiner(doc, 2);
}

void SelectPalPrefSpecial(TKorDoc* doc, TWindow* fenetre) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    BaseParam* b = prefs ? prefs->GetBaseParam() : nullptr;
    BaseDD* base = ui::BaseDe(doc);
    if (!b || !base || !fenetre) return;
    // The page shows the database's box.
    b->fVisible = base->GetClipBoite() ? 1 : 0;
    XPoint3 min, max;
    // The database's values replace those in the page's settings each time the page is filled,
    // before the controls are bound. Otherwise the fields would show old bounds, and the first
    // edit would send them back through CopierBoite.
    base->GetPointsReference(&min, &max);
    b->fXMin.Set(min.x);
    b->fYMin.Set(min.y);
    b->fZMin.Set(min.z);
    b->fXMax.Set(max.x);
    b->fYMax.Set(max.y);
    b->fZMax.Set(max.z);
    TView* page = Page(fenetre);
    IBCheckBox(page, Id("bvis"), &b->fVisible, ReglageModifiePuis<ActionBoiteVisible>);
    // The fields call ActionBoiteVal without the ReglageModifiePuis wrapper; that action marks the
    // database as modified itself.
    IEdit(page, Id("xMin"), &b->fXMin, ActionBoiteVal);
    IEdit(page, Id("yMin"), &b->fYMin, ActionBoiteVal);
    IEdit(page, Id("zMin"), &b->fZMin, ActionBoiteVal);
    IEdit(page, Id("xMax"), &b->fXMax, ActionBoiteVal);
    IEdit(page, Id("yMax"), &b->fYMax, ActionBoiteVal);
    IEdit(page, Id("zMax"), &b->fZMax, ActionBoiteVal);
}

// ---- Print page

int16_t IndexEchelleImpression() {
    // The number of a menu item, counted from 1, and not a scale.
    return int16_t(IndexEchelle());
}

// Reads the scale from the text of the chosen item, in the form "a/b", and stores b divided by a:
// "1/50" gives 50, and "2/1" gives 0.5. A text without a slash, without a number on either side or
// with a zero is ignored, and the scale stays as it was.
void ActionPrintScaleSelection(void* popup) {
    auto* menu = dynamic_cast<BPopMenu*>(static_cast<TView*>(popup));
    TKorDoc* doc = ui::DocumentDe(menu);
    BaseDD* base = ui::BaseDe(doc);
    if (!menu || !base) return;
    const int16_t item = menu->GetValue();
    const auto& items = menu->GetItems();
    if (item < 1 || size_t(item) > items.size()) return;
    const std::string& texte = items[size_t(item) - 1];
    const size_t barre = texte.find('/');
    if (texte.empty() || barre == std::string::npos) return;
    int32_t a = 0;
    int32_t b = 0;
    const char* debut = texte.data();
    const char* fin = texte.data() + texte.size();
    // from_chars skips no leading spaces, so each number must start right at the beginning of the
    // text or right after the slash. Characters after the digits are ignored.
    if (std::from_chars(debut, debut + barre, a).ec != std::errc()) return;
    if (std::from_chars(debut + barre + 1, fin, b).ec != std::errc()) return;
    if (a == 0 || b == 0) return;
    // Compared with the value read back after Set, so choosing the scale already in use does not
    // mark the document as changed.
    const double avant = double(base->GetEchelle());
    base->GetEchelle().Set(double(b) / double(a));
    if (double(base->GetEchelle()) != avant) doc->DocumentModified(1);
    // Binding the 'echl' field again makes it show the scale just stored.
    if (TWindow* fenetre = menu->GetWindow())
        IEdit(fenetre, Id("echl"), &base->GetEchelle(), ReglageDocumentModifie);
}

namespace {

// An origin typed on the print page is the user's: printing no longer places the pages itself.
void ActionOriginePrint(void* control) {
    // From now on IsCadrePlace is true, so LieOrigine binds the fields to the database's own
    // origin.
    BaseDD* base = ui::BaseDe(ui::DocumentDe(static_cast<TView*>(control)));
    if (base) base->SetCadrePlace(true);
}
constexpr BCallback kOriginePrint = ReglageModifiePuis<ActionOriginePrint>;

// The origin fields bound to the database's origin (placed) or to the origin the print would use
// (not placed).
void LieOrigine(TKorDoc* doc, TView* page);

// A field showing the origin the print would use: a text typed in it places the origin, both
// fields' values becoming the database's (what the user sees is what is kept); the fields then
// edit the database's origin. Leaving the field as it was shown changes nothing.
void ActionOrigineMontree(void* control) {
    auto* champ = dynamic_cast<BEditVal*>(static_cast<TView*>(control));
    TKorDoc* doc = ui::DocumentDe(champ);
    BaseDD* base = ui::BaseDe(doc);
    if (!champ || !base) return;
    // Without a typed text the origin stays unplaced, and the print goes on computing it.
    if (!champ->ALuUnTexte()) return;
    ImpressionDocument& impression = doc->Impression();
    // Both coordinates are copied, although only one was typed: if the page shows 10 and 20 and
    // the user types 15 in the first, the database gets 15 and 20. Copying the typed one alone
    // would leave an old value in the other.
    base->GetCadreX() = impression.OrigineMontree(0);
    base->GetCadreY() = impression.OrigineMontree(1);
    base->SetCadrePlace(true);
    // Marked here because LieOrigine binds this callback without the ReglageModifiePuis wrapper.
    doc->DocumentModified(1);
    // The origin is now placed, so this call takes the first branch of LieOrigine and the fields
    // leave the temporary values for the database's.
    if (TWindow* fenetre = champ->GetWindow()) LieOrigine(doc, Page(fenetre));
}

void LieOrigine(TKorDoc* doc, TView* page) {
    BaseDD* base = ui::BaseDe(doc);
    if (!base || !page) return;
    if (base->IsCadrePlace()) {
        IEdit(page, Id("orix"), &base->GetCadreX(), kOriginePrint);
        IEdit(page, Id("oriy"), &base->GetCadreY(), kOriginePrint);
        return;
    }
    ImpressionDocument& impression = doc->Impression();
    TKorPrintHandler* handler = impression.GetPrintHandler();
    // Without a print handler there is no computed origin, and the fields show 0 and 0.
    const XPoint2 origine = handler ? handler->OrigineImpression() : XPoint2(0, 0);
    // The computed origin goes into values held by the print object, not into the database, so
    // looking at the page does not place the origin.
    impression.OrigineMontree(0).Set(origine.x);
    impression.OrigineMontree(1).Set(origine.y);
    IEdit(page, Id("orix"), &impression.OrigineMontree(0), ActionOrigineMontree);
    IEdit(page, Id("oriy"), &impression.OrigineMontree(1), ActionOrigineMontree);
}

} // namespace

void SelectPalPrint(TKorDoc* doc, TWindow* fenetre) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    BaseDD* base = ui::BaseDe(doc);
    PrintingParam* p = prefs ? prefs->GetPrintingParam() : nullptr;
    if (!p || !base || !fenetre) return;
    TView* page = Page(fenetre);
    // Every setting of the page is kept in the document's file: a change marks it changed. A
    // scale typed is a positive number: 0 or less cannot be printed (the limits are the
    // field's: the file keeps the number alone).
    base->GetEchelle().SetLimits(kEchelleMin, base->GetEchelle().Max());
    // Bound after the lower limit is set, so that the field works with it from the start. The
    // upper limit is kept as it was.
    IEdit(page, Id("echl"), &base->GetEchelle(), ReglageDocumentModifie);
    LieOrigine(doc, page);
    IEdit(page, Id("nbph"), &p->fPagesH, ReglageDocumentModifie);
    IEdit(page, Id("nbpv"), &p->fPagesV, ReglageDocumentModifie);
    IBCheckBox(page, Id("cadv"), &p->fCadre, ReglageDocumentModifie);
    IColor(page, Id("coul"), &p->fCouleur, ReglageDocumentModifie, nullptr);
    IBCheckBox(page, Id("scol"), &p->fSCouleur, ReglageDocumentModifie);
    IBCheckBox(page, Id("sepa"), &p->fSepa, ReglageDocumentModifie);
    static constexpr uint32_t kEpaisseurs[] = {Id("epa1"), Id("epa2"), Id("epa3"), Id("epa4"),
                                               Id("epa5")};
    static constexpr uint32_t kCouleurs[] = {Id("col1"), Id("col2"), Id("col3"), Id("col4"),
                                             Id("col5")};
    // Both tables hold five identifiers, so kNbPlumes must not exceed 5 unless they are extended.
    for (int i = 0; i < PrintingParam::kNbPlumes; ++i) {
        IEdit(page, kEpaisseurs[i], &p->fLargeurPlume[i], ReglageDocumentModifie);
        IColor(page, kCouleurs[i], &p->fCouleurPlume[i], ReglageDocumentModifie, nullptr);
    }
    // Bound to the index shared by all documents, so the menu can show an item that does not match
    // this document's scale; the 'echl' field has the real one. The callback marks the document
    // itself, and only if the scale changed.
    IPopMenu(page, Id("scal"), &IndexEchelle(), nullptr, 0, nullptr, ActionPrintScaleSelection,
             nullptr);
}

// ---- OpenGL page

void SelectPalOpenGL(TKorDoc* doc, TWindow* fenetre) {
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    GreenParam* g = prefs ? prefs->GetGreenParam() : nullptr;
    OpenGLParam* o = prefs ? prefs->GetOpenGLParam() : nullptr;
    if (!g || !o || !fenetre) return;
    TView* page = Page(fenetre);
    // The OpenGL mode is kept in the document's file; the lighting below is not.
    constexpr BCallback mode = ReglageModifiePuis<ActiveOpenGL>;
    // The three buttons share one field, and ActiveOpenGL runs after a change to put the new mode
    // into effect.
    IBRadio(page, Id("nogl"), &g->fModeOpenGL, GreenParam::kSansOpenGL, mode);
    IBRadio(page, Id("segm"), &g->fModeOpenGL, GreenParam::kOpenGLSegments, mode);
    IBRadio(page, Id("face"), &g->fModeOpenGL, GreenParam::kOpenGLFaces, mode);
    IBCheckBox(page, Id("accl"), &o->fAcceleration, ActiveHardWare);
    // The box is bound but always hidden, so the user cannot change this setting from the page.
    Montrer(page, Id("accl"), false);
    // From here on the controls call ActionRedraw alone, without the wrapper used for the mode
    // above.
    IBCheckBox(page, Id("dirl"), &o->fOption1, ActionRedraw);
    IBCheckBox(page, Id("slin"), &o->fLissage, ActionRedraw);
    IEdit(page, Id("posx"), &o->fLumX, ActionRedraw);
    IEdit(page, Id("posy"), &o->fLumY, ActionRedraw);
    IEdit(page, Id("posz"), &o->fLumZ, ActionRedraw);
    IBCheckBox(page, Id("infi"), &o->fInfini, ActionRedraw);
    ISlider(page, Id("ambi"), &o->fAmbiant, ActionRedraw);
    ISlider(page, Id("diff"), &o->fDiffus, ActionRedraw);
    ISlider(page, Id("refl"), &o->fSpeculaire, ActionRedraw);
    ISlider(page, Id("shin"), &o->fBrillance, ActionRedraw);
    ISlider(page, Id("cons"), &o->fConstante, ActionRedraw);
    ISlider(page, Id("line"), &o->fLigne, ActionRedraw);
}

// Also registers the perspective pages, 32121 and 32120; the list pages have their own function,
// EnregistrerPagesListes. A number must go with the function that binds that page's controls,
// since views are looked up by identifier.
void EnregistrerPagesPreferences() {
    pref::EnregistrerPage(32100, SelectPalPrefAffichage);
    pref::EnregistrerPage(32101, SelectPalPrefGrid);
    pref::EnregistrerPage(32102, SelectPalPrefSnap);
    pref::EnregistrerPage(32103, SelectPalElemParam);
    pref::EnregistrerPage(32110, SelectPalPrefSpecial);
    pref::EnregistrerPage(32111, SelectPalPrint);
    pref::EnregistrerPage(32123, SelectPalOpenGL);
    pref::EnregistrerPage(32121, SelectPalPrefPerspective);
    pref::EnregistrerPage(32120, SelectPalPrefPersSection);
    pref::EnregistrerPage(32115, SelectPalPrefImport);
    pref::EnregistrerPage(32116, SelectPalPrefLib);
    pref::EnregistrerPage(32119, SelectPalPrefCoul);
    pref::EnregistrerPage(32122, SelectPalPrefDWGDXF);
}
