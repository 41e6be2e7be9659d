/*
 * Takes the program from launch to exit and decides who answers a command and what kind of
 * document a file becomes. A menu command is offered to the window menu, then to the command
 * table, then to the framework. For a file, DoMakeFile sets the stream's type from the head and
 * DoMakeDocument chooses the document class from that type, so both depend on kTypeLayout. Menu
 * enabling, key events and the preference page message look for a TKorDoc behind the front window
 * and must cope with there being none.
 */
#include "app/TApplicationKor.h"

#include "app/AppWindows.h"
#include "app/FenetresDocument.h"
#include "app/KorFormat.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/PalettesDocument.h"
#include "app/PrecTime.h"
#include "app/TKorDoc.h"
#include "app/TKorDocLaunch.h"
#include "app/TableCommandes.h"
#include "drawing/TDessinDevice.h"
#include "files/FichierKor.h"
#include "files/names/FichiersKor.h"
#include "foundation/FileHead.h"
#include "foundation/FourCC.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/services/Questions.h"

#include "platform/files/FileTypes.h"
#include "platform/system/Alerts.h"
#include "platform/system/Gestalt.h"

// Set by the constructor and cleared by the destructor, so it is null outside the object's life.
TApplicationKor* gApplicationKor = nullptr;

namespace {

// The question window of several answers until the dialogs bring their own: the alert of the
// window's template, whose buttons stand for the answers in order (the first is the harmless
// one: no answer).
int32_t QuestionChoixEnAlerte(int16_t templateId, const std::string& text) {
    // Button n takes entry n - 1: button 3 of template 1060 answers 'repl'. Another template, or a
    // button outside its table, answers 0 like the first button.
    static constexpr int32_t kManquante[] = {0, FourCC("remo"), FourCC("repl"), FourCC("stop")};
    static constexpr int32_t kConfirme[] = {0, FourCC("remo")};
    const int16_t bouton =
        platform::system::ShowAlert(templateId, {text.substr(0, 255), "", "", ""});
    if (templateId == 1060 && bouton >= 1 && bouton <= 4) return kManquante[bouton - 1];
    if (templateId == 1054 && bouton >= 1 && bouton <= 2) return kConfirme[bouton - 1];
    return 0;
}

} // namespace

TApplicationKor::TApplicationKor() : TApplication(FourCC("KF01"), FourCC("KOR1")) {
    gUseQuartz = 1;
    gApplicationKor = this;
    // A chooser that is already installed is kept; the alert only fills an empty place.
    if (!gQuestionWindowChoix) gQuestionWindowChoix = QuestionChoixEnAlerte;
    InitApplicationWindows();
    MakeMenuBar();
}

TApplicationKor::~TApplicationKor() {
    // Finish may have discarded the documents already; this covers an application destroyed
    // without going through Run.
    DiscardDocuments();
    fFenetres.clear();
    // Each global is cleared only while it still holds what this object put there, so a
    // replacement set by other code survives.
    if (gMenuBar == fMenuBar.get()) gMenuBar = nullptr;
    if (gQuestionWindowChoix == QuestionChoixEnAlerte) gQuestionWindowChoix = nullptr;
    if (gApplicationKor == this) gApplicationKor = nullptr;
}

int TApplicationKor::Run() {
    const int status = TApplication::Run();
    // The loop's status is kept aside first, so the teardown cannot change what Run answers.
    Finish();
    return status;
}

void TApplicationKor::DoInitialState() {
    TApplication::DoInitialState();
    PositionneDirectorieAppl();
    TDessinDevice::InitDessinSystem();

    // Only the launch itself is timed, not the preparation of the drawing system; the duration
    // goes to the session log.
    UnsignedWide start, end, duration;
    GetPrecTime(&start);
    const int16_t launched = TKorDoc_AtLaunch();
    GetPrecTime(&end);
    PrecTimeDiff(&start, &end, &duration);
    if (launched != 0) {
        KorPrintf("Launch failed at step %d (error %d)", gLaunchFailedStep, gLaunchFailedCode);
        Alerte(kMessageLaunchFailed, gLaunchFailedStep, gLaunchFailedCode);
        Quit(kLaunchFailedStatus);
        // Leaves before the duration is logged and the system version checked, since neither
        // matters once the program is quitting.
        return;
    }
    KorPrintf("Launch KOR: %s", PrecTimeFormat(&duration));

    // A warning only: unlike a failed launch, an old system does not make the program quit.
    if (platform::system::Gestalt(platform::system::kGestaltSystemVersion) <= kOldestSystem)
        Alerte(kMessageOldSystem);
}

void TApplicationKor::Finish() {
    if (fFinished) return;
    // Set before the work, so a second call, even one made during the teardown, does nothing.
    fFinished = true;
    // The documents go first: their destructors close tools that may still erase in the views,
    // which needs the drawing system released last.
    DiscardDocuments();
    TKorDoc_AtExit();
    TDessinDevice::ReleaseDessinSystem();
}

