// The document's state commands (numbers above 30999): the snap and history switches, the grid,
// the display box and the drawing filter, the perspective display cycle, the preference pages and
// the palettes, the libraries, the redraws and the database dump "InfoBDD.txt".

#include "app/EtatsDocument.h"
#include "app/KorFormat.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/PalettesDocument.h"
#include "tools/vues/FoncDefBoite.h"

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"

#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/ElemBase.h"
#include "model/lists/BddListe.h"
#include "model/services/Questions.h"
#include "model/settings/BaseParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"
#include "model/settings/WindowParam.h"
#include "tools/vues/FoncGreen.h"

#include "platform/files/Folders.h"
#include "platform/files/SafeSave.h"
#include "platform/framework/FrameworkError.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <cinttypes>
#include <cstdio>

// Carries out a document's state commands: a command number comes in, the preferences, windows,
// palettes or database change, and a result code goes back. DoCmdEtat first turns the two "last
// page" commands into a real page command, then CommandeEtat tries the snap table, the page table
// and at last its switch. EtatInterrupteur reads the same settings back without changing them. The
// last pages, the palette flag and the screen-buffer flag live at file scope, so all documents
// share them, while the rest is reached through fDoc. Palette work goes through the hook table
// gPalettesDocument.
HookTable<PalettesDocument, Hook::kPalettesDocument> gPalettesDocument;

// Only builds the window, which the caller then owns. FenetresDocument::CreatePalWin sets its
// identifier, places it, adopts it and opens it, and turns a FrameworkError or a null result into
// error -108.
std::unique_ptr<TWindow> PalettesDocument::NouvellePalette(TKorDoc* doc, int16_t id) {
    return TViewServer::NewTemplateWindow(id, doc);
}

