// The application's start and exit through the harness: the launch steps in their order with
// what each makes, the hooks the later libraries install, the logs, a failing step, the system
// and screen checks, and the quit.

#include "support/HookCheck.h"
#include "support/TempFolder.h"
#include "support/app/Harness.h"

#include "ui/LaunchUI.h"

#include "drawing/ProcDessinGL.h"
#include "drawing/TDessin2D.h"
#include "foundation/Hooks.h"
#include "ui/LaunchUI.h"

#include "app/KeyTable.h"
#include "app/KorGlobals.h"
#include "app/TCommandKor.h"
#include "app/TKorDoc.h"
#include "app/TKorDocLaunch.h"
#include "elements/drafting/Fontes.h"
#include "files/names/TFileName.h"
#include "foundation/Messages.h"
#include "foundation/Table.h"
#include "hidden/GenresResultat.h"
#include "hidden/PersApel.h"
#include "model/database/BaseDD.h"
#include "model/services/CotationHooks.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ElemTypeTable.h"
#include "model/settings/PreferenceApp.h"

#include "platform/framework/ModalRunner.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/memory/Memory.h"
#include "platform/system/Alerts.h"
#include "platform/system/Screen.h"
#include "platform/text/MacRoman.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// What each launch step makes, and how to see it.
struct Product {
    const char* name;
    int madeBy;
    bool (*exists)();
};

const Product kProducts[] = {
    {"general messages", 2, [] { return gMess != nullptr; }},
    {"tool prompts", 3, [] { return gFoncMess != nullptr; }},
    {"font table", 4, [] { return gFontes != nullptr; }},
    {"preferences", 5, [] { return gPref != nullptr; }},
    {"clone table", 6, [] { return ElemBase::gCloneTable != nullptr; }},
    {"element kinds", 6, [] { return ElemTypeTable::GetNbGenres() > 0; }},
    {"perspective services", 6, [] { return IsHookInstalled(Hook::kPersServices); }},
    {"clipboard", 7, [] { return gPressePapier != nullptr; }},
    {"key table", 8, [] { return gKey_C.length == 1; }},
    {"first items", 9, [] { return !gNewAsFirtsItem.empty(); }},
    {"engine zone", 10, [] { return gZoneBufPers != nullptr; }},
    {"angles", 11, [] { return gAngleMax.GetAngleDegres() > 179.0; }},
    {"pressed look off", 12, [] { return gPref && gPref->fBoutonsCouleur == 0; }},
    {"display lists", 13, [] { return gBMPTable != nullptr; }},
};
constexpr size_t kProductCount = sizeof kProducts / sizeof kProducts[0];

bool OpenGLAvailable() {
    return true;
}

} // namespace

TEST(Launch, EachStepRunsAfterWhatItNeedsAndMakesItsOwnPiece) {
    std::vector<std::vector<bool>> seen; // before each step, which products exist
    Harness::Options options;
    options.start = false;
    options.beforeStep = [&](int) {
        std::vector<bool> row;
        for (const auto& p : kProducts)
            row.push_back(p.exists());
        seen.push_back(row);
    };
    Harness h(options);
    gAngleMax = TAngle(); // the value at load, so step 11 shows
    platform::system::OverrideMainScreenDepth(8);
    gHasOpenGL = OpenGLAvailable;
    h.start();

    ASSERT_FALSE(h.app().IsQuitting());
    std::vector<int> all;
    for (int i = 1; i <= kLaunchSteps; ++i)
        all.push_back(i);
    ASSERT_EQ(h.launchSteps, all);
    for (size_t step = 1; step <= seen.size(); ++step)
        for (size_t p = 0; p < kProductCount; ++p)
            EXPECT_EQ(seen[step - 1][p], int(step) > kProducts[p].madeBy)
                << kProducts[p].name << " before step " << step;
    for (const auto& p : kProducts)
        EXPECT_TRUE(p.exists()) << p.name << " after the launch";
}

