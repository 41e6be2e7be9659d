// Long work on the interface thread keeps the program alive: a full redraw of a large model
// polls the stop key, and at its polls the platform handles the pending events. A real Escape key
// event posted to the drawing view reaches the poll and stops the redraw; the progress window
// shows after a short delay and its Cancel button stops the work too; close requests and clicks
// meanwhile are held back; the system's request to quit stops the work, then quits.

#include "support/TempFolder.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/FichiersDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/VuesDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "drawing/TDessin.h"
#include "drawing/TraceBase.h"
#include "elements/drafting/Segment3.h"
#include "foundation/KbArret.h"
#include "model/database/BaseDD.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TWindow.h"
#include "platform/framework/TravailLong.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <new>

namespace ev = platform::events;

namespace {

// A clock that moves one tick each time it is read: the long work's polls and turns come
// every few elements.
class HorlogeQuiAvance : public ev::Clock {
public:
    uint32_t Ticks() override { return ++ticks; }
    ev::DateTime Now() override { return {2000, 1, 1, 0, 0, 0, 7}; }
    uint32_t ticks = 0;
};

constexpr uint32_t kSegments = 600;

class TravailLong : public ::testing::Test {
protected:
    TravailLong() {
        doc = &h.newDocument();
        BaseDD& base = *doc->GetBase();
        for (uint32_t i = 0; i < kSegments; ++i) {
            void* place = base.GetNouveau(uint32_t(sizeof(Segment3)));
            auto* s = ::new (place) Segment3;
            s->SetTaille(uint32_t(sizeof(Segment3)));
            s->SetTailleMax(uint32_t(sizeof(Segment3)));
            const XPoint3 a(double(i) * 10, 0, 0), b(double(i) * 10, 1000, 0);
            s->ISegment3(&a, &b, &base, nullptr);
            base.AjouterElement(s, 1, 0);
            base.Unlock();
        }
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
    // Runs fn from the event loop (during the work's turns).
    static void PlusTard(std::function<void()> fn) {
        QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
    }

    Harness h;
    HorlogeQuiAvance horloge;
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
    std::function<void()> cliquer = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "KorTravailLong" || !w->isVisible()) continue;
            vue = framework::IsLongWorkWindowShown();
            if (auto* b = w->findChild<QPushButton*>("KorTravailLongAnnuler")) b->click();
            return;
        }
        if (ev::IsLongWorkUnderWay()) PlusTard(cliquer);
    };
    PlusTard(cliquer);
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


// A hidden-line run is long work too: an Escape pressed during it stops it (the run answers 1,
// stopped), and the next run goes to its end.
TEST_F(TravailLong, ARealEscapeKeyPressedDuringAHiddenLineRunStopsIt) {
    // The run of this small model may end before the default interval between two looks at the
    // keys: every poll looks at them here.
    SetKbArretDelayProvider([] { return 0.0; });
    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QCoreApplication::postEvent(Vue(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
    doc->Perspective().CalculPers();
    SetKbArretDelayProvider(nullptr);
    // The run's code tells the stop (the redraw that follows a run opens a section of its own).
    EXPECT_EQ(doc->Perspective().GetCodePers(), 1);
    EXPECT_FALSE(ev::IsLongWorkUnderWay());
    h.drain();
    h.clearShown();
    doc->Perspective().CalculPers();
    EXPECT_EQ(doc->Perspective().GetCodePers(), 0);
}