namespace {

// The pages last shown in the two document preference windows, for all documents.
int32_t gDernierePagePref1 = EtatsDocument::kPagePref1Initiale;
// May hold kCalques as well as kPageCalques. Both show the same page, but PagePreference needs to
// know which one was used to decide whether a second choice closes the window.
int32_t gDernierePagePref2 = EtatsDocument::kPagePref2Initiale;
// The value the next 31004 gives every palette (inverted by 31004 and 31005).
bool gPalettesMontrees = false;
// Reported by 32225 only.
bool gEcranTampon = false;

// The snap switches a command toggles, with the picture button that follows each one.
struct SwitchSnap {
    int16_t commande;
    // Called through a member pointer on the document's PrefSnap. It must flip the same switch
    // that switchNumero names, because CommandeEtat calls the one and then reads the other.
    PrefSnap& (PrefSnap::*swap)();
    int switchNumero;
    // Compared with the identifier of the 'ptbs' views in the document's windows, so it must equal
    // the code given to the button in its template.
    uint32_t bouton;
};
// One row serves three readers: CommandeEtat toggles, EtatInterrupteur reports and
// OuvrirPaletteCoord sets the buttons. The history switch kHist is not a row because its command
// also shows a message, sets the message colour and reacts to the option key.
const SwitchSnap kSwitchesSnap[] = {
    {cmd::kSnap, &PrefSnap::SwapSnap, PrefSnap::kSnap, FourCC("SNAP")},
    {cmd::kSnapIntersections, &PrefSnap::SwapXSnap, PrefSnap::kSnapX, FourCC("SNPX")},
    {cmd::kSnapPlusProche, &PrefSnap::SwapOSnap, PrefSnap::kSnapO, FourCC("SNPO")},
    {cmd::kSnapExtremites, &PrefSnap::SwapSnapExtremite, PrefSnap::kSnapExtremite, FourCC("SNPK")},
    {cmd::kSnapLigneVisee, &PrefSnap::SwapLSnap, PrefSnap::kSnapL, FourCC("SNPL")},
    {cmd::kSnapPointsNumerotes, &PrefSnap::SwapPSnap, PrefSnap::kSnapP, FourCC("SNPP")},
    {cmd::kSnapAretesPlan, &PrefSnap::SwapSnapGreen1, PrefSnap::kSnapGreen1, FourCC("SNPI")},
    {cmd::kSnapFacesPlan, &PrefSnap::SwapSnapGreen2, PrefSnap::kSnapGreen2, FourCC("SNPY")},
    {cmd::kSnapProjectionPlan, &PrefSnap::SwapZSnap, PrefSnap::kSnapZ, FourCC("SNPZ")},
    {cmd::kRegenerationAuto, &PrefSnap::SwapAutoHist, PrefSnap::kAutoHist, FourCC("AHIS")},
    {cmd::kSnapVerticale, &PrefSnap::SwapVSnap, PrefSnap::kSnapV, FourCC("SNPV")},
};

// The preference pages: the canonical command of each alias and the window that shows it.
struct PagePref {
    int16_t commande;
    // The value handed to PagePreference and remembered as the last page. For example
    // kPageBoiteBis is stored as kPageBoite, so both commands count as the same page.
    int16_t canonique;
    int fenetre;
};
// Each canonical command also needs a row of its own: DoCmdEtat replaces a "last page" command by
// the remembered canonical one, which is then looked up here again. kCalques stays its own
// canonical command so that its closing behaviour remains separate from kPageCalques.
constexpr PagePref kPagesPref[] = {
    {cmd::kPageAffichage, cmd::kPageAffichage, 1},
    {cmd::kPageGrille, cmd::kPageGrille, 1},
    {cmd::kPageSnap, cmd::kPageSnap, 1},
    {cmd::kPageDefauts, cmd::kPageDefauts, 1},
    {cmd::kPageBoite, cmd::kPageBoite, 1},
    {cmd::kPageBoiteBis, cmd::kPageBoite, 1},
    {cmd::kPageImpression, cmd::kPageImpression, 1},
    {cmd::kPageImpressionBis, cmd::kPageImpression, 1},
    {cmd::kPagePerspective, cmd::kPagePerspective, 1},
    {cmd::kPagePerspectiveBis, cmd::kPagePerspective, 1},
    {cmd::kPageOpenGL, cmd::kPageOpenGL, 1},
    {cmd::kPageStylesCotation, cmd::kPageStylesCotation, 2},
    {cmd::kPageStylesCotationBis, cmd::kPageStylesCotation, 2},
    {cmd::kPageStylesHachure, cmd::kPageStylesHachure, 2},
    {cmd::kPageStylesTexte, cmd::kPageStylesTexte, 2},
    {cmd::kPageStylesTexteBis, cmd::kPageStylesTexte, 2},
    {cmd::kPageEnvironnements, cmd::kPageEnvironnements, 2},
    {cmd::kPageDessins, cmd::kPageDessins, 2},
    {cmd::kPageVide, cmd::kPageVide, 2},
    {cmd::kPageBibliothequesAcc, cmd::kPageBibliothequesAcc, 2},
    {cmd::kPageBibliothequesAccBis, cmd::kPageBibliothequesAcc, 2},
    {cmd::kPageUnites, cmd::kPageUnites, 2},
    {cmd::kPageCalques, cmd::kPageCalques, 2},
    {cmd::kCalques, cmd::kCalques, 2},
    {cmd::kPageBibliothequesHui, cmd::kPageBibliothequesHui, 2},
    {cmd::kPageBibliothequesHuiBis, cmd::kPageBibliothequesHui, 2},
    {cmd::kPageCoupes, cmd::kPageCoupes, 2},
    {cmd::kPageCoupesBis, cmd::kPageCoupes, 2},
};

// Null means that the command is not a page of this table, and CommandeEtat then goes on to its
// switch.
const PagePref* TrouvePage(int16_t command) {
    for (const PagePref& page : kPagesPref)
        if (page.commande == command) return &page;
    return nullptr;
}

// The kinds CompterElement counts.
constexpr uint32_t kTypeBloc = 1;
constexpr uint32_t kTypeSegment = 3;
constexpr uint32_t kTypeAcc = 5;
constexpr uint32_t kTypeOuverture = 6;
constexpr uint32_t kTypeCercle = 0xA;
// Compared with the low byte of the type alone, unlike the other kinds, which are compared whole.
constexpr uint32_t kTypeCotation = 12;
constexpr uint32_t kTypeTexte = 0x1000000D;
constexpr uint32_t kTypeContour = 0x2000000B;
// Shares its low byte 0x0B with kTypeContour, so the two can be told apart only by the whole
// value.
constexpr uint32_t kTypePiece = 0x1000010B;
constexpr uint32_t kTypeMaillage = 0x10000004;

// The dump's column headings: the first 16 flag columns are the same on every line; the last 16
// spell the short names of bits 15 to 0 read downwards, the sixth line marks their groups.
constexpr const char* kFinsEntete[6] = {"s---pvvvvvvcecss", "eHsmrcnecctafaee", "lIiiolecaaylfcll",
                                        "cSmntifrclpaahee", "aTpmhpfahqebcetc", "u----vvvvvv-----"};

// The heading is printed six times, each time with another row of kFinsEntete, so that the flag
// names read downwards. The second column, bit 14, gives "-HIST-" from top to bottom. The rows
// must all keep 16 characters or the names shift away from their bits.
void EcrireDump(std::FILE* f, BaseDD& base) {
    // Mac Roman: 0x90 is the e with a circumflex.
    std::fputs("tp=type, id=identifier, pr=pere, fp=frere (m\x90me pere), mr=mere, fm frere "
               "(m\x90me mere)\n",
               f);
    std::fputs("f=1er fils,flag,tai=taille, tam=taille maxi,tah=taille historique\n\n", f);
    for (const char* fin : kFinsEntete)
        std::fprintf(f,
                     "type objet\t        id\t  pere\t    fp\t  mere\t    fm\t  fils\tflag----\t"
                     "flag++++PERSuuuu%s\ttai\ttam\ttah\n",
                     fin);
    // The element count serves as the highest identifier: identifiers run from 1 to n inclusive,
    // and one with no element gives null and is skipped.
    const uint32_t n = base.GetNbElem();
    for (uint32_t id = 1; id <= n; ++id)
        if (ElemBase* e = base.GetElem(id)) e->PrintElem(f);
    std::fputs(
        "tp\tid\tpr\tfp\tmr\tfm\tf\tflag----\tflag++++PERSuuuuu----vvvvvv-----\ttai\ttam\ttah\n",
        f);
    std::fputs("\nFIN\n", f);
}

} // namespace

