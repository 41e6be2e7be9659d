#include "app/TKorDoc.h"

#include "foundation/TMemo.h"
#include "model/settings/PersParam.h"

#include "app/AppWindows.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/KorPrint.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/PalettesDocument.h"
#include "tools/OutilAccessoire.h"
#include "app/TCommandKor.h"
#include "app/TableCommandes.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "drawing/TDessinDevice.h"
#include "drawing/TraceBase.h"
#include "elements/building/Accessoire3D.h"
#include "elements/drafting/FichierStylesTexte.h"
#include "files/AnnexParam.h"
#include "files/BddListeKor.h"
#include "files/FichierKor.h"
#include "files/export/Exports.h"
#include "files/import/Importer.h"
#include "files/import/Old2DMacLoader.h"
#include "files/import/Old3DMacLoader.h"
#include "files/names/FichiersKor.h"
#include "files/names/TFileName.h"
#include "foundation/FileHead.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/settings/BaseParam.h"
#include "model/lists/BddListe.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/DListe.h"
#include "model/services/DocHooks.h"
#include "model/services/DocServices.h"
#include "model/elements/ElemBase.h"
#include "model/settings/GreenParam.h"
#include "model/lists/LCalque.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/services/Questions.h"
#include "model/settings/TriParam.h"
#include "model/settings/WindowParam.h"

#include "platform/events/Clock.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/files/Thumbnail.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TViewServer.h"
#include "platform/system/Alerts.h"
#include "platform/text/MacRoman.h"
#include "tools/FabriqueFonction.h"
#include "tools/FoncDefBoite.h"
#include "tools/FoncGreen.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <new>

namespace {

// The tick of the last automatic-save check, for all documents.
uint32_t gLastAutoSaveTick = 0;

constexpr int32_t kCodeOutOfMemory = -108;

// The resources the drawing device stores with a saved file (the preview and its note) go to the
// file's sidecar.
OSErr StockerDansSidecar(TKorFile* file, uint32_t type, int16_t id, std::string_view name,
                         const std::string& bytes) {
    if (!file || file->GetPath().empty()) return platform::files::kErrParam;
    const std::string nom(name);
    return AjouterRessource(*file, bytes, int32_t(type), id, nom.c_str());
}

// What the model asks of a document, answered by the document object.
class KorDocServices : public DocServices {
public:
    BaseDD* GetBase(TKorDoc* doc) override { return doc ? doc->GetBase() : nullptr; }
    bool IsLayout(TKorDoc* doc) override { return doc && doc->IsLayout(); }
    PreferenceDoc* GetPreferences(TKorDoc* doc) override {
        return doc ? doc->GetPreferences() : nullptr;
    }
    // The drawing and its current drawing number belong to the document's view, which comes
    // with the windows.
    TDessin* GetDessin(TKorDoc*) override { return nullptr; }
    void SetDessinCourant(TKorDoc* doc, int32_t id) override {
        if (doc) doc->SetDessinCourant(id);
    }
};

KorDocServices gKorDocServices;

} // namespace

void LaunchDocumentFiles() {
    SetStockeRessource(StockerDansSidecar);
    gDocServices.Install(&gKorDocServices);
    // The database's operations draw what they change on the document's drawing, and regenerate
    // the histories after a deletion or a transformation when the document's switch says so.
    SetDocHooks([](TKorDoc* doc) { return doc ? doc->GetDessin() : nullptr; },
                [](TKorDoc* doc) {
                    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
                    PrefSnap* snap = prefs ? prefs->GetPrefSnap() : nullptr;
                    return snap && snap->fSwitch[PrefSnap::kAutoHist] != 0;
                });
    // The library lists of every database read their library documents.
    BddListeKor::Installer();
    EnregistrerOutilsAccessoires();
    // The first import of this run starts the import log anew.
    gFirstImport = 1;
}

void ResetDocumentFiles() {
    ResetStockeRessource();
    gDocServices.Reset();
    ResetDocHooks();
    BddListeKor::Desinstaller();
    OublierOutilsAccessoires();
    TKorDoc::ResetAutoSaveTick();
}

// ---- Construction and destruction

TKorDoc::TKorDoc(std::unique_ptr<TFile> file, int32_t code)
    : TFileBasedDocument(std::move(file), code) {
    SetIdleFreq(0);
    fBase.reset(new (std::nothrow) BaseDD);
    if (!fBase || fBase->IBaseDD(this, 1, 1) != 0) {
        if (fBase) fBase->Unlock();
        fBase.reset();
        throw FrameworkError{kCodeOutOfMemory};
    }
    try {
        ReplacePreferences(PreferenceDoc::kFichierDessin);
    } catch (...) {
        fBase->Unlock();
        fBase.reset();
        throw;
    }
    // The display preferences' forced colour goes to the database.
    if (PrefAff* aff = fPrefs->GetPrefAff())
        fBase->SetCouleurUniforme(aff->fForceCouleur, aff->fCouleur);
    // A new document starts with the idle tool as its main and active tool.
    DoMenuChoice(kCmdOutilRepos);
}

