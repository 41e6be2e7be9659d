#include "app/TKorDoc.h"

#include "app/ClavierDocument.h"
#include "app/EtatsDocument.h"
#include "app/FenetresDocument.h"
#include "app/FichiersDocument.h"
#include "app/ImpressionDocument.h"
#include "app/OutilsDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/VuesDocument.h"

#include "foundation/Commandes.h"
#include "foundation/TMatrice4.h"
#include "foundation/TMemo.h"
#include "model/settings/PersParam.h"

#include "app/AppWindows.h"
#include "app/KorFormat.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/KorPrint.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/PalettesDocument.h"
#include "app/SaisieTexte.h"
#include "app/TCommandKor.h"
#include "app/TKorDocLaunch.h"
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
#include "model/database/EtapeAnnulable.h"
#include "model/elements/ElemBase.h"
#include "model/lists/BddListe.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/DListe.h"
#include "model/lists/LCalque.h"
#include "model/services/DocHooks.h"
#include "model/services/DocServices.h"
#include "model/services/Questions.h"
#include "model/settings/BaseParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TriParam.h"
#include "model/settings/WindowParam.h"
#include "tools/accessoires/OutilAccessoire.h"

#include "platform/events/Clock.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/files/Thumbnail.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Alerts.h"
#include "platform/text/MacRoman.h"
#include "tools/commun/FabriqueFonction.h"
#include "tools/vues/FoncDefBoite.h"
#include "tools/vues/FoncGreen.h"

#include <algorithm>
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
    TDessin* GetDessin(TKorDoc* doc) override { return doc ? doc->GetDessin() : nullptr; }
    void SetDessinCourant(TKorDoc* doc, int32_t id) override {
        if (doc) doc->Perspective().SetDessinCourant(id);
    }
    std::filesystem::path GetChemin(TKorDoc* doc) override {
        return doc ? doc->GetCheminDocument() : std::filesystem::path();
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
    // The library lists of every database read their library documents; elements keep lists
    // in their records as documents do.
    BddListeKor::Installer();
    fichier_kor::InstallerServices();
    EnregistrerOutilsAccessoires();
    // The first import of this run starts the import log anew.
    gFirstImport = 1;
}

void ResetDocumentFiles() {
    ResetStockeRessource();
    gDocServices.Reset();
    ResetDocHooks();
    BddListeKor::Desinstaller();
    fichier_kor::DesinstallerServices();
    OublierOutilsAccessoires();
    TKorDoc::ResetAutoSaveTick();
}

// ---- Construction and destruction

TKorDoc::TKorDoc(std::unique_ptr<TFile> file, int32_t code)
    : TFileBasedDocument(std::move(file), code), fOutils(std::make_unique<OutilsDocument>(*this)),
      fClavier(std::make_unique<ClavierDocument>(*this)),
      fVues(std::make_unique<VuesDocument>(*this)),
      fFenetres(std::make_unique<FenetresDocument>(*this)),
      fFichiers(std::make_unique<FichiersDocument>(*this)),
      fImpression(std::make_unique<ImpressionDocument>(*this)),
      fPerspective(std::make_unique<PerspectiveDocument>(*this)),
      fEtats(std::make_unique<EtatsDocument>(*this)) {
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
    fPerspective->LibereMemoirePers();
    // The tools first (they may still erase in the views), then the windows: their views use
    // the document.
    fOutils->Fermer();
    fFenetres->Liberer();
    // The print handler, then its view, while the document is whole.
    fImpression->Liberer();
    if (fBase) fBase->Unlock();
    fBase.reset();
    PreferenceDoc::ReleaseDocumentPrefs(fPrefs);
    fPrefs = nullptr;
}