// Puts back the file-scope values only; palettes and preference windows already open are left as
// they are. A new file-scope state needs a line here too.
void EtatsDocument::ResetEtatsCommandes() {
    gDernierePagePref1 = kPagePref1Initiale;
    gDernierePagePref2 = kPagePref2Initiale;
    gPalettesMontrees = false;
    gEcranTampon = false;
}

// Any number other than 1 is taken as window 2. The result for window 2 can be kCalques, which
// PagePreference shows as kPageCalques.
int32_t EtatsDocument::GetDernierePagePref(int fenetre) {
    return fenetre == 1 ? gDernierePagePref1 : gDernierePagePref2;
}

bool EtatsDocument::GetEcranTampon() {
    return gEcranTampon;
}

int16_t EtatsDocument::DoCmdEtat(int16_t command) {
    // The last page of each preference window.
    if (command == cmd::kDernierePagePrefs1) command = int16_t(gDernierePagePref1);
    // The replaced command then runs like a direct choice of that page. If the last page was
    // kPageDessins or kCalques and the window is open, this therefore closes it.
    if (command == cmd::kDernierePagePrefs2) command = int16_t(gDernierePagePref2);
    return CommandeEtat(command);
}

// False covers a switch that is off, a command that is no switch and absent preferences alike, so
// the result cannot tell whether a command is known here.
bool EtatsDocument::EtatInterrupteur(int16_t command) {
    PreferenceDoc* prefs = fDoc.GetPreferences();
    if (!prefs) return false;
    if (PrefSnap* snap = prefs->GetPrefSnap()) {
        if (command == cmd::kInterrupteurHistoire) return snap->fSwitch[PrefSnap::kHist] != 0;
        for (const SwitchSnap& s : kSwitchesSnap)
            if (s.commande == command) return snap->fSwitch[s.switchNumero] != 0;
    }
    switch (command) {
    case cmd::kSnapGrille: {
        const Trame* trame = prefs->GetTrame();
        return trame && trame->fCalage != 0;
    }
    case cmd::kFiltreDessin:
        // The sign carries the state: 4 means that only drawing 4 is shown, -4 that the filter is
        // off but drawing 4 is remembered, and 0 that no drawing was chosen.
        return fDoc.GetBase() && fDoc.GetBase()->GetValeurListeDessins() > 0;
    case cmd::kPersAuto:
    case cmd::kPersAutoCoupe:
    case cmd::kPersAutoArret: {
        const PersParam* pers = prefs->GetPersParam();
        if (!pers) return false;
        // The three commands act as a group of radio buttons. Stop is on when fVuePersActive is 0;
        // otherwise fModeVuePers picks between kPersAutoCoupe (1) and kPersAuto (0).
        if (command == cmd::kPersAutoArret) return pers->fVuePersActive == 0;
        return pers->fVuePersActive != 0 &&
               pers->fModeVuePers == (command == cmd::kPersAutoCoupe ? 1 : 0);
    }
    default:
        return false;
    }
}

