/*
 * Keeps a one-column list of rows, each with its own height and selected state, and shows it in a
 * scrolling Qt widget. Rows are numbered from 1, with 0 for none, while the height and selection
 * vectors hold row r at index r - 1 and so must grow and shrink together. A mouse press goes from
 * the widget to DoMouseCommand, which finds the row and lets a command object work out the new
 * selection. SetSelection then stores it and repaints the rows that differ. Inserting or deleting
 * rows ends in RowsChanged, which fits the scroll range again.
 */
#include "platform/framework/TTextListView.h"

#include "platform/events/Clock.h"
#include "platform/framework/TTracker.h"
#include "platform/text/MacRoman.h"

#include <QAbstractScrollArea>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

// The scrolling frame of a list: its viewport shows the rows from the scroll offset down.
class ListPeer : public QAbstractScrollArea {
public:
    ListPeer(QWidget* parent, TTextListView* owner) : QAbstractScrollArea(parent), fOwner(owner) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalScrollBar()->setSingleStep(TTextListView::kDefaultRowHeight);
    }
    // Called by the list's destructor: the widget can live on after it, and its handlers test the
    // pointer before they use the list.
    void Forget() { fOwner = nullptr; }
    // The scroll range follows the rows' total height.
    void Fit() {
        if (!fOwner) return;
        const int n = fOwner->GetNumberOfRows();
        const int total = n > 0 ? fOwner->GetCellRect(n).bottom : 0;
        // With rows 300 high in a viewport of 120 the range is 0 to 180; rows that all fit give 0,
        // which hides the bar.
        verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
        verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    }

protected:
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && fOwner) {
            auto* help = static_cast<QHelpEvent*>(event);
            // The event's position is relative to the viewport, so the scroll offset is added to
            // get list coordinates, vertical first.
            const std::string tag = fOwner->HelpTagAt(
                {help->pos().y() + verticalScrollBar()->value(), help->pos().x()});
            // An empty tag takes down a tip still showing for another row.
            if (tag.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(),
                                   QString::fromStdString(platform::text::MacRomanToUtf8(tag)),
                                   viewport());
            return true;
        }
        return QAbstractScrollArea::viewportEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        if (!fOwner) return;
        QPainter painter(viewport());
        painter.fillRect(event->rect(), viewport()->palette().color(QPalette::Base));
        const int offset = verticalScrollBar()->value();
        painter.translate(0, -offset);
        const QRect r = event->rect().translated(0, offset);
        fOwner->Draw(painter, {r.y(), r.x(), r.y() + r.height(), r.x() + r.width()});
    }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        Fit();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!fOwner) return;
        const QPoint p = event->position().toPoint();
        const QPoint g = event->globalPosition().toPoint();
        framework::MouseDown down;
        down.global = {g.y(), g.x()};
        down.clickCount = framework::Clicks().Press(
            down.global, framework::ClickCounter::TickOf(event->timestamp()));
        down.mods = framework::ClickModifiers(event->modifiers());
        fOwner->DoMouseCommand({p.y() + verticalScrollBar()->value(), p.x()}, down);
    }
    // Qt sends this event in place of the second press, so it is passed on for the click counter
    // to see that press too.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        framework::Clicks().Release(framework::ClickCounter::TickOf(event->timestamp()));
    }

private:
    TTextListView* fOwner;
};

} // namespace

// ---- TCellSelectCommand

TCellSelectCommand::TCellSelectCommand(TTextListView* list, int32_t row, const Modifiers& mods)
    : fList(list), fRow(row), fMods(mods) {}

