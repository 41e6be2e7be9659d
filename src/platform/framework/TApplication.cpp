#include "platform/framework/TApplication.h"

#include "platform/framework/ModalRunner.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/framework/TravailLong.h"

#include "platform/files/Chooser.h"
#include "platform/files/TFile.h"
#include "platform/framework/TDocument.h"
#include "platform/system/Alerts.h"

#include <QApplication>
#include <QTimer>

TApplication* gApplication = nullptr;

namespace {
// A close request of the system is under way (from the request until the quit ends, or a
// document the user keeps open stops it). One application runs at a time.
bool gSystemClose = false;

// The folder of the file of the document the commands go to (the target's), for the choosers.
std::filesystem::path FolderOfFrontDocument() {
    for (TEventHandler* h = gDispatcher ? gDispatcher->GetTarget() : nullptr; h;
         h = h->GetNextHandler())
        if (auto* document = dynamic_cast<TFileBasedDocument*>(h))
            return document->HasDiskFile() ? document->GetFile()->GetPath().parent_path()
                                           : std::filesystem::path();
    return {};
}
} // namespace

TApplication::TApplication(int32_t mainFileType, int32_t creator)
    : fMainFileType(mainFileType), fCreator(creator), fDispatcher(std::make_unique<TEventLoop>()) {
    gDispatcher = fDispatcher.get();
    gApplication = this;
    gSystemClose = false;
    framework::InstallLongWork(true);
    platform::files::InstallDocumentFolderSource(&FolderOfFrontDocument);
    SetIdleFreq(0);
    fDispatcher->AddIdler(this);
    fDispatcher->SetTarget(this);
    fDispatcher->SetHold(true);
}

TApplication::~TApplication() {
    framework::InstallLongWork(false);
    platform::files::InstallDocumentFolderSource(nullptr);
    DiscardDocuments();
    if (gApplication == this) gApplication = nullptr;
    if (gDispatcher == fDispatcher.get()) gDispatcher = nullptr;
}

void TApplication::InitialState() {
    if (fInitialStateDone) return;
    fInitialStateDone = true;
    DoInitialState();
    fDispatcher->SetHold(false);
}

void TApplication::SetStartFiles(std::vector<std::filesystem::path> files) {
    fStartFiles = std::move(files);
    if (!fStartFiles.empty()) platform::files::HintOpen(fStartFiles.front());
}

int TApplication::Run() {
    if (!QCoreApplication::instance()) return 1;
    fRunning = true;
    fDispatcher->StartLoopServices();
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        InitialState();
        if (!fQuitting) OpenStartDocuments();
    });
    const int status = QApplication::exec();
    fDispatcher->StopLoopServices();
    fRunning = false;
    return fQuitting ? fExitStatus : status;
}

bool TApplication::DoMenuCommand(CommandNumber command) {
    using namespace doc_commands;
    if (command == kQuitCommand) {
        if (fDispatcher->InModalState()) { // no quitting from inside a modal loop: afterwards
            fQuitDeferred = true;
            return true;
        }
        if (!CloseAllDocuments()) { // a document the user kept open
            gSystemClose = false;
            return true;
        }
        Quit(0);
        return true;
    }
    if (command == kNew || command == kNewAtStart) {
        OpenNew(command);
        return true;
    }
    if (command == kOpen) {
        OpenOld(command);
        return true;
    }
    return TEventHandler::DoMenuCommand(command);
}

// The dialogs up at a close request are cancelled (as by their Cancel button or Escape) and the
// quit posted once they are down; the quit then asks about changed documents as usual. A second
// request while a dialog is still up (a question of that quit, one nobody may be there to
// answer) ends the loop at once with status 0, asking nothing more.
void TApplication::DoAEClose() {
    if (fQuitting) return;
    if (fDispatcher->InModalState()) {
        // Asked again while the first request still waits on a dialog (a question of its quit,
        // or one that came up on its way): the program ends without asking more.
        if (gSystemClose) {
            Quit(0);
            return;
        }
        gSystemClose = true;
        // The dialogs are cancelled; the idle pass after them posts the quit.
        fQuitDeferred = true;
        framework::DismissModalWindows();
        return;
    }
    gSystemClose = true;
    fDispatcher->PostCommand(new TMenuCommandRequest(kQuitCommand, this));
}

bool TApplication::CommitData(bool interactionAllowed) {
    if (!interactionAllowed) return true;
    return CloseAllDocuments();
}

void TApplication::Quit(int status) {
    if (fQuitting) return; // the first status stands
    fQuitting = true;
    fExitStatus = status;
    if (fRunning && QCoreApplication::instance()) QCoreApplication::exit(status);
}

// ---- Documents

std::unique_ptr<TDocument> TApplication::DoMakeDocument(CommandNumber, std::unique_ptr<TFile>) {
    return nullptr;
}

std::unique_ptr<TFile> TApplication::DoMakeFile(CommandNumber, const std::filesystem::path& path) {
    auto file = std::make_unique<TFile>(fMainFileType, fCreator);
    file->Specify(path);
    return file;
}

TDocument* TApplication::AddDocument(std::unique_ptr<TDocument> document) {
    TDocument* d = document.get();
    fDocuments.push_back(std::move(document));
    fDocumentOpened = true;
    d->SetNextHandler(this);
    if (d->GetIdleFreq() >= 0) fDispatcher->AddIdler(d);
    fDispatcher->SetTarget(d);
    return d;
}

