#pragma once
// The application object: drawing documents ('KF01') of creator 'KOR1'. Its initial state
// names the application, prepares the drawing system and runs the launch (TKorDocLaunch.h); a
// launch that fails is reported in an alert and in the session log, and the program quits with
// kLaunchFailedStatus instead of entering its loop without the pieces the launch makes. After the
// loop, Run releases them (the exit) and answers the exit status.
//
// Documents, windows and menus come with the later steps of the application; until then the
// object starts, runs its loop and quits.

#include "platform/framework/TApplication.h"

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

private:
    bool fFinished = false;
};

extern TApplicationKor* gApplicationKor;
