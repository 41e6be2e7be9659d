/*
 * Lets a small control choose one item from a pop-up grid. A press starts a tracker whose phases
 * arrive in TrackMouse: TrackBegin reads the bound value and opens the grid, TrackContinue stores
 * the item under the mouse as it is tried, TrackEnd closes the grid and settles the choice. When a
 * plain click leaves the grid open, an application event filter feeds the same TrackContinue and
 * TrackEnd instead of the tracker. Throughout, fCurrent holds the choice of the press, fTracked
 * the item being tried, and fOverItem decides whether the callback runs. The subclasses at the end
 * replace the item drawing.
 */
#include "ui/controles/BPopItem.h"

#include "ui/controles/DessinControle.h"
#include "ui/controles/ValeursEdit.h"

#include "foundation/ClutColors.h"
#include "foundation/EValue.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "model/elements/Element3D.h"
#include "model/settings/PreferenceApp.h"

#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The greys of bevels and item frames (16-bit channels 57000 and 30000).
const QColor kGrisClair(222, 222, 222);
// Scaled from 16 to 8 bits: 30000 x 255 / 65535 = 116.7, rounded to 117.
const QColor kGrisFonce(117, 117, 117);
constexpr uint32_t kFondBlanc = 0xFFFFFF;

// LongRect holds edges with right and bottom exclusive, while QRect takes a corner and a size,
// hence the differences.
QRect Rect(const LongRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The system font at 9 points, for the texts drawn in the choosers.
QFont PetitePolice() {
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    return font;
}

// Hands the application's events to a grid left open by a click.
class FiltreGrilleOuverte : public QObject {
public:
    explicit FiltreGrilleOuverte(BPopItem* item) : fItem(item) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return fItem->FilterOpenEvent(watched, event);
    }

private:
    // Not owned: the item owns this filter and takes it off the application in its destructor.
    BPopItem* fItem;
};

bool EstModificateur(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

} // namespace

// ---- BPopItem