int16_t EtatsDocument::CommandeEtat(int16_t command) {
    PreferenceDoc* prefs = fDoc.GetPreferences();
    BaseDD* base = fDoc.GetBase();
    // Everything below relies on both pointers, so without them even the palette commands are
    // declined.
    if (!prefs || !base) return TKorDoc::kCmdPasAMoi;
    PrefSnap* snap = prefs->GetPrefSnap();
    for (const SwitchSnap& s : kSwitchesSnap) {
        // Without a PrefSnap no row is applied, and since the snap commands have no case further
        // down they end as kCmdPasAMoi.
        if (s.commande != command || !snap) continue;
        (snap->*s.swap)();
        // Read after the swap, so that the buttons show the new state and not the one just left.
        const bool on = snap->fSwitch[s.switchNumero] != 0;
        fDoc.Fenetres().UpdatePictButtonState(int32_t(s.bouton), on);
        gPalettesDocument->UpdatePictButtonState(&fDoc, s.bouton, on);
        return TKorDoc::kCmdFait;
    }
    if (const PagePref* page = TrouvePage(command))
        return PagePreference(page->fenetre, page->canonique);

    switch (command) {
    case cmd::kInterrupteurHistoire: {
        // With the option key down the switch keeps its state and the command for its settings
        // page is sent through the document's menu road instead.
        if (IsKorOptionKeyDown()) return fDoc.DoMenuChoice(cmd::kPageSnap);
        if (!snap) return TKorDoc::kCmdFait;
        snap->SwapHist();
        const bool on = snap->fSwitch[PrefSnap::kHist] != 0;
        fDoc.AfficheMessageSon(on ? kMessageHistoireOui : kMessageHistoireNon, 0x50000);
        gPalettesDocument->UpdatePictButtonState(&fDoc, FourCC("HIST"), on);
        gPalettesDocument->SetCouleurMessage(&fDoc, on);
        return TKorDoc::kCmdFaitMessage;
    }
    case cmd::kSnapGrille: {
        if (IsKorOptionKeyDown()) return fDoc.DoMenuChoice(cmd::kPageGrille);
        Trame* trame = prefs->GetTrame();
        if (!trame) return TKorDoc::kCmdFait;
        trame->SwapTrame();
        gPalettesDocument->UpdatePictButtonState(&fDoc, FourCC("GRID"), trame->fCalage != 0);
        return TKorDoc::kCmdFait;
    }
    case cmd::kDefinirGrille:
    case cmd::kDefinirGrilleBis: {
        // Both grid commands start the same tool, and the number passed to it is what tells them
        // apart. The tool's ownership moves to Outils().
        return fDoc.Outils().Activer(std::make_unique<FoncDefineGrid>(uint32_t(command)),
                                     uint32_t(command));
    }
    case cmd::kGrilleAngleNul:
    case cmd::kGrilleAngleNulBis:
        if (Trame* trame = prefs->GetTrame()) trame->fAngle.SetAngleRadian(0);
        gPalettesDocument->UpdatePalPref(&fDoc, 0);
        fDoc.RedessinerVue(3);
        return TKorDoc::kCmdFait;
    case cmd::kBoiteAffichage: {
        // The box is made visible and the clipping turned on before the tool starts, so they apply
        // while the box is being defined; nothing here turns them back afterwards.
        if (BaseParam* box = prefs->GetBaseParam()) box->fVisible = 1;
        base->SetClipBoite(1);
        gPalettesDocument->UpdatePalPref(&fDoc, FourCC("bvis"));
        return fDoc.Outils().Activer(
            std::make_unique<FoncDefBoite>(uint32_t(FoncDefBoite::kCommande)),
            uint32_t(FoncDefBoite::kCommande));
    }
    case cmd::kBoiteAffichageVide:
    case cmd::kBoiteAffichageModele: {
        // Both corners start at the origin. kBoiteAffichageVide stores them so, which sets all six
        // bounds to 0, while kBoiteAffichageModele first has them replaced by the extent of the
        // model.
        XPoint3 min(0, 0, 0), max(0, 0, 0);
        if (command == cmd::kBoiteAffichageModele) base->GetEncombrement(&min, &max);
        if (BaseParam* box = prefs->GetBaseParam()) {
            box->fXMin.Set(min.x);
            box->fYMin.Set(min.y);
            box->fZMin.Set(min.z);
            box->fXMax.Set(max.x);
            box->fYMax.Set(max.y);
            box->fZMax.Set(max.z);
        }
        base->Modified(1);
        fDoc.RedessinerVue(2);
        gPalettesDocument->UpdatePalPref(&fDoc, 0);
        return TKorDoc::kCmdFait;
    }
    case cmd::kFiltreDessin: {
        const int32_t dessin = base->GetValeurListeDessins();
        // Zero has no sign to flip, so with no drawing chosen the command leads to the drawings
        // page, as it does with the option key.
        if (IsKorOptionKeyDown() || dessin == 0) return PagePreference(2, cmd::kPageDessins);
        // From 4 the value becomes -4 and all drawings show; the next call gives 4 again and shows
        // drawing 4 alone. The choice thus survives while the filter is off.
        const int32_t inverse = -dessin;
        base->SetValeurListeDessins(inverse);
        if (inverse > 0) {
            fDoc.AfficheMessageSon(kMessageFiltreDessin, 0);
            // DoToAll passes its argument on by address, so the number needs a variable that lives
            // until the call returns.
            int32_t numero = inverse;
            base->DoToAll(&BaseDD::ShowOnlyDrawing, &numero);
        } else {
            fDoc.AfficheMessageSon(kMessageTousDessins, 0);
            base->DoToAll(&BaseDD::ShowAllDrawing, nullptr);
        }
        fDoc.RedessinerVue(3);
        gPalettesDocument->UpdatePictButtonState(&fDoc, FourCC("DRWG"), inverse > 0);
        return TKorDoc::kCmdFaitMessage;
    }
    case cmd::kPageDessinsBis:
        return PagePreference(2, cmd::kPageDessins);
    case cmd::kPersAutoCoupe:
    case cmd::kPersAuto:
    case cmd::kPersAutoArret:
        fDoc.Perspective().UpdatePersOnOff(command);
        fDoc.RedessinerVue(3);
        return TKorDoc::kCmdFait;
    case cmd::kPaletteOutils:
        OuvrirPaletteOutils();
        return TKorDoc::kCmdFait;
    case cmd::kPaletteCoordonnees:
        OuvrirPaletteCoord();
        return TKorDoc::kCmdFait;
    case cmd::kPalettePlanTravail:
    case cmd::kPaletteOpenGL:
        gPalettesDocument->OuvrirPalette(&fDoc, command);
        return TKorDoc::kCmdFait;
    case cmd::kMontrerPalettes:
        // The flag is used first and inverted afterwards: from program start the first call passes
        // false, the second true, and so on.
        gPalettesDocument->MontrerPalettes(&fDoc, gPalettesMontrees);
        gPalettesMontrees = !gPalettesMontrees;
        return TKorDoc::kCmdFait;
    case cmd::kFermerPalettes:
        gPalettesDocument->FermerPalettes(&fDoc);
        // Closing inverts the flag without reading it. When it is the first command after program
        // start, the next kMontrerPalettes passes true and not false.
        gPalettesMontrees = !gPalettesMontrees;
        return TKorDoc::kCmdFait;
    case cmd::kNouvelleFenetre:
        return DeuxiemeFenetre();
    case cmd::kCibleVue:
        if (fDoc.Fenetres().GetKorWin() && fDoc.Fenetres().GetKorWin()->GetKorView() && gDispatcher)
            gDispatcher->SetTarget(fDoc.Fenetres().GetKorWin()->GetKorView());
        return TKorDoc::kCmdFait;
    case cmd::kMajBibliothequesAcc:
    case cmd::kMajBibliothequesHui:
    case cmd::kRecalculAcc2D: {
        BddListe* liste = command == cmd::kMajBibliothequesAcc   ? base->GetAcc3Liste()
                          : command == cmd::kMajBibliothequesHui ? base->GetHuiListe()
                                                                 : base->GetAcc2Liste();
        // The list is updated before CalculEncombrement, so that the extent is worked out from the
        // updated elements, and the redraw comes last.
        if (liste) liste->UpdateAll(&fDoc);
        if (command != cmd::kRecalculAcc2D)
            gPalettesDocument->UpdatePalKor(&fDoc,
                                            command == cmd::kMajBibliothequesAcc ? 1021 : 1022, 0);
        base->CalculEncombrement(1);
        // The 2D case refreshes its palette, 1039, only after the extent is computed, and adds a
        // RecalculAcc2 pass whose argument is 1 when the option key is down.
        if (command == cmd::kRecalculAcc2D) {
            gPalettesDocument->UpdatePalKor(&fDoc, 1039, 0);
            base->RecalculAcc2(IsKorOptionKeyDown() ? 1 : 0);
        }
        fDoc.RedessinerVue(1);
        return TKorDoc::kCmdFait;
    }
    case cmd::kPrefsParDefaut:
        fDoc.Fenetres().SaveGlobalsPrefsKor();
        return TKorDoc::kCmdFait;
    case cmd::kRestaurerPrefs:
        // Restoring replaces the current settings, so it asks first; any answer other than
        // kQuestionOK changes nothing and still counts as handled.
        if (Question2(kMessageRestaurerPrefs, "") == kQuestionOK)
            fDoc.Fenetres().RestoreGlobalsPrefsKor();
        return TKorDoc::kCmdFait;
    case cmd::kPipetteParametres:
    case cmd::kPipetteAttributs:
        return fDoc.Outils().ActiverFabrique(command);
    case cmd::kEcranTampon:
        gEcranTampon = !gEcranTampon;
        fDoc.AfficheMessage(
            KorFormat("Screen Buffer : %s", {KorFormatArg(gEcranTampon ? "enabled" : "disabled")}));
        // Answered as handled with its own message, so that no prompt hides the report.
        return TKorDoc::kCmdFaitMessage;
    case cmd::kInfoBase:
        if (IsKorOptionKeyDown())
            CompterElement();
        else
            InfoBDD();
        return TKorDoc::kCmdFaitMessage;
    case cmd::kRedessiner:
        fDoc.RedessinerVue(1);
        return TKorDoc::kCmdFait;
    case cmd::kRegenererTout: {
        // Must exist before the history runs. It lives until the return, so its scope covers both
        // the regeneration and the redraw.
        EtapeAnnulable etape(base, fDoc.NomCommande(command));
        base->ExecuteAllHistorique(1);
        fDoc.RedessinerVue(1);
        return TKorDoc::kCmdFait;
    }
    // Answered as handled although nothing happens; falling to the default would report them as
    // not belonging here.
    case cmd::kSansEffet:
    case cmd::kSansEffetBis:
    case cmd::kSansEffetTer:
        return TKorDoc::kCmdFait;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
}

// ---- The tool and coordinates palettes

TWindow* EtatsDocument::OuvrirPaletteOutils() {
    WindowParam* frames = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetWindowParam() : nullptr;
    // CreatePalWin returns a palette or throws, never null, so the result is used untested. A
    // palette already open is brought forward and the saved frame ignored. Both 1001 and 1017 use
    // the same frame slot, and the final false lets the stored size apply.
    TWindow* palette = fDoc.Fenetres().CreatePalWin(
        fDoc.IsLayout() ? 1017 : FenetresDocument::kPalOutils,
        frames ? &frames->fCadres[WindowParam::kCadrePal1001] : nullptr, false);
    if (TView* snak = palette->FindSubView(FourCC("SNAK"))) snak->SetEnable(false);
    return palette;
}

TWindow* EtatsDocument::OuvrirPaletteCoord() {
    WindowParam* frames = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetWindowParam() : nullptr;
    // The final true keeps the palette's own size and takes only the position from the stored
    // frame. With no stored frame the palette is not moved at all.
    TWindow* palette = fDoc.Fenetres().CreatePalWin(
        FenetresDocument::kPalCoord,
        frames ? &frames->fCadres[WindowParam::kCadreCoordonnees] : nullptr, true);
    // The snap buttons show their switches.
    if (PrefSnap* snap = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPrefSnap() : nullptr)
        for (const SwitchSnap& s : kSwitchesSnap)
            fDoc.Fenetres().UpdatePictButtonState(int32_t(s.bouton),
                                                  snap->fSwitch[s.switchNumero] != 0);
    // The display fields show values, they are not edited.
    for (int32_t id : {FourCC("xxxx"), FourCC("yyyy"), FourCC("zzzz"), FourCC("zooN"),
                        FourCC("zooD"), FourCC("gxxx"), FourCC("gyyy")})
        if (TView* field = palette->FindSubView(id)) field->SetEnable(false);
    return palette;
}

// Expects a canonical command, since it is compared and stored as given. Window 1 just shows the
// page; window 2 may close instead.
int16_t EtatsDocument::PagePreference(int fenetre, int16_t canonique) {
    if (fenetre == 1) {
        gPalettesDocument->SelectPage(&fDoc, 1, canonique);
        gDernierePagePref1 = canonique;
        return TKorDoc::kCmdFait;
    }
    // The drawings page and the layers page opened by 31028 close their window when chosen
    // again.
    const bool fermer =
        (canonique == cmd::kPageDessins && gDernierePagePref2 == cmd::kPageDessins) ||
        (canonique == cmd::kCalques && gDernierePagePref2 == cmd::kCalques);
    // The remembered page outlives its window, so the window itself must be checked too. Choosing
    // kPageDessins three times opens the window, closes it, then opens it again. The memory is
    // shared by all documents, but the check concerns this one.
    if (fermer && gPalettesDocument->FenetrePrefOuverte(&fDoc, 2)) {
        gPalettesDocument->FermerFenetrePref(&fDoc, 2);
        return TKorDoc::kCmdFait;
    }
    gPalettesDocument->SelectPage(
        &fDoc, 2, canonique == cmd::kCalques ? int16_t(cmd::kPageCalques) : canonique);
    // Stores kCalques itself, not the kPageCalques just shown. After kPageCalques a first kCalques
    // therefore keeps the window open, and a second one closes it.
    gDernierePagePref2 = canonique;
    return TKorDoc::kCmdFait;
}

// Walks all identifiers once and sorts the elements by type; those of other types are left out of
// the message. No element is counted twice, since none of the other kinds tested has the low byte
// 12.
void EtatsDocument::CompterElement() {
    BaseDD* base = fDoc.GetBase();
    if (!base) return;
    uint32_t blocs = 0, ouvertures = 0, segments = 0, cercles = 0, textes = 0, cotations = 0;
    uint32_t acc = 0, huisseries = 0, contours = 0, pieces = 0, maillages = 0, raccords = 0;
    const uint32_t n = base->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base->GetElem(id);
        if (!e) continue;
        const uint32_t type = e->GetType();
        if (type == kTypeBloc) ++blocs;
        if (type == kTypeOuverture) ++ouvertures;
        if (type == kTypeSegment) ++segments;
        if (type == kTypeCercle) ++cercles;
        if (type == kTypeTexte) ++textes;
        // The upper bits are masked off, so variants count together: 0x1000000C gives 0x0C, which
        // is 12.
        if ((type & 0xFF) == kTypeCotation) ++cotations;
        if (type == kTypeAcc) {
            // The same type stands for two counts, and the parent decides: directly under an
            // opening it goes to huisseries, under anything else or with no parent to acc.
            ElemBase* pere = e->GetPere();
            if (pere && pere->GetType() == kTypeOuverture)
                ++huisseries;
            else
                ++acc;
        }
        if (type == kTypeContour) ++contours;
        if (type == kTypePiece) ++pieces;
        if (type == kTypeMaillage) ++maillages;
        if (type == 15 || type == 16 || type == 18) ++raccords;
    }
    // Comes after the last use of an element pointer; code that reads elements belongs above it.
    base->Unlock();
    fDoc.AfficheMessage(
        KorFormat(GetKorMessage(kMessageCompte),
                  {KorFormatArg(blocs), KorFormatArg(ouvertures), KorFormatArg(segments),
                   KorFormatArg(cercles), KorFormatArg(textes), KorFormatArg(cotations),
                   KorFormatArg(acc), KorFormatArg(huisseries), KorFormatArg(contours),
                   KorFormatArg(pieces), KorFormatArg(maillages), KorFormatArg(raccords)}));
}

