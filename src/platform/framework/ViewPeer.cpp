/*
 * Carries toolkit events from a widget to the DrawnView that owns it, swapping x, y for v, h on
 * the way. A press goes to the view's DoMouseCommand; while the active tracker's view is this
 * owner's, moves and the release go to TTracker instead of the view. The peer keeps no gesture
 * state itself, and once Forget has cleared the owner, events no longer reach the view.
 */
#include "platform/framework/ViewPeer.h"

#include "platform/events/Clock.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace framework {

namespace {

ViewPoint Local(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.y(), p.x()};
}

bool TracksFor(DrawnView* owner) {
    TTracker* tracker = TTracker::Active();
    return owner && tracker && tracker->GetView() == owner->AsView();
}

} // namespace

Modifiers ClickModifiers(unsigned qtModifiers) {
    const Qt::KeyboardModifiers mods(qtModifiers);
    Modifiers m;
    m.shift = mods.testFlag(Qt::ShiftModifier);
    m.option = mods.testFlag(Qt::AltModifier);
    m.command = mods.testFlag(Qt::ControlModifier);
    m.control = mods.testFlag(Qt::ControlModifier);
    return m;
}

ViewPeer::ViewPeer(QWidget* parent, DrawnView* owner) : QWidget(parent), fOwner(owner) {}

void ViewPeer::paintEvent(QPaintEvent* event) {
    if (!fOwner) return;
    QPainter painter(this);
    const QRect r = event->rect();
    // The far edges come from the size, since QRect's own bottom() is one less: y 10 and height 5
    // give 15, not 14.
    fOwner->Draw(painter, {r.y(), r.x(), r.y() + r.height(), r.x() + r.width()});
}

void ViewPeer::mousePressEvent(QMouseEvent* event) {
    if (!fOwner) return;
    const QPoint g = event->globalPosition().toPoint();
    MouseDown down;
    down.global = {g.y(), g.x()};
    down.clickCount = Clicks().Press(down.global, ClickCounter::TickOf(event->timestamp()));
    down.mods = ClickModifiers(event->modifiers());
    down.rightButton = event->button() == Qt::RightButton;
    fOwner->DoMouseCommand(Local(event), down);
}

void ViewPeer::mouseDoubleClickEvent(QMouseEvent* event) {
    // The click counter tells double clicks; the toolkit's own are presses like the others.
    mousePressEvent(event);
}

void ViewPeer::mouseMoveEvent(QMouseEvent* event) {
    if (TracksFor(fOwner)) {
        TTracker::Move(Local(event));
        return;
    }
    // A move with a button held but no tracker for this view is dropped.
    if (fOwner && event->buttons() == Qt::NoButton) fOwner->DoMouseMoved(Local(event));
}

void ViewPeer::mouseReleaseEvent(QMouseEvent* event) {
    // The counter hears of the release even when the owner is gone or nothing tracks.
    Clicks().Release(ClickCounter::TickOf(event->timestamp()));
    if (TracksFor(fOwner)) TTracker::Release(Local(event));
}

} // namespace framework