BPopItem::~BPopItem() {
    // The filter goes first, since it points back to this item and would pass it events while the
    // window closes.
    if (fOpenFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(fOpenFilter.get());
    fOpenAfterClick = false;
    ClosePopup();
    // ClosePopup moves the window here instead of destroying it when fKeepClosed is set, so this
    // reset has to come after it.
    fClosedPopup.reset();
    TTracker::Abandon(this);
    // The peer was given a pointer to this view in MakePeer; it is told to drop it before the view
    // is gone.
    if (auto* peer = dynamic_cast<framework::ViewPeer*>(GetPeer())) peer->Forget();
}

void BPopItem::InitBPopItem(int16_t current, int16_t columns, int16_t rows, int16_t cellHeight,
                            int16_t cellWidth, BCallback callback, EValue* value,
                            unsigned char* automatic) {
    fCurrent = current;
    // At least 1 each: GetItem and GetItemRect divide by these four numbers.
    fColumns = std::max<int16_t>(1, columns);
    fRows = std::max<int16_t>(1, rows);
    fCellHeight = std::max<int16_t>(1, cellHeight);
    fCellWidth = std::max<int16_t>(1, cellWidth);
    fCallback = callback;
    fValue = value;
    fAutomatic = automatic;
    fTracked = current;
    fOverItem = false;
    fOutlined = -1;
    ClosePopup();
}

// The item is read as unsigned: a short holding -25536 stands for item 40000. A value of another
// kind, or one that cannot be read, gives item 0.
uint32_t BPopItem::ItemOfValue() const {
    int32_t v = 0;
    switch (ui::Genre(fValue)) {
    case EValue::kTagShort:
        return ui::LireEntier(fValue, v) ? uint16_t(v) : 0;
    case EValue::kTagLong:
        return ui::LireEntier(fValue, v) ? uint32_t(v) : 0;
    default:
        return 0;
    }
}

void BPopItem::RestoreValue() {
    // fCurrent is a signed 16-bit number, so a larger item is held at 32767 rather than wrapping
    // to a negative one.
    if (fValue) fCurrent = int16_t(std::min<uint32_t>(ItemOfValue(), 32767));
    // The flag wins over the value: at 0 the current item is "Auto", whatever number the value
    // still holds.
    if (fAutomatic && *fAutomatic == 0) fCurrent = int16_t(GetAutoItem());
    Invalidate();
}

bool BPopItem::StoreValue(uint32_t item) {
    if (!fValue) return false;
    if (fAutomatic) {
        // With 1 column and 16 rows "Auto" is item 16: storing 16 clears the flag and leaves the
        // value alone, storing 5 sets the flag and writes 5. Without a bound value the flag is not
        // touched either.
        if (item >= GetAutoItem()) {
            *fAutomatic = 0;
            return true;
        }
        *fAutomatic = 1;
    }
    ui::EcrireNonSigne(fValue, item);
    return true;
}

ViewPoint BPopItem::GetPopViewSize() const {
    return {int32_t(fCellHeight) * fRows, int32_t(fCellWidth) * fColumns};
}

ViewPoint BPopItem::GetPopupSize() const {
    ViewPoint size = GetPopViewSize();
    if (fAutomatic) size.v += kAutoHeight;
    return size;
}

int32_t BPopItem::GetItem(ViewPoint point) const {
    // In a 4 x 4 grid of 16-pixel cells, the point v = 20, h = 40 gives 1 x 4 + 2 = item 6. A
    // point in the "Auto" strip, v = 70, gives 16 to 19 according to its column, and the clamp
    // brings all of them to 16. Select checks the bounds before calling.
    const int32_t item = (point.v / fCellHeight) * fColumns + point.h / fCellWidth;
    return std::clamp<int32_t>(item, 0, int32_t(GetAutoItem()));
}

// The cell size is derived from GetPopupSize less the strip, so it follows an overridden
// GetPopViewSize. In a 4 x 4 grid of 16-pixel cells, item 6 is row 1, column 2: top 16, left 32,
// bottom 32, right 48.
LongRect BPopItem::GetItemRect(uint32_t item) const {
    const ViewPoint size = GetPopupSize();
    int32_t grid = size.v;
    if (fAutomatic) {
        if (item >= GetAutoItem()) return {size.v - kAutoHeight, 0, size.v, size.h};
        grid -= kAutoHeight;
    }
    const int32_t row = int32_t(item) / fColumns, column = int32_t(item) % fColumns;
    return {(grid / fRows) * row, (size.h / fColumns) * column, (grid / fRows) * (row + 1),
            (size.h / fColumns) * (column + 1)};
}

void BPopItem::DrawItem(ui::DessinControle& dessin, uint32_t, double w, double h) {
    // A cross from corner to corner.
    TDessin& d = dessin.Dessin();
    d.SelectPen(0, 0, ColorFromClut(0));
    d.StartPath();
    d.MoveTo2(-w / 2, -h / 2, 1);
    d.LineTo2(w / 2, h / 2);
    d.MoveTo2(-w / 2, h / 2, 1);
    d.LineTo2(w / 2, -h / 2);
    d.EndPath();
}

void BPopItem::DrawItemAuto(ui::DessinControle& dessin, double w, double h) {
    QPainter& painter = dessin.Painter();
    // The font and pen set for the text must not carry over to what is drawn next with the same
    // painter.
    painter.save();
    painter.setFont(PetitePolice());
    painter.setPen(Qt::black);
    painter.drawText(dessin.Pixels(-w / 2 + 1, -h / 2 + 1, w / 2 - 1, h / 2 - 1), Qt::AlignCenter,
                     QStringLiteral("Auto"));
    painter.restore();
}

bool BPopItem::InvertsFrame() const {
    // Without loaded preferences the frame is not inverted.
    return gPref && gPref->fBoutonsCouleur != 0;
}

void BPopItem::DrawPopupView(ui::DessinControle& dessin) {
    const ViewPoint size = GetPopupSize();
    // While the flag is 0 the choice is "Auto", and the strip gets the frame below instead of a
    // cell.
    const bool montreChoix = !fAutomatic || *fAutomatic != 0;
    dessin.Debut();
    for (int32_t r = 0; r < fRows; ++r)
        for (int32_t c = 0; c < fColumns; ++c) {
            const uint32_t item = uint32_t(r * fColumns + c);
            const LongRect cell = GetItemRect(item);
            // DrawItem draws around the origin, so the origin moves to each cell's centre: for
            // item 2 in a column of 128 x 16 cells, 64 across and 40 down.
            dessin.Origine((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
            DrawItem(dessin, item, fCellWidth, fCellHeight);
        }
    if (fAutomatic) {
        dessin.Origine(size.h / 2.0, size.v - kAutoHeight / 2.0);
        DrawItemAuto(dessin, size.h, kAutoHeight);
    }
    dessin.Fin();
    // The tried item's frame over the drawing.
    QPainter& painter = dessin.Painter();
    // fTracked can lie outside the cells, as "Auto" or as a stored number larger than the grid; no
    // cell is framed then.
    if (montreChoix && fTracked >= 0 && uint32_t(fTracked) < GetAutoItem())
        DrawItemBord(painter, GetItemRect(uint32_t(fTracked)), InvertsFrame());
    if (fAutomatic && *fAutomatic == 0)
        DrawItemBord(painter, GetItemRect(GetAutoItem()), InvertsFrame());
}

void BPopItem::Draw(QPainter& painter, const LongRect&) {
    ui::DessinControle dessin(Width(), Height(), kFondBlanc);
    dessin.Debut();
    // The control draws the bound value and not fCurrent. TrackContinue stores each tried item,
    // which is how the control shows it during the choice.
    if (!fAutomatic || *fAutomatic != 0)
        DrawItem(dessin, ItemOfValue(), Width(), Height());
    else
        DrawItemAuto(dessin, Width(), Height());
    dessin.Fin();
    painter.drawImage(0, 0, dessin.Image().Q());
    DrawBord(painter, IsHilited());
}

// Light on the left and top with dark on the right and bottom looks raised; swapping the two greys
// makes the control look pushed in.
void BPopItem::DrawBord(QPainter& painter, bool pressed) const {
    const int right = Width() - 1, bottom = Height() - 1;
    painter.save();
    painter.setPen(pressed ? kGrisFonce : kGrisClair);
    painter.drawLine(0, bottom, 0, 0);
    painter.drawLine(0, 0, right, 0);
    painter.setPen(pressed ? kGrisClair : kGrisFonce);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(right, bottom, 0, bottom);
    painter.restore();
}

void BPopItem::DrawItemBord(QPainter& painter, const LongRect& rect, bool invert) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QRect r = Rect(rect);
    painter.setPen(kGrisClair);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size. For a cell
    // from 32 to 48, this frame covers pixels 32 to 47 and the dark one 31 to 48, just outside the
    // cell.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(kGrisFonce);
    painter.drawRect(r.adjusted(-1, -1, 0, 0));
    if (invert) {
        // Exclusive-or with white flips each colour, so the picture stays readable. The fill
        // covers the cell and its light frame, not the dark frame around it.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(r, Qt::white);
    }
    painter.restore();
}

void BPopItem::Hilite(bool on) {
    TControl::Hilite(on);
}

void BPopItem::DoMouseCommand(ViewPoint point, const framework::MouseDown&) {
    if (!IsEnabled()) return;
    TTracker::Start(std::make_unique<BPopItemTracker>(this, point));
}

void BPopItem::TrackMouse(TrackPhase phase, ViewPoint point) {
    switch (phase) {
    case TrackPhase::kPress:
        TrackBegin(point);
        break;
    case TrackPhase::kMove:
        TrackContinue(point);
        break;
    case TrackPhase::kRelease:
        // When the grid stays open, TrackEnd is put off until EndOpenAfterClick; the control keeps
        // its pressed look meanwhile.
        if (!StaysOpen(point)) TrackEnd(point);
        break;
    }
}

bool BPopItem::StaysOpen(ViewPoint point) {
    // fOverItem tells about the last move, not the whole drag: going over the grid and back to the
    // control before releasing also leaves it open. A grid that failed to open ends the choice at
    // once.
    if (fOpenAfterClick || !fPopupWindow || !fPopupView || fOverItem) return false;
    if (point.v < 0 || point.h < 0 || point.v >= Height() || point.h >= Width()) return false;
    fOpenAfterClick = true;
    fLastPoint = point;
    // Moves without a button reach the grid, so that the item under the mouse is framed.
    if (QWidget* peer = fPopupView->GetPeer()) peer->setMouseTracking(true);
    if (!fOpenFilter) fOpenFilter = std::make_unique<FiltreGrilleOuverte>(this);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(fOpenFilter.get());
    return true;
}

void BPopItem::EndOpenAfterClick(ViewPoint point) {
    if (!fOpenAfterClick) return;
    // Lowered before anything closes, so events arriving while the grid's window goes away are
    // ignored by FilterOpenEvent.
    fOpenAfterClick = false;
    // The filter is removed but not destroyed: this call may come from inside its own eventFilter.
    if (fOpenFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(fOpenFilter.get());
    // The event that ends the choice may be on the grid's own window: that window is only
    // hidden now.
    fKeepClosed = true;
    // TrackEnd ignores the point; the last TrackContinue has already decided the item. That is why
    // a click runs TrackContinue first.
    TrackEnd(point);
    fKeepClosed = false;
}

void BPopItem::CancelOpenAfterClick() {
    // With 3 at the press and 7 being tried, fTracked goes back to 3, TrackEnd stores 3, and the
    // cleared fOverItem keeps the callback from running.
    ForgetTried();
    EndOpenAfterClick(fLastPoint);
}

void BPopItem::ForgetTried() {
    fOverItem = false;
    fOutlined = -1;
    fTracked = fCurrent;
}

ViewPoint BPopItem::ControlPoint(const QPointF& global) const {
    const QWidget* grille = fPopupView ? fPopupView->GetPeer() : nullptr;
    if (grille) {
        const QPoint p = grille->mapFromGlobal(global).toPoint();
        // The inverse of GridPoint: with the grid 16 pixels to the right, its point h = 5 becomes
        // 21 here, and GridPoint turns it back into 5.
        return {p.y() + fPopupOffset.v, p.x() + fPopupOffset.h};
    }
    const QWidget* peer = GetPeer();
    const QPoint p = peer ? peer->mapFromGlobal(global).toPoint() : global.toPoint();
    return {p.y(), p.x()};
}

bool BPopItem::FilterOpenEvent(QObject* watched, QEvent* event) {
    if (!fOpenAfterClick) return false;
    // The toolkit hands each mouse and key event to the window first, then to its widget: the
    // widget's is the one taken here.
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!watched->isWidgetType()) return false;
        fLastPoint = ControlPoint(static_cast<QMouseEvent*>(event)->globalPosition());
        TrackContinue(fLastPoint);
        // Moves are watched, not taken, so the widgets still receive them.
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!watched->isWidgetType()) return false;
        // The click is the release of a press-drag-release there: on an item it keeps it,
        // anywhere else it brings back the choice of the press (and goes no further).
        fLastPoint = ControlPoint(static_cast<QMouseEvent*>(event)->globalPosition());
        TrackContinue(fLastPoint);
        EndOpenAfterClick(fLastPoint);
        return true;
    }
    case QEvent::KeyPress: {
        if (!watched->isWidgetType()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A modifier alone passes on. Other keys are taken even when they do nothing, so typing
        // does not reach the windows behind the open grid.
        if (EstModificateur(key)) return false;
        if (key == Qt::Key_Escape)
            CancelOpenAfterClick();
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            EndOpenAfterClick(fLastPoint);
        return true;
    }
    case QEvent::Hide: {
        // The control's window hidden (closed, or the application gone to the background).
        const QWidget* peer = GetPeer();
        if (peer && watched == peer->window()) CancelOpenAfterClick();
        return false;
    }
    default:
        return false;
    }
}