void TKorDoc::RemplacerBase(std::unique_ptr<BaseDD> base) {
    // A hidden-line result was made from the database that goes.
    fPerspective->LibereMemoirePers();
    if (fBase) fBase->Unlock();
    fBase = std::move(base);
    // The views read the old database's background colour.
    fFenetres->SuivreCouleurFond();
    // The tools held the old database: they start again on the new one, and so do the
    // controls of the palettes and settings windows bound to its lists.
    fOutils->ChangerBase(fBase.get());
    gPalettesDocument->RelierBase(this);
}

void TKorDoc::SetTitle(const std::string& title) {
    TFileBasedDocument::SetTitle(title);
    RebuildWindowMenu(CollectDocumentWindows());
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

bool TKorDoc::SaisirTexte(const XPoint3& point, std::string& texte) {
    return SaisieTexte(*this, point, texte);
}

std::string TKorDoc::GetNomDocument() {
    return platform::text::Utf8ToMacRoman(GetTitle());
}

void TKorDoc::UpdatePalPref(uint32_t control) {
    gPalettesDocument->UpdatePalPref(this, control);
}

bool TKorDoc::PaletteOuverte(int16_t palette) {
    const TWindow* window = fFenetres->GetPal(palette);
    return window && window->IsOpen();
}

void TKorDoc::OuvrirPaletteParametres(int16_t palette) {
    const TWindow* outils = fFenetres->GetPal(IsLayout() ? 1017 : 1001);
    ViewPoint where = fFenetres->GetPositionPalette();
    if (outils && outils->IsOpen()) where = {outils->GetFrame().bottom + 20, outils->GetFrame().left};
    gPalettesDocument->PosterOuverturePalette(this, palette, where, 0);
}

int16_t TKorDoc::PageFenetrePref1() {
    if (!gPalettesDocument->FenetrePrefOuverte(this, 1)) return 0;
    return int16_t(EtatsDocument::GetDernierePagePref(1));
}

bool TKorDoc::HasCadreImpression() {
    return fImpression->GetPrintHandler() != nullptr;
}

void TKorDoc::DrawCadreImpression(TDessin* dessin, const XPoint2* origine) {
    if (TKorPrintHandler* handler = fImpression->GetPrintHandler())
        handler->DrawCadreImpression(dessin, origine);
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
    if (!gPref || !gPref->fSauveAuto || !gDispatcher) return;
    // Every changed document is saved at the check (whichever document's poll made it), and
    // automatic saving never asks for a file: a document without one (untitled, or imported
    // from an earlier format) waits until the user gives it one.
    std::vector<TKorDoc*> documents;
    if (gApplication) {
        for (const auto& d : gApplication->GetDocuments())
            if (auto* k = dynamic_cast<TKorDoc*>(d.get())) documents.push_back(k);
    }
    if (std::find(documents.begin(), documents.end(), this) == documents.end())
        documents.push_back(this);
    for (TKorDoc* d : documents)
        if (d->IsChanged() && d->HasDiskFile() && !d->Fichiers().OverwriteDeclined())
            gDispatcher->PostCommand(new TCommandKor(doc_commands::kSave, d));
}

bool TKorDoc::DoMenuCommand(CommandNumber command) {
    AutoSave();
    // Close acts on the front window as its close box does: with another window of the document
    // still open only that window goes, with no save question (the work stays open in the other
    // window); the last window closes the document.
    if (command == doc_commands::kClose && fFenetres->GetNbKorWin() > 1) {
        if (TKorWin* fenetre = fFenetres->GetKorWin()) {
            fenetre->GoAwayByUser();
            return true;
        }
    }
    // The command table says who serves the number: the application's commands (and the numbers
    // of the window menu, which are no command of the table) go up to the application; the
    // framework's file, print and export commands are carried out as they come; the tool and
    // state commands take the command road.
    const FamilleCommandes* famille = nullptr;
    const Commande* commande = table_commandes::Trouve(command, &famille);
    if (commande && !famille->document) return TFileBasedDocument::DoMenuCommand(command);
    if (commande && !famille->parLaRoute) {
        const bool fait = famille->document(*this, command) != kCmdPasAMoi;
        fOutils->AfficheEchelle();
        return fait;
    }
    if (!commande && (command < INT16_MIN || command > INT16_MAX ||
                      (command >= kFirstWindowCommand && command <= kLastWindowCommand)))
        return TFileBasedDocument::DoMenuCommand(command);
    const int16_t number = int16_t(command);
    const int16_t r = DoMenuChoice(number);
    if (r == kCmdFait || r == kCmdFaitMessage || number < 0) return true;
    return TFileBasedDocument::DoMenuCommand(command);
}

// ---- The command road and the tools

int16_t TKorDoc::DoMenuChoice(int16_t command) {
    Fonction* const avant = fOutils->FonctionActive();
    if (command == 0) return kCmdFait;
    if (command == kCmdFinTemporaire) {
        if (!fOutils->FinTemporaire()) InitFonction(kCmdOutilRepos);
        AfficheMessage(GetKorMessage(kMessageFinTemporaire));
        return kCmdFait;
    }
    // A hidden-line result lives until the next command, except for those that use it.
    if (command != cmd::kResultatNouveauDocument && command != cmd::kNouveauDessinVue)
        fPerspective->LibereMemoirePers();
    const int16_t r = command > 30999 ? InitFonctionEtat(command) : InitFonction(command);
    if (r != kCmdFait) return r;
    fOutils->AfficheEchelle();
    if (command == kCmdCouperSelection) {
        // The cut of the selected walls reports its counts in the message line: they stay.
    } else if (Fonction* active = fOutils->FonctionActive(); active == avant || !active) {
        // A command that made no tool has no prompt: the message line names it.
        const std::string invite = table_commandes::InviteSansOutil(command);
        AfficheMessage(
            KorFormat(GetKorMessage(kMessageInvite), {KorFormatArg(command), KorFormatArg(invite)}));
    } else {
        AfficheInvite();
    }
    return kCmdFait;
}

void TKorDoc::AfficheInvite() {
    Fonction* const active = fOutils->FonctionActive();
    if (!active) return;
    const uint32_t numero = active->GetNumero();
    const std::string invite = Fonction::GetTexte(numero, active->GetNbClick());
    AfficheMessage(
        KorFormat(GetKorMessage(kMessageInvite), {KorFormatArg(numero), KorFormatArg(invite)}));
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
        const int16_t r = fOutils->ActiverFabrique(command);
        if (r != kCmdPasAMoi) return r;
    }
    AfficheMessage(KorFormat(GetKorMessage(kMessageInconnue), {KorFormatArg(command)}));
    return kCmdPasAMoi;
}

