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
    void DoInitialState() override;
    // The exit routine and the drawing system's release, once (Run calls it after the loop).
    void Finish();

private:
    bool fFinished = false;
};

extern TApplicationKor* gApplicationKor;
