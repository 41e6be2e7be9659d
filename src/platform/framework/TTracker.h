#pragma once
// Mouse tracking: a press in a view that follows the mouse until the release (TTracker), the
// click counter, and drag and drop between views (TDragTracker, DragSession).
//
// A tracker made by a view's press handling becomes the active tracker; the press, every move
// and the release reach its TrackMouse in view coordinates of its view; after the release the
// tracker runs its DoIt and is freed. One tracker is active at a time.
//
// A drag starts from a press that the view lets drag and that moves beyond the drag distance
// before the release. The session asks the source view for its content (items, each a list of
// flavours), makes the source tracker (command 350) through the source view, and a target
// tracker (command 351) for every other view that the drag enters and that accepts the content;
// over the source view the source tracker serves as target. The trackers hear the drag enter,
// move within and leave their view; at the drop the source tracker and, over another view, the
// target tracker are asked for drop commands, which are posted; the view under the drop then
// hears the drag leave. Under the toolkit a drag runs in the toolkit's drag loop with our own
// MIME type and an empty payload; tests script the same steps without that loop.

#include "platform/framework/TCommand.h"
#include "platform/framework/ViewPoint.h"
#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TView;

// The framework's tracking phases.
enum class TrackPhase : int32_t { kPress = 0, kMove = 1, kRelease = 2 };

class TTracker : public TCommand {
public:
    TTracker(CommandNumber number, TEventHandler* context, bool undoable, bool causesChange,
             TEventHandler* notify, TView* view, ViewPoint press);

    TView* GetView() const { return fView; }
    ViewPoint GetAnchor() const { return fAnchor; }
    // One phase of the press; previous and next are the last point and the new one.
    virtual void TrackMouse(TrackPhase phase, ViewPoint anchor, ViewPoint previous, ViewPoint next,
                            bool moved);
    virtual void TrackFeedback(TrackPhase, ViewPoint, ViewPoint, ViewPoint, bool, bool) {}
    // A step while the button stays down and the mouse does not move: every 2 ticks under the
    // toolkit's loop (the continue timer), when a test says so otherwise.
    virtual void HandleTrackContinue() {}

    // ---- The active tracker
    // Makes the tracker active and hands it the press.
    static void Start(std::unique_ptr<TTracker> tracker);
    static TTracker* Active();
    // The active tracker's move and release (nothing without one); the release ends it.
    static void Move(ViewPoint point);
    static void Release(ViewPoint point);
    // Drops the active tracker without a release (its view goes away: a view's destructor calls
    // it, so that no tracker outlives its view).
    static void Abandon(const TView* view);
    // One continue step of the active tracker (nothing without one, and nothing while long work,
    // a dialog or an alert holds the program, or while input held back by long work is still on
    // its way). Under the toolkit's loop a press whose button is up without its release having
    // come (blocked by a dialog meanwhile) is released there instead.
    static void Continue();
    // The continue timer: while on (the event loop's services turn it on), a tracker made
    // active gets a continue step every kContinueTicks until its release.
    static constexpr int kContinueTicks = 2;
    static void EnableContinueTimer(bool on);

private:
    TView* fView;
    ViewPoint fAnchor;
    ViewPoint fLast;
};

namespace framework {

// Presses counted as double (triple...) clicks: a press within the double-click time of the end
// of the previous click (in ticks) and within 4 pixels of it counts one more; another counts 1.
class ClickCounter {
public:
    static constexpr int32_t kDistance = 4;
    // Counts the press at the global point at that tick; answers the count.
    int32_t Press(ViewPoint global, uint32_t tick);
    // The end of the click.
    void Release(uint32_t tick);
    int32_t Count() const { return fCount; }
    bool DoubleClick() const { return fCount == 2; }
    // The double-click time in ticks (from the toolkit's setting, 30 without one).
    static uint32_t Interval();
    // The tick at which a mouse event happened: from the window system's time stamp of the
    // event (milliseconds) when it has one, so that two clicks a second apart read late by a
    // busy program stay two clicks; from the clock when it has none (a made-up event).
    static uint32_t TickOf(uint64_t stampMs);

private:
    int32_t fCount = 0;
    ViewPoint fLast;
    uint32_t fLastEnd = 0;
    bool fHasLast = false;
};

// The application's click counter.
ClickCounter& Clicks();

// The MIME type of a drag of this application's elements.
inline constexpr const char* kDragMimeType = "application/x-kor1";

} // namespace framework