void TKorDoc::ReplacePreferences(const char* file) {
    PreferenceDoc* prefs = PreferenceDoc::InitDocumentPrefs(this, file);
    if (!prefs) throw FrameworkError{kCodeOutOfMemory};
    PreferenceDoc::ReleaseDocumentPrefs(fPrefs);
    fPrefs = prefs;
    fBase->ForceInListe();
}

TKorDoc::~TKorDoc() {
    LibereMemoirePers();
    fFonctionActive = nullptr;
    if (fFonctionPrincipale) fFonctionPrincipale->DoBeforeDelete(0);
    if (fFonctionTemporaire) fFonctionTemporaire->DoBeforeDelete(0);
    fFonctionPrincipale.reset();
    fFonctionTemporaire.reset();
    fFonctionsRetirees.clear();
    // The tools first (they may still erase in the views), then the windows: their views use
    // the document.
    fKorWin = nullptr;
    fWindows.clear();
    fClosedWindows.clear();
    // The print handler, then its view, while the document is whole.
    fPrint.reset();
    fPrintView.reset();
    if (fBase) fBase->Unlock();
    fBase.reset();
    PreferenceDoc::ReleaseDocumentPrefs(fPrefs);
    fPrefs = nullptr;
}

void TKorDoc::RemplacerBase(std::unique_ptr<BaseDD> base) {
    if (fBase) fBase->Unlock();
    fBase = std::move(base);
}

void TKorDoc::PostAlerte(int16_t message) {
    PostAlerteCommand(uint32_t(message));
}

std::unique_ptr<BaseDD> TKorDoc::ExtraireBase() {
    return std::move(fBase);
}

// ---- What the tools ask of the document beyond their host's basics

std::string TKorDoc::NomCommande(int16_t command) {
    return table_commandes::Nom(CommandNumber(command));
}

std::filesystem::path TKorDoc::GetCheminDocument() {
    TFile* fichier = HasDiskFile() ? GetFile() : nullptr;
    return fichier ? fichier->GetPath() : std::filesystem::path();
}

void TKorDoc::OuvrirDocument(const std::filesystem::path& path) {
    if (gApplication) gApplication->OpenFile(20, path);
}

void TKorDoc::UpdatePalKor(int16_t palette) {
    gPalettesDocument->UpdatePalKor(this, palette, 0);
}

void TKorDoc::UpdatePalPref(uint32_t control) {
    gPalettesDocument->UpdatePalPref(this, control);
}

void TKorDoc::DrawCadreImpression(TDessin* dessin, const XPoint2* origine) {
    if (TKorPrintHandler* handler = GetPrintHandler()) handler->DrawCadreImpression(dessin, origine);
}

// ---- Modified state and automatic saving

void TKorDoc::DocumentModified(uint8_t flag) {
    if (fBase) fBase->Modified(flag);
}

bool TKorDoc::IsChanged() {
    return fBase && fBase->IsModified();
}

void TKorDoc::ResetAutoSaveTick() {
    gLastAutoSaveTick = 0;
}

void TKorDoc::AutoSave() {
    const uint32_t now = platform::events::Ticks();
    if (uint32_t(now - gLastAutoSaveTick) <= kAutoSaveTicks) return;
    gLastAutoSaveTick = now;
    if (IsChanged() && gPref && gPref->fSauveAuto && gDispatcher)
        gDispatcher->PostCommand(new TCommandKor(doc_commands::kSave, this));
}

bool TKorDoc::DoMenuCommand(CommandNumber command) {
    AutoSave();
    // The command table says who serves the number: the application's commands (and the numbers
    // of the window menu, which are no command of the table) go up to the application; the
    // framework's file, print and export commands are carried out as they come; the tool and
    // state commands take the command road.
    const FamilleCommandes* famille = nullptr;
    const Commande* commande = table_commandes::Trouve(command, &famille);
    if (commande && !famille->document) return TFileBasedDocument::DoMenuCommand(command);
    if (commande && !famille->parLaRoute)
        return famille->document(*this, command) != kCmdPasAMoi;
    if (!commande && (command < INT16_MIN || command > INT16_MAX ||
                      (command >= kFirstWindowCommand && command <= kLastWindowCommand)))
        return TFileBasedDocument::DoMenuCommand(command);
    const int16_t number = int16_t(command);
    const int16_t r = DoMenuChoice(number);
    if (r == kCmdFait || r == kCmdFaitMessage || number < 0) return true;
    return TFileBasedDocument::DoMenuCommand(command);
}

// ---- Accessories

// ---- The command road and the tools

