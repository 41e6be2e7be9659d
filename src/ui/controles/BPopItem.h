#pragma once
// The pop-up grid choosers: a small square control showing the current choice as a picture;
// pressing it opens, to its right (to its left where the screen ends first), a borderless
// window (template 1005) holding a grid of every choice. While the button stays down the item
// under the mouse is framed and tried out (the control shows it and the bound value receives
// it); releasing over an item keeps it and calls the callback, releasing outside brings back the
// choice of the press. With an automatic flag the grid has one more item, "Auto", a strip 16
// pixels high under the cells.
//
// A plain click (the release on the control itself, no item reached) keeps the grid open: the
// item under the mouse is then tried out as the mouse moves over it, a click on an item keeps
// it, a click anywhere else, Escape, or the control's window hiding brings back the choice of
// the press. Return keeps the item under the mouse, as a release there would. While the grid
// stays open it takes the application's clicks and keys (as a menu does).
//
// Items are numbered row by row from 0 (row x columns + column); "Auto" is columns x rows.
// BPopItem draws each item as a cross; its subclasses draw line types ('btex'), pen thicknesses
// ('bepa'), brushes ('bbro') and dimension-line ends ('bect'); BColor and BInsertPt have their
// own files.

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/ViewPeer.h"

#include <QObject>

#include <memory>

class BPopupView;
class EValue;
class QEvent;
class QPointF;
class TWindow;

namespace ui {
class DessinControle;
}

class BPopItem : public TControl, public framework::DrawnView, public BValeurLiee {
public:
    // The window template of the grid.
    static constexpr int32_t kPopupTemplate = 1005;
    // The height of the "Auto" strip.
    static constexpr int32_t kAutoHeight = 16;

    BPopItem() = default;
    ~BPopItem() override;
    TView* AsView() override { return this; }

    void InitBPopItem(int16_t current, int16_t columns, int16_t rows, int16_t cellHeight,
                      int16_t cellWidth, BCallback callback, EValue* value,
                      unsigned char* automatic);
    // The current item from the bound value ("Auto" when the automatic flag is 0).
    void RestoreValue() override;
    // The current item stored.
    uint8_t StoreValue() override { return StoreValue(uint32_t(fCurrent)); }
    // The item into the bound value (an "Auto" item: the flag to 0, the value kept); false
    // without a bound value.
    virtual bool StoreValue(uint32_t item);

    // ---- Geometry of the grid
    int16_t GetColumns() const { return fColumns; }
    int16_t GetRows() const { return fRows; }
    uint32_t GetAutoItem() const { return uint32_t(fColumns) * uint32_t(fRows); }
    bool HasAuto() const { return fAutomatic != nullptr; }
    // (height, width) of the grid without the "Auto" strip.
    virtual ViewPoint GetPopViewSize() const;
    // The pop-up view's size with the strip.
    ViewPoint GetPopupSize() const;
    // The item at a point of the pop-up view, at most the "Auto" item.
    virtual int32_t GetItem(ViewPoint point) const;
    // The item's rectangle in the pop-up view.
    virtual LongRect GetItemRect(uint32_t item) const;

    // ---- Drawing
    // One item centred on the drawing's origin in a w x h cell.
    virtual void DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h);
    void DrawItemAuto(ui::DessinControle& dessin, double w, double h);
    // The grid of the pop-up view.
    virtual void DrawPopupView(ui::DessinControle& dessin);
    void Draw(QPainter& painter, const LongRect& area) override;
    // The bevel around the control, pressed or not.
    void DrawBord(QPainter& painter, bool pressed) const;
    // The frame of an item: light grey inside, dark grey around it, the item inverted when
    // invert is set.
    static void DrawItemBord(QPainter& painter, const LongRect& rect, bool invert);
    void Hilite(bool on) override;

    // ---- Tracking
    void DoMouseCommand(ViewPoint point, const framework::MouseDown& down) override;
    // The tracker's phases, with the mouse point in the control's coordinates.
    virtual void TrackMouse(TrackPhase phase, ViewPoint point);
    virtual void TrackBegin(ViewPoint point);
    virtual void TrackContinue(ViewPoint point);
    virtual void TrackEnd(ViewPoint point);
    // The item at a point of the pop-up view, framed while the mouse is on it; -1 outside.
    int32_t Select(ViewPoint point);
    // The grid left open by a plain click: whether it is, and the application's events seen
    // meanwhile (true: the event was taken).
    bool IsOpenAfterClick() const { return fOpenAfterClick; }
    bool FilterOpenEvent(QObject* watched, QEvent* event);

    // ---- State (tests and the pop-up view)
    int32_t GetCurrentItem() const { return fCurrent; }
    int32_t GetTrackedItem() const { return fTracked; }
    int32_t GetOutlinedItem() const { return fOutlined; }
    bool IsOverItem() const { return fOverItem; }
    BPopupView* GetPopupView() const { return fPopupView; }
    TWindow* GetPopupWindow() const { return fPopupWindow.get(); }
    EValue* GetEValue() const { return fValue; }
    unsigned char* GetAutomatic() const { return fAutomatic; }
    BCallback GetCallback() const { return fCallback; }

