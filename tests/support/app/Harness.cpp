#include "support/app/Harness.h"

#include "app/KeyTable.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/TCommandKor.h"
#include "app/TKorDocLaunch.h"
#include "drawing/Drawing.h"
#include "drawing/TDessin2D.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Fontes.h"
#include "foundation/Messages.h"
#include "hidden/GenresResultat.h"
#include "model/ElemTypeTable.h"
#include "model/PreferenceApp.h"
#include "perspective/Perspective.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TEventLoop.h"
#include "platform/memory/Memory.h"
#include "platform/system/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

Harness* gCurrent = nullptr;

void StartToolkit() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_SCALE_FACTOR", "1", 1);
    platform::InitHeadless();
}

} // namespace

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::string text = ReadFileBytes(path);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : fOptions(std::move(options)) {
    StartToolkit();
    clock.now = {2026, 3, 5, 9, 7, 42, 5};
    platform::events::InstallClock(&clock);
    platform::system::InstallAlerts(&alerts);
    platform::system::InstallSound(&sounds);
    platform::files::InstallChooser(&files);
    platform::system::InstallGestalt(&gestalt);
    framework::InstallModalRunner(&modal);
    // What the launch makes may have been made on demand by earlier tests of the program.
    ReleaseMessages();
    SupprimerFontes();
    PreferenceApp::ResetGlobalsPrefsKor();
    gCurrent = this;
    gLaunchObserver = Observe;
    fApp = std::make_unique<TApplicationKor>();
    if (fOptions.start) start();
}

Harness::~Harness() {
    finish();
    fApp.reset();
    CloseSessionLog();
    gLaunchObserver = nullptr;
    gCurrent = nullptr;
    gHasOpenGL = nullptr;
    gStatusWriter = nullptr;
    ClearKeyTable();
    gOutputFormat = 1;
    gCreatePreview = 1;
    gNewAsFirtsItem.clear();
    gCurrentAsFirtsItem.clear();
    ElemTypeTable::Reset();
    ResetDrafting();
    ResetBuildingServices();
    ResetPerspective();
    ResetGenresResultat();
    ResetDrawing();
    platform::memory::SetAllocationLimit(0);
    platform::system::OverrideMainScreenDepth(std::nullopt);
    platform::events::ReleaseAllKeys();
    platform::system::InstallGestalt(nullptr);
    framework::InstallModalRunner(nullptr);
    platform::files::InstallChooser(nullptr);
    platform::system::InstallSound(nullptr);
    platform::system::InstallAlerts(nullptr);
    platform::events::InstallClock(nullptr);
}

void Harness::Observe(int step) {
    if (!gCurrent) return;
    gCurrent->launchSteps.push_back(step);
    if (gCurrent->fOptions.beforeStep) gCurrent->fOptions.beforeStep(step);
}

void Harness::start() {
    fApp->InitialState();
}

void Harness::post(CommandNumber command) {
    gDispatcher->PostCommand(new TCommandKor(command, nullptr));
    drain();
}

bool Harness::drain() {
    return gDispatcher->Drain();
}

TKorDoc* Harness::front() const {
    return gDispatcher ? dynamic_cast<TKorDoc*>(gDispatcher->GetTarget()) : nullptr;
}

TKorDoc& Harness::newDocument() {
    const size_t before = documentCount();
    post(10);
    EXPECT_EQ(documentCount(), before + 1) << "command 10 made no document";
    TKorDoc* d = front();
    if (!d) throw std::runtime_error("no document");
    return *d;
}

TKorDoc* Harness::open(const std::filesystem::path& path) {
    const size_t before = documentCount();
    files.Answer(path);
    post(20);
    return documentCount() > before ? front() : nullptr;
}

void Harness::save(CommandNumber command, const std::filesystem::path& path) {
    if (!path.empty()) files.Answer(path);
    post(command);
}

size_t Harness::documentCount() const {
    return fApp->GetDocuments().size();
}

int Harness::quit() {
    post(TApplication::kQuitCommand);
    finish();
    return fApp->ExitStatus();
}

void Harness::finish() {
    if (fApp) fApp->Finish();
}

std::vector<std::string> Harness::alertTexts() const {
    std::vector<std::string> texts;
    for (const auto& a : alerts.shown)
        texts.push_back(a.texts[0]);
    return texts;
}

bool Harness::alertShows(int16_t message) const {
    const std::string text = GetKorMessage(message).substr(0, 30);
    for (const auto& a : alerts.shown)
        if (a.texts[0].find(text) != std::string::npos) return true;
    for (const std::string& q : modal.questions)
        if (q.find(text) != std::string::npos) return true;
    return false;
}

void Harness::clearShown() {
    alerts.shown.clear();
    modal.questions.clear();
}

std::vector<std::string> Harness::journal() const {
    return ReadLines(state() / "Journal.txt");
}

std::vector<std::string> Harness::sessionLog() const {
    return ReadLines(preferences() / "KOR.OUT");
}
