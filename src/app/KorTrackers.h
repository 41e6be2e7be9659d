#pragma once
// The drawing view's mouse trackers. TTrackerKor follows one press of the drawing view and hands
// each phase to the document at the snapped cross-hair point. TDragTrackerKor turns a drag that
// starts in a drawing view into the document's press, rubber band and release when it comes back
// to its own view, and copies (with Option moves) the dragged selection of the selection tool
// into the document of another drawing view it is dropped on.

#include "foundation/Commandes.h"
#include "platform/framework/TTracker.h"

class TKorDoc;
class TKorView;

class TTrackerKor : public TTracker {
public:
    // The tracker's command number.
    static constexpr CommandNumber kCommand = cmd::kSuiviSouris;
    TTrackerKor(TKorDoc* document, TKorView* view, ViewPoint press);
    // In a drawing view and with no modal dialog: a point in the drawable region is snapped
    // (a move also draws the cross-hair) and, when the snap is valid, given to the document with
    // the phase.
    void TrackMouse(TrackPhase phase, ViewPoint anchor, ViewPoint previous, ViewPoint next,
                    bool moved) override;
    // The tracker is never offered for undo: asked anyway, it beeps twice.
    void UndoIt() override;

private:
    TKorDoc* fDocument;
};

class TDragTrackerKor : public TDragTracker {
public:
    // The command posted to the target document after a drop: its view recentres.
    static constexpr CommandNumber kCommandRecentrer = cmd::kRedessinerEchelle;

    TDragTrackerKor(TKorDoc* document, CommandNumber number, TKorView* view, ViewPoint point);
    void DoDragEnter() override;
    void DoDragWithin(ViewPoint point) override;
    void DoDragLeave() override;
    TCommand* DoMakeDragDropCommand(CommandNumber number, const DragItems& items,
                                    TDragTracker* tracker) override;
    void DoFulfillPromise(int32_t item) override;

    bool IsDropped() const { return fDropped; }

private:
    TKorView* View() const;

    TKorDoc* fDocument;
    bool fFirstEnter = true;
    bool fDropped = false;
    ViewPoint fLastDragPoint;
};