// The content of a drag: each item with its flavours.
struct DragItems {
    std::vector<std::vector<std::string>> items;
};

class TDragTracker : public TCommand {
public:
    TDragTracker(CommandNumber number, TView* view, ViewPoint point);
    TView* GetView() const { return fView; }
    ViewPoint GetPoint() const { return fPoint; }
    virtual void DoDragEnter() {}
    virtual void DoDragWithin(ViewPoint) {}
    virtual void DoDragLeave() {}
    // A command to post for the drop, or null.
    virtual TCommand* DoMakeDragDropCommand(CommandNumber, const DragItems&, TDragTracker*) {
        return nullptr;
    }
    // The system asks for the data promised on an item.
    virtual void DoFulfillPromise(int32_t) {}

private:
    TView* fView;
    ViewPoint fPoint;
};

// A view that takes part in drag and drop (the framework's drag hooks).
class DragView {
public:
    virtual ~DragView() = default;
    bool CanDrag() const { return fCanDrag; }
    bool CanDrop() const { return fCanDrop; }
    void SetDragFlags(bool canDrag, bool canDrop) {
        fCanDrag = canDrag;
        fCanDrop = canDrop;
    }
    // Whether a press at the point may start a drag (the framework's: dragging enabled).
    virtual bool WillDrag(ViewPoint) { return fCanDrag; }
    virtual void DoAddDragContent(DragItems& items) = 0;
    virtual bool WillAcceptDrop(const DragItems&) { return fCanDrop; }
    virtual std::unique_ptr<TDragTracker> DoMakeDragTracker(CommandNumber number,
                                                            ViewPoint point) = 0;
    virtual TView* DragTView() = 0;

private:
    bool fCanDrag = false;
    bool fCanDrop = false;
};

namespace framework {

// One drag, from its start to its drop or cancel. At most one exists at a time.
class DragSession {
public:
    // Starts the drag from the source view at the view point: its content and source tracker.
    DragSession(DragView* source, ViewPoint point);
    ~DragSession();
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;

    // The drag is over the view (null: over no view of ours) at the view point.
    void Over(DragView* view, ViewPoint point);
    // The drop where the drag is; answers whether a view of ours took it.
    bool Drop();
    // The drag ends without a drop.
    void Cancel();

    const DragItems& Items() const { return fItems; }
    DragView* Source() const { return fSource; }
    static DragSession* Current();
    // The source view of the current drag; null without one.
    static DragView* SourceView();

    // Under the toolkit: the whole drag in the toolkit's drag loop (nested), from the source
    // view's widget; the drop targets are the widgets of drag views that accept drops.
    static void RunToolkitDrag(DragView* source, ViewPoint point);
    // Starts a drag from the source view: the toolkit's drag loop, or, while scripted (tests),
    // a session that lives on until DropCurrent or CancelCurrent and that the views' mouse
    // events drive (a move over a view is Over, the release is the drop).
    static void Start(DragView* source, ViewPoint point);
    static void SetScripted(bool scripted);
    static bool DropCurrent();
    static void CancelCurrent();

private:
    DragView* fSource;
    std::unique_ptr<TDragTracker> fSourceTracker;
    DragView* fOver = nullptr;
    std::unique_ptr<TDragTracker> fTargetTracker; // over another view than the source
    TDragTracker* fOverTracker = nullptr;         // the one serving the view under the drag
    DragItems fItems;
    bool fEnded = false;
};

} // namespace framework
