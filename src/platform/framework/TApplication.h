#pragma once
// The application object: the end of every handler chain, owner of the dispatcher, and the life
// of the process between the toolkit's start (platform::Init) and the return from Run.
//
// Run: the initial state (DoInitialState) as the loop's first work, the toolkit's event loop
// until a quit ends it, then the caller's exit work; it answers the exit status. The quit
// command (36) ends the loop with status 0; a close request of the system (the session's, or
// SIGTERM and SIGINT) posts the quit command, so the program ends cleanly (the dialogs up are
// cancelled first; a second request while one is still up ends the loop without asking). Tests
// call InitialState without a loop: a quit then only records its status. Commands posted before
// the initial state is done wait for it.

#include "platform/framework/TEventHandler.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class TDocument;
class TEventLoop;
class TFile;
struct KeyEvent;

class TApplication : public TEventHandler {
public:
    static constexpr CommandNumber kQuitCommand = 36;

    TApplication(int32_t mainFileType, int32_t creator);
    ~TApplication() override;

    int32_t GetMainFileType() const { return fMainFileType; }
    int32_t GetCreator() const { return fCreator; }

    // The initial state, the event loop, the exit status.
    virtual int Run();
    // The initial state once (Run calls it as the loop's first work).
    void InitialState();
    virtual void DoInitialState() {}

    // Quit (36): closes what is open and ends the loop with status 0.
    bool DoMenuCommand(CommandNumber command) override;
    // A close request of the system (the session's end, SIGTERM): the quit command is posted.
    // The dialogs up are cancelled and the quit posted once they are down; a second request
    // while a dialog is still up (a question of that quit) ends the loop with status 0.
    virtual void DoAEClose();
    // The session manager asks the application to save its work before the session ends: every
    // changed document is asked about (saved, or closed without saving) when interaction is
    // allowed; nothing quits here (the session ends the program afterwards). False when the user
    // kept a document open: the session's end is then to be cancelled.
    bool CommitData(bool interactionAllowed);
    // Menus (TApplicationMenus.cpp). A menu choice: the item's command, when enabled after the
    // menu set-up, goes along the chain from the current target; false when nothing ran.
    virtual bool MenuEvent(int16_t menu, int16_t item);
    // A key with Command: the menu set-up, then the item with that command key.
    virtual bool DoCommandKeyEvent(const KeyEvent& key);
    // Shows the about box (nothing here).
    virtual void DoAboutBox() {}
    // A key pressed in one of the application's windows, or a modifier key pressed or released
    // (modifiers set), seen before the window handles it (nothing here).
    virtual void HandleKeyboardEvent(bool modifiers) { (void)modifiers; }

    // Ends the loop with this status (once running; before, the status waits for Run).
    void Quit(int status);

    // ---- Documents (TDocument.h)
    // New (10, and 41 at start) makes a document with no file; open (20) asks the chooser for a
    // file among GetFileTypeList and opens it. A document that cannot be made or read is not
    // opened (its reading shows why); one whose file is open already comes forward instead
    // (alert 135). Each answers the document, or null.
    virtual TDocument* OpenNew(CommandNumber command);
    virtual TDocument* OpenOld(CommandNumber command);
    TDocument* OpenFile(CommandNumber command, const std::filesystem::path& path);
    // The document of a command and a file (null: a new one); null when none can be made.
    virtual std::unique_ptr<TDocument> DoMakeDocument(CommandNumber command,
                                                      std::unique_ptr<TFile> file);
    // The file object for a document to open from path.
    virtual std::unique_ptr<TFile> DoMakeFile(CommandNumber command,
                                              const std::filesystem::path& path);
    virtual std::vector<int32_t> GetFileTypeList() const { return {fMainFileType}; }
    // The files named when the program started: opened after the initial state, else a new
    // document (41).
    // The first one is hinted at once (platform::files::HintOpen), so that the program prepares
    // its reading while the application starts.
    void SetStartFiles(std::vector<std::filesystem::path> files);
    void OpenStartDocuments();

    const std::vector<std::unique_ptr<TDocument>>& GetDocuments() const { return fDocuments; }
    TDocument* FindDocument(const std::filesystem::path& path) const;
    // A document has closed: it leaves the list, its queued commands are dropped and it is freed
    // at the next idle pass; the target becomes the last document left, or the application.
    void DocumentClosed(TDocument* document);
    // Closes every document with its save question; false when one stays open.
    bool CloseAllDocuments();
    // Frees every document, open or closed, without a question (the end of the process).
    void DiscardDocuments();
    // Frees the documents closed so far.
    void FreeClosedDocuments();
    bool DoIdle(IdlePhase phase) override;

    bool IsQuitting() const { return fQuitting; }
    int ExitStatus() const { return fExitStatus; }
    bool IsRunning() const { return fRunning; }
    bool HasInitialState() const { return fInitialStateDone; }

private:
    TDocument* AddDocument(std::unique_ptr<TDocument> document);

    std::vector<std::unique_ptr<TDocument>> fDocuments;
    std::vector<std::unique_ptr<TDocument>> fClosedDocuments;
    std::vector<std::filesystem::path> fStartFiles;
    int32_t fMainFileType;
    int32_t fCreator;
    std::unique_ptr<TEventLoop> fDispatcher;
    bool fRunning = false;
    bool fQuitting = false;
    // The start documents were asked for; the quit posted when the last document window went.
    bool fStartDone = false;
    bool fLastDocumentQuit = false;
    // A document was open at least once since the start.
    bool fDocumentOpened = false;
    bool fInitialStateDone = false;
    bool fQuitDeferred = false;
    int fExitStatus = 0;
};

// The application object; null without one.
extern TApplication* gApplication;
