#pragma once
// Floating windows (palettes): tool windows that stay above the document window they serve, their
// owner. The owner is the system's transient parent of the window: it is given to the system
// before the window is shown, so that every window manager keeps the palette above that window
// (without one the system would tie the palette to a hidden window of the application, behind
// which the document window can come). A change of owner while the window is shown shows it
// again above the new owner.
//
// A floating window may be resized by the user between its limits; when they differ, a small
// zoom toggle in its bottom-right corner, and a maximise request from the window manager, call
// Zoom. Moves and resizes by the user are kept in the window's frame, and a move is held within
// the window's move bounds once the place has settled (framework::kMoveSettleMs): a window
// manager taking the window over reports passing places that are not the user's.
//
// A floating window never keeps the keyboard from the current target: the keys that none of its
// controls use (a click on a button brought the window to the front) go on to the target, the
// drawing view of the front document; brought to the front, the window gives the keyboard to a
// field of its own only when that field is the target (the user is typing in it).

#include "platform/framework/TWindow.h"
#include "platform/framework/ViewPoint.h"

#include <QPointer>

class QKeyEvent;
class QObject;
class QToolButton;

class TFloatWindow : public TWindow {
public:
    // The zoom box's parts.
    static constexpr int16_t kInZoomIn = 7;
    static constexpr int16_t kInZoomOut = 8;

    TFloatWindow();
    explicit TFloatWindow(WindowKind kind);
    ~TFloatWindow() override;

    // The window it stays above (null: none).
    void SetOwner(TWindow* owner);
    TWindow* GetOwner() const { return fOwnerTop ? fOwner : nullptr; }
    // Shown or hidden; an open window is shown above its owner.
    void Show(bool shown) override;

    void SetFrame(const LongRect& frame, bool invalidate) override;
    // The sizes (height, width) the user may give the window; the frame is set within them.
    virtual void SetResizeLimits(ViewPoint minimum, ViewPoint maximum);
    ViewPoint GetMinSize() const { return fMin; }
    ViewPoint GetMaxSize() const { return fMax; }
    // The zoom box (kInZoomIn, kInZoomOut): nothing here.
    virtual void Zoom(int16_t) {}
    // The rectangle the window's border must stay within when it is moved: the desktop.
    virtual LongRect GetDynamicMoveBounds() const;

    // The system moved or resized the window: the frame follows.
    void WindowMoved();
    // Back within the move bounds when the window was left beyond them.
    void KeepWithinMoveBounds();
    void WindowResized(int32_t height, int32_t width);
    // The window manager maximised the window (its maximise button): the window is a plain one
    // again and Zoom toggles it from the size it had before.
    void MaximiseParLeSysteme();
    // Whether a maximise request of the system is still being answered (a request that comes
    // meanwhile is taken as the system repeating it).
    bool ZoomSystemeEnCours() const { return fZoomSysteme; }
    // The system brought the window to the front: the keyboard stays off its fields unless one of
    // them is the target.
    void KeyboardOnActivation();
    // A key none of the window's controls used: sent on to the target's widget (true), unless the
    // target is in this window or there is none (false: the key goes on as usual).
    bool PassKeyOn(QKeyEvent* event);

    void DoPostCreate(TEventHandler* document) override;

private:
    void Watch();
    void ApplyOwner();
    void PlaceToggle();

    TWindow* fOwner = nullptr;
    QPointer<QWidget> fOwnerTop;
    ViewPoint fMin{0, 0};
    ViewPoint fMax{0, 0};
    // The size before the system last resized the window; (0, 0) once the program has set one.
    ViewPoint fAvantSysteme{0, 0};
    // A maximise request of the system being answered by the toggle, and the size it gave.
    bool fZoomSysteme = false;
    ViewPoint fCibleZoom{0, 0};
    QObject* fWatch = nullptr;
    QPointer<QToolButton> fToggle;
};
