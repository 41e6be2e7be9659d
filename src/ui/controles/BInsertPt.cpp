/*
 * A chooser whose pop-up projects a small reference block and turns its 27 points, plus the origin
 * of the axes, into pixel positions in fPoints. Painting and mouse hits both go through
 * GetItemRect, so the squares shown are the squares that answer. Those rectangles mean something
 * only once Projette has run: TrackBegin runs it by way of CalculePoints, and DrawPopupView runs
 * it again on its own drawing.
 */
#include "ui/controles/BInsertPt.h"

#include "ui/controles/DessinControle.h"

#include "drawing/Photo.h"
#include "elements/building/Bloc.h"
#include "foundation/ClutColors.h"
#include "foundation/XPoint2.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

namespace {

const QColor kViolet = QColor::fromRgba64(49152, 8192, 49152);
const XPoint3 kOrigineAxes(-10, -60, -20);

} // namespace

void BInsertPt::InitInsertPt(int16_t current, BCallback callback, EValue* value) {
    InitBPopItem(current, 1, 27, 3, 3, callback, value, nullptr);
}

LongRect BInsertPt::GetItemRect(uint32_t item) const {
    if (item >= uint32_t(kNbPoints)) return {};
    // For h = 40.4 the left edge is 39 and the right 42, for h = 40.5 they are 40 and 43: rounding
    // h and h - 1 separately still gives 3 pixels.
    const double h = fPoints[item][0], v = fPoints[item][1];
    return {int32_t(std::lround(v)) - 1, int32_t(std::lround(h)) - 1,
            int32_t(std::lround(v - 1)) + 3, int32_t(std::lround(h - 1)) + 3};
}

int32_t BInsertPt::GetItem(ViewPoint point) const {
    for (uint32_t i = 0; i < uint32_t(kNbPoints); ++i) {
        const LongRect r = GetItemRect(i);
        // Both edges count: a square painted from 39 up to 42 is 3 pixels wide but answers to four
        // positions.
        if (point.h >= r.left && point.h <= r.right && point.v >= r.top && point.v <= r.bottom)
            return int32_t(i);
    }
    return fTracked;
}

void BInsertPt::GetBlocRef(Bloc& bloc) {
    const double x[4] = {-50, 50, 50, -50};
    const double y[4] = {12.5, 12.5, -12.5, -12.5};
    // Base and top corners with the same index stand one above the other, 50 apart, and go round
    // the block in the same order.
    for (int32_t i = 0; i < 4; ++i) {
        bloc.SetPtBas(XPoint3(x[i], y[i], -25), i);
        bloc.SetPtHaut(XPoint3(x[i], y[i], 25), i);
    }
}

void BInsertPt::Projette(ui::DessinControle& dessin) {
    TDessin& d = dessin.Dessin();
    d.InitProjectionPhoto(1, Photo(XPoint3(0, 0, 0), XPoint3(400, -400, 300), 1, 1, XPoint2(0, 0)));
    Bloc bloc;
    GetBlocRef(bloc);
    for (uint32_t i = 0; i < 27; ++i) {
        XPoint3 p;
        bloc.GetPtConst(&p, i);
        const XPoint2 q = d.Projette(p);
        d.UserToDeviceCoord(q.x, q.y, &fPoints[i][0], &fPoints[i][1]);
    }
    const XPoint2 o = d.Projette(kOrigineAxes);
    d.UserToDeviceCoord(o.x, o.y, &fPoints[27][0], &fPoints[27][1]);
}

void BInsertPt::CalculePoints() {
    // Nothing is painted here: the drawing is made for its projection only, at the pop-up's size
    // so that the positions come out in the pop-up's pixels.
    ui::DessinControle dessin(kLargeur, kHauteur, 0xFFFFFF);
    Projette(dessin);
}

void BInsertPt::DrawItem(ui::DessinControle& dessin, uint32_t item, double, double) {
    const LongRect r = GetItemRect(item);
    dessin.Painter().fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), kViolet);
}

void BInsertPt::DrawPopupView(ui::DessinControle& dessin) {
    TDessin& d = dessin.Dessin();
    dessin.Debut();
    Projette(dessin);
    Bloc bloc;
    GetBlocRef(bloc);
    XPoint3 bas[4], haut[4];
    for (int32_t i = 0; i < 4; ++i) {
        bas[i] = bloc.GetPtBas(i);
        haut[i] = bloc.GetPtHaut(i);
    }
    d.SelectPen(0, 0, ColorFromClut(5));
    d.StartPath();
    d.DrawFastBloc(bas, haut);
    d.EndPath();
    const XPoint3 axes[3] = {kOrigineAxes + XVecteur3(20, 0, 0), kOrigineAxes + XVecteur3(0, 20, 0),
                             kOrigineAxes + XVecteur3(0, 0, 20)};
    for (int i = 0; i < 3; ++i) {
        d.SelectPen(0, 0, ColorFromClut(i < 2 ? 2 : 0));
        d.DrawSegSansClip(kOrigineAxes, axes[i]);
    }
    dessin.Fin();
    for (uint32_t i = 0; i < uint32_t(kNbPoints); ++i)
        DrawItem(dessin, i, 3, 3);
    if (fTracked >= 0 && fTracked < kNbPoints)
        DrawItemBord(dessin.Painter(), GetItemRect(uint32_t(fTracked)), InvertsFrame());
}

void BInsertPt::Draw(QPainter& painter, const LongRect&) {
    const QRect r(0, 0, Width(), Height());
    painter.fillRect(r, kViolet);
    if (fValue) {
        const uint32_t item = ItemOfValue();
        QFont font = QApplication::font();
        font.setPointSizeF(9);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(r, Qt::AlignCenter,
                         item <= 26 ? QString::number(item) : QStringLiteral("+"));
    }
    DrawBord(painter, IsHilited());
}

void BInsertPt::TrackBegin(ViewPoint point) {
    // This comes first because fPoints starts as all zeros: until it is filled, every square lies
    // at the top left corner and no hit can tell the items apart.
    CalculePoints();
    BPopItem::TrackBegin(point);
}
