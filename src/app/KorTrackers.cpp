/*
 * Turns mouse tracking and drags over a drawing view into calls on the document's tools. Both
 * trackers first have the view place its cross-hair with DoReticule, then pass on the snapped
 * point only if the view calls it valid, and clear that mark so one snap is used once. In a drag,
 * the first entry gives the press and the leave after a drop gives the release, both in the source
 * view only. A drop on another document's view instead copies or moves the selection there.
 */
#include "app/KorTrackers.h"

#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TCommandKor.h"
#include "app/TKorDoc.h"

#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"

using framework::FourChar;

// ---- TTrackerKor

TTrackerKor::TTrackerKor(TKorDoc* document, TKorView* view, ViewPoint press)
    : TTracker(kCommand, document, false, false, nullptr, view, press), fDocument(document) {}

void TTrackerKor::TrackMouse(TrackPhase phase, ViewPoint anchor, ViewPoint previous,
                             ViewPoint next, bool moved) {
    auto* view = dynamic_cast<TKorView*>(GetView());
    // Outside these conditions the document hears nothing of this phase, a release included, but
    // the base tracker below still runs.
    if (view && view->GetIdentifier() == FourChar("VKOR") && !gModalDialogOpen &&
        view->IsUsable(next)) {
        view->DoReticule(next.h, next.v, phase != TrackPhase::kMove);
        if (view->IsPointValid()) {
            if (TKorDoc* document = view->GetKorDoc())
                document->Outils().DoTrackMouse(view->GetReticulePoint(), phase);
            view->ClearPointValid();
        }
    }
    TTracker::TrackMouse(phase, anchor, previous, next, moved);
}

void TTrackerKor::UndoIt() {
    if (!gDispatcher) return;
    gDispatcher->Beep(2);
    gDispatcher->Beep(2);
}

// ---- TDragTrackerKor

TDragTrackerKor::TDragTrackerKor(TKorDoc* document, CommandNumber number, TKorView* view,
                                 ViewPoint point)
    : TDragTracker(number, view, point), fDocument(document) {}

TKorView* TDragTrackerKor::View() const {
    return static_cast<TKorView*>(GetView());
}

namespace {

// Null when no drag source is known or when the drag began in something other than a drawing view;
// callers test for it.
TKorView* SourceKorView() {
    DragView* source = framework::DragSession::SourceView();
    return source ? dynamic_cast<TKorView*>(source->DragTView()) : nullptr;
}

} // namespace

void TDragTrackerKor::DoDragEnter() {
    TKorView* view = View();
    const ViewPoint last = view->GetLastViewPoint();
    view->DoReticule(last.h, last.v, true);
    if (!fFirstEnter) return;
    // The flag falls before the tests below, so if this entry is not in the source view or has no
    // valid snap, no later entry gives the press.
    fFirstEnter = false;
    if (view == SourceKorView() && view->IsPointValid()) {
        if (TKorDoc* document = view->GetKorDoc()) {
            const XPoint3 p = view->GetReticulePoint();
            document->Outils().DoTrackMouseBegin(p);
            // Where the drag started: a drop into another document lands this point there.
            document->Outils().SetDropPoint(p);
        }
        view->ClearPointValid();
    }
}

void TDragTrackerKor::DoDragWithin(ViewPoint point) {
    // Kept because DoMakeDragDropCommand is given no point: the last place dragged over serves as
    // the drop point.
    fLastDragPoint = point;
    View()->DoReticule(point.h, point.v, false);
}

void TDragTrackerKor::DoDragLeave() {
    TKorView* view = View();
    const ViewPoint last = view->GetLastViewPoint();
    view->DoReticule(last.h, last.v, true);
    // fDropped is set by DoMakeDragDropCommand, so a drag that merely leaves the view gives no
    // release.
    if (fDropped && view == SourceKorView() && view->IsPointValid()) {
        if (TKorDoc* document = view->GetKorDoc())
            document->Outils().DoTrackMouseEnd(view->GetReticulePoint());
        view->ClearPointValid();
    }
}

TCommand* TDragTrackerKor::DoMakeDragDropCommand(CommandNumber, const DragItems&, TDragTracker*) {
    // Set before any refusal below: a drop back on the source view makes no command, yet its
    // release must still be given when the drag leaves.
    fDropped = true;
    TKorView* source = SourceKorView();
    TKorView* target = View();
    if (!source || source == target || target->GetIdentifier() != FourChar("VKOR")) return nullptr;
    TKorDoc* from = source->GetKorDoc();
    TKorDoc* to = target->GetKorDoc();
    // Two views may show the same document, so the documents are compared as well as the views.
    if (!from || !to || from == to) return nullptr;
    Fonction* tool = from->Outils().FonctionActive();
    if (!tool || tool->GetNumero() != uint32_t(TKorView::kSelectionTool)) return nullptr;
    const bool move = IsKorOptionKeyDown();
    // The drop point snapped in the target view, as a click.
    const XPoint3 r = target->Saisie(fLastDragPoint, false);
    // When the target refuses the selection, neither view is redrawn from here and no command is
    // made.
    if (!to->DropSelection(*from, r, move)) return nullptr;
    // The source redraws (without what was moved away).
    source->InvalidateAll(true, false);
    // Two documents need a command but only one can be returned: the target's is posted, the
    // source's is the answer.
    if (gDispatcher) gDispatcher->PostCommand(new TCommandKor(kCommandRecentrer, to));
    // The selection tool starts afresh in the source document.
    return new TCommandKor(CommandNumber(tool->GetNumero()), from);
}

void TDragTrackerKor::DoFulfillPromise(int32_t) {
    // The promised data is never given: the source's tool starts again.
    TKorView* source = SourceKorView();
    TKorDoc* document = source ? source->GetKorDoc() : nullptr;
    // Without an active tool there is no command number to start again with, so nothing is posted.
    if (!document || !document->Outils().FonctionActive() || !gDispatcher) return;
    gDispatcher->PostCommand(
        new TCommandKor(CommandNumber(document->Outils().FonctionActive()->GetNumero()), document));
}
