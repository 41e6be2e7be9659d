#pragma once
// The colour chooser ('bcol'): a grid chooser bound to a colour 0x00RRGGBB whose grid offers the
// 256 colours of the application's colour table (cell n: colour number n). The control shows the
// value's own colour, with its colour number when the colour is one of the table's. Holding
// Option at the press opens the system's colour picker instead of the grid; holding Option while
// the mouse is outside the grid tries out the colour of the screen pixel under it.

#include "ui/controles/BPopItem.h"

#include "platform/graphics/RGBColor.h"

class BColor : public BPopItem {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bcol"); }

    // Binds like InitBPopItem; the tried colour and the colour at the press become the value's.
    void InitBColor(int16_t current, int16_t columns, int16_t rows, int16_t cellHeight,
                    int16_t cellWidth, BCallback callback, EValue* value, unsigned char* automatic);
    // The colour of the bound value (0 without one).
    uint32_t GetColour() const;
    // The colour number of the table colour nearest to a colour.
    static uint32_t NumeroProche(uint32_t colour);
    uint32_t GetTriedColour() const { return fTried; }
    bool IsGridMode() const { return fGridMode; }

    // The rectangle painted in the colour; its number written over it when the colour is a
    // table colour and the rectangle is wider than 12 pixels, black on a colour with a channel
    // above half intensity, white otherwise.
    static void DrawItemColor(ui::DessinControle& dessin, const RGBColor& colour, double w,
                              double h);
    void DrawItem(ui::DessinControle& dessin, uint32_t item, double w, double h) override;
    void Draw(QPainter& painter, const LongRect& area) override;

    void TrackMouse(TrackPhase phase, ViewPoint point) override;
    void TrackContinue(ViewPoint point) override;
    void TrackEnd(ViewPoint point) override;

protected:
    uint32_t ItemOfValue() const override;
    bool InvertsFrame() const override { return false; }
    void ForgetTried() override;

private:
    void EcrireCouleur(uint32_t colour);

    uint32_t fTried = 0;
    uint32_t fAtPress = 0;
    bool fGridMode = false;
    bool fPicked = false;
};