protected:
    QWidget* MakePeer(QWidget* parent) override;
    // The item the bound value stands for (0 without a value); the colour chooser converts.
    virtual uint32_t ItemOfValue() const;
    // Whether the tried item's frame is inverted (the pressed look of the preferences); never
    // for colours.
    virtual bool InvertsFrame() const;
    // Opens and closes the pop-up window.
    void OpenPopup();
    void ClosePopup();
    // The release of the press: after a plain click on the control the grid stays open (answers
    // true); otherwise the release ends the choice.
    bool StaysOpen(ViewPoint point);
    // Ends the open grid as a release at the point would (in the control's coordinates).
    void EndOpenAfterClick(ViewPoint point);
    // Ends the open grid with the choice of the press back.
    void CancelOpenAfterClick();
    // Forgets the tried item: the choice of the press is the one the end keeps.
    virtual void ForgetTried();
    // A screen point in the control's coordinates, through the grid's place on the screen.
    ViewPoint ControlPoint(const QPointF& global) const;
    // A point of the control's coordinates in the grid's.
    ViewPoint GridPoint(ViewPoint point) const {
        return {point.v - fPopupOffset.v, point.h - fPopupOffset.h};
    }

    BCallback fCallback = nullptr;
    EValue* fValue = nullptr;
    unsigned char* fAutomatic = nullptr;
    int16_t fCurrent = 0;
    int16_t fColumns = 1;
    int16_t fRows = 1;
    int16_t fCellHeight = 16;
    int16_t fCellWidth = 16;
    int16_t fTracked = 0;
    bool fOverItem = false;
    int32_t fOutlined = -1;
    BPopupView* fPopupView = nullptr;
    std::unique_ptr<TWindow> fPopupWindow;
    // The grid's top-left corner from the control's.
    ViewPoint fPopupOffset;
    // The grid open after a plain click, the filter of the application's events meanwhile and
    // the last mouse point seen.
    bool fOpenAfterClick = false;
    std::unique_ptr<QObject> fOpenFilter;
    ViewPoint fLastPoint;
    // A grid closed by an event on its own window is kept, hidden, until the next one opens
    // (the toolkit still holds its window while it delivers that event).
    bool fKeepClosed = false;
    std::unique_ptr<TWindow> fClosedPopup;
};

// The view of the grid's window ('cpal'), made by its chooser when it opens.
class BPopupView : public TView, public framework::DrawnView {
public:
    explicit BPopupView(BPopItem* owner);
    ~BPopupView() override;
    TView* AsView() override { return this; }
    BPopItem* GetOwner() const { return fOwner; }
    void ForgetOwner() { fOwner = nullptr; }
    void Draw(QPainter& painter, const LongRect& area) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;

private:
    BPopItem* fOwner;
};

// The press of a chooser: its phases go to the chooser.
class BPopItemTracker : public TTracker {
public:
    BPopItemTracker(BPopItem* item, ViewPoint press);
    void TrackMouse(TrackPhase phase, ViewPoint anchor, ViewPoint previous, ViewPoint next,
                    bool moved) override;

private:
    BPopItem* fItem;
};

// Line types 0-15, one column of 16 cells 128 x 16.
class BSelTx : public BPopItem {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("btex"); }
    void DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) override;
};

// Pen thicknesses 0-4, one column of 5 cells 128 x 16.
class BSelEp : public BPopItem {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bepa"); }
    void DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) override;
};

// Brushes 0-255, 16 x 16 cells of 16 x 16.
class BSelBr : public BPopItem {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bbro"); }
    void DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) override;
};

// Dimension-line end symbols 0-8, one column of 9 cells 64 x 17, for the start (-1) or the end
// (1) of a dimension line.
class BExtCot : public BPopItem {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bect"); }
    void InitBExtCot(int16_t current, int16_t side, int16_t columns, int16_t rows,
                     int16_t cellHeight, int16_t cellWidth, BCallback callback, EValue* value,
                     unsigned char* automatic);
    int16_t GetSide() const { return fSide; }
    void DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) override;

private:
    int16_t fSide = -1;
};