int16_t TKorDoc::DoMenuChoice(int16_t command) {
    Fonction* const avant = fFonctionActive;
    if (command == 0) return kCmdFait;
    if (command == kCmdFinTemporaire) {
        if (!fFonctionActive || fFonctionActive->EstRepetitive()) {
            InitFonction(kCmdOutilRepos);
        } else {
            fFonctionActive = fFonctionPrincipale.get();
            Retire(std::move(fFonctionTemporaire));
            MAJPictButton();
        }
        AfficheMessage(GetKorMessage(kMessageFinTemporaire));
        return kCmdFait;
    }
    // A hidden-line result lives until the next command, except for those that use it.
    if (command != 27011 && command != 27014) LibereMemoirePers();
    const int16_t r = command > 30999 ? InitFonctionEtat(command) : InitFonction(command);
    if (r != kCmdFait) return r;
    if (command == kCmdCouperSelection) {
        // The cut of the selected walls reports its counts in the message line: they stay.
    } else if (fFonctionActive == avant || !fFonctionActive) {
        // A command that made no tool has no prompt: the message line names it.
        std::string invite = Fonction::GetTexte(uint32_t(uint16_t(command)), 0);
        if (invite == "?") {
            const std::string nom = table_commandes::Nom(command);
            if (!nom.empty()) invite = platform::text::Utf8ToMacRoman(nom);
        }
        AfficheMessage(
            KorFormat(GetKorMessage(kMessageInvite), {KorFormatArg(command), KorFormatArg(invite)}));
    } else {
        const uint32_t numero = fFonctionActive->GetNumero();
        const std::string invite = Fonction::GetTexte(numero, fFonctionActive->GetNbClick());
        AfficheMessage(
            KorFormat(GetKorMessage(kMessageInvite), {KorFormatArg(numero), KorFormatArg(invite)}));
    }
    return kCmdFait;
}

int16_t TKorDoc::InitFonction(int16_t command) {
    // The family that owns the number carries it out (the family dispatchers answer 2 for a
    // number they do not serve in this kind of document: the perspective, view and work-plane
    // commands in a page layout).
    const FamilleCommandes* famille = nullptr;
    const Commande* commande = table_commandes::Trouve(command, &famille);
    if (commande && famille->document) {
        const int16_t r = famille->document(*this, command);
        if (r != kCmdPasAMoi) return r;
    } else if (!commande) {
        // A tool whose library registered its maker before its family joined the table.
        const int16_t r = InitParFabrique(command, 0);
        if (r != kCmdPasAMoi) return r;
    }
    AfficheMessage(KorFormat(GetKorMessage(kMessageInconnue), {KorFormatArg(command)}));
    return kCmdPasAMoi;
}

int16_t TKorDoc::DoCmdOutil(int16_t command) {
    if (command != kCmdOutilRepos) return kCmdPasAMoi;
    auto repos = std::make_unique<FonctionT>();
    const int16_t err = repos->IFonction(this, 0);
    if (err != 0) return err;
    SetNewActiveFonction(std::move(repos));
    return kCmdFait;
}

int16_t TKorDoc::InitParFabrique(int16_t command, uint32_t n) {
    std::unique_ptr<Fonction> tool = CreeFonction(command);
    if (!tool) return kCmdPasAMoi;
    const int16_t err = tool->IFonction(this, n);
    if (err != 0) return err;
    SetNewActiveFonction(std::move(tool));
    return kCmdFait;
}

int16_t TKorDoc::DoCmdSegment(int16_t command) {
    if (command < 1200 || command > 1215 || command == 1208 || command == 1209) return kCmdPasAMoi;
    return InitParFabrique(command, 0);
}

int16_t TKorDoc::DoCmdAcc(int16_t command) {
    if (!((command >= 1700 && command <= 1709) || (command >= 1750 && command <= 1758)))
        return kCmdPasAMoi;
    return InitParFabrique(command, 0);
}

int16_t TKorDoc::DoCmdAcc2D(int16_t command) {
    if (command < 2100 || command > 2108) return kCmdPasAMoi;
    return InitParFabrique(command, 0);
}

int16_t TKorDoc::DoCmdPrint(int16_t command) {
    switch (command) {
    case 32304:
    case 32306:
        // The page setup and the printing; a document without a print handler says so.
        if (!fPrint || !fPrint->HasPrinter()) {
            Question1(kMessageSansImpression, "");
            return kCmdFait;
        }
        fPrint->DoPrintCommand(command == 32304 ? TKorPrintHandler::kPageSetup
                                                : TKorPrintHandler::kPrint);
        return kCmdFait;
    case 32305:
        return InitParFabrique(command, 32305);
    default:
        return kCmdPasAMoi;
    }
}

