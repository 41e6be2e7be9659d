#pragma once
// The insertion-point chooser ('bipt'): its pop-up (always 100 x 120 pixels) shows a small
// parallel view of a reference wall with its 27 characteristic points (the numbering of a
// block's points: corners, edge middles, face centres, centre) and the origin of the axes (27),
// each a 3 x 3-pixel hot spot. The control shows the chosen point's number ("+" for the origin).

#include "ui/controles/BPopItem.h"

#include <array>

class Bloc;

class BInsertPt : public BPopItem {
public:
    static constexpr int kNbPoints = 28;
    static constexpr int32_t kHauteur = 100;
    static constexpr int32_t kLargeur = 120;

    int32_t GetStandardSignature() const override { return framework::FourChar("bipt"); }
    void InitInsertPt(int16_t current, BCallback callback, EValue* value);

    ViewPoint GetPopViewSize() const override { return {kHauteur, kLargeur}; }
    // The 3 x 3 square around hot spot item.
    LongRect GetItemRect(uint32_t item) const override;
    // The first item whose square holds the point, edges included; the tried item otherwise.
    int32_t GetItem(ViewPoint point) const override;
    // The reference wall: 100 long, 25 wide, 50 high, centred on the origin.
    static void GetBlocRef(Bloc& bloc);
    // The hot spots of the pop-up view (horizontal, vertical pixels), computed anew.
    void CalculePoints();
    const std::array<std::array<double, 2>, kNbPoints>& GetPoints() const { return fPoints; }

    void DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) override;
    void DrawPopupView(ui::DessinControle& dessin) override;
    void Draw(QPainter& painter, const LongRect& area) override;
    void TrackBegin(ViewPoint point) override;

private:
    // The camera of the picture on the drawing; the hot spots computed through it.
    void Projette(ui::DessinControle& dessin);

    std::array<std::array<double, 2>, kNbPoints> fPoints{};
};
