#pragma once
// The drawing view 'VKOR' of a document window. It owns the window's screen drawing device,
// keeps the device's size and scale in step with the view's frame, redraws the drawing into the
// device's off-screen buffer when asked, and shows that buffer: the view's widget only copies
// the buffer to the screen. The view is the device's VueDessin, so another device of the same
// interface can take the 2D device's place.
//
// A transparent overlay widget above the view holds the cross-hair: it is cleared and drawn again
// at every mouse move (through the device's overlay context), so the drawing is never touched.
//
// Mouse positions are view coordinates (pixels from the view's top-left corner, v down, h
// right); ViewToUserCoord turns them into the projection plane's model coordinates. The wheel
// zooms about the mouse position: one step up multiplies the scale by 1.1 and moves the centre a
// tenth of the way toward the mouse's model point, one step down multiplies by 0.9 and moves it a
// tenth away.

#include "drawing/VueDessin.h"
#include "foundation/Commandes.h"

#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"

#include "platform/framework/TTracker.h"
#include "platform/framework/KeyEvent.h"
#include "platform/framework/TView.h"
#include "platform/graphics/Image.h"

#include <QWidget>

#include <memory>

class TDessin;
class TKorDoc;

// Every redraw of a drawing view writes its timing line in the message line while set (at
// start).
extern bool gAfficheDureeTracer;

// A scale num / den (pixels per model unit) as whole numbers, from a real scale.
struct ScaleRatio {
    int32_t num = 1;
    int32_t den = 1;
    friend bool operator==(const ScaleRatio&, const ScaleRatio&) = default;
};
ScaleRatio RatioFromScale(double scale);

// The centre and scale after one wheel step (delta below 0: down) about the model point p.
struct WheelZoom {
    XPoint2 centre;
    ScaleRatio ratio;
};
WheelZoom WheelZoomStep(const XPoint2& centre, int32_t num, int32_t den, const XPoint2& p,
                        int32_t delta);

// The cross-hair overlay: a transparent widget over the drawing view showing its own picture,
// which the device's overlay context draws into.
class KorOverlay : public QWidget, public FenetreReticule {
public:
    explicit KorOverlay(QWidget* parent);
    // A clear picture of that size when the size changed (true then).
    bool Fit(int width, int height);
    void Montrer() override;
    platform::graphics::Image* GetImage() override { return &fImage; }
    void Afficher() override;
    const platform::graphics::Image& Image() const { return fImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::graphics::Image fImage;
};

class TKorView : public TView, public VueDessin, public DragView {
public:
    TKorView();
    ~TKorView() override;

    int32_t GetStandardSignature() const override { return framework::FourChar("bvie"); }
    void DoPostCreate(TEventHandler* document) override;
    void SetFrame(const LongRect& frame, bool invalidate) override;

    TKorDoc* GetKorDoc() const;
    // The drawing device (always there).
    TDessin* GetDessin() const { return fDessin.get(); }
    void SetDrawingMode(int32_t mode);
    // Gives the device the view's size; reset: centre (0, 0) at the document's preferred scale
    // (1 / 5000 without one), else the current centre and scale again.
    void SetDrawArea(bool reset);
    // Sets the window's scroll bars from the drawing's centre and scale.
    void UpdateScrolls();
    // Invalidates the whole view; its next paint redraws the drawing when redraw or force.
    void InvalidateAll(bool redraw, bool force);
    bool NeedsRedraw() const { return fRedraw || fForceRedraw; }
    // Redraws the drawing into the device's buffer now and shows it.
    void Draw();
    // The redraws of the drawing so far.
    int32_t GetDrawCount() const { return fDrawCount; }

    // A view point (h, v) in projection-plane model coordinates.
    XPoint2 ViewToUserCoord(double h, double v) const;
    // The last mouse position over the view (view coordinates).
    double GetLastH() const { return fLastH; }
    double GetLastV() const { return fLastV; }
    void MouseMovedTo(double h, double v);
    // Whether the mouse is over the view's widget now: it moved or pressed there and has not
    // left it since (a menu opened from the window's menu bar takes it out).
    bool IsMouseInside() const { return fMouseInside; }
    void SetMouseInside(bool inside) {
        fMouseInside = inside;
        fMouseLeft = !inside;
    }
    // The cross-hair for the view point (h, v): when the point is usable (inside the view and
    // under no palette) the document snaps it (Saisie) and the snapped point becomes the
    // cross-hair point, valid for a click. A move (click false) draws the cross-hair in the
    // overlay: two lines across the view through the mouse position; a press or a release only
    // snaps. A snapped point beyond the model's range (2e20) is refused: the point stays
    // invalid and the remembered points stay.
    // With an active tool, the tool draws its cross-hair and rubber band at the snapped point,
    // then its Reticule2 and its coordinates.
    void DoReticule(double h, double v, bool click = false);
    // The snapped model point of the view point (the document's point input); move: a move.
    XPoint3 Saisie(ViewPoint point, bool move);
    // The view point is in the drawable region: inside the view, not under a shown palette.
    bool IsUsable(ViewPoint point) const;
    const XPoint3& GetReticulePoint() const { return fReticulePoint; }
    bool IsPointValid() const { return fPointValid; }
    void ClearPointValid() { fPointValid = false; }
    // The view point of the last accepted cross-hair position.
    ViewPoint GetLastViewPoint() const { return fLastViewPoint; }