void TKorDoc::SetNewActiveFonction(std::unique_ptr<Fonction> tool) {
    if (!tool) return;
    Fonction* const nouveau = tool.get();
    const int16_t numero = int16_t(uint16_t(nouveau->GetNumero()));
    std::unique_ptr<Fonction>& place =
        nouveau->EstRepetitive() ? fFonctionPrincipale : fFonctionTemporaire;
    if (place) {
        place->DoBeforeDelete(numero);
        Retire(std::move(place));
    }
    place = std::move(tool);
    fFonctionActive = nouveau;
    // The palettes' buttons show the new tool pressed in.
    MAJPictButton();
}

void TKorDoc::Retire(std::unique_ptr<Fonction> tool) {
    if (!tool) return;
    if (fFonctionActive == tool.get()) fFonctionActive = nullptr;
    if (fAppelsFonction > 0)
        fFonctionsRetirees.push_back(std::move(tool));
    else
        tool.reset();
}

TKorDoc::AppelFonction::AppelFonction(TKorDoc& document) : fDocument(document) {
    ++fDocument.fAppelsFonction;
}

TKorDoc::AppelFonction::~AppelFonction() {
    if (--fDocument.fAppelsFonction == 0) fDocument.fFonctionsRetirees.clear();
}

int16_t TKorDoc::ClicFonction(const XPoint3& point, const FonctionViewPoint& viewPoint,
                              bool release) {
    AppelFonction appel(*this);
    Fonction* tool = fFonctionActive;
    if (!tool) return -1;
    tool->SetViewPoint(viewPoint);
    int16_t r = -1;
    if (!release) {
        tool->NoteClic(point);
        r = tool->DoMouseDown();
    } else {
        if (tool->UseMouseUp()) {
            tool->NoteRelache(point);
            r = tool->DoMouseUp();
        }
        // A finished temporary tool hands back to the main tool (it stays in its slot).
        Fonction* const temporaire = fFonctionTemporaire.get();
        if (temporaire && fFonctionActive == temporaire && temporaire->EstFini())
            fFonctionActive = fFonctionPrincipale.get();
    }
    return r;
}

void TKorDoc::AfficheMessageSon(int16_t message, uint32_t sound) {
    // The sound first, unless the preferences silence the messages ('nobp').
    if (sound != 0 && !(gPref && gPref->fSilence)) MessageSonore(sound);
    AfficheMessage(GetKorMessage(message));
}

void TKorDoc::AfficheMessage(const std::string& text) {
    fMessageLigne = text.substr(0, 255);
    // The message line of the window activated last.
    if (fKorWin) fKorWin->AfficheMessage(fMessageLigne);
}

void TKorDoc::DoSetupMenus() {
    TFileBasedDocument::DoSetupMenus();
    table_commandes::ActiverDocument(*this);
}

void TKorDoc::ActiveOpenGL(int32_t mode) {
    if (!HasOpenGL() || !fDessin) return;
    if (mode == GreenParam::kSansOpenGL) fDessin->CleanupOpenGL();
    if (PreferenceDoc* prefs = GetPreferences(); prefs && prefs->GetGreenParam())
        prefs->GetGreenParam()->fModeOpenGL = mode;
    fDessin->modeRendu = mode;
    if (fBase) {
        fBase->SetReconstruireModele(1);
        const uint32_t n = fBase->GetNbElem();
        for (uint32_t id = 1; id <= n; ++id)
            if (ElemBase* e = fBase->GetElem(id)) e->FlagON(ElemBase::kListeGLPerimee);
        fBase->Unlock();
    }
    if (fKorWin && fKorWin->GetKorView()) fKorWin->GetKorView()->InvalidateAll(true, true);
}

void TKorDoc::DoMakeViews(bool forPrinting) {
    TWindow* window = MakeKorWin();
    if (!fPrint) {
        // The invisible print view and its handler, next to the screen views.
        fPrintView = std::make_unique<TKorViewPrint>();
        fPrintView->DoPostCreate(this);
        fPrint = std::make_unique<TKorPrintHandler>(this, fPrintView.get());
    }
    if (!forPrinting) window->Open();
}

TWindow* TKorDoc::MakeKorWin() {
    std::unique_ptr<TWindow> window;
    try {
        window = TViewServer::NewTemplateWindow(1000, this);
    } catch (const FrameworkError& e) {
        throw FrameworkError{-108, e.param};
    }
    if (auto* view = dynamic_cast<TKorView*>(window->FindSubView(framework::FourChar("VKOR")))) {
        view->SetDrawArea(true);
        fDevice = view->GetDessin();
        fDessin = view->GetDessin();
    }
    fKorWin = dynamic_cast<TKorWin*>(window.get());
    if (fKorWin) {
        fKorWin->AdaptToScreen();
        // A new window opens down and right of the document windows already open.
        int32_t open = 0;
        for (TWindow* other : TWindow::Windows())
            if (other->GetKind() == WindowKind::kDocument) ++open;
        if (open > 0) fKorWin->SimpleStagger(kStaggerOffset, kStaggerOffset, open % kStaggerCycle);
    }
    fWindows.push_back(std::move(window));
    return fWindows.back().get();
}