void EtatsDocument::InfoBDD() {
    BaseDD* base = fDoc.GetBase();
    if (!base) return;
    const uint32_t nombre = base->GetNbElem();
    const uint32_t taille = base->GetTaille();
    const uint32_t selection = base->GetNbSelection(1);
    const uint32_t tailleSelection = base->GetTailleSelection();
    // Shown before the file is attempted, so the figures appear even when the dump cannot be
    // written.
    fDoc.AfficheMessage(KorFormat(GetKorMessage(kMessageInfoBase),
                                  {KorFormatArg(nombre), KorFormatArg(taille),
                                   KorFormatArg(selection), KorFormatArg(tailleSelection)}));
    namespace pf = platform::files;
    // Written safely: an earlier dump is replaced only by a complete one.
    if (!pf::EnsureFolder(pf::StateFolder())) return;
    // A null stream skips the dump without a further message.
    std::FILE* f = pf::OpenSafeStream(pf::StateFolder() / kFichierInfoBDD);
    if (f) {
        EcrireDump(f, *base);
        std::fclose(f);
    }
    base->Unlock();
}

int16_t EtatsDocument::DeuxiemeFenetre() {
    // Taken before MakeKorWin, which sets the new view's drawing as the document's current one;
    // read later, it could be the copy's target instead of its source.
    TDessin* courant = fDoc.GetDessin();
    TWindow* window = nullptr;
    try {
        // The window belongs to FenetresDocument, and this pointer only borrows it. MakeKorWin
        // does not open it, which leaves room for the setup below.
        window = fDoc.Fenetres().MakeKorWin();
    } catch (const FrameworkError&) {
        // A window that cannot be built ends the command as handled, with nothing opened.
        return TKorDoc::kCmdFait;
    }
    auto* korWin = dynamic_cast<TKorWin*>(window);
    TKorView* view = korWin ? korWin->GetKorView() : nullptr;
    if (view && courant) {
        // The new view starts from the stored views of the drawing it was made from.
        TDessin* dessin = view->GetDessin();
        // All the stored views are copied before the index is set, so the index refers to a view
        // already in place.
        for (uint32_t i = 0; i < TDessin::kNbPhotos; ++i) {
            Photo photo;
            courant->GetPhoto(i, &photo);
            dessin->SetPhoto(i, photo);
        }
        dessin->SetIndexPhoto(courant->GetIndexPhoto());
        // And it works in the plane the current one works in: a section's clip lies about the
        // work plane, and the default plane would cut away all but what stands at floor level.
        PlanProj plan;
        // When the current drawing gives no work plane, or the new one has no projection, the new
        // view keeps its default plane.
        if (courant->GetPlanTravail(plan) && dessin->GetProj())
            dessin->GetProj()->InitTravail(plan);
        if (gPref && gPref->GetModeDessin()) view->SetDrawingMode(int32_t(*gPref->GetModeDessin()));
        view->SetDrawArea(true);
        Photo photo;
        dessin->GetCurrentPhoto(&photo);
        dessin->SelectPhoto(dessin->GetIndexPhoto());
        const XPoint2 centre = photo.GetCentre();
        // Applied last, from the centre and the ratio read before SelectPhoto, so the window opens
        // at the scale of that view.
        dessin->SetScale(&centre, photo.GetNumerateur(), photo.GetDenominateur(), 0);
    }
    // Opened only once the drawing is set up. A window without a drawing view, or made with no
    // current drawing, skips the setup but is opened all the same.
    window->Open();
    return TKorDoc::kCmdFait;
}
