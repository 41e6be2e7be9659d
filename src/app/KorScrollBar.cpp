/*
 * Keeps the Qt bar, the control's value and the drawing's centre in step. A click on the bar
 * reaches the lambda made in MakePeer, changes fValue through TrackScrollBar and DeltaValue, and
 * ends in Update, which turns the value into a centre and invalidates the view. A thumb drag sets
 * fValue itself and joins the path at Update. SyncPeer carries the control's fields the other way,
 * to the Qt bar; setting values from code moves no drawing until Update is called.
 */
#include "app/KorScrollBar.h"

#include "app/KorView.h"

#include "drawing/TDessin.h"

#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

using framework::FourChar;

TKorScrollBar::TKorScrollBar() {
    fMinimum = -32767;
    fMaximum = 32767;
}

void TKorScrollBar::SetPageStep(int32_t step) {
    int n = 0;
    for (int32_t maximum = fMaximum; maximum > 32767; maximum /= 2)
        ++n;
    const int32_t cleared = step & ~((int32_t(1) << (2 * n)) - 1);
    fPageStep = cleared > 0 ? cleared : step;
    SyncPeer();
}

void TKorScrollBar::SetValues(int16_t value, int16_t minimum, int16_t maximum) {
    fMinimum = minimum;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds: (5, 10,
    // 3) gives the range 10..10 and the value 10.
    fMaximum = std::max(minimum, maximum);
    fValue = std::clamp(value, fMinimum, fMaximum);
    SyncPeer();
}

void TKorScrollBar::DeltaValue(int32_t delta) {
    // The sum is made in 32 bits and clamped before it is narrowed: 32700 + 125 is 32825, which
    // becomes 32767 instead of wrapping to a negative value.
    const int32_t value = std::clamp<int32_t>(int32_t(fValue) + delta, fMinimum, fMaximum);
    fValue = int16_t(value);
    SyncPeer();
}

void TKorScrollBar::TrackScrollBar(int16_t part) {
    switch (part) {
    case kUpArrow:
        // The division is a whole one: the initial step of 1000 gives 125, and a step below 8
        // gives no movement.
        DeltaValue(-(fPageStep / 8));
        break;
    case kDownArrow:
        DeltaValue(fPageStep / 8);
        break;
    case kPageUp:
        DeltaValue(-fPageStep);
        break;
    case kPageDown:
        DeltaValue(fPageStep);
        break;
    default:
        break;
    }
    Update();
}

void TKorScrollBar::Update() {
    TWindow* window = GetWindow();
    auto* view = window ? dynamic_cast<TKorView*>(window->FindSubView(FourChar("VKOR"))) : nullptr;
    if (!view) return;
    TDessin2D* dessin = view->GetDessin();
    const int64_t num = dessin->numerateur, den = dessin->denominateur;
    // A zero numerator would divide by zero below, so the drawing is left as it is.
    if (num == 0) return;
    XPoint2 centre = dessin->centre;
    // The scale is undone in 64-bit integers, truncating before the conversion to double: at 1/4,
    // value 300 gives 1200 horizontally and -1200 vertically. The other coordinate keeps its
    // present value.
    if (GetIdentifier() == FourChar("hsrl"))
        centre.x = double((int64_t(fValue) * den) / num);
    else if (GetIdentifier() == FourChar("vsrl"))
        centre.y = double((-int64_t(fValue) * den) / num);
    dessin->SetScale(&centre, dessin->numerateur, dessin->denominateur, 1);
    view->InvalidateAll(true, false);
}

QWidget* TKorScrollBar::MakePeer(QWidget* parent) {
    auto* bar = new QScrollBar(IsHorizontal() ? Qt::Horizontal : Qt::Vertical, parent);
    // The bar's own steps are replaced by the arithmetic of TrackScrollBar; a drag of the thumb
    // sets the value and moves the drawing.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar](int action) {
        int16_t part = 0;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            part = kUpArrow;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            part = kDownArrow;
            break;
        case QAbstractSlider::SliderPageStepSub:
            part = kPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            part = kPageDown;
            break;
        case QAbstractSlider::SliderMove:
            // Qt sends this action before the bar's value follows the thumb, so the new place is
            // read from the slider position.
            fValue = int16_t(std::clamp<int>(bar->sliderPosition(), fMinimum, fMaximum));
            Update();
            return;
        default:
            return;
        }
        TrackScrollBar(part);
        // Qt has already proposed its own step; putting fValue back as the slider position makes
        // the bar take the control's result instead.
        bar->setSliderPosition(fValue);
    });
    return bar;
}

void TKorScrollBar::SyncPeer() {
    TControl::SyncPeer();
    auto* bar = qobject_cast<QScrollBar*>(GetPeer());
    if (!bar) return;
    // Signals are blocked so that values pushed from the control do not come back as changes. The
    // range is set before the value, which Qt bounds to the range in force.
    const QSignalBlocker block(bar);
    bar->setRange(fMinimum, fMaximum);
    bar->setPageStep(std::max(1, int(fPageStep)));
    bar->setSingleStep(std::max(1, int(fPageStep / 8)));
    bar->setValue(fValue);
}

void InitUKorScroll() {
    TClassRegistry::RegisterClass("TKorScrollBar", 0, [] {
        return std::unique_ptr<TView>(std::make_unique<TKorScrollBar>());
    });
}