bool TKorDoc::Close(bool forPrinting) {
    if (!TFileBasedDocument::Close(forPrinting)) return false;
    for (const auto& window : fWindows)
        window->Close();
    return true;
}

size_t TKorDoc::GetNbKorWin() const {
    size_t count = 0;
    for (const auto& window : fWindows)
        if (window->IsOpen() && dynamic_cast<TKorWin*>(window.get())) ++count;
    return count;
}

void TKorDoc::ForgetWindow(TWindow* window) {
    for (auto it = fWindows.begin(); it != fWindows.end(); ++it) {
        if (it->get() != window) continue;
        fClosedWindows.push_back(std::move(*it));
        fWindows.erase(it);
        break;
    }
    if (window == fKorWin) {
        fKorWin = nullptr;
        for (const auto& w : fWindows)
            if (auto* k = dynamic_cast<TKorWin*>(w.get())) fKorWin = k;
    }
    if (auto* k = dynamic_cast<TKorWin*>(window);
        k && k->GetKorView() && fDevice == k->GetKorView()->GetDessin()) {
        fDevice = fKorWin && fKorWin->GetKorView() ? fKorWin->GetKorView()->GetDessin() : nullptr;
        fDessin = fKorWin && fKorWin->GetKorView() ? fKorWin->GetKorView()->GetDessin() : nullptr;
    }
}

void TKorDoc::DoPostMakeViews(bool forPrinting) {
    TFileBasedDocument::DoPostMakeViews(forPrinting);
    // A first saved drawing when there is none; the base starts unmodified.
    if (fBase) fBase->DoPostCreate();
    if (forPrinting || !fKorWin) return;
    // The palettes open once the window is up: tools, coordinates and, for a drawing, the work
    // plane.
    PosterCommande(31000);
    PosterCommande(32235);
    if (!IsLayout()) PosterCommande(32230);
}

// ---- Preferences and palette places

const char* TKorDoc::PreferenceFile() const {
    return PreferenceDoc::kFichierDessin;
}

void TKorDoc::SetPalPrefsKor() {
    // No palette or preference window exists yet: nothing is open, so nothing is stored.
    if (WindowParam* windows = fPrefs ? fPrefs->GetWindowParam() : nullptr) windows->Reset();
}

void TKorDoc::SaveGlobalsPrefsKor() {
    SetPalPrefsKor();
    if (fPrefs) fPrefs->SaveDocumentPrefs(PreferenceFile());
}

void TKorDoc::RestoreGlobalsPrefsKor() {
    // The windows the saved frames would place come with the windows; the records are read.
    if (fPrefs) fPrefs->RestoreDocumentPrefs(PreferenceFile());
}

// ---- Reading

std::unique_ptr<TFile> TKorDoc::DoMakeFile(CommandNumber command) {
    // An export is a file of its format; every other file written is a drawing document.
    if (command == doc_commands::kSaveCopy && IsExportKind(fOutputKind)) {
        int32_t type = int32_t(FourCC("TEXT"));
        if (fOutputKind == kSortieJPEG) type = int32_t(FourCC("JPEG"));
        if (fOutputKind == kSortiePICTbmp || fOutputKind == kSortiePICTvec)
            type = int32_t(FourCC("PICT"));
        return std::make_unique<TKorFile>(type, int32_t(FourCC("    ")));
    }
    return std::make_unique<TKorFile>(int32_t(FourCC("KF01")), int32_t(FourCC("KOR1")));
}

void TKorDoc::NavPutFileParms(CommandNumber command, std::string& prompt, std::string& name) {
    TFileBasedDocument::NavPutFileParms(command, prompt, name);
    if (command != doc_commands::kSaveCopy) return;
    // The export kinds propose the document's title with the kind's suffix, under its prompt.
    struct Suffixe {
        int16_t kind;
        int16_t message;
        const char* suffix;
    };
    for (const Suffixe& s :
         {Suffixe{kSortiePICTbmp, 192, ".PICT"}, Suffixe{kSortieMetre, 193, ".TXT"},
          Suffixe{kSortieHPGL2, 194, ".HPGL2"}, Suffixe{kSortiePICTvec, 197, ".PICT"},
          Suffixe{kSortieVRML, 198, ".WRL"}, Suffixe{kSortieJPEG, 199, ".jpg"}})
        if (fOutputKind == s.kind) {
            prompt = GetKorMessage(s.message);
            name += s.suffix;
        }
}