void BPopItem::OpenPopup() {
    ClosePopup();
    fClosedPopup.reset();
    TWindow* window = GetWindow();
    try {
        fPopupWindow = TViewServer::NewTemplateWindow(kPopupTemplate,
                                                      window ? window->GetDocument() : nullptr);
    } catch (const FrameworkError&) {
        // Without a grid the press still runs its course: Select answers -1, so the choice of the
        // press is kept.
        fPopupWindow.reset();
        return;
    }
    const ViewPoint size = GetPopupSize();
    auto view = std::make_unique<BPopupView>(this);
    view->SetIdentifier(framework::FourChar("cpal"));
    view->SetFrame({0, 0, size.v, size.h}, false);
    // The window owns the view; fPopupView is a plain pointer that ClosePopup clears along with
    // the window.
    fPopupView = static_cast<BPopupView*>(fPopupWindow->AddSubView(std::move(view)));
    // To the right of the control, its top on the control's top; on its left when the screen
    // ends before the grid does, and moved up to end on the screen.
    const LongRect controle = LocalToGlobal({0, 0, Height(), Width()});
    LongRect grille{controle.top, controle.right, controle.top + size.v, controle.right + size.h};
    const LongRect ecran = framework::ScreenRectFor(grille);
    // A control from 900 to 1028 with a grid 128 wide would end at 1156; on a screen ending at
    // 1100 the grid goes to 772 to 900. If neither side has room it stays on the right.
    if (grille.right > ecran.right && controle.left - size.h >= ecran.left) {
        grille.left = controle.left - size.h;
        grille.right = controle.left;
    }
    if (grille.bottom > ecran.bottom) {
        // A grid 256 high at 700 on a screen ending at 800 moves up to 544. One taller than the
        // screen starts at the screen's top and runs past its bottom.
        const int32_t haut = std::max(ecran.top, ecran.bottom - size.v);
        grille.bottom += haut - grille.top;
        grille.top = haut;
    }
    // Taken after both moves: GridPoint and ControlPoint rely on where the grid really ends up.
    fPopupOffset = {grille.top - controle.top, grille.left - controle.left};
    fPopupWindow->SetFrame(grille, false);
    fPopupWindow->Open();
    fPopupView->Invalidate();
}

