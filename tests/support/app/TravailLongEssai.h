#pragma once
// Long work in the application's tests: a clock that moves one tick each time it is read (the
// work's polls and turns then come every few elements), a model of plain segments that a redraw
// or a hidden-line run takes many polls over, a function run from the event loop during the work,
// and the mouse as the window system hands it to a window (to the window first, then its
// widgets, where the long work's filter sees it).

#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "platform/events/Clock.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <new>
#include <utility>

namespace travail_long {

class HorlogeQuiAvance : public platform::events::Clock {
public:
    uint32_t Ticks() override { return ++ticks; }
    platform::events::DateTime Now() override { return {2000, 1, 1, 0, 0, 0, 7}; }
    uint32_t ticks = 0;
};

// n vertical segments 10 units apart, added to the database.
inline void AjouterSegments(BaseDD& base, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        void* place = base.GetNouveau(uint32_t(sizeof(Segment3)));
        auto* s = ::new (place) Segment3;
        s->SetTaille(uint32_t(sizeof(Segment3)));
        s->SetTailleMax(uint32_t(sizeof(Segment3)));
        const XPoint3 a(double(i) * 10, 0, 0), b(double(i) * 10, 1000, 0);
        s->ISegment3(&a, &b, &base, nullptr);
        base.AjouterElement(s, 1, 0);
        base.Unlock();
    }
}

// Runs fn from the event loop (during the work's turns).
inline void PlusTard(std::function<void()> fn) {
    QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
}

// A press or a release of the left button at the widget's point, handed to the widget's window
// as the window system hands it: at once (sent) or when the loop gets to it (posted).
inline void Souris(QWidget* widget, QPoint local, QEvent::Type type, bool poste) {
    QWidget* fenetre = widget->window();
    QWindow* handle = fenetre->windowHandle();
    if (!handle) return;
    const QPointF dansFenetre = widget->mapTo(fenetre, QPointF(local));
    const QPointF global = widget->mapToGlobal(QPointF(local));
    const bool enfonce = type != QEvent::MouseButtonRelease;
    auto* event = new QMouseEvent(type, dansFenetre, global, Qt::LeftButton,
                                  enfonce ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    if (poste) {
        QCoreApplication::postEvent(handle, event);
    } else {
        QCoreApplication::sendEvent(handle, event);
        delete event;
    }
}

// A click (press and release) on the widget's middle, posted to its window.
inline void CliquerPlusTard(QWidget* widget) {
    const QPoint milieu = widget->rect().center();
    Souris(widget, milieu, QEvent::MouseButtonPress, true);
    Souris(widget, milieu, QEvent::MouseButtonRelease, true);
}

} // namespace travail_long