bool TApplicationKor::DoMenuCommand(CommandNumber command) {
    if (DoWindowMenuCommand(command)) return true;
    const FamilleCommandes* famille = nullptr;
    // A number whose family has no application handler falls through to the framework, like a
    // number unknown to the table.
    if (table_commandes::Trouve(command, &famille) && famille->application)
        return famille->application(*this, command);
    return TApplication::DoMenuCommand(command);
}

bool TApplicationKor::CommandeApplication(CommandNumber command) {
    // Replaced before the switch so that the page takes the ordinary path below. The field starts
    // at kPrefInterface and is later set only to one of the four page numbers, so it cannot lead
    // back here.
    if (command == cmd::kPrefApplication) command = fDernierePageApp;
    switch (command) {
    case cmd::kAPropos:
        DoAboutBox();
        return true;
    case cmd::kNouvelleMiseEnPage:
        // The number must be passed on: without a file, DoMakeDocument makes a page layout for
        // this command alone.
        OpenNew(command);
        return true;
    case cmd::kPrefImport:
    case cmd::kPrefBibliotheques:
    case cmd::kPrefInterface:
    case cmd::kPrefDWGDXF: {
        fDernierePageApp = int16_t(command);
        gPalettesDocument->SelectPageApp(int16_t(command));
        // The front document's message line names the page.
        TWindow* front = TWindow::FrontWindow();
        if (auto* doc = front ? dynamic_cast<TKorDoc*>(front->GetDocument()) : nullptr)
            doc->AfficheMessage(KorFormat(
                GetKorMessage(TKorDoc::kMessageInvite),
                {KorFormatArg(command),
                 KorFormatArg(table_commandes::InviteSansOutil(command))}));
        return true;
    }
    case cmd::kRaccourcis:
        gPalettesDocument->OuvrirRaccourcis();
        return true;
    default:
        // Calls the framework's version directly; this class's own DoMenuCommand would look the
        // number up in the table again and could come back here without end.
        return TApplication::DoMenuCommand(command);
    }
}

void TApplicationKor::HandleKeyboardEvent(bool) {
    // The modifier flag is not used: a key and a modifier change have the same effect. Nothing
    // happens when the front window has no drawing document or that document has no drawing view.
    TWindow* front = TWindow::FrontWindow();
    auto* doc = front ? dynamic_cast<TKorDoc*>(front->GetDocument()) : nullptr;
    if (TKorView* view = doc ? doc->Fenetres().GetKorView() : nullptr) view->SendMouseMovedEvent();
}

void TApplicationKor::DoSetupMenus() {
    TApplication::DoSetupMenus();
    SetupWindowMenus();
    TWindow* front = TWindow::FrontWindow();
    // Called without a document too, with null, so the application's commands are set in either
    // case.
    table_commandes::ActiverApplication(front ? dynamic_cast<TKorDoc*>(front->GetDocument())
                                              : nullptr);
}

// ---- Documents

namespace {

constexpr int32_t kTypeLayout = FourCC("KFLY");

// The file type a native file's head names; 0 when the file has no native head.
int32_t SniffType(TFile* file) {
    // A file that is missing, has no path or cannot be opened also gives 0, so the caller treats
    // it as an ordinary drawing.
    auto* kor = dynamic_cast<TKorFile*>(file);
    if (!kor || kor->GetPath().empty() || !kor->Exists()) return 0;
    if (kor->OpenDataFork(platform::files::kPermRead) != 0) return 0;
    FileHead head;
    const bool native = fichier_kor::IsNatif(kor, &head);
    // Closed before answering, so that the later reading of the document opens the file for
    // itself.
    kor->CloseDataFork();
    return native ? head.GetCode(1) : 0;
}

} // namespace

std::unique_ptr<TFile> TApplicationKor::DoMakeFile(CommandNumber,
                                                   const std::filesystem::path& path) {
    auto file = std::make_unique<TKorFile>(GetMainFileType(), GetCreator());
    // The path has to be set before the head can be read, so the stream starts with the main type
    // and is replaced by a new one when the head says layout.
    file->Specify(path);
    if (SniffType(file.get()) == kTypeLayout) {
        file = std::make_unique<TKorFile>(kTypeLayout, GetCreator());
        file->Specify(path);
    }
    return file;
}

std::unique_ptr<TDocument> TApplicationKor::DoMakeDocument(CommandNumber command,
                                                           std::unique_ptr<TFile> file) {
    // With a file, its type alone decides and the command is ignored; the command counts only for
    // a new document.
    const bool layout =
        file ? file->GetFileType() == kTypeLayout : command == cmd::kNouvelleMiseEnPage;
    if (layout) return std::make_unique<TKorDocLayout>(std::move(file), FourCC("KOR1"));
    return std::make_unique<TKorDoc>(std::move(file), FourCC("KOR1"));
}

std::vector<int32_t> TApplicationKor::GetFileTypeList() const {
    std::vector<int32_t> types;
    // One type per table entry, in the table's order.
    for (const auto& entry : platform::files::FileTypes())
        types.push_back(entry.type);
    return types;
}