void BPopItem::ClosePopup() {
    if (!fPopupWindow) return;
    fPopupWindow->Close();
    // The view may live on in the hidden window; without an owner its Draw does nothing.
    if (fPopupView) fPopupView->ForgetOwner();
    fPopupView = nullptr;
    if (fKeepClosed)
        fClosedPopup = std::move(fPopupWindow);
    else
        fPopupWindow.reset();
}

void BPopItem::TrackBegin(ViewPoint) {
    fOverItem = false;
    fOutlined = -1;
    // The value may have changed since the last choice, so it is read again before fCurrent
    // becomes the choice to fall back on.
    RestoreValue();
    fTracked = fCurrent;
    OpenPopup();
    Hilite(true);
}

int32_t BPopItem::Select(ViewPoint point) {
    const ViewPoint size = GetPopupSize();
    const bool dedans =
        fPopupView && point.v >= 0 && point.h >= 0 && point.v < size.v && point.h < size.h;
    const int32_t item = dedans ? GetItem(point) : -1;
    if (item != fOutlined) {
        fOutlined = item;
        if (fPopupView) fPopupView->Invalidate();
    }
    return item;
}

void BPopItem::TrackContinue(ViewPoint point) {
    int32_t item = Select(GridPoint(point));
    fOverItem = true;
    if (item == -1) {
        fOverItem = false;
        // Off the grid the choice of the press is tried again: from 3, moving onto 7 stores 7, and
        // leaving the grid stores 3.
        item = fCurrent;
    }
    // This test follows the update of fOverItem, so releasing over the item that was already
    // current still runs the callback.
    if (item == fTracked) return;
    fTracked = int16_t(item);
    fHilited = true;
    StoreValue(uint32_t(item));
    Invalidate();
    if (fPopupView) fPopupView->Invalidate();
}

