/*
 * Runs a document from its first shown title to its closing, and moves its data to and from disk.
 * The save commands meet in DoSave, which hands the known file to SaveViaTemp or first asks for
 * one through SaveTo; both ways end with the subclass's DoWrite filling the file. Closing a
 * changed file-based document takes the same route through SaveForClose, whose result decides
 * whether the document may go. Documents look at each other through the application's list, for
 * untitled numbers and to keep two of them from saving to one file.
 */
#include "platform/framework/TDocument.h"

#include "platform/files/Chooser.h"
#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Alerts.h"

#include <climits>
#include <string>
#include <system_error>

namespace fs = std::filesystem;
using namespace doc_commands;

// ---- TDocument

TDocument::TDocument(int32_t code) : fCode(code) {
    SetNextHandler(gApplication);
}

TDocument::~TDocument() {
    // Queued commands, the idle list and the keyboard target hold plain pointers to handlers, so
    // the loop must drop this one before its memory goes.
    if (gDispatcher) gDispatcher->ForgetHandler(this);
}

std::string TDocument::ShownTitle() const {
    if (!fTitle.empty()) return fTitle;
    if (fNumeroSansTitre == 0) {
        // A number counts as taken only while its holder is open and has no title; closing that
        // document or giving it a title frees the number.
        const auto pris = [this](int32_t numero) {
            if (!gApplication) return false;
            for (const auto& autre : gApplication->GetDocuments())
                if (autre.get() != this && !autre->IsClosed() && autre->fTitle.empty() &&
                    autre->fNumeroSansTitre == numero)
                    return true;
            return false;
        };
        int32_t numero = 1;
        // With 1 and 3 taken the search stops at 2, shown as "Untitled 2"; number 1 is shown
        // without its digit.
        while (pris(numero))
            ++numero;
        fNumeroSansTitre = numero;
    }
    return fNumeroSansTitre == 1 ? "Untitled" : "Untitled " + std::to_string(fNumeroSansTitre);
}

bool TDocument::Close(bool /*forPrinting*/) {
    if (fClosed) return true;
    if (IsChanged()) {
        const int16_t answer = StdAlert(kAlertSaveQuestion, {ShownTitle()});
        if (answer == 1) {
            if (SaveForClose() != 0) return false; // the failure was shown; the work stays open
        } else if (answer != 2) {
            return false; // cancel, or no one to ask: nothing is lost
        }
    }
    // Set before the application is told, so that a further Close returns true at once, without a
    // second question or notice.
    fClosed = true;
    if (gApplication) gApplication->DocumentClosed(this);
    return true;
}

bool TDocument::DoMenuCommand(CommandNumber command) {
    if (command == kClose) {
        // The number counts as handled even when the user cancels, so it doesn't travel on to the
        // application.
        Close(false);
        return true;
    }
    return TEventHandler::DoMenuCommand(command);
}

// ---- TFileBasedDocument

TFileBasedDocument::TFileBasedDocument(std::unique_ptr<TFile> file, int32_t code)
    : TDocument(code), fFile(std::move(file)) {}

TFileBasedDocument::~TFileBasedDocument() = default;

bool TFileBasedDocument::HasDiskFile() const {
    return fFile && !fFile->GetPath().empty() && fFile->Exists();
}

void TFileBasedDocument::ReadFile(bool forPrinting) {
    if (!fFile) throw FrameworkError{platform::files::kErrFileNotFound};
    if (int16_t err = fFile->OpenDataFork(platform::files::kPermRead)) throw FrameworkError{err};
    try {
        DoRead(fFile.get(), forPrinting);
    } catch (...) {
        // The fork is closed on this path too, or a failed read would leave it open.
        fFile->CloseDataFork();
        throw;
    }
    fFile->CloseDataFork();
}

void TFileBasedDocument::DoNeedDiskSpace(TFile*, int64_t&, int64_t&) {}

void TFileBasedDocument::NavPutFileParms(CommandNumber, std::string& prompt, std::string& name) {
    prompt.clear();
    name = GetTitle();
}