int16_t TKorDoc::DoCmdOutil(int16_t command) {
    if (command != kCmdOutilRepos) return kCmdPasAMoi;
    return fOutils->Activer(std::make_unique<FonctionRepos>());
}

int16_t TKorDoc::DoCmdAcc(int16_t command) {
    if (!((command >= cmd::kPoserAcc && command <= cmd::kAccRepartis) ||
          (command >= cmd::kPoserHuisserie && command <= cmd::kTournerHuisserieQuart)))
        return kCmdPasAMoi;
    return fOutils->ActiverFabrique(command);
}

int16_t TKorDoc::DoCmdAcc2D(int16_t command) {
    if (command != cmd::kPoserAcc2D && command != cmd::kPoserAcc2DCadre &&
        command != cmd::kOuvrirBibliothequeAcc2D)
        return kCmdPasAMoi;
    return fOutils->ActiverFabrique(command);
}

int16_t TKorDoc::InitFonctionEtat(int16_t command) {
    // The state commands take the same road as the tools: the family that owns the number.
    return InitFonction(command);
}

// The families carried out by the parts of the document.

int16_t TKorDoc::DoCmdEtat(int16_t command) {
    return fEtats->DoCmdEtat(command);
}

bool TKorDoc::EtatInterrupteur(int16_t command) {
    return fEtats->EtatInterrupteur(command);
}

int16_t TKorDoc::DoCmdPrint(int16_t command) {
    return fImpression->DoCmdPrint(command);
}