// The grid closes, the tried item is stored, and fCurrent is read back from the value and flag.
// The callback comes last so that it finds the final state, and it runs when the choice ended over
// an item.
void BPopItem::TrackEnd(ViewPoint) {
    ClosePopup();
    StoreValue(uint32_t(std::max<int16_t>(0, fTracked)));
    Hilite(false);
    if (fValue) fCurrent = int16_t(std::min<uint32_t>(ItemOfValue(), 32767));
    if (fAutomatic && *fAutomatic == 0) fCurrent = int16_t(GetAutoItem());
    Invalidate();
    if (fCallback && fOverItem) fCallback(this);
}

QWidget* BPopItem::MakePeer(QWidget* parent) {
    return new framework::ViewPeer(parent, this);
}

// ---- BPopupView

BPopupView::BPopupView(BPopItem* owner) : fOwner(owner) {}

BPopupView::~BPopupView() {
    if (auto* peer = dynamic_cast<framework::ViewPeer*>(GetPeer())) peer->Forget();
}

void BPopupView::Draw(QPainter& painter, const LongRect&) {
    // The owner is cleared when the grid closes, and the view can outlast that in a hidden window.
    if (!fOwner) return;
    ui::DessinControle dessin(Width(), Height(), kFondBlanc);
    fOwner->DrawPopupView(dessin);
    painter.drawImage(0, 0, dessin.Image().Q());
    // The item under the mouse: an inverting frame.
    const int32_t outlined = fOwner->GetOutlinedItem();
    if (outlined >= 0) {
        painter.save();
        // Exclusive-or with white keeps the outline visible on dark and light items alike; it
        // follows the mouse, apart from the frame of the tried item.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(Rect(fOwner->GetItemRect(uint32_t(outlined))).adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

QWidget* BPopupView::MakePeer(QWidget* parent) {
    return new framework::ViewPeer(parent, this);
}

// ---- BPopItemTracker

BPopItemTracker::BPopItemTracker(BPopItem* item, ViewPoint press)
    : TTracker(0, nullptr, false, false, nullptr, item, press), fItem(item) {}

void BPopItemTracker::TrackMouse(TrackPhase phase, ViewPoint, ViewPoint, ViewPoint next, bool) {
    // The chooser needs just the newest point; the anchor and the previous point are left out.
    fItem->TrackMouse(phase, next);
}

// ---- The members

void BSelTx::DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) {
    TDessin& d = dessin.Dessin();
    // In a 128 x 16 cell, x = (128 - 8) / 2 = 60: the line runs from -60 to 60, with 4 pixels free
    // at each end.
    const double x = (w - h / 2) / 2;
    d.SelectPen(int32_t(item), 0, ColorFromClut(0));
    d.StartPath();
    d.MoveTo2(-x, 0, 1);
    d.LineTo2(x, 0);
    d.EndPath();
}

void BSelEp::DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) {
    TDessin& d = dessin.Dessin();
    // A wider margin than for line types: in a 128 x 16 cell, x = 56, leaving 8 pixels free at
    // each end.
    const double x = (w - h) / 2;
    d.SelectPen(0, int32_t(item), ColorFromClut(0));
    d.StartPath();
    d.MoveTo2(-x, 0, 1);
    d.LineTo2(x, 0);
    d.EndPath();
}