// Works out the whole selection without changing the list. A row that is outside the list or
// cannot be selected gives an empty selection, whatever the modifiers, so a press below the last
// row deselects everything.
std::vector<uint8_t> TCellSelectCommand::ComputeNewSelection(int32_t row) {
    std::vector<uint8_t> selection = fList->GetSelection();
    const int32_t n = fList->GetNumberOfRows();
    if (row < 1 || row > n || !fList->CanSelectCell(row)) return std::vector<uint8_t>(size_t(n));
    // Shift selects from the anchor to the row in either direction: anchor 5 and row 2 give rows 2
    // to 5. Without a valid anchor the press falls through to the cases below.
    if (fList->IsMultiSelection() && fMods.shift && fList->GetAnchor() >= 1 &&
        fList->GetAnchor() <= n) {
        const int32_t a = std::min(fList->GetAnchor(), row);
        const int32_t b = std::max(fList->GetAnchor(), row);
        // With Command held as well, the range is added to the present selection instead of
        // replacing it.
        if (!fMods.command) selection.assign(size_t(n), 0);
        for (int32_t r = a; r <= b; ++r)
            if (fList->CanSelectCell(r)) selection[size_t(r - 1)] = 1;
        return selection;
    }
    if (fList->IsMultiSelection() && fMods.command) {
        selection[size_t(row - 1)] = selection[size_t(row - 1)] ? 0 : 1;
        return selection;
    }
    // A plain press, or any press in a single-selection list, leaves just this row selected.
    selection.assign(size_t(n), 0);
    selection[size_t(row - 1)] = 1;
    return selection;
}

// Shift leaves the anchor where it was, so repeated Shift presses pivot on one row: press 3, Shift
// 6, then Shift 1 ends with rows 1 to 3.
void TCellSelectCommand::DoIt() {
    fList->SetSelection(ComputeNewSelection(fRow), true);
    if (!fMods.shift && fRow >= 1) fList->SetAnchor(fRow);
}

// ---- TTextListView

TTextListView::~TTextListView() {
    if (auto* peer = dynamic_cast<ListPeer*>(GetPeer())) peer->Forget();
}

void TTextListView::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fRowHeight = std::max(1, fields.Number("rowheight", kDefaultRowHeight));
    fMulti = fields.Number("multi", 1) != 0;
}

void TTextListView::InsRowBefore(int32_t row, int32_t count, int32_t height) {
    if (count <= 0) return;
    // A row past the end appends, and one below 1 inserts at the front.
    row = std::clamp(row, 1, GetNumberOfRows() + 1);
    fHeights.insert(fHeights.begin() + (row - 1), size_t(count), std::max(1, height));
    fSelected.insert(fSelected.begin() + (row - 1), size_t(count), 0);
    // The anchor stays on the same row's content: anchor 4 becomes 6 when two rows go in before
    // row 3.
    if (fAnchor >= row) fAnchor += count;
    RowsChanged();
}

void TTextListView::DelRowAt(int32_t row, int32_t count) {
    const int32_t n = GetNumberOfRows();
    if (row < 1 || row > n || count <= 0) return;
    count = std::min(count, n - row + 1);
    fHeights.erase(fHeights.begin() + (row - 1), fHeights.begin() + (row - 1 + count));
    fSelected.erase(fSelected.begin() + (row - 1), fSelected.begin() + (row - 1 + count));
    // Deleting rows 3 and 4 moves anchor 6 to 4, drops anchor 3 or 4 to 0, and leaves anchor 2
    // alone.
    if (fAnchor >= row + count)
        fAnchor -= count;
    else if (fAnchor >= row)
        fAnchor = 0;
    RowsChanged();
}

void TTextListView::DelRowLast(int32_t count) {
    const int32_t n = GetNumberOfRows();
    count = std::min(count, n);
    if (count > 0) DelRowAt(n - count + 1, count);
}

int32_t TTextListView::GetRowHeight(int32_t row) const {
    if (row < 1 || row > GetNumberOfRows()) return 0;
    return fHeights[size_t(row - 1)];
}

// Adds up the heights above the row, in list coordinates without the scroll offset: heights 16 and
// 20 put row 2 at 16 to 36. A row outside the list gives an empty rectangle, which InvalidateCell
// tests for.
LongRect TTextListView::GetCellRect(int32_t row) const {
    if (row < 1 || row > GetNumberOfRows()) return {};
    int32_t top = 0;
    for (int32_t r = 1; r < row; ++r)
        top += fHeights[size_t(r - 1)];
    return {top, 0, top + fHeights[size_t(row - 1)], GetColumnWidth()};
}