void TKorDoc::ReadFile(bool forPrinting) {
    TFile* file = GetFile();
    WriteJournalES(file ? file->GetPath().string() : std::string(), "Read");
    gNiveau = 0;
    gNiveauBuf = 0;
    gNiveauMax = 0;
    ResetBibliothequesNotFound();

    if (!file || !file->Exists()) {
        Question1(kMessageNotRead, {});
        throw FrameworkError{platform::files::kErrFileNotFound};
    }
    TFileBasedDocument::ReadFile(forPrinting);
    // A document of an earlier format opens untitled, under the earlier file's name: saving it
    // asks for a file and never writes the native format over the earlier one.
    if (fImporte) {
        const std::string title = fNomLu;
        ForgetFile();
        SetTitle(title);
    }

    // Library items not found do not fail the opening; they are told after it.
    if (gAccessoireNotFound[0] && gHuisserieNotFound[0])
        Question1(213, {});
    else if (gAccessoireNotFound[0])
        Question1(216, {});
    else if (gHuisserieNotFound[0])
        Question1(217, {});
    if (gAccessoire2NotFound[0]) Question1(218, {});
    if (gAccessoireNotFound[1] || gHuisserieNotFound[1] || gAccessoire2NotFound[1])
        Question1(223, {});
    // The user then decides, library by library, whether the uses of a missing one go or the
    // entry names another file.
    if (fBase && (gAccessoireNotFound[0] || gHuisserieNotFound[0] || gAccessoire2NotFound[0])) {
        for (BddListe* l : {fBase->GetAcc3Liste(), fBase->GetHuiListe(), fBase->GetAcc2Liste()})
            if (auto* liste = dynamic_cast<BddListeKor*>(l)) liste->UpdateAll(*fBase);
    }

    // Records kept unread are told now, and asked about before the first save over the file.
    // The tool that was active when the file was saved comes back.
    if (fBase && fBase->GetValeurDocument() != 0 && gDispatcher)
        gDispatcher->PostCommand(new TCommandKor(fBase->GetValeurDocument(), this));

    fUnreadable = fBase ? fBase->GetNbIllisibles() : 0;
    fSaveOverAgreed = false;
    if (fUnreadable != 0) Alerte(kMessageUnreadable, int32_t(fUnreadable));
}

int16_t TKorDoc::Importer(KnowLoader* loader) {
    namespace pf = platform::files;
    const std::filesystem::path log = pf::StateFolder() / kImportLogName;
    // The log is written whole at the end of the run: the earlier runs' lines (a later import),
    // then this run's.
    std::string journal;
    if (!gFirstImport) {
        std::ifstream in(log, std::ios::binary);
        if (in) journal.assign(std::istreambuf_iterator<char>(in), {});
    }
    journal += DebutJournalImport(gFirstImport != 0, fNomLu);
    const ImportParam* settings = gPref ? gPref->GetImportParam() : nullptr;
    const OSErr err = ImporterAncien(loader, fBase.get(), fPrefs, settings, &journal);
    // A log that cannot be written is simply not written.
    if (pf::EnsureFolder(log.parent_path()) && pf::WriteFileSafely(log, journal) == 0)
        gFirstImport = 0;
    return err;
}

OSErr TKorDoc::ImporterAncien2D3D(TKorFile* file) {
    file->SetDataMark(0, platform::files::kFromStart);
    OSErr err = 0;
    {
        Old2DMacLoader loader;
        err = loader.IOld2DMacLoader(file);
        if (err == 0) err = Importer(&loader);
    }
    if (err != 0) {
        file->SetDataMark(0, platform::files::kFromStart);
        Old3DMacLoader loader;
        err = loader.IOld3DMacLoader(file);
        if (err == 0) err = Importer(&loader);
    }
    fImporte = err == 0;
    return err;
}

void TKorDoc::DoRead(TFile* file, bool /*forPrinting*/) {
    auto* korFile = dynamic_cast<TKorFile*>(file);
    OSErr err = fichier_kor::kErrPasNatif;
    fImporte = false;
    fNomLu = file ? file->GetPath().filename().string().substr(0, 63) : std::string();
    if (korFile) {
        korFile->SetDataMark(0, platform::files::kFromStart);
        // A native file is read whole into a new database or not at all (the document keeps
        // what it had). A file of another head is offered to the loaders of the earlier
        // formats: the 2D drawing first, then the 3D building.
        err = fichier_kor::ReadDocument(*this, korFile);
        if (err == fichier_kor::kErrPasNatif) err = ImporterAncien2D3D(korFile);
    }
    if (err != 0) {
        if (gNiveau == 0) Question1(kMessageNotRead, {});
        throw FrameworkError{err};
    }
    if (PrefAff* aff = fPrefs ? fPrefs->GetPrefAff() : nullptr) {
        aff->fForceCouleur = fBase->GetUseCouleurUniforme() ? 1 : 0;
        aff->fCouleur.Set(fBase->GetCouleurUniforme());
    }
    fBase->ForceInListe();
    if (fInteractive) SaveLastOpen(file->GetPath());
    // The lists shown in the preference pages take the document's sort keys.
    if (const TriParam* tri = fPrefs ? fPrefs->GetTriParam() : nullptr) {
        if (DListe* dessins = fBase->GetDrawingListe()) dessins->Trier(tri->fTriDessins);
        if (LCalque* calques = fBase->GetListeCalque()) calques->Trier(tri->fTriCalques);
        if (CoupeListe* coupes = fBase->GetCoupeListe()) coupes->Trier(tri->fTriCoupes);
    }
}

