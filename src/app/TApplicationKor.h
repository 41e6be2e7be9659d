#pragma once
// The application object: drawing documents ('KF01') of creator 'KOR1'. Its initial state
// names the application, prepares the drawing system and runs the launch (TKorDocLaunch.h); a
// launch that fails is reported in an alert and in the session log, and the program quits with
// kLaunchFailedStatus instead of entering its loop without the pieces the launch makes. After the
// loop, Run releases them (the exit) and answers the exit status.
//
// Documents, windows and menus come with the later steps of the application; until then the
// object starts, runs its loop and quits.

#include "foundation/Commandes.h"
#include "platform/framework/TApplication.h"

#include <memory>
#include <vector>
#include <string>

class TMenuBar;
class TWindow;

class TApplicationKor : public TApplication {
public:
    static constexpr int kLaunchFailedStatus = 2;
    // Message of the alert that reports a failed launch (the step and its code).
    static constexpr int16_t kMessageLaunchFailed = 900;
    // Message of the alert for a system older than the application needs.
    static constexpr int16_t kMessageOldSystem = 7;
    static constexpr int32_t kOldestSystem = 0x84F; // this version and older are too old

    TApplicationKor();
    ~TApplicationKor() override;

    int Run() override;

    // ---- Documents
    // A drawing document, or for a file whose head says page layout ('KFLY') a layout one;
    // null (nothing made) when the document cannot be made.
    std::unique_ptr<TDocument> DoMakeDocument(CommandNumber command,
                                              std::unique_ptr<TFile> file) override;
    // A native file stream on path, typed by what its head says.
    std::unique_ptr<TFile> DoMakeFile(CommandNumber command,
                                      const std::filesystem::path& path) override;
    // The document types of the open chooser ("filetypes.txt").
    std::vector<int32_t> GetFileTypeList() const override;
    void DoInitialState() override;
    // The exit routine and the drawing system's release, once (Run calls it after the loop).
    void Finish();

    // The window menu's items, the application preference pages (32115, 32116, 32119, 32122;
    // 32198 the last one opened, 32119 before any) and the shortcut sheet (31053).
    bool DoMenuCommand(CommandNumber command) override;
    // The application's commands of the command table: the about box, a new page layout, the
    // application's preference pages, the shortcut sheet; the framework's own (new, open, quit)
    // otherwise.
    bool CommandeApplication(CommandNumber command);
    void DoSetupMenus() override;
    // A key down or a modifier change: the front document's drawing view moves its cross-hair
    // again (a synthetic mouse move), so that the snap and the tool follow the keys.
    void HandleKeyboardEvent(bool modifiers) override;
    // The application preference page last opened (32119 until one is).
    int16_t GetDernierePageApp() const { return fDernierePageApp; }

    // Menus, command keys, the window menu and the about box (AppWindows.cpp).
    bool MenuEvent(int16_t menu, int16_t item) override;
    bool DoCommandKeyEvent(const KeyEvent& key) override;
    void DoAboutBox() override;
    // The first window of that identifier, or null.
    TWindow* GetWindowByIdentifier(int32_t identifier) const;
    // A window of no document (the application's preference window) kept by the application
    // until it ends.
    TWindow* AdoptWindow(std::unique_ptr<TWindow> window);
    static std::string AboutInformation();

private:
    void MakeMenuBar();
    // Quit, preferences, about, the window menu rebuilt and its items enabled.
    void SetupWindowMenus();
    // The about box and the window menu's items; false for other commands.
    bool DoWindowMenuCommand(CommandNumber command);

    bool fFinished = false;
    int16_t fDernierePageApp = cmd::kPrefInterface;
    std::unique_ptr<TMenuBar> fMenuBar;
    std::vector<std::unique_ptr<TWindow>> fFenetres;
};

extern TApplicationKor* gApplicationKor;
