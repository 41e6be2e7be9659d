#pragma once
// Documents: what the user works on, each a handler between its views and the application (the
// chain view -> window -> document -> application). The application owns its documents; closing
// one takes it out of the application's list, drops the commands still queued for it, and frees
// it at the next idle pass (never inside its own handling).
//
// TFileBasedDocument adds the document's file: reading it (ReadFile -> DoRead), and the file
// commands 30 save, 32 save as, 33 save a copy, 34 revert, 31 close. A save writes through
// platform/files/SafeSave.h: DoWrite fills a temporary file beside the target, which replaces the
// target only when DoWrite returned without an error and every write of the stream succeeded;
// otherwise the old file stays byte for byte and the error is shown (alert 1003). After a good
// save, SaveResources adds what goes beside the data (the sidecar's resources, the thumbnail).
// Closing a changed document asks the save question (alert 1001: save, don't save, cancel);
// reverting a changed document asks first (alert 1004: revert, cancel), naming it the same way.

#include "platform/framework/FrameworkError.h"
#include "platform/framework/TEventHandler.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class TFile;

// Commands the documents and the application serve.
namespace doc_commands {
constexpr CommandNumber kNew = 10;
constexpr CommandNumber kOpen = 20;
constexpr CommandNumber kClose = 31;
constexpr CommandNumber kSave = 30;
constexpr CommandNumber kSaveAs = 32;
constexpr CommandNumber kSaveCopy = 33;
constexpr CommandNumber kRevert = 34;
constexpr CommandNumber kNewAtStart = 41;
// Alerts of the framework.
constexpr int16_t kAlertAlreadyOpen = 135;
constexpr int16_t kAlertSaveQuestion = 1001;
constexpr int16_t kAlertConfirm = 1002;
constexpr int16_t kAlertSaveFailed = 1003;
constexpr int16_t kAlertRevertQuestion = 1004;
// The user cancelled.
constexpr int16_t kCancelled = -128;
} // namespace doc_commands

class TDocument : public TEventHandler {
public:
    explicit TDocument(int32_t code);
    ~TDocument() override;

    int32_t GetCode() const { return fCode; }

    virtual void DoInitialState() {}
    // Views: none until the windows exist.
    virtual void DoMakeViews(bool /*forPrinting*/) {}
    virtual void DoPostMakeViews(bool /*forPrinting*/) {}

    virtual void SetTitle(const std::string& title) { fTitle = title; }
    const std::string& GetTitle() const { return fTitle; }
    // The title the user sees: the file's name, or for a document never saved "Untitled", then
    // "Untitled 2", "Untitled 3"... (the smallest number no other open document never saved
    // shows), kept until the document gets a file, so that two new documents are told apart.
    std::string ShownTitle() const;

    // Whether closing would lose work.
    virtual bool IsChanged() { return false; }

    // Closes the document: when it is changed the save question first (a cancel, or a save that
    // fails, keeps it open). True when it closed.
    virtual bool Close(bool forPrinting);
    bool IsClosed() const { return fClosed; }

    bool DoMenuCommand(CommandNumber command) override;

protected:
    // The save the question's "Save" runs; 0 when saved.
    virtual int16_t SaveForClose() { return 0; }

private:
    int32_t fCode;
    std::string fTitle;
    // The number of "Untitled n", given when the title is first shown (0: none yet).
    mutable int32_t fNumeroSansTitre = 0;
    bool fClosed = false;
};

class TFileBasedDocument : public TDocument {
public:
    // The document's file (null: one is made by DoMakeFile when first needed). A document whose
    // file names a path on disk has been saved or opened.
    TFileBasedDocument(std::unique_ptr<TFile> file, int32_t code);
    ~TFileBasedDocument() override;

    TFile* GetFile() const { return fFile.get(); }
    // A file on disk stands behind the document.
    bool HasDiskFile() const;

    // A new file object of the document's type for a save command (not yet named).
    virtual std::unique_ptr<TFile> DoMakeFile(CommandNumber command) = 0;

    // Reads the document's file: opens its data fork, DoRead, closes it. Throws FrameworkError.
    virtual void ReadFile(bool forPrinting);
    virtual void DoRead(TFile* file, bool forPrinting) = 0;
    // Writes the document into file, whose data fork is open for writing; throws FrameworkError.
    virtual void DoWrite(TFile* file, bool makingCopy) = 0;
    // What a save needs on the disk (data and resources), added to what is given.
    virtual void DoNeedDiskSpace(TFile* file, int64_t& dataSize, int64_t& resourceSize);

    // The file commands 30, 32, 33, 34: 0, kCancelled, or the error (already shown).
    virtual int16_t DoSave(CommandNumber command);
    // The save through a temporary file: disk space, DoWrite, commit, SaveResources. 0 or the
    // error (not shown).
    virtual int16_t SaveViaTemp(CommandNumber command, bool makingCopy, TFile* file);
    // The prompt and proposed name of the save chooser.
    virtual void NavPutFileParms(CommandNumber command, std::string& prompt, std::string& name);
    // Before the save chooser is shown.
    virtual void PoseSaveDialog() {}
    // After the data file is in place: its resources (sidecar) and its thumbnail; failures leave
    // the file saved without them.
    virtual void SaveResources(TFile* /*file*/, bool /*makingCopy*/) {}

    bool DoMenuCommand(CommandNumber command) override;

protected:
    int16_t SaveForClose() override;
    // Leaves the document without a file (a document made from a file it does not save to): the
    // next save asks for one.
    void ForgetFile();
    // Reports a failed save (alert 1003).
    virtual void ReportSaveError(int16_t code);

private:
    int16_t SaveTo(CommandNumber command, bool makingCopy);

    std::unique_ptr<TFile> fFile;
};
