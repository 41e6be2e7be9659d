// Long work on the interface thread keeps the program alive: a full redraw of a large model
// polls the stop key, and at its polls the platform handles the pending events. A real Escape key
// event posted to the drawing view reaches the poll and stops the redraw; the progress window
// shows after a short delay and its Cancel button, clicked as the window system hands the click,
// stops the work too; clicks meanwhile go nowhere, close requests are acted on once the work is
// over; the system's request to quit stops the work, then quits, and the session's request to
// save waits for the work. A hidden-line run stopped says so in its message line and nothing
// more, and keeps the view it started in.

#include "support/TempFolder.h"
#include "support/app/Harness.h"
#include "support/app/TravailLongEssai.h"

#include "app/FenetresDocument.h"
#include "app/FichiersDocument.h"
#include "app/KorQuestions.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/PerspectiveDocument.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "drawing/TraceBase.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Commandes.h"
#include "foundation/KbArret.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TWindow.h"
#include "platform/framework/TravailLong.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <new>

namespace ev = platform::events;
using travail_long::PlusTard;

namespace {

constexpr uint32_t kSegments = 600;

class TravailLong : public ::testing::Test {
protected:
    TravailLong() {
        doc = &h.newDocument();
        travail_long::AjouterSegments(*doc->GetBase(), kSegments);
        ev::InstallClock(&horloge);
    }
    ~TravailLong() override {
        ev::InstallClock(&h.clock);
        ev::ReleaseAllKeys();
    }
    QWidget* Vue() { return doc->Fenetres().GetKorWin()->GetKorView()->GetPeer(); }
    // A full redraw; answers how many elements it drew.
    int32_t Redessiner() {
        gDebug130598ObjetsDessines = 0;
        gDebug130598ObjetsNonDessines = 0;
        doc->Vues().Tracer(1L);
        return gDebug130598ObjetsDessines + gDebug130598ObjetsNonDessines;
    }
    // The progress window once it shows (the function then runs), looked for at each turn.
    static void QuandLaFenetreDeTravailSeMontre(std::function<void(QWidget&)> fn) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "KorTravailLong" && w->isVisible()) {
                fn(*w);
                return;
            }
        if (ev::IsLongWorkUnderWay())
            PlusTard([fn = std::move(fn)] { QuandLaFenetreDeTravailSeMontre(fn); });
    }
    // Its Cancel button clicked as a person clicks it.
    static void AnnulerQuandLaFenetreSeMontre(bool* vue) {
        PlusTard([vue] {
            QuandLaFenetreDeTravailSeMontre([vue](QWidget& w) {
                *vue = framework::IsLongWorkWindowShown();
                if (auto* b = w.findChild<QPushButton*>("KorTravailLongAnnuler"))
                    travail_long::CliquerPlusTard(b);
            });
        });
    }
    // Everything the loop has pending, then the commands.
    void Vider() {
        QCoreApplication::processEvents();
        h.drain();
    }

    Harness h;
    travail_long::HorlogeQuiAvance horloge;
    TKorDoc* doc = nullptr;
};

} // namespace

TEST_F(TravailLong, WithoutAStopTheRedrawDrawsEveryElement) {
    EXPECT_EQ(Redessiner(), int32_t(kSegments));
    EXPECT_FALSE(gKbArretStop);
}

TEST_F(TravailLong, ARealEscapeKeyPressedDuringTheRedrawStopsIt) {
    // A quick tap: pressed and released before the work's next poll.
    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
    const int32_t dessines = Redessiner();
    EXPECT_TRUE(gKbArretStop);
    EXPECT_LT(dessines, int32_t(kSegments) / 2);
    EXPECT_FALSE(ev::IsKeyDown(ev::kKeyEscape)) << "the release was seen too";
    EXPECT_FALSE(ev::IsLongWorkUnderWay());
    // The next redraw is whole again.
    EXPECT_EQ(Redessiner(), int32_t(kSegments));
}

TEST_F(TravailLong, TheProgressWindowShowsAndItsCancelButtonStopsTheWork) {
    bool vue = false;
    AnnulerQuandLaFenetreSeMontre(&vue);
    const int32_t dessines = Redessiner();
    EXPECT_TRUE(vue);
    EXPECT_TRUE(gKbArretStop);
    EXPECT_LT(dessines, int32_t(kSegments));
    EXPECT_FALSE(framework::IsLongWorkWindowShown()) << "gone with the work";
}

