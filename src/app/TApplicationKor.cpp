#include "app/TApplicationKor.h"

#include "app/AppWindows.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/PrecTime.h"
#include "app/TKorDocLaunch.h"
#include "drawing/TDessinDevice.h"
#include "files/names/FichiersKor.h"
#include "foundation/FourCC.h"
#include "model/Questions.h"

#include "platform/system/Gestalt.h"

TApplicationKor* gApplicationKor = nullptr;

namespace {

// The one-button question window until the dialogs bring their own: the text in alert 1000.
void QuestionInAlert(const std::string& text) {
    AlerteStr(text);
}

} // namespace

TApplicationKor::TApplicationKor() : TApplication(FourCC("KF01"), FourCC("KOR1")) {
    gUseQuartz = 1;
    gApplicationKor = this;
    if (!gQuestionWindow1) gQuestionWindow1 = QuestionInAlert;
    InitApplicationWindows();
    MakeMenuBar();
}

TApplicationKor::~TApplicationKor() {
    if (gMenuBar == fMenuBar.get()) gMenuBar = nullptr;
    if (gQuestionWindow1 == QuestionInAlert) gQuestionWindow1 = nullptr;
    if (gApplicationKor == this) gApplicationKor = nullptr;
}

int TApplicationKor::Run() {
    const int status = TApplication::Run();
    Finish();
    return status;
}

void TApplicationKor::DoInitialState() {
    TApplication::DoInitialState();
    PositionneDirectorieAppl();
    TDessinDevice::InitDessinSystem();

    UnsignedWide start, end, duration;
    GetPrecTime(&start);
    const int16_t launched = TKorDoc_AtLaunch();
    GetPrecTime(&end);
    PrecTimeDiff(&start, &end, &duration);
    if (launched != 0) {
        KorPrintf("Launch failed at step %d (error %d)", gLaunchFailedStep, gLaunchFailedCode);
        Alerte(kMessageLaunchFailed, gLaunchFailedStep, gLaunchFailedCode);
        Quit(kLaunchFailedStatus);
        return;
    }
    KorPrintf("Launch KOR: %s", PrecTimeFormat(&duration));

    if (platform::system::Gestalt(platform::system::kGestaltSystemVersion) <= kOldestSystem)
        Alerte(kMessageOldSystem);
}

void TApplicationKor::Finish() {
    if (fFinished) return;
    fFinished = true;
    TKorDoc_AtExit();
    TDessinDevice::ReleaseDessinSystem();
}

bool TApplicationKor::DoMenuCommand(CommandNumber command) {
    if (DoWindowMenuCommand(command)) return true;
    return TApplication::DoMenuCommand(command);
}

void TApplicationKor::DoSetupMenus() {
    TApplication::DoSetupMenus();
    SetupWindowMenus();
}