TEST(Launch, LaterLibrariesHaveInstalledTheirHooksAndKinds) {
    // The libraries the program launches, the controls included.
    Harness::Options options;
    options.libraries = {LaunchUI};
    Harness h(options);
    // The kinds of the model, the building and the drafting elements.
    for (uint32_t code : {7u, 15u, 16u, 0x10000010u, 1u, 6u, 0x10000004u, 0x1000u, 3u, 0xAu, 2u,
                          0x10Cu, 0x1000020Cu, 0x1000000Du, 0x2000000Bu, 0x1000010Bu}) {
        ElemTypeTable::Lecture reading;
        EXPECT_TRUE(ElemTypeTable::Trouver(code, &reading)) << std::hex << code;
    }
    // A reader tells a kind (a join, which keeps its display bits) by the type its entry gives:
    // an element of every kind answers that type.
    for (const ElemTypeTable::Genre& genre : ElemTypeTable::GetGenres()) {
        std::vector<std::max_align_t> room(genre.taille / sizeof(std::max_align_t) + 1);
        ElemBase* e = genre.construire(room.data());
        EXPECT_EQ(e->GetType(), genre.type) << std::hex << genre.code;
        e->~ElemBase();
    }
    EXPECT_GE(ElemTypeTable::GetGenres().size(), 16u);
    // What the hidden-line engine builds its results as.
    EXPECT_NE(gGenresResultat.construitSegment3, nullptr);
    EXPECT_NE(gGenresResultat.construitCercle, nullptr);
    EXPECT_NE(gGenresResultat.construitPntB, nullptr);
    EXPECT_NE(gGenresResultat.construitTexte, nullptr);
    EXPECT_NE(gGenresResultat.construitContour, nullptr);
    EXPECT_NE(gGenresResultat.construitMultiFace, nullptr);
    // The database's dimension operations.
    EXPECT_NE(gCotationHooks.nbSousCotL, nullptr);
    EXPECT_NE(gCotationHooks.construitCotationSimple, nullptr);
    EXPECT_NE(gCotationHooks.exploser, nullptr);
    // Every hook whose owner is built.
    ExpectEveryHookOfABuiltLibraryInstalled(true, true);
}

TEST(Launch, FillsTheKeyTableAndTheFirstItems) {
    Harness h;
    int filled = 0;
    for (int i = 0; i < kKeyTableSize; ++i)
        filled += KeyTableEntry(i)->length == 1;
    EXPECT_EQ(filled, kKeyTableSize - 1);
    struct Case {
        const KeyString& key;
        uint8_t character;
    };
    for (const Case& c : {Case{gKey_Del, 8},
                          {gKey_Sup, 127},
                          {gKey_Esc, 27},
                          {gKey_FB, 31},
                          {gKey_Infe, '<'},
                          {gKey_Hist2, 'd'},
                          {gKey_SnapGreen21, 'y'},
                          {gKey_SaveContexte1, 'f'},
                          {gKey_RestoreContexte1, 0xC4},
                          {gKey_RestoreContexte2, 0xE1},
                          {gKey_0, '0'},
                          {gKey_Espace, ' '}}) {
        EXPECT_TRUE(KeyMatches(c.key, c.character)) << int(c.character);
        EXPECT_FALSE(KeyMatches(c.key, uint8_t(c.character + 1)));
    }
    for (int ch = 0; ch < 256; ++ch)
        EXPECT_FALSE(KeyMatches(gKey_SnapGreen22, uint8_t(ch))) << ch;
    EXPECT_EQ(gNewAsFirtsItem, GetKorMessage(403));
    EXPECT_EQ(gCurrentAsFirtsItem, GetKorMessage(422));
    EXPECT_EQ(gNewAsFirtsItem, platform::text::Utf8ToMacRoman("New…"));
}