TEST_F(TravailLong, CloseRequestsAndClicksDuringTheWorkAreHeldBack) {
    QWidget* fenetre = doc->Fenetres().GetKorWin()->TopLevel();
    ASSERT_NE(fenetre, nullptr);
    QCoreApplication::postEvent(fenetre, new QCloseEvent);
    QCoreApplication::postEvent(Vue(), new QMouseEvent(QEvent::MouseButtonPress, QPointF(10, 10),
                                                       QPointF(10, 10), Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
    const uint32_t avant = doc->GetBase()->GetNbElem();
    EXPECT_EQ(Redessiner(), int32_t(kSegments));
    EXPECT_EQ(h.documentCount(), 1u);
    EXPECT_TRUE(doc->Fenetres().GetKorWin()->IsOpen());
    EXPECT_EQ(doc->GetBase()->GetNbElem(), avant);
    EXPECT_TRUE(h.alerts.shown.empty());
}

TEST_F(TravailLong, TheSystemsRequestToQuitStopsTheWorkThenQuits) {
    PlusTard([] { platform::RequestSystemClose(); });
    const int32_t dessines = Redessiner();
    EXPECT_TRUE(gKbArretStop);
    EXPECT_LT(dessines, int32_t(kSegments));
    EXPECT_FALSE(h.app().IsQuitting()) << "not from inside the work";
    h.alerts.answers.push_back(2); // the changed document: not saved
    EXPECT_TRUE(h.drain());
    EXPECT_TRUE(h.app().IsQuitting());
}

// The opening of a large document and an export are long work too: Escape stops them, the
// document is not opened (and not told as damaged), the export leaves no file.
TEST_F(TravailLong, EscapeStopsTheOpeningOfADocumentAndAnExport) {
    TempFolder dossier;
    ev::InstallClock(&h.clock);
    h.save(30, dossier.Path() / "grand.kor");
    ev::InstallClock(&horloge);
    const size_t documents = h.documentCount();
    h.clearShown();
    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
    // The same file again under another name (a document open already is only brought forward).
    std::filesystem::copy_file(dossier.Path() / "grand.kor", dossier.Path() / "copie.kor");
    EXPECT_EQ(h.open(dossier.Path() / "copie.kor"), nullptr);
    EXPECT_EQ(h.documentCount(), documents);
    EXPECT_TRUE(h.alerts.shown.empty());
    EXPECT_TRUE(h.modal.questions.empty());

    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
    h.files.Answer(dossier.Path() / "plan.wrl");
    h.post(FichiersDocument::kCommandExport + 11);
    EXPECT_FALSE(std::filesystem::exists(dossier.Path() / "plan.wrl"));
    EXPECT_TRUE(h.alerts.shown.empty());
}

// A hidden-line run is long work too: an Escape pressed during it, or the progress window's
// Cancel button clicked as a person clicks it, stops it (the run answers 1, stopped); the
// message line says the run was stopped, and nothing more is told (no alert about memory);
// the next run goes to its end.
TEST_F(TravailLong, EscapeOrCancelDuringAHiddenLineRunStopsItAndSaysSoAlone) {
    // The run of this small model may end before the default interval between two looks at the
    // keys: every poll looks at them here.
    SetKbArretDelayProvider([] { return 0.0; });
    for (const bool annuler : {false, true}) {
        SCOPED_TRACE(annuler ? "Cancel" : "Escape");
        bool vue = false;
        if (annuler) {
            AnnulerQuandLaFenetreSeMontre(&vue);
        } else {
            QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
            QCoreApplication::postEvent(Vue(),
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
        }
        doc->Perspective().CalculPers();
        // The run's code tells the stop (the redraw that follows a run opens a section of its
        // own).
        EXPECT_EQ(doc->Perspective().GetCodePers(), 1);
        EXPECT_EQ(vue, annuler);
        EXPECT_FALSE(ev::IsLongWorkUnderWay());
        EXPECT_NE(doc->GetMessageLigne().find("stopped"), std::string::npos)
            << doc->GetMessageLigne();
        Vider();
        EXPECT_TRUE(h.alerts.shown.empty());
        EXPECT_TRUE(h.modal.questions.empty()) << h.modal.questions.front();
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        doc->Perspective().CalculPers();
        EXPECT_EQ(doc->Perspective().GetCodePers(), 0);
        Vider();
    }
    SetKbArretDelayProvider(nullptr);
}

// A window asked to close during the work (Alt+F4, its close box) is not forgotten: once the work
// is over the request is acted on, here the changed document's save question.
TEST_F(TravailLong, ACloseRequestDuringTheWorkIsActedOnOnceItIsOver) {
    doc->DocumentModified(1);
    QWindow* fenetre = doc->Fenetres().GetKorWin()->TopLevel()->windowHandle();
    ASSERT_NE(fenetre, nullptr);
    QCoreApplication::postEvent(fenetre, new QCloseEvent);
    EXPECT_EQ(Redessiner(), int32_t(kSegments));
    EXPECT_TRUE(doc->Fenetres().GetKorWin()->IsOpen());
    EXPECT_TRUE(h.alerts.shown.empty());
    h.alerts.answers = {3}; // cancel: the document stays
    Vider();
    ASSERT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.alerts.shown[0].id, doc_commands::kAlertSaveQuestion);
    EXPECT_EQ(h.documentCount(), 1u);
    // Asked again and answered "Don't Save", the window and its document go.
    QCoreApplication::postEvent(fenetre, new QCloseEvent);
    h.alerts.answers = {2};
    Redessiner();
    Vider();
    EXPECT_EQ(h.documentCount(), 0u);
}

namespace {

// The session manager's request as a test poses it: interaction allowed, the answers recorded.
struct DemandeSession : platform::SessionSaveRequest {
    bool AllowsInteraction() override { return true; }
    bool IsPhase2() const override { return phase2; }
    void RequestPhase2() override { ++phase2Demandee; }
    void Cancel() override { ++annulee; }
    void Release() override {}
    bool phase2 = false;
    int phase2Demandee = 0;
    int annulee = 0;
};

} // namespace

// The session's request to save before it ends waits for long work and for a dialog as the quit
// request does: the work stops (the dialog is cancelled), nothing is asked or closed from inside
// them, and the session is asked to come back in its second phase, when the documents are asked
// about. Still held then, the end of the session is cancelled.
TEST_F(TravailLong, TheSessionsRequestToSaveWaitsForTheWorkAndTheDialogs) {
    doc->DocumentModified(1);
    DemandeSession pendantTravail;
    PlusTard([&] { platform::HandleSessionSaveRequest(pendantTravail); });
    const int32_t dessines = Redessiner();
    EXPECT_LT(dessines, int32_t(kSegments)) << "the work stopped";
    EXPECT_EQ(pendantTravail.phase2Demandee, 1);
    EXPECT_EQ(pendantTravail.annulee, 0);
    EXPECT_TRUE(h.alerts.shown.empty()) << "nothing asked inside the work";
    EXPECT_EQ(h.documentCount(), 1u);

    // Under a dialog, in the second phase: the session's end is cancelled.
    DemandeSession sousDialogue;
    sousDialogue.phase2 = true;
    h.modal.Expect(kQuestionUnBouton).during = [&](TWindow&) {
        platform::HandleSessionSaveRequest(sousDialogue);
    };
    QuestionStr(kQuestionUnBouton, "?");
    EXPECT_EQ(sousDialogue.annulee, 1);
    EXPECT_TRUE(h.alerts.shown.empty());
    EXPECT_EQ(h.documentCount(), 1u);

    // The second phase with nothing holding the program: the changed document is asked about
    // (here saved under no name: cancelled, so the document stays and the end is cancelled).
    Vider();
    DemandeSession ensuite;
    ensuite.phase2 = true;
    h.alerts.answers = {3};
    platform::HandleSessionSaveRequest(ensuite);
    ASSERT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.alerts.shown[0].id, doc_commands::kAlertSaveQuestion);
    EXPECT_EQ(ensuite.annulee, 1);
    EXPECT_EQ(h.documentCount(), 1u);
}

// A hidden-line run keeps the view it started in: the document's other window brought to the
// front during the run gets neither the result nor the report; the window that asked shows both.
TEST_F(TravailLong, AHiddenLineRunKeepsTheViewThatStartedIt) {
    TKorWin* premiere = doc->Fenetres().GetKorWin();
    h.post(cmd::kNouvelleFenetre);
    TKorWin* seconde = doc->Fenetres().GetKorWin();
    ASSERT_NE(seconde, premiere);
    // The activations the window system still has pending, then the first window in front.
    QCoreApplication::processEvents();
    premiere->Select();
    h.drain();
    ASSERT_EQ(doc->Fenetres().GetKorWin(), premiere);
    TDessin* dessin = premiere->GetKorView()->GetDessin();
    TDessin* autre = seconde->GetKorView()->GetDessin();
    PlusTard([seconde] { seconde->Select(); });
    doc->Perspective().CalculPers();
    EXPECT_EQ(doc->Fenetres().GetKorWin(), seconde) << "brought to the front during the run";
    ASSERT_EQ(doc->Perspective().GetCodePers(), 0);
    EXPECT_TRUE(dessin->IsPers());
    EXPECT_FALSE(autre->IsPers());
    ASSERT_NE(dessin->GetPrmPers(), nullptr);
    EXPECT_NE(dessin->GetPrmPers()->GetObjet(), nullptr);
    const auto ligne = [](TKorWin* w) {
        auto* mess = dynamic_cast<TStaticText*>(w->FindSubView(framework::FourChar("mess")));
        return mess ? mess->GetText() : std::string();
    };
    EXPECT_NE(ligne(premiere).find("Perspective of"), std::string::npos) << ligne(premiere);
    EXPECT_EQ(ligne(seconde).find("Perspective"), std::string::npos) << ligne(seconde);
    // The result goes with the next command, from the view that holds it.
    doc->Perspective().LibereMemoirePers();
    EXPECT_EQ(dessin->GetPrmPers()->GetObjet(), nullptr);
    Vider();
}