TDocument* TApplication::OpenNew(CommandNumber command) {
    std::unique_ptr<TDocument> document;
    try {
        document = DoMakeDocument(command, nullptr);
    } catch (const FrameworkError&) {
        return nullptr;
    } catch (...) {
        ReportException(std::current_exception(), "new document");
        return nullptr;
    }
    if (!document) return nullptr;
    document->DoInitialState();
    document->DoMakeViews(false);
    TDocument* d = AddDocument(std::move(document));
    d->DoPostMakeViews(false);
    return d;
}

TDocument* TApplication::OpenOld(CommandNumber command) {
    platform::files::Chooser* chooser = platform::files::InstalledChooser();
    if (!chooser) return nullptr;
    const platform::files::ChooserAnswer answer = chooser->OpenOne(GetFileTypeList(), {}, {});
    if (answer.err != 0) return nullptr;
    return OpenFile(command, answer.path);
}

TDocument* TApplication::FindDocument(const std::filesystem::path& path) const {
    // A document whose file was removed from the disk still owns its name: its next save writes
    // there.
    for (const auto& d : fDocuments) {
        auto* f = dynamic_cast<TFileBasedDocument*>(d.get());
        if (f && !f->IsClosed() && f->NamesFile(path)) return d.get();
    }
    return nullptr;
}

TDocument* TApplication::OpenFile(CommandNumber command, const std::filesystem::path& path) {
    if (TDocument* open = FindDocument(path)) {
        StdAlert(doc_commands::kAlertAlreadyOpen, {open->GetTitle()});
        fDispatcher->SetTarget(open);
        return open;
    }
    std::unique_ptr<TDocument> document;
    try {
        document = DoMakeDocument(command, DoMakeFile(command, path));
        auto* fileBased = dynamic_cast<TFileBasedDocument*>(document.get());
        if (!fileBased) return nullptr;
        fileBased->ReadFile(false);
    } catch (const FrameworkError&) {
        return nullptr; // the reading told the user; the document is not opened
    } catch (...) {
        // Any other failure (out of memory) is told; the document is not opened and nothing
        // leaves through the event loop.
        ReportException(std::current_exception(), "open " + path.filename().string());
        return nullptr;
    }
    document->SetTitle(path.filename().string());
    document->DoMakeViews(false);
    TDocument* d = AddDocument(std::move(document));
    d->DoPostMakeViews(false);
    return d;
}

void TApplication::OpenStartDocuments() {
    fStartDone = true;
    std::vector<std::filesystem::path> files;
    files.swap(fStartFiles);
    if (files.empty()) {
        fDispatcher->PostCommand(new TMenuCommandRequest(doc_commands::kNewAtStart, this));
        return;
    }
    bool ouvert = false;
    for (const auto& f : files)
        if (OpenFile(doc_commands::kOpen, f)) ouvert = true;
    // None of the files named at the start could be opened (each refusal was told): the user
    // goes on in an empty new document rather than in a program without a window.
    if (!ouvert && fDocuments.empty() && !fQuitting)
        fDispatcher->PostCommand(new TMenuCommandRequest(doc_commands::kNewAtStart, this));
}

void TApplication::DocumentClosed(TDocument* document) {
    for (auto it = fDocuments.begin(); it != fDocuments.end(); ++it) {
        if (it->get() != document) continue;
        fClosedDocuments.push_back(std::move(*it));
        fDocuments.erase(it);
        break;
    }
    fDispatcher->ForgetHandler(document);
    if (fDispatcher->GetTarget() == nullptr || fDispatcher->GetTarget() == document)
        fDispatcher->SetTarget(fDocuments.empty() ? static_cast<TEventHandler*>(this)
                                                  : fDocuments.back().get());
}

bool TApplication::CloseAllDocuments() {
    while (!fDocuments.empty()) {
        TDocument* d = fDocuments.back().get();
        if (!d->Close(false)) return false;
    }
    return true;
}

bool TApplication::DoIdle(IdlePhase phase) {
    FreeClosedDocuments();
    if (fQuitDeferred && !fDispatcher->InModalState() && !fQuitting) {
        fQuitDeferred = false;
        DoAEClose();
    }
    // With no document window left (the last one closed, or the files named at the start all
    // refused) the user could neither open a file nor quit: the program ends, as desktop
    // programs do when their last window closes. Not before the start documents were opened,
    // not while anything is pending or a modal window is up.
    if (fRunning && fStartDone && !fQuitting && fDocuments.empty() && !fLastDocumentQuit &&
        fDispatcher->PendingCount() == 0 && !fDispatcher->InModalState()) {
        fLastDocumentQuit = true;
        // Not even a new document could be made at the start: the program ends with an error.
        if (!fDocumentOpened)
            Quit(1);
        else
            fDispatcher->PostCommand(new TMenuCommandRequest(kQuitCommand, this));
    }
    return TEventHandler::DoIdle(phase);
}

void TApplication::DiscardDocuments() {
    std::vector<std::unique_ptr<TDocument>> documents;
    documents.swap(fDocuments);
    documents.clear();
    FreeClosedDocuments();
    if (fDispatcher) fDispatcher->SetTarget(this);
}

void TApplication::FreeClosedDocuments() {
    std::vector<std::unique_ptr<TDocument>> closed;
    closed.swap(fClosedDocuments);
}
