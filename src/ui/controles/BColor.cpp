/*
 * A colour chooser that writes its choice into the bound value while the mouse is still moving
 * over the grid, not only at the release. A press records the value's colour in fAtPress and
 * decides between the grid and the system picker; moves then update fTried, the value and the
 * automatic flag, and the release settles them. fAtPress is what a move off the grid can return
 * to, so it is set before tracking starts. The flag reads 0 for Auto and non-zero for a colour.
 */
#include "ui/controles/BColor.h"

#include "ui/controles/DessinControle.h"
#include "ui/controles/ValeursEdit.h"

#include "foundation/ClutColors.h"
#include "foundation/EValue.h"
#include "foundation/Helpers.h"
#include "model/settings/ToucheOption.h"

#include "platform/framework/ColorPicker.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

namespace {

constexpr int16_t kTableCouleurs = 8;

} // namespace

void BColor::InitBColor(int16_t current, int16_t columns, int16_t rows, int16_t cellHeight,
                        int16_t cellWidth, BCallback callback, EValue* value,
                        unsigned char* automatic) {
    InitBPopItem(current, columns, rows, cellHeight, cellWidth, callback, value, automatic);
    fTried = GetColour();
    fAtPress = fTried;
}

uint32_t BColor::GetColour() const {
    int32_t v = 0;
    // A value of another kind than kTagLong, or one that cannot be read, counts as 0, which is
    // black.
    return ui::Genre(fValue) == EValue::kTagLong && ui::LireEntier(fValue, v) ? uint32_t(v) : 0;
}

uint32_t BColor::NumeroProche(uint32_t colour) {
    // Two steps: the index of the nearest table entry, then gFromClut to turn that index into the
    // colour number the grid uses for its cells.
    return gFromClut[uint8_t(HVColor2Index(BColor2RGBColor(colour), kTableCouleurs))];
}

uint32_t BColor::ItemOfValue() const {
    return NumeroProche(GetColour());
}

void BColor::EcrireCouleur(uint32_t colour) {
    if (ui::Genre(fValue) == EValue::kTagLong) ui::EcrireNonSigne(fValue, colour);
}

void BColor::DrawItemColor(ui::DessinControle& dessin, const RGBColor& colour, double w, double h) {
    // The origin is the centre of the cell and one unit is left free on each side: a width of 20
    // runs from -9 to 9.
    const QRectF r = dessin.Pixels(-w / 2 + 1, -h / 2 + 1, w / 2 - 1, h / 2 - 1);
    const QRect pixels(int(std::lround(r.left())), int(std::lround(r.top())),
                       int(std::lround(r.width())), int(std::lround(r.height())));
    QPainter& painter = dessin.Painter();
    painter.save();
    const QColor qcolour = QColor::fromRgba64(colour.red, colour.green, colour.blue);
    painter.fillRect(pixels, qcolour);
    const int16_t index = HVColor2Index(colour, kTableCouleurs);
    // The number appears only if the index leads back to exactly this colour; one that is merely
    // near a table entry gets none.
    if (HVIndex2Color(uint32_t(uint8_t(index))) == colour && pixels.width() > 12) {
        const bool clair = colour.red > 32766 || colour.green > 32766 || colour.blue > 32766;
        QFont font = QApplication::font();
        font.setPointSizeF(9);
        painter.setFont(font);
        painter.setPen(clair ? Qt::black : Qt::white);
        QRect texte = pixels;
        // A tall cell gets a band of 16 rows: with top 0 and height 30, center().y() is 14 and the
        // band covers rows 7 to 22.
        if (pixels.height() > 16)
            texte = QRect(pixels.left(), pixels.center().y() - 7, pixels.width(), 16);
        painter.drawText(texte, Qt::AlignCenter, QString::number(gFromClut[uint8_t(index)]));
    }
    painter.restore();
}

void BColor::DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) {
    // Cell n shows colour number n: the entry gToClut[n] of the table.
    DrawItemColor(dessin, HVIndex2Color(gToClut[uint8_t(item)]), w, h);
}