TEST(Launch, WritesTheJournalAndStartsTheSessionLog) {
    Harness h;
    auto journal = h.journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0],
              "05/03/2026-09:07:42\tLaunch KOR \"" + gTFN_Application.GetFileName() + "\"\t");
    auto log = h.sessionLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Session : Thu Mar  5 09:07:42 2026 ");
    EXPECT_EQ(log[1].rfind("Launch KOR: ", 0), 0u) << log[1];
    EXPECT_EQ(log[1].substr(log[1].size() - 3), " ''") << log[1];
    EXPECT_TRUE(h.alerts.shown.empty());
}

TEST(Launch, QuitEndsWithStatusZeroAndReleasesWhatTheLaunchMade) {
    Harness h;
    EXPECT_EQ(h.quit(), 0);
    EXPECT_EQ(gMess, nullptr);
    EXPECT_EQ(gFoncMess, nullptr);
    EXPECT_EQ(gFontes, nullptr);
    EXPECT_EQ(gPref, nullptr);
    EXPECT_EQ(ElemBase::gCloneTable, nullptr);
    EXPECT_EQ(gPressePapier, nullptr);
    EXPECT_EQ(gZoneBufPers, nullptr);
    EXPECT_EQ(gBMPTable, nullptr);
    auto journal = h.journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1], "05/03/2026-09:07:42\tQuit KOR ");
    // Part of what the exit writes: the preferences and the engine's anomaly report.
    EXPECT_TRUE(std::filesystem::exists(h.preferences() / "KorUserApp.prf"));
}

TEST(Launch, OpenGLTableHoldsZerosWithRoomForOneMore) {
    {
        Harness::Options options;
        options.start = false;
        Harness h(options);
        gHasOpenGL = OpenGLAvailable;
        h.start();
        ASSERT_NE(gBMPTable, nullptr);
        EXPECT_EQ(gBMPTable->GetNbElem(), kBMPTableEntries);
        EXPECT_GE(gBMPTable->GetCapacity(), kBMPTableRoom);
        EXPECT_EQ(gBMPTable->GetRecordSize(), 4u);
        bool allZero = true;
        for (uint32_t i = 1; i <= kBMPTableEntries; i += 511) {
            uint32_t v;
            std::memcpy(&v, gBMPTable->GetElement(i), 4);
            gBMPTable->Unlock();
            allZero = allZero && v == 0;
        }
        EXPECT_TRUE(allZero);
        h.finish();
        EXPECT_EQ(gBMPTable, nullptr);
    }
    // Without OpenGL (the process switch off) no table is made.
    const uint8_t avant = gUseOpenGL;
    gUseOpenGL = 0;
    {
        Harness without;
        EXPECT_EQ(gBMPTable, nullptr);
    }
    gUseOpenGL = avant;
}

TEST(Launch, PressedPictureButtonsFollowTheScreenDepth) {
    for (int16_t depth : {8, 16, 24, 32}) {
        Harness::Options options;
        options.start = false;
        Harness h(options);
        platform::system::OverrideMainScreenDepth(depth);
        h.start();
        EXPECT_EQ(gPref->fBoutonsCouleur, depth == 8 ? 0 : 1) << depth;
    }
}

TEST(Launch, OldSystemIsWarnedAboutAndTheApplicationGoesOn) {
    for (int32_t version : {0x84F, 0x850}) {
        Harness::Options options;
        options.start = false;
        Harness h(options);
        h.gestalt.answers[platform::system::kGestaltSystemVersion] = version;
        h.start();
        EXPECT_FALSE(h.app().IsQuitting());
        if (version == 0x84F) {
            ASSERT_EQ(h.alerts.shown.size(), 1u);
            EXPECT_EQ(h.alerts.shown[0].id, 1000);
            EXPECT_EQ(h.alerts.shown[0].texts[0], GetKorMessage(7));
        } else {
            EXPECT_TRUE(h.alerts.shown.empty());
        }
    }
}