// A row's bottom edge belongs to the next row: with heights 16 and 20, v = 16 is row 2. The
// horizontal position is not looked at, and points above or below the rows give 0.
int32_t TTextListView::GetCellAt(ViewPoint point) const {
    if (point.v < 0) return 0;
    int32_t top = 0;
    for (int32_t r = 1; r <= GetNumberOfRows(); ++r) {
        top += fHeights[size_t(r - 1)];
        if (point.v < top) return r;
    }
    return 0;
}

// The viewport's width leaves out the scroll bar; without a widget the view's own width serves.
int32_t TTextListView::GetColumnWidth() const {
    if (auto* peer = dynamic_cast<QAbstractScrollArea*>(GetPeer()))
        return std::max(0, peer->viewport()->width());
    return Width();
}

// ComputeNewSelection asks this before selecting a row; SelectCell and SetSelection do not.
bool TTextListView::CanSelectCell(int32_t row) const {
    return row >= 1 && row <= GetNumberOfRows();
}

bool TTextListView::IsCellSelected(int32_t row) const {
    return row >= 1 && row <= GetNumberOfRows() && fSelected[size_t(row - 1)] != 0;
}

int32_t TTextListView::FirstSelectedCell() const {
    for (int32_t r = 1; r <= GetNumberOfRows(); ++r)
        if (fSelected[size_t(r - 1)]) return r;
    return 0;
}

int32_t TTextListView::LastSelectedCell() const {
    for (int32_t r = GetNumberOfRows(); r >= 1; --r)
        if (fSelected[size_t(r - 1)]) return r;
    return 0;
}

// Without extend the other rows are cleared first, so a row outside the list then clears
// everything. With extend and select false, just that row is taken out.
void TTextListView::SelectCell(int32_t row, bool extend, bool highlight, bool select) {
    std::vector<uint8_t> selection = fSelected;
    if (!extend) selection.assign(selection.size(), 0);
    if (row >= 1 && row <= GetNumberOfRows()) selection[size_t(row - 1)] = select ? 1 : 0;
    SetSelection(selection, highlight);
}

// Rows beyond the end of a shorter vector count as not selected. The new state is stored before
// any highlighting, because drawing reads it back through IsCellSelected; without highlight, no
// repaint is asked for here.
void TTextListView::SetSelection(const std::vector<uint8_t>& selection, bool highlight) {
    std::vector<int32_t> on, off;
    for (int32_t r = 1; r <= GetNumberOfRows(); ++r) {
        const uint8_t now = size_t(r - 1) < selection.size() && selection[size_t(r - 1)] ? 1 : 0;
        if (now == fSelected[size_t(r - 1)]) continue;
        fSelected[size_t(r - 1)] = now;
        (now ? on : off).push_back(r);
    }
    if (!highlight) return;
    if (!off.empty()) HighlightCells(off, false);
    if (!on.empty()) HighlightCells(on, true);
}

void TTextListView::EmptySelection(bool highlight) {
    SetSelection(std::vector<uint8_t>(fSelected.size(), 0), highlight);
}

// The on or off flag is not needed, since the repaint takes each row's colours from its stored
// state.
void TTextListView::HighlightCells(const std::vector<int32_t>& rows, bool) {
    for (int32_t row : rows)
        InvalidateCell(row);
}

int32_t TTextListView::GetScrollOffset() const {
    if (auto* peer = dynamic_cast<QAbstractScrollArea*>(GetPeer()))
        return peer->verticalScrollBar()->value();
    return 0;
}

void TTextListView::ScrollSelectionIntoView() {
    auto* peer = dynamic_cast<ListPeer*>(GetPeer());
    const int32_t row = LastSelectedCell();
    if (!peer || row == 0) return;
    // The bar cuts values to its range, so the range must match the present rows before the bar is
    // moved.
    peer->Fit();
    const LongRect r = GetCellRect(row);
    QScrollBar* bar = peer->verticalScrollBar();
    const int visible = peer->viewport()->height();
    // A row taller than the visible part (a list not laid out yet is only a few pixels high)
    // shows its top.
    if (r.top < bar->value())
        bar->setValue(r.top);
    else if (r.bottom > bar->value() + visible)
        bar->setValue(std::min(r.top, r.bottom - visible));
}