int16_t TKorDoc::DoCmdTexte(int16_t command) {
    return fFichiers->DoCmdTexte(command);
}

int16_t TKorDoc::DoCmdGreen(int16_t command) {
    return fVues->DoCmdGreen(command);
}

int16_t TKorDoc::DoCmdZoom(int16_t command) {
    return fVues->DoCmdZoom(command);
}

int16_t TKorDoc::DoCmdPlan(int16_t command) {
    return fVues->DoCmdPlan(command);
}

int16_t TKorDoc::DoCmdPers(int16_t command) {
    return fPerspective->DoCmdPers(command);
}

// ---- What the tools ask of their host

void TKorDoc::AfficheMessageSon(int16_t message, uint32_t sound) {
    // The sound first, unless the preferences silence the messages ('nobp').
    if (sound != 0 && !(gPref && gPref->fSilence)) MessageSonore(sound);
    AfficheMessage(GetKorMessage(message));
}

void TKorDoc::AfficheMessage(const std::string& text) {
    // The message line of the window activated last.
    AfficheMessage(text, nullptr);
}

void TKorDoc::AfficheMessage(const std::string& text, TKorWin* window) {
    fMessageLigne = text.substr(0, 255);
    ++fNombreMessages;
    if (!window) window = fFenetres->GetKorWin();
    if (window) window->AfficheMessage(fMessageLigne);
}

TDessin* TKorDoc::GetDessin() {
    return fVues->GetDessin();
}

void TKorDoc::RedessinerVue(int16_t level) {
    fVues->Redessiner(level);
}

void TKorDoc::UpdateScrolls() {
    fVues->UpdateScrolls();
}

void TKorDoc::RetracerVueCourante() {
    fVues->Tracer(3L);
}

void TKorDoc::AfficheCoord(const CoordTextes& textes) {
    fOutils->AfficheCoord(textes);
}

bool TKorDoc::GetCoordAbsolues() {
    return fOutils->GetCoordAbsolues();
}

Trame* TKorDoc::GetTrameHote() {
    return fPrefs ? fPrefs->GetTrame() : nullptr;
}

void TKorDoc::EffaceReticule() {
    fOutils->EffaceReticule();
}

void TKorDoc::PosterCommande(int16_t command) {
    if (gDispatcher) gDispatcher->PostCommand(new TCommandKor(command, this));
}

bool TKorDoc::IsOptionDown() {
    return IsKorOptionKeyDown();
}

// ---- The framework's document

void TKorDoc::DoSetupMenus() {
    TFileBasedDocument::DoSetupMenus();
    table_commandes::ActiverDocument(*this);
}

void TKorDoc::DoMakeViews(bool forPrinting) {
    TWindow* window = fFenetres->MakeKorWin();
    fImpression->Creer();
    if (!forPrinting) window->Open();
}

bool TKorDoc::Close(bool forPrinting) {
    if (!TFileBasedDocument::Close(forPrinting)) return false;
    fFenetres->FermerTout();
    return true;
}

bool TKorDoc::DoIdle(IdlePhase) {
    if (fFenetres->DoSetupPictButton()) fFenetres->MAJPictButton();
    // Automatic saving is polled here too: while the user draws with the mouse no command runs.
    AutoSave();
    return false;
}

void TKorDoc::DoPostMakeViews(bool forPrinting) {
    TFileBasedDocument::DoPostMakeViews(forPrinting);
    // A first saved drawing when there is none; the base starts unmodified.
    if (fBase) fBase->DoPostCreate();
    if (forPrinting || !fFenetres->GetKorWin()) return;
    fVues->AppliquerVueLue();
    // The palettes open once the window is up: tools, coordinates and, for a drawing, the work
    // plane.
    PosterCommande(cmd::kPaletteOutils);
    PosterCommande(cmd::kPaletteCoordonnees);
    if (!IsLayout()) PosterCommande(cmd::kPalettePlanTravail);
    fFenetres->RouvrirPalettes();
    // Then the message line says how to begin, in place of the last palette command's name.
    if (gDispatcher) gDispatcher->PostCommand(new TCommandMessageKor(this, kMessageDebut));
}