// A step that fails stops the launch: the user is told, the session log says which step, and
// the program quits with a non-zero status instead of running without what later steps make.
TEST(Launch, FailingStepIsReportedAndTheProgramQuits) {
    struct Case {
        int step;
        const char* what;
    };
    // Each failure comes from memory running short at that step.
    for (const Case& c : {Case{5, "preferences"}, {7, "work buffers"}, {10, "engine zone"}}) {
        Harness::Options options;
        options.beforeStep = [&](int step) {
            if (step == c.step)
                platform::memory::SetAllocationLimit(platform::memory::BytesInUse() + 16);
        };
        Harness h(options);
        platform::memory::SetAllocationLimit(0);
        EXPECT_EQ(h.launchSteps.back(), c.step) << c.what;
        EXPECT_EQ(gLaunchFailedStep, c.step);
        EXPECT_TRUE(h.app().IsQuitting());
        EXPECT_EQ(h.app().ExitStatus(), TApplicationKor::kLaunchFailedStatus);
        ASSERT_EQ(h.alerts.shown.size(), 1u) << c.what;
        EXPECT_NE(h.alertTexts()[0].find("step " + std::to_string(c.step) + " "), std::string::npos)
            << h.alertTexts()[0];
        auto log = h.sessionLog();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].rfind("Launch failed at step " + std::to_string(c.step) + " (error ", 0),
                  0u)
            << log[1];
        EXPECT_EQ(gKey_C.length, c.step < 8 ? 0 : 1) << c.what; // later steps undone
        // The environment report is written when the database's launch could not make the
        // clipboard (its code's low bit), and only then.
        EXPECT_EQ(std::filesystem::exists(h.state() / "KOR_ENV.txt"),
                  c.step == 7 && (gLaunchFailedCode & 1) != 0)
            << c.what;
        h.finish();
        // Nothing of the engine was made, so there is no anomaly report to write.
        EXPECT_EQ(std::filesystem::exists(h.preferences() / "BilanPers.txt"), c.step > 10);
        EXPECT_EQ(h.journal().back(), "05/03/2026-09:07:42\tQuit KOR ");
    }
}

TEST(Loop, CommandsPostedEarlyWaitForTheInitialStateAndQuitEndsTheLoop) {
    Harness::Options options;
    options.start = false;
    Harness h(options);
    gDispatcher->PostCommand(new TCommandKor(TApplication::kQuitCommand, nullptr));
    EXPECT_FALSE(h.drain()); // held until the initial state is done
    EXPECT_FALSE(h.app().IsQuitting());

    EXPECT_EQ(h.app().Run(), 0);
    EXPECT_EQ(h.launchSteps.size(), size_t(kLaunchSteps));
    auto journal = h.journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].substr(20, 10), "Launch KOR");
    EXPECT_EQ(journal[1].substr(20), "Quit KOR ");
    EXPECT_EQ(gMess, nullptr); // the exit ran
}

TEST(Loop, CloseRequestQuitsButNotFromInsideANestedLoop) {
    Harness h;
    gDispatcher->EnterNestedLoop();
    EXPECT_TRUE(h.app().DoMenuCommand(TApplication::kQuitCommand));
    EXPECT_FALSE(h.app().IsQuitting());
    h.app().DoAEClose();
    EXPECT_FALSE(h.drain());
    EXPECT_FALSE(h.app().IsQuitting());
    gDispatcher->LeaveNestedLoop();
    EXPECT_TRUE(h.drain());
    EXPECT_TRUE(h.app().IsQuitting());
    EXPECT_EQ(h.app().ExitStatus(), 0);
}

// A close request while a dialog is posed (the session's end, SIGTERM) is not dropped: it waits
// for the dialog and then quits as usual.
TEST(Loop, ACloseRequestDuringADialogQuitsAfterIt) {
    Harness h;
    auto& step = h.modal.Expect(1059, framework::FourChar("okok"));
    step.during = [&](TWindow&) {
        EXPECT_TRUE(gModalDialogOpen);
        h.app().DoAEClose();
    };
    h.app().DoAboutBox();
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_FALSE(h.app().IsQuitting());
    EXPECT_TRUE(h.drain());
    EXPECT_TRUE(h.app().IsQuitting());
}