void TTextListView::DrawBackgroundCell(QPainter& painter, int32_t row, const LongRect& rect) {
    const QWidget* peer = GetPeer();
    const QPalette palette = peer ? peer->palette() : QPalette();
    const QColor colour =
        IsCellSelected(row) ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                     colour);
}

// The background goes first, since it fills the whole cell and would cover the text. The text is
// inset by 2 on each side.
void TTextListView::DrawCell(QPainter& painter, int32_t row, const LongRect& rect) {
    DrawBackgroundCell(painter, row, rect);
    const QWidget* peer = GetPeer();
    const QPalette palette = peer ? peer->palette() : QPalette();
    painter.setPen(IsCellSelected(row) ? palette.color(QPalette::HighlightedText)
                                       : palette.color(QPalette::Text));
    painter.drawText(
        QRect(rect.left + 2, rect.top, rect.right - rect.left - 4, rect.bottom - rect.top),
        Qt::AlignVCenter | Qt::AlignLeft,
        QString::fromStdString(platform::text::MacRomanToUtf8(GetItemText(row))));
}

std::string TTextListView::GetItemText(int32_t) const {
    return {};
}

// Takes the area in list coordinates, passes over rows above it and stops at the first row that
// reaches its bottom.
void TTextListView::Draw(QPainter& painter, const LongRect& area) {
    int32_t top = 0;
    for (int32_t r = 1; r <= GetNumberOfRows(); ++r) {
        const int32_t bottom = top + fHeights[size_t(r - 1)];
        if (bottom > area.top && top < area.bottom) {
            const LongRect rect{top, 0, bottom, GetColumnWidth()};
            painter.save();
            // Keeps long text inside its own row; the save and restore around it undo the clip and
            // pen before the next row.
            painter.setClipRect(
                QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
            DrawCell(painter, r, rect);
            painter.restore();
        }
        top = bottom;
        if (top >= area.bottom) break;
    }
}

void TTextListView::InvalidateCell(int32_t row) {
    auto* peer = dynamic_cast<QAbstractScrollArea*>(GetPeer());
    if (!peer) return;
    const LongRect r = GetCellRect(row);
    // No rectangle to go by, so the whole viewport is repainted.
    if (r.bottom <= r.top) {
        peer->viewport()->update();
        return;
    }
    // Back to viewport coordinates: a row at 200 with the list scrolled by 150 is repainted at 50.
    peer->viewport()->update(
        QRect(r.left, r.top - GetScrollOffset(), r.right - r.left, r.bottom - r.top));
}

// The press is recorded even when the list is disabled, but then neither selects nor notifies.
// When enabled, Notify follows each press, including one that misses the rows or leaves the
// selection as it was.
void TTextListView::DoMouseCommand(ViewPoint point, const framework::MouseDown& down) {
    fLastPress = point;
    fLastClickCount = down.clickCount;
    fLastMods = down.mods;
    if (!IsEnabled()) return;
    std::unique_ptr<TCellSelectCommand> command =
        MakeCellSelectCommand(GetCellAt(point), down.mods);
    if (command) command->DoIt();
    Notify();
}

std::unique_ptr<TCellSelectCommand> TTextListView::MakeCellSelectCommand(int32_t row,
                                                                         const Modifiers& mods) {
    return std::make_unique<TCellSelectCommand>(this, row, mods);
}

// Sends a made-up press through DoMouseCommand, so selection, recorded press and notification
// follow the same path as the mouse.
void TTextListView::PressRow(int32_t row, int32_t h, const Modifiers& mods, int32_t clickCount) {
    const LongRect r = GetCellRect(row);
    framework::MouseDown down;
    down.clickCount = clickCount;
    down.mods = mods;
    DoMouseCommand({r.top + 1, h}, down);
}

QWidget* TTextListView::MakePeer(QWidget* parent) {
    return new ListPeer(parent, this);
}

// Rows changed before the widget existed had nothing to fit, so the scroll range is brought up to
// date here.
void TTextListView::SyncPeer() {
    TControl::SyncPeer();
    RowsChanged();
}

void TTextListView::RowsChanged() {
    if (auto* peer = dynamic_cast<ListPeer*>(GetPeer())) {
        peer->Fit();
        peer->viewport()->update();
    }
}