// ---- Writing

bool TKorDoc::IsOutputKindOffered(int16_t kind) {
    // The native document (0, 1 and above 11) and the exports (4 to 8 and 11). Kinds 2, 3, 9 and
    // 10 write no data and are never offered.
    return kind == 0 || kind == 1 || kind > 11 || IsExportKind(kind);
}

int16_t TKorDoc::DoSave(CommandNumber command) {
    // The kind belongs to the save a copy it was set for; every other save writes the document.
    fOutputKind = 1;
    if (command == doc_commands::kSaveCopy) {
        fOutputKind = gOutputFormat;
        gOutputFormat = 1;
    }
    if (!IsOutputKindOffered(fOutputKind)) {
        fOutputKind = 1;
        return kErrOutputKind;
    }
    // A file holding records this document could not read: saving over it is asked once.
    if (fUnreadable != 0 && !fSaveOverAgreed && command == doc_commands::kSave && HasDiskFile()) {
        const std::string text = KorFormat(GetKorMessage(kMessageSaveOverUnreadable),
                                           {KorFormatArg(int32_t(fUnreadable))});
        if (StdAlert(doc_commands::kAlertConfirm, {text}) != 1) {
            fOutputKind = 1;
            return doc_commands::kCancelled;
        }
        fSaveOverAgreed = true;
    }
    const int16_t err = TFileBasedDocument::DoSave(command);
    fOutputKind = 1;
    // The file saved under another name holds the unread records as they were: saving over it
    // loses nothing the user has not already agreed to.
    if (command == doc_commands::kSaveAs && err == 0) fSaveOverAgreed = true;
    // A document read again is as it was opened: unchanged, with a first saved drawing.
    if (command == doc_commands::kRevert && err == 0 && fBase) fBase->DoPostCreate();
    return err;
}

int16_t TKorDoc::WriteExport(TKorFile* file) {
    if (!fBase) return platform::files::kErrParam;
    switch (fOutputKind) {
    case kSortieMetre:
        return WriteMetreFile(*fBase, *file);
    case kSortieVRML:
        return WriteZorvantFile(*fBase, *file);
    default:
        break;
    }
    // The pictures and the plot: what the drawing view shows, redrawn first.
    if (!fDessin) return kErrPasDImage;
    if (fKorWin && fKorWin->GetKorView()) fKorWin->GetKorView()->Draw();
    const Projection* projection = fDessin->GetProj();
    switch (fOutputKind) {
    case kSortiePICTbmp:
        return WritePICTbmpFile(*fBase, *file, *fDessin);
    case kSortieJPEG:
        return WriteJPGFile(*fBase, *file, *fDessin);
    case kSortiePICTvec:
        if (!projection) return platform::files::kErrParam;
        return WritePICTvecFile(*fBase, *file, *projection, *fDessin);
    case kSortieHPGL2:
        if (!projection) return platform::files::kErrParam;
        return WriteHPGL2File(*fBase, *file, *projection, nullptr);
    default:
        return platform::files::kErrParam;
    }
}

int16_t TKorDoc::SaveViaTemp(CommandNumber command, bool makingCopy, TFile* file) {
    if (makingCopy && IsExportKind(fOutputKind)) {
        auto* korFile = dynamic_cast<TKorFile*>(file);
        if (!korFile) return platform::files::kErrParam;
        gSavingFile = file;
        const int16_t err = WriteExport(korFile);
        gSavingFile = nullptr;
        // The pictures and the plot get the preview of a saved document; the take-off text and
        // the scene do not. A failed export left no file to go with a preview.
        if (err == 0 && fOutputKind != kSortieMetre && fOutputKind != kSortieVRML)
            SaveResources(korFile, makingCopy);
        return err;
    }
    const bool changed = IsChanged();
    gSavingFile = file;
    const int16_t err = TFileBasedDocument::SaveViaTemp(command, makingCopy, file);
    gSavingFile = nullptr;
    // The writer marks the base saved once its writes succeed: a save whose file could not be put
    // in place, and a copy, leave the document as changed as it was.
    if (err != 0 || makingCopy) DocumentModified(changed ? 1 : 0);
    return err;
}