// A close request while a real dialog is up (SIGTERM): the dialog is cancelled at once, as by
// its Cancel button, and the program quits after it.
TEST(Loop, ACloseRequestCancelsTheDialogUpAndQuits) {
    Harness h;
    framework::QtModalRunner real;
    framework::InstallModalRunner(&real);
    bool seen = false;
    // A guard: the dialog must not still be up seconds after the request.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->hide();
    });
    // The request made once the dialog is up.
    QTimer up;
    QObject::connect(&up, &QTimer::timeout, [&] {
        if (!gModalDialogOpen || !QApplication::activeModalWidget()) return;
        up.stop();
        seen = true;
        platform::RequestSystemClose();
        guard.start(30000);
    });
    up.start(20);
    h.app().DoAboutBox();
    up.stop();
    framework::InstallModalRunner(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(guard.isActive()) << "the dialog stayed up";
    EXPECT_TRUE(h.drain());
    EXPECT_TRUE(h.app().IsQuitting());
    EXPECT_EQ(h.app().ExitStatus(), 0);
}

// A question that asks and, while it is up, a close request of the system (as from SIGTERM).
class QuestionAvecDemande : public platform::system::Alerts {
public:
    int requests = 0;
    std::vector<int16_t> shown;
    int16_t Show(int16_t id, const platform::system::AlertTexts&) override {
        shown.push_back(id);
        TEventLoop::NestedLoopScope nested(gDispatcher);
        if (requests-- > 0) platform::RequestSystemClose();
        return 3; // Cancel: the document kept
    }
};

// A close request of the system quits: a changed document is asked about; asked a second time
// while that question is up, the program ends without asking more (no hang on a question nobody
// answers). A question kept open by the user (Cancel) keeps the program running otherwise.
TEST(Loop, ASecondCloseRequestDuringTheQuitsQuestionEndsTheProgram) {
    Harness h;
    TKorDoc& d = h.newDocument();
    d.DocumentModified(1);
    QuestionAvecDemande question;
    platform::system::InstallAlerts(&question);
    // Once: the question, cancelled by the user; the program goes on, and a later request asks
    // again.
    platform::RequestSystemClose();
    EXPECT_TRUE(h.drain());
    EXPECT_FALSE(h.app().IsQuitting());
    ASSERT_EQ(question.shown.size(), 1u);
    EXPECT_EQ(question.shown[0], 1001);
    // A second request while the question is up ends the program.
    question.requests = 1;
    platform::RequestSystemClose();
    h.drain();
    platform::system::InstallAlerts(&h.alerts);
    EXPECT_EQ(question.shown.size(), 2u);
    EXPECT_TRUE(h.app().IsQuitting());
    EXPECT_EQ(h.app().ExitStatus(), 0);
}

// The session manager's request to save: changed documents are asked about (here saved), and the
// program does not quit from inside the request; a document the user keeps cancels the end.
TEST(Loop, TheSessionsCommitRequestSavesWithoutQuitting) {
    Harness h;
    TempFolder dossier;
    TKorDoc& d = h.newDocument();
    h.save(30, dossier.Path() / "a.kor");
    d.DocumentModified(1);
    h.alerts.answers.push_back(3); // the save question: cancel
    EXPECT_FALSE(h.app().CommitData(true));
    EXPECT_EQ(h.documentCount(), 1u);
    h.alerts.answers.push_back(1); // save
    EXPECT_TRUE(h.app().CommitData(true));
    EXPECT_FALSE(d.IsChanged());
    EXPECT_TRUE(h.drain());
    EXPECT_FALSE(h.app().IsQuitting());
}
