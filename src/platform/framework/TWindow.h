#pragma once
// Windows: the root of a view tree with a top-level toolkit widget. A document window is a main
// window whose central widget holds the subviews, placed absolutely; a modal window is a dialog
// (application modal); a floating window is a tool window; pop-up and frame windows are
// borderless. A window's frame is its content rectangle in global coordinates.
//
// Every window that is open is in the window list, front first; Select brings a window to the
// front. The front window is the frontmost open document or modal window (floating windows and
// pop-ups never are).

#include "platform/framework/TView.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

enum class WindowKind { kDocument, kFloating, kModal, kPopup, kFrame };

// True while a window is posed modally (a nested pose restores the value it found).
extern bool gModalDialogOpen;

class TWindow : public TView {
public:
    TWindow();
    explicit TWindow(WindowKind kind);
    ~TWindow() override;

    int32_t GetStandardSignature() const override { return framework::FourChar("wind"); }
    TWindow* GetWindow() const override { return const_cast<TWindow*>(this); }

    // The window line of a template: kind, title, size, at, closable and the other flags; makes
    // the top-level widget.
    void ReadWindowFields(const framework::ViewTemplate& fields);
    WindowKind GetKind() const { return fKind; }
    int32_t GetTemplateId() const { return fTemplateId; }

    void SetFrame(const LongRect& frame, bool invalidate) override;
    // The frame including the window's border (known once shown on a desktop).
    LongRect GetStructureFrame() const;

    void Open();
    void Close();
    bool IsOpen() const { return fOpen; }
    // Brings the window to the front; when the front document or modal window changes, the
    // one that was in front is deactivated and the new one activated.
    void Select();
    // The window became (or stopped being) the front regular window.
    virtual void Activate(bool) {}
    const std::string& GetTitle() const { return fTitle; }
    void SetTitle(const std::string& title);

    TEventHandler* GetDocument() const { return fDocument; }
    // The document becomes the next handler after the window (the application without one).
    void SetDocument(TEventHandler* document);
    bool IsResizable() const { return fResizable; }
    // A resizable window's size is not fixed by its frame.
    void SetResizable(bool resizable) { fResizable = resizable; }
    bool IsClosable() const { return fClosable; }
    void SetClosable(bool closable) { fClosable = closable; }
    // The close box (or the system's close request) pressed by the user; closes by default.
    virtual void GoAwayByUser();

    bool HasDialogBehavior() const { return fDialogBehavior; }
    void SetDialogBehavior(bool on) { fDialogBehavior = on; }
    // Shows the window modally and answers the id of the control that dismissed it. Throws
    // FrameworkError{-20008, "TDialogBehavior"} (after closing the window) when it has no dialog
    // behaviour. An exception from the dialog closes the window and restores gModalDialogOpen.
    ViewId PoseModally();
    // Dismissers call it: the pose ends with this id.
    void Dismiss(ViewId id);
    std::optional<ViewId> GetDismisser() const { return fDismisser; }
    // The handler of a dismissing button refuses this press (what was typed is not valid): the
    // window stays up.
    void RefuseDismiss() { fDismissRefused = true; }
    // Told of each dismissing press, before the pose ends (null: nobody).
    void SetDismissObserver(std::function<void(ViewId)> observer) {
        fDismissObserver = std::move(observer);
    }

    // Places the window: centred across, and vertically centred, or a third of the way down
    // for a dialog, on the front window (dialogs) or on its screen.
    void Center(bool horizontally, bool vertically, bool forDialog);

    // When the window is in modal state, only Quit is disabled; otherwise Close (31) is enabled
    // when the window can be closed.
    void DoSetupMenus() override;

    QWidget* TopLevel() const { return fTopLevel; }

    // The application goes to the background (suspended) or comes back: the floating windows
    // that are shown hide, and those hidden so show again.
    static void Suspend(bool suspended);
    bool IsHiddenBySuspend() const { return fHiddenBySuspend; }

    // The open windows, front first.
    static const std::vector<TWindow*>& Windows();
    // Every window that exists, in the order they were made.
    static const std::vector<TWindow*>& AllWindows();
    // The front document or modal window other than except, or null.
    static TWindow* FrontWindow(const TWindow* except = nullptr);

private:
    void MakeTopLevel();
    int MenuBarHeight() const;
    void Unlist();

    WindowKind fKind = WindowKind::kDocument;
    int32_t fTemplateId = 0;
    std::string fTitle;
    QPointer<QWidget> fTopLevel;
    TEventHandler* fDocument = nullptr;
    bool fOpen = false;
    bool fClosable = true;
    bool fDialogBehavior = false;
    bool fResizable = false;
    std::optional<ViewId> fDismisser;
    bool fDismissRefused = false;
    std::function<void(ViewId)> fDismissObserver;
    bool fCenterH = false, fCenterV = false;
    bool fHiddenBySuspend = false;
    QObject* fFilter = nullptr;
};

// The framework's standard alert: the alert through the alert service, after which the window
// that was in front is made active again (brought to the front and redrawn), when it is still
// open. Answers the button pressed, as the service does.
int16_t StdAlert(int16_t id, const std::array<std::string, 4>& texts);

namespace framework {
// How long a window's place stays unchanged before it is held within its move bounds. While a
// window manager takes a window over (one starting up, or restarted) the system reports passing
// places, the corner of the screen among them, before the window is back where it was put; only
// the place it settles at is the user's.
inline constexpr int kMoveSettleMs = 250;
// The screen rectangle (global, without the desktop's panels) that holds the largest part of
// the rectangle; tests may fix one rectangle for every screen.
LongRect ScreenRectFor(const LongRect& rect);
// A frame of the given size wholly on the screen that holds most of it, its top-left corner as
// near to (top, left) as that allows (a frame larger than the screen at the screen's top-left
// corner). Any numbers may be given, a place read from a file among them.
LongRect PlaceOnScreen(int64_t top, int64_t left, int32_t height, int32_t width);
// The bounds of the whole desktop (every screen, without their panels); the fixed rectangle in
// tests.
LongRect DesktopRect();
void OverrideScreenRect(std::optional<LongRect> rect);
} // namespace framework