// ---- Preferences and palette places

const char* TKorDoc::PreferenceFile() const {
    return PreferenceDoc::kFichierDessin;
}

// ---- Files (FichiersDocument)

std::unique_ptr<TFile> TKorDoc::DoMakeFile(CommandNumber command) {
    return fFichiers->DoMakeFile(command);
}

void TKorDoc::DoInitialState() {
    fFichiers->AjouterBibliothequesFournies();
}

void TKorDoc::ReadFile(bool forPrinting) {
    fFichiers->ReadFile(forPrinting);
}

void TKorDoc::DoRead(TFile* file, bool forPrinting) {
    fFichiers->DoRead(file, forPrinting);
}

void TKorDoc::DoWrite(TFile* file, bool makingCopy) {
    fFichiers->DoWrite(file, makingCopy);
}

void TKorDoc::DoNeedDiskSpace(TFile* file, int64_t& dataSize, int64_t& resourceSize) {
    fFichiers->DoNeedDiskSpace(file, dataSize, resourceSize);
}

int16_t TKorDoc::DoSave(CommandNumber command) {
    return fFichiers->DoSave(command);
}

int16_t TKorDoc::SaveViaTemp(CommandNumber command, bool makingCopy, TFile* file) {
    return fFichiers->SaveViaTemp(command, makingCopy, file);
}

void TKorDoc::SaveResources(TFile* file, bool makingCopy) {
    fFichiers->SaveResources(file, makingCopy);
}

void TKorDoc::ReportSaveError(int16_t code) {
    const std::string echec = fFichiers->PrendEchecExport();
    if (code == doc_commands::kCancelled) return;
    if (echec.empty() && code == platform::files::kErrUnsafeLink) {
        AlerteStr(KorFormat(GetKorMessage(FichiersDocument::kMessageUnsafeLink),
                            {KorFormatArg(NomPourMessage(ShownTitle()))}));
        return;
    }
    if (echec.empty()) {
        TFileBasedDocument::ReportSaveError(code);
        return;
    }
    AlerteStr(echec);
}

void TKorDoc::NavPutFileParms(CommandNumber command, std::string& prompt, std::string& name) {
    fFichiers->NavPutFileParms(command, prompt, name);
}

// ---- Drop of another document's selection

bool TKorDoc::DropSelection(TKorDoc& source, const XPoint3& point, bool move) {
    BaseDD* from = source.GetBase();
    BaseDD* to = GetBase();
    if (!from || !to || from == to) return false;
    // The elements travel through a buffer of their own: the user's copy buffer stays as it is.
    std::unique_ptr<BaseDD> buffer(new (std::nothrow) BaseDD);
    if (!buffer || buffer->IBaseDD(nullptr, 0, 1) != 0) return false;
    if (from->Copier(buffer.get()) != 0 || buffer->GetNbElem() == 0) return false;
    // One undo step for the whole operation in each document that changes.
    {
        EtapeAnnulable etape(to, NomCommande(int16_t(cmd::kColler)));
        const uint32_t before = to->GetNbElem();
        to->Coller(this, buffer.get());
        if (to->GetNbElem() == before) {
            // No room: nothing was pasted, and the target's own selection must not move.
            etape.Abandonner();
            return false;
        }
        // The pasted copies are the selection: they move so that the start point lands on point.
        const XVecteur3 v = point - source.Outils().GetDropPoint();
        TMatrice4 m;
        m.InitTranslate(v.x, v.y, v.z);
        to->Transformer(m, 1);
    }
    // A move takes the elements out of the source only once the target holds them.
    if (move) {
        EtapeAnnulable etape(from, source.NomCommande(int16_t(cmd::kEffacer)));
        from->Effacer(0);
    }
    return true;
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