void BColor::Draw(QPainter& painter, const LongRect&) {
    ui::DessinControle dessin(Width(), Height(), 0xFFFFFF);
    dessin.Debut();
    if (!fAutomatic || *fAutomatic != 0)
        DrawItemColor(dessin, BColor2RGBColor(GetColour()), Width(), Height());
    else
        DrawItemAuto(dessin, Width(), Height());
    dessin.Fin();
    painter.drawImage(0, 0, dessin.Image().Q());
    DrawBord(painter, IsHilited());
}

void BColor::TrackMouse(TrackPhase phase, ViewPoint point) {
    switch (phase) {
    case TrackPhase::kPress:
        RestoreValue();
        fAtPress = GetColour();
        fTried = fAtPress;
        fTracked = int16_t(NumeroProche(fAtPress));
        fPicked = false;
        fOverItem = false;
        if (IsKorOptionKeyDown()) {
            fGridMode = false;
        } else {
            fGridMode = true;
            TrackBegin(point);
            // The grid frames the table colour nearest to the value's.
            fTracked = int16_t(NumeroProche(fAtPress));
            if (fAutomatic && *fAutomatic == 0) fTracked = int16_t(GetAutoItem());
        }
        break;
    case TrackPhase::kMove:
        if (fGridMode) TrackContinue(point);
        break;
    case TrackPhase::kRelease:
        // Without the grid the release goes straight to TrackEnd, which opens the picker; with it,
        // a picked screen pixel ends the choice without asking StaysOpen.
        if (!fGridMode || fPicked || !StaysOpen(point)) TrackEnd(point);
        break;
    }
}

void BColor::ForgetTried() {
    BPopItem::ForgetTried();
    fPicked = false;
    fTried = fAtPress;
}

void BColor::TrackContinue(ViewPoint point) {
    const int32_t item = Select(GridPoint(point));
    fOverItem = true;
    fPicked = false;
    int32_t tried = item;
    if (item >= 0 && uint32_t(item) < GetAutoItem()) {
        fTried = ColorFromClut(int16_t(item));
    } else if (item >= 0) {
        // The "Auto" strip: the colour stays.
    } else if (IsKorOptionKeyDown()) {
        const QPoint g =
            GetPeer() ? GetPeer()->mapToGlobal(QPoint(point.h, point.v)) : QPoint(point.h, point.v);
        if (const auto pixel = framework::CurrentScreenPixel().At({g.y(), g.x()})) {
            fTried = *pixel;
            fPicked = true;
        }
        tried = int32_t(NumeroProche(fTried));
    } else {
        // Off the grid without Option: back to the current item, and to the colour at the press if
        // that item is a colour. With fOverItem and fPicked both false, TrackEnd skips the
        // callback.
        fOverItem = false;
        tried = fCurrent;
        if (uint32_t(tried) < GetAutoItem()) fTried = fAtPress;
    }
    fTracked = int16_t(tried);
    fHilited = true;
    // A negative item becomes a huge unsigned number and fails this test, so it counts as Auto
    // unless a pixel was picked.
    if (uint32_t(tried) < GetAutoItem() || fPicked) {
        EcrireCouleur(fTried);
        if (fAutomatic) *fAutomatic = 1;
    } else if (fAutomatic) {
        *fAutomatic = 0;
    }
    Invalidate();
    if (fPopupView) fPopupView->Invalidate();
}

void BColor::TrackEnd(ViewPoint) {
    if (fGridMode) {
        ClosePopup();
        // The colour is written even when the flag goes to 0, so the value keeps the last colour
        // tried beside it.
        EcrireCouleur(fTried);
        if (fAutomatic) *fAutomatic = uint32_t(fTracked) < GetAutoItem() || fPicked ? 1 : 0;
        Hilite(false);
        RestoreValue();
        if (fCallback && (fOverItem || fPicked)) fCallback(this);
        return;
    }
    // The system's colour picker, from the colour at the press.
    const std::optional<RGBColor> picked =
        framework::CurrentColorPicker().Pick("", BColor2RGBColor(fAtPress));
    // A cancelled picker leaves the value and the flag as they were, with no callback.
    if (!picked) return;
    fAtPress = RGBColor2BColor(*picked);
    fTried = fAtPress;
    EcrireCouleur(fAtPress);
    if (fAutomatic) *fAutomatic = 1;
    RestoreValue();
    if (fCallback) fCallback(this);
}
