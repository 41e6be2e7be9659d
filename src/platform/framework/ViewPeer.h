#pragma once
// Views that draw themselves and take their own clicks (pictures, icons, grid choosers, list
// rows): their widget is a ViewPeer, which paints through the view's Draw with a painter on the
// widget and hands the mouse to the view. A press is counted by the application's click counter
// and goes to DoMouseCommand; while a tracker made for the view is active, the moves with the
// button down and the release go to that tracker (the widget keeps the toolkit's implicit mouse
// grab from the press to the release, so they arrive even outside it).

#include "platform/framework/KeyEvent.h"
#include "platform/framework/ViewPoint.h"
#include "platform/graphics/LongRect.h"

#include <QWidget>

class QPainter;
class TView;

namespace framework {

// A press as the view receives it.
struct MouseDown {
    ViewPoint global;       // screen coordinates
    int32_t clickCount = 1; // from the application's click counter
    Modifiers mods;         // Shift, Option = Alt, Command = Ctrl, Control = Ctrl
    bool rightButton = false;
};

class DrawnView {
public:
    virtual ~DrawnView() = default;
    // The view that owns the widget.
    virtual TView* AsView() = 0;
    // Paints the area (view coordinates) of the view.
    virtual void Draw(QPainter& painter, const LongRect& area) = 0;
    // A press at the point (view coordinates); nothing by default.
    virtual void DoMouseCommand(ViewPoint, const MouseDown&) {}
    // The mouse moved over the view without a button (mouse tracking must be on).
    virtual void DoMouseMoved(ViewPoint) {}
};

class ViewPeer : public QWidget {
public:
    ViewPeer(QWidget* parent, DrawnView* owner);
    // The view is going: the widget no longer calls it.
    void Forget() { fOwner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DrawnView* fOwner;
};

// The Mac modifiers of a toolkit modifier set for clicks (Command and Control are both Ctrl).
Modifiers ClickModifiers(unsigned qtModifiers);

} // namespace framework