    // ---- The mouse road
    // A press in the view (through the framework when it starts no drag): with the button still
    // down a tracker follows it (TTrackerKor); with the button already up the document gets the
    // press and the release at once, at the remembered cross-hair point.
    void DoMouseCommand(ViewPoint point, bool stillDown);
    // The view's widget reports the mouse: a press (counted by the click counter; a press that
    // may start a drag waits for the release or a move beyond the drag distance), a move with
    // the button down, a release; each with the window system's time stamp of its event in
    // milliseconds (0 when it has none).
    void MousePressed(ViewPoint point, ViewPoint global, uint64_t stampMs);
    void MouseDragged(ViewPoint point);
    void MouseReleased(ViewPoint point, uint64_t stampMs);
    // A press that waits to tell a click from a drag.
    bool HasPendingPress() const { return fPendingPress; }
    // Posts a synthetic mouse move at the mouse position (one at a time): the cross-hair, the
    // snap and the rubber band are drawn again for the tool's state. The last position over the
    // view serves while the mouse stays over it; once it has left the view, or when the move was
    // asked while a dialog was up, the system's pointer position is read instead, and off the
    // view the cross-hair goes.
    void SendMouseMovedEvent();
    void DoSyntheticMove();

    // ---- Drag and drop
    static constexpr int32_t kSelectionTool = cmd::kOutilSelectionRepos;
    static constexpr int32_t kSelectionToolVariant = cmd::kOutilSelectionTournant;
    bool WillDrag(ViewPoint point) override;
    void DoAddDragContent(DragItems& items) override;
    bool WillAcceptDrop(const DragItems& items) override;
    std::unique_ptr<TDragTracker> DoMakeDragTracker(CommandNumber number,
                                                    ViewPoint point) override;
    TView* DragTView() override { return this; }
    // The cursor resources before a press turns into a drag and while dragging.
    int16_t GetWillDragCursorID() const;
    int16_t GetIsDraggingCursorID() const;
    // The cross-hair taken away (the mouse left the view).
    void KillOverlayWindow();
    // The mouse left the view: the active tool clears its feedback, and the cross-hair goes.
    void LeaveView();
    // The overlay (null before the first cross-hair).
    const KorOverlay* GetOverlay() const { return fOverlay; }
    // One wheel step at the last mouse position (delta below 0: down); the scroll bars follow,
    // the drawing is redrawn and a synthetic mouse move is posted.
    void WheelStep(int32_t delta);
    // A key without Command pressed (or released) over the view, for the document's shortcuts;
    // false when the document did not use it.
    bool DoKeyEvent(uint8_t key, const Modifiers& mods, bool release);

    // ---- VueDessin
    platform::graphics::Port* Focus() override;
    void AfficherTampon(const platform::graphics::Image* tampon, const LongRect& zone) override;
    PreferenceDoc* GetPreferenceDoc() override;

    // The peer's paint: redraws when asked, then copies the buffer.
    void Paint(QWidget* widget, const QRect& area);

protected:
    QWidget* MakePeer(QWidget* parent) override;
    // A view of another kind draws through a device of its own (the print view's printer
    // drawing), which takes the place of the screen drawing.
    void RemplacerDessin(std::unique_ptr<TDessin> dessin);

private:
    std::unique_ptr<TDessin> fDessin;
    TEventHandler* fDocument = nullptr;
    bool fRedraw = true;
    bool fForceRedraw = true;
    bool fPainting = false;
    KorOverlay* fOverlay = nullptr; // a child of the peer
    double fLastH = 0, fLastV = 0;
    bool fMouseInside = false;
    // The mouse left the view since it last moved over it.
    bool fMouseLeft = false;
    // A synthetic move was asked while a dialog was up: the last position may be stale.
    bool fPositionPerimee = false;
    ViewPoint fLastViewPoint;
    ViewPoint fClickViewPoint;
    XPoint3 fReticulePoint{0, 0, 0};
    bool fPointValid = false;
    bool fReticuleShown = false;
    bool fPendingPress = false;
    ViewPoint fPressPoint;
    bool fMovePosted = false;
    // While set, moves the tool judges equal to the click's view point are pinned to it.
    bool fLockToClick = false;
    int32_t fDrawCount = 0;
};

// Registers TKorView and TKorViewPrint with the class registry.
void InitUViewKor();
