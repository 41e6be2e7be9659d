#pragma once
// The fixture of the preference pages' tests: a document, its pages opened by their commands as
// the user opens them, and clicks on the pages' controls sent to their widgets.

#include "UiTestSupport.h"

#include "ui/controles/BListElemListe.h"
#include "ui/preferences/FenetresPreferences.h"

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"

#include <QMouseEvent>

class PageTest : public UiTest {
protected:
    PageTest() { doc = &Document(); }
    ~PageTest() override { platform::events::SetKeyDown(platform::events::kKeyOption, false); }

    // The page of that command opened through the command road; its window.
    TWindow* Page(int32_t command) {
        h.post(command);
        TWindow* w = doc->Fenetres().GetWindowByIdentifier(int32_t(Id("PRF2")));
        EXPECT_NE(w, nullptr) << command;
        EXPECT_NE(pref::PageAffichee(w), nullptr) << command;
        return w;
    }
    template <class C = TView> C* Controle(TWindow* w, const char (&id)[5]) {
        return w ? dynamic_cast<C*>(w->FindSubView(framework::FourChar(id))) : nullptr;
    }

    // A press and a release on the view's widget at the view point, long after the last click
    // (a double click with twice true).
    void Clic(TView* view, ViewPoint p = {4, 4}, bool twice = false) {
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetPeer(), nullptr);
        h.clock.Advance(600);
        Souris(view, QEvent::MouseButtonPress, p, true);
        Souris(view, QEvent::MouseButtonRelease, p, false);
        if (twice) {
            h.clock.Advance(5);
            Souris(view, QEvent::MouseButtonDblClick, p, true);
            Souris(view, QEvent::MouseButtonRelease, p, false);
        }
        h.drain();
    }
    void Option(bool down) { platform::events::SetKeyDown(platform::events::kKeyOption, down); }

    TKorDoc* doc = nullptr;

private:
    static void Souris(TView* view, QEvent::Type type, ViewPoint p, bool down) {
        const LongRect g = view->LocalToGlobal({p.v, p.h, p.v, p.h});
        QMouseEvent event(type, QPointF(p.h, p.v), QPointF(g.left, g.top), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->GetPeer(), &event);
    }
};
