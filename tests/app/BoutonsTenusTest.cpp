// A palette's view button held down: its command repeats while it is held (the tracker's continue
// steps), and the press always ends. A release made during the long redraw that a step started
// reaches the button once the redraw is over (it was thrown away, and the camera kept turning);
// no step runs while long work or a dialog holds the program; the document closed while the
// button is held (Ctrl+W) ends the press with the button (the continue timer stepped the freed
// button).

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"
#include "support/app/TravailLongEssai.h"

#include "app/FenetresDocument.h"
#include "app/KorQuestions.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/VuesDocument.h"
#include "platform/events/Clock.h"
#include "platform/events/LongWork.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TWindow.h"
#include "ui/controles/TPictButtons.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace ev = platform::events;
using travail_long::PlusTard;
using travail_long::Souris;

namespace {

class BoutonsTenus : public ::testing::Test {
protected:
    BoutonsTenus() {
        doc = &h.newDocument();
        travail_long::AjouterSegments(*doc->GetBase(), 600);
        h.drain();
        camera = doc->Fenetres().CreatePalWin(1019, nullptr, false);
        h.drain();
        diamant =
            camera ? dynamic_cast<TPictDiamond*>(camera->FindSubView(framework::FourChar("diam")))
                   : nullptr;
    }
    ~BoutonsTenus() override {
        ev::InstallClock(&h.clock);
        ev::ReleaseAllKeys();
    }
    // The diamond's right side (turn right), as a person presses it and lets it go.
    QPoint Droite() const { return {20, 12}; }
    void Presser() { Souris(diamant->GetPeer(), Droite(), QEvent::MouseButtonPress, false); }
    void RelacherPlusTard() {
        Souris(diamant->GetPeer(), Droite(), QEvent::MouseButtonRelease, true);
    }
    uint32_t Redessins() const { return doc->Vues().GetNbRedessins(); }

    Harness h{AvecUI()};
    travail_long::HorlogeQuiAvance horloge;
    TKorDoc* doc = nullptr;
    TWindow* camera = nullptr;
    TPictDiamond* diamant = nullptr;
};

} // namespace

// The runaway camera: each step of the held button turns the camera and redraws the model, a
// long work; the release comes during that redraw. Once the redraw is over the release ends the
// press, and the camera stops.
TEST_F(BoutonsTenus, AReleaseDuringTheRedrawOfAStepEndsThePress) {
    ASSERT_NE(diamant, nullptr);
    Presser();
    ASSERT_NE(TTracker::Active(), nullptr);
    EXPECT_EQ(diamant->GetPictureRsrcID(), 3002);
    const uint32_t avant = Redessins();
    ev::InstallClock(&horloge);
    PlusTard([this] { RelacherPlusTard(); });
    TTracker::Continue(); // one step: a turn and its redraw, during which the button is let go
    EXPECT_EQ(Redessins(), avant + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(TTracker::Active(), nullptr) << "the release was lost";
    EXPECT_EQ(diamant->GetPictureRsrcID(), 3000);
    // The timer's next ticks find no press: the camera stays.
    TTracker::Continue();
    TTracker::Continue();
    EXPECT_EQ(Redessins(), avant + 1);
    h.drain();
}

// While long work or a dialog holds the program the held button does not step: a step inside a
// redraw would start another turn and redraw from inside the first, and one under a question
// would change the view behind it. The release made under the question never reaches the
// button (the question blocks the palette's window): the next tick of the continue timer finds
// the button up and ends the press.
TEST_F(BoutonsTenus, AHeldButtonDoesNotStepDuringLongWorkNorUnderADialog) {
    ASSERT_NE(diamant, nullptr);
    Presser();
    ASSERT_NE(TTracker::Active(), nullptr);
    const uint32_t avant = Redessins();
    ev::InstallClock(&horloge);
    PlusTard([] { TTracker::Continue(); });
    doc->Vues().Redessiner(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(Redessins(), avant + 1) << "the redraw asked, and no step inside it";
    ev::InstallClock(&h.clock);
    h.modal.Expect(kQuestionUnBouton).during = [this](TWindow&) {
        TTracker::Continue();
        // The button let go under the question, as the window system tells it.
        QWidget* palette = diamant->GetPeer()->window();
        QTest::mouseRelease(palette->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                            diamant->GetPeer()->mapTo(palette, Droite()));
    };
    QuestionStr(kQuestionUnBouton, "?");
    EXPECT_EQ(Redessins(), avant + 1) << "no step under the question";
    ASSERT_NE(TTracker::Active(), nullptr) << "the question took the release";
    // The program's own loop: the continue timer ticks, the button is up.
    gDispatcher->StartLoopServices();
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    TTracker::Continue();
    gDispatcher->StopLoopServices();
    EXPECT_EQ(TTracker::Active(), nullptr);
    EXPECT_EQ(Redessins(), avant + 1);
    EXPECT_EQ(diamant->GetPictureRsrcID(), 3000);
    h.drain();
}

// The document closed by its key (Ctrl+W) while the view button is held: the palette and its
// button go with the document, and the press ends with them; the continue timer's next tick
// finds no press.
TEST_F(BoutonsTenus, TheDocumentClosedWhileAViewButtonIsHeldEndsThePress) {
    ASSERT_NE(diamant, nullptr);
    Presser();
    ASSERT_NE(TTracker::Active(), nullptr);
    TTracker::Continue();
    QWidget* vue = doc->Fenetres().GetKorView()->GetPeer();
    h.alerts.answers = {2}; // the model changed: not saved
    QKeyEvent presse(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, "w");
    QCoreApplication::sendEvent(vue, &presse);
    h.drain();
    ASSERT_EQ(h.documentCount(), 0u) << "the key closed the document";
    EXPECT_EQ(TTracker::Active(), nullptr);
    TTracker::Continue();
    TTracker::Continue();
    h.drain();
}