void BSelBr::DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) {
    // In a 16 x 16 cell the corners span -7 to 5 across and -5 to 7 down the other axis: a 12 x 12
    // square set off the centre, filled with the item's brush.
    const XPoint3 coins[4] = {XPoint3(-w / 2 + 1, -h / 2 + 3, 0), XPoint3(-w / 2 + 1, h / 2 - 1, 0),
                              XPoint3(w / 2 - 3, h / 2 - 1, 0), XPoint3(w / 2 - 3, -h / 2 + 3, 0)};
    dessin.Dessin().FillPolygone(coins, 4, ColorFromClut(0), item);
}

void BExtCot::InitBExtCot(int16_t current, int16_t side, int16_t columns, int16_t rows,
                          int16_t cellHeight, int16_t cellWidth, BCallback callback, EValue* value,
                          unsigned char* automatic) {
    InitBPopItem(current, columns, rows, cellHeight, cellWidth, callback, value, automatic);
    // A side of 1 is tested for in DrawItem; another number draws as the opposite side.
    fSide = side;
}

void BExtCot::DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) {
    TDessin& d = dessin.Dessin();
    const double x = (w - h) / 2;
    d.SelectPen(0, 0, ColorFromClut(0));
    d.StartPath();
    if (fSide == 1) {
        d.MoveTo2(-x, 0, 1);
        d.LineTo2(0, 0);
    } else {
        d.MoveTo2(0, 0, 1);
        d.LineTo2(x, 0);
    }
    d.EndPath();
    // The symbol sits at the cell's centre, and the direction points from it back along the half
    // line: toward -x for side 1, toward +x otherwise. In a 64 x 17 cell that half line is 23.5
    // long.
    const XVecteur3 direction(fSide == 1 ? -6 : 6, 0, 0);
    ElementPlat::TraceExtremite(d, XPoint3(0, 0, 0), direction, XVecteur3(0, 0, 1), int16_t(item));
}