int16_t TKorDoc::WriteHeader(TKorFile* file) {
    return gPrefDataHead.Write(file);
}

int16_t TKorDoc::WriteNative(TKorFile* file) {
    if (!fBase) return -1;
    if (OSErr err = WriteHeader(file)) return err;
    return fichier_kor::WriteKorFile(*fBase, fPrefs, file);
}

void TKorDoc::DoWrite(TFile* file, bool /*makingCopy*/) {
    auto* korFile = dynamic_cast<TKorFile*>(file);
    if (!korFile || !fBase) throw FrameworkError{platform::files::kErrParam};
    SetAnnexparam(*fBase, nullptr, 0);
    SetPalPrefsKor();
    // The kind is the save's own (DoSave took it); gOutputFormat is left for the save a copy it
    // was set for, whatever other save runs first.
    if (!IsOutputKindOffered(fOutputKind)) throw FrameworkError{kErrOutputKind};
    // A failed write is the save's failure: the old file stays.
    if (int16_t err = WriteNative(korFile)) throw FrameworkError{err};
}

void TKorDoc::DoNeedDiskSpace(TFile* file, int64_t& dataSize, int64_t& resourceSize) {
    TFileBasedDocument::DoNeedDiskSpace(file, dataSize, resourceSize);
    int32_t size = 0;
    fichier_kor::DoNeedDiskSpaceDocument(*this, size);
    dataSize += int64_t(size) + 4;
    if (gCreatePreview)
        resourceSize += fDevice ? fDevice->PreviewSize() : TDessinDevice::kTaillePreviewInconnue;
}

int16_t TKorDoc::WriteKorPICT(TKorFile* file) {
    if (!gCreatePreview || !fDevice || !file) return 0;
    // The device stores the picture and its note through the document files' hook (the sidecar,
    // made when missing and replaced safely).
    fDevice->CreerPreview(file);
    return 0;
}

void TKorDoc::SaveResources(TFile* file, bool /*makingCopy*/) {
    // After the data file is in place: a preview or a thumbnail that cannot be written leaves
    // the file saved without it.
    if (!gCreatePreview) return;
    auto* korFile = dynamic_cast<TKorFile*>(file);
    if (!korFile) return;
    WriteKorPICT(korFile);
    if (fDevice) {
        if (const platform::graphics::Image* drawn = fDevice->GetHorsEcran())
            platform::files::WriteThumbnail(file->GetPath(), *drawn);
    }
}

// ---- Page-layout document

TKorDocLayout::TKorDocLayout(std::unique_ptr<TFile> file, int32_t code)
    : TKorDoc(std::move(file), code) {
    ReplacePreferences(PreferenceDoc::kFichierLayout);
    GetBase()->GetEchelle().Set(1.0);
}

const char* TKorDocLayout::PreferenceFile() const {
    return PreferenceDoc::kFichierLayout;
}

std::unique_ptr<TFile> TKorDocLayout::DoMakeFile(CommandNumber) {
    return std::make_unique<TKorFile>(int32_t(FourCC("KFLY")), int32_t(FourCC("KOR1")));
}

int16_t TKorDocLayout::WriteHeader(TKorFile* file) {
    return gPrefDataHeadLay.Write(file);
}

// ---- Text commands

int16_t TKorDoc::DoCmdTexte(int16_t n) {
    switch (n) {
    case kCommandImportStylesTexte:
        TextStylesImportExportText(FichierStylesTexte::kModeLire);
        return 0;
    case kCommandExportStylesTexte:
        TextStylesImportExportText(FichierStylesTexte::kModeEcrire);
        return 0;
    default:
        return 2;
    }
}

OSErr TKorDoc::TextStylesImportExportText(uint32_t mode) {
    if (mode != FichierStylesTexte::kModeLire && mode != FichierStylesTexte::kModeEcrire) return 0;
    if (!fBase || !fBase->GetListeStyleTxt()) return 0;
    const bool lire = mode == FichierStylesTexte::kModeLire;
    // The save dialog has its prompt and proposed name; the open dialog neither.
    TFileName name;
    if (!lire) name.SetMessage(kMessageExportStylesPrompt, kMessageExportStylesName);
    const OSErr asked = lire ? name.SelectFile(nullptr) : name.PutFile();
    // No file given (or no user to ask): nothing to do.
    if (asked != 0) return 0;
    const std::filesystem::path path = name.GetLocation();
    if (path.empty()) return 0;
    const OSErr err = FichierStylesTexte::ImportExport(*fBase, mode, path);
    if (err == 0) return 0;
    if (!lire)
        Alerte(kMessageStylesNotWritten, err);
    else if (err == FichierStylesTexte::kErrValeur)
        Alerte(kMessageStylesDamaged);
    else
        Alerte(kMessageStylesNotRead, err);
    return err;
}