int16_t TFileBasedDocument::SaveViaTemp(CommandNumber, bool makingCopy, TFile* file) {
    if (!file) return platform::files::kErrParam;
    // Disk space: the estimate against what the volume still offers.
    int64_t data = 0, resources = 0;
    DoNeedDiskSpace(file, data, resources);
    std::error_code ec;
    fs::path folder = file->GetPath().parent_path();
    if (folder.empty()) folder = ".";
    const fs::space_info space = fs::space(folder, ec);
    // The check is skipped when the volume can't be queried or its free space is unknown (-1).
    // With 1000 bytes available, 600 of data and 500 of resources make 1100, and the save stops
    // before anything is written.
    if (!ec && space.available != static_cast<uintmax_t>(-1) &&
        uintmax_t(data) + uintmax_t(resources) > space.available)
        return platform::files::kErrDiskFull;

    const int16_t err = platform::files::SaveThrough(*file, [&]() -> int16_t {
        // Any failure of the writing (out of memory too) fails the save, which is then told
        // and leaves the file on disk as it was.
        try {
            DoWrite(file, makingCopy);
        } catch (...) {
            const FrameworkError e = ErrorOf(std::current_exception());
            // A code of 0 would pass for success and let an unfinished file replace the old one,
            // so it becomes kErrIO, as does a code below the 16-bit range.
            return int16_t(e.code != 0 && e.code >= INT16_MIN ? e.code : platform::files::kErrIO);
        }
        return 0;
    });
    if (err == 0) SaveResources(file, makingCopy);
    return err;
}

int16_t TFileBasedDocument::SaveTo(CommandNumber command, bool makingCopy) {
    std::string prompt, name;
    NavPutFileParms(command, prompt, name);
    PoseSaveDialog();
    platform::files::Chooser* chooser = platform::files::InstalledChooser();
    if (!chooser) return kCancelled;
    // The dialog starts in the folder of the document's file (a document without one: the
    // choosers' start folder).
    const std::filesystem::path folder =
        HasDiskFile() ? GetFile()->GetPath().parent_path() : std::filesystem::path();
    const platform::files::ChooserAnswer answer = chooser->SaveAs(prompt, name, folder);
    if (answer.err != 0) return kCancelled;
    // The file of another open document is refused: the two documents would each write over
    // what the other saved.
    if (gApplication) {
        if (TDocument* other = gApplication->FindDocument(answer.path); other && other != this) {
            StdAlert(kAlertAlreadyOpen, {other->GetTitle()});
            return kCancelled;
        }
    }
    std::unique_ptr<TFile> file = DoMakeFile(command);
    if (!file) return platform::files::kErrParam;
    file->Specify(answer.path);
    const int16_t err = SaveViaTemp(command, makingCopy, file.get());
    if (err != 0) {
        ReportSaveError(err);
        return err;
    }
    // Only now, with the data saved, does the document move to the new file and title; after an
    // error it keeps the old ones. A copy leaves both as they were.
    if (!makingCopy) {
        fFile = std::move(file);
        SetTitle(fFile->GetPath().filename().string());
    }
    return 0;
}

int16_t TFileBasedDocument::DoSave(CommandNumber command) {
    switch (command) {
    case kSave:
        // A file that has vanished from the disk counts as none, so the user is asked for a place
        // again.
        if (!HasDiskFile()) return SaveTo(kSaveAs, false);
        if (int16_t err = SaveViaTemp(command, false, fFile.get())) {
            ReportSaveError(err);
            return err;
        }
        return 0;
    case kSaveAs:
        return SaveTo(command, false);
    case kSaveCopy:
        return SaveTo(command, true);
    case kRevert:
        if (!HasDiskFile() || !IsChanged()) return 0;
        // Every change made since the save goes: the user says so first.
        if (StdAlert(kAlertRevertQuestion, {ShownTitle()}) != 1) return kCancelled;
        try {
            ReadFile(false);
        } catch (const FrameworkError& e) {
            return int16_t(e.code);
        }
        return 0;
    default:
        return platform::files::kErrParam;
    }
}

int16_t TFileBasedDocument::SaveForClose() {
    // A cancelled chooser gives kCancelled, which isn't 0, so Close keeps the document open.
    return DoSave(kSave);
}

void TFileBasedDocument::ReportSaveError(int16_t code) {
    if (code == kCancelled) return;
    const std::string name =
        fFile && !fFile->GetPath().empty() ? fFile->GetPath().filename().string() : GetTitle();
    StdAlert(kAlertSaveFailed, {name, std::to_string(code)});
}

bool TFileBasedDocument::DoMenuCommand(CommandNumber command) {
    switch (command) {
    case kSave:
    case kSaveAs:
    case kSaveCopy:
    case kRevert:
        DoSave(command);
        return true;
    default:
        return TDocument::DoMenuCommand(command);
    }
}

void TFileBasedDocument::ForgetFile() {
    fFile.reset();
}
