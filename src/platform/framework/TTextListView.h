#pragma once
// A list of rows in one column that the view draws itself (DrawCell), in a scrolling frame, with
// a selection of rows. Rows are numbered from 1 and each has its own height. A press on a row
// runs a cell-selection command (TCellSelectCommand, whose ComputeNewSelection a list may
// replace): a plain press selects the row alone, Shift extends the selection from the row last
// pressed, Command (Ctrl) adds or removes the row (a list without multi-selection selects the
// row alone in every case); then the list notifies kListSelection, also when the press leaves
// the selection as it was. A press below the last row empties the selection.

#include "platform/framework/Controls.h"
#include "platform/framework/KeyEvent.h"
#include "platform/framework/ViewPeer.h"

#include <memory>
#include <string>
#include <vector>

class QPainter;
class TTextListView;

// The selection a press makes, computed then applied.
class TCellSelectCommand {
public:
    TCellSelectCommand(TTextListView* list, int32_t row, const Modifiers& mods);
    virtual ~TCellSelectCommand() = default;
    // The selection after the press (one flag per row); the framework's rule by default.
    virtual std::vector<uint8_t> ComputeNewSelection(int32_t row);
    // Applies the new selection (highlighted) to the list.
    void DoIt();

protected:
    TTextListView* fList;
    int32_t fRow;
    Modifiers fMods;
};

class TTextListView : public TControl, public framework::DrawnView {
public:
    static constexpr int32_t kDefaultRowHeight = 16;

    TTextListView() { fEventNumber = framework::kListSelection; }
    ~TTextListView() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("tlst"); }
    TView* AsView() override { return this; }
    void ReadFields(const framework::TemplateView& fields) override;

    // ---- Rows
    int32_t GetNumberOfRows() const { return static_cast<int32_t>(fHeights.size()); }
    // count rows of that height before row (1 at the top, rows + 1 at the end).
    void InsRowBefore(int32_t row, int32_t count, int32_t height);
    void InsRowFirst(int32_t count, int32_t height) { InsRowBefore(1, count, height); }
    void InsRowLast(int32_t count, int32_t height) {
        InsRowBefore(GetNumberOfRows() + 1, count, height);
    }
    // count rows from row on (as many as there are).
    void DelRowAt(int32_t row, int32_t count);
    void DelRowFirst(int32_t count) { DelRowAt(1, count); }
    void DelRowLast(int32_t count);
    void DelAllRows() { DelRowAt(1, GetNumberOfRows()); }
    int32_t GetRowHeight(int32_t row) const;
    int32_t GetDefaultRowHeight() const { return fRowHeight; }
    bool IsMultiSelection() const { return fMulti; }

    // ---- Geometry, in the list's own coordinates (row 1 at the top, whatever the scroll)
    // The row's rectangle (its width that of the visible rows); empty for a row not in the list.
    LongRect GetCellRect(int32_t row) const;
    // The row at the point; 0 below the last row.
    int32_t GetCellAt(ViewPoint point) const;
    // The width the rows are drawn at (the frame less the scroll bar and the border).
    int32_t GetColumnWidth() const;
    // Whether a row may be selected (every row of the list by default).
    virtual bool CanSelectCell(int32_t row) const;

    // ---- Selection
    bool IsCellSelected(int32_t row) const;
    // The first and last selected rows; 0 without a selection.
    int32_t FirstSelectedCell() const;
    int32_t LastSelectedCell() const;
    bool HasSelection() const { return FirstSelectedCell() != 0; }
    // Selects the row (or deselects it, select false); with extend the rest of the selection
    // stays, else the row is alone. Redrawn when highlight is set.
    void SelectCell(int32_t row, bool extend, bool highlight, bool select);
    void SetSelection(const std::vector<uint8_t>& selection, bool highlight);
    std::vector<uint8_t> GetSelection() const { return fSelected; }
    void EmptySelection(bool highlight);
    // The row pressed last (the anchor of Shift presses); 0 before any press.
    int32_t GetAnchor() const { return fAnchor; }
    void SetAnchor(int32_t row) { fAnchor = row; }
    // The rows whose selection changed are drawn again.
    virtual void HighlightCells(const std::vector<int32_t>& rows, bool on);
    // Scrolls so that the last selected row is visible.
    void ScrollSelectionIntoView();
    int32_t GetScrollOffset() const;

    // ---- Drawing
    // Draws one row in its rectangle (list coordinates); the framework's: the background and
    // the item text.
    virtual void DrawCell(QPainter& painter, int32_t row, const LongRect& rect);
    // The row's background: the selection colour for a selected row, else the view's base.
    virtual void DrawBackgroundCell(QPainter& painter, int32_t row, const LongRect& rect);
    virtual std::string GetItemText(int32_t row) const;
    void Draw(QPainter& painter, const LongRect& area) override;
    // Redraws one row, or the whole list.
    void InvalidateCell(int32_t row);

    // ---- Mouse
    // The framework's press: the cell-selection command for the row, then the notification.
    void DoMouseCommand(ViewPoint point, const framework::MouseDown& down) override;
    // The command a press on the row runs.
    virtual std::unique_ptr<TCellSelectCommand> MakeCellSelectCommand(int32_t row,
                                                                      const Modifiers& mods);
    // The last press, in list coordinates, and its click count.
    ViewPoint GetLastPress() const { return fLastPress; }
    int32_t GetLastClickCount() const { return fLastClickCount; }
    const Modifiers& GetLastModifiers() const { return fLastMods; }
    // Tests and scripts: a press on the row at the horizontal position h of the row.
    void PressRow(int32_t row, int32_t h, const Modifiers& mods = {}, int32_t clickCount = 1);
    // The text shown when the mouse rests at that point of the list (list coordinates; Mac
    // Roman); none by default.
    virtual std::string HelpTagAt(ViewPoint) const { return {}; }

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    void RowsChanged();

    std::vector<int32_t> fHeights;
    std::vector<uint8_t> fSelected;
    int32_t fRowHeight = kDefaultRowHeight;
    bool fMulti = true;
    int32_t fAnchor = 0;
    ViewPoint fLastPress;
    int32_t fLastClickCount = 0;
    Modifiers fLastMods;
};
