#pragma once
// A preview view of the palettes: it shows a picture made for it (the model of a library drawn to
// fit), or nothing.

#include "platform/framework/TView.h"
#include "platform/framework/ViewPeer.h"
#include "platform/graphics/Image.h"

class TKorApercu : public TView, public framework::DrawnView {
public:
    ~TKorApercu() override;
    void SetImage(const platform::graphics::Image& image);
    void Effacer();
    bool HasImage() const { return !fImage.IsNull(); }
    const platform::graphics::Image& GetImage() const { return fImage; }

    TView* AsView() override { return this; }
    void Draw(QPainter& painter, const LongRect& area) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;

private:
    platform::graphics::Image fImage;
};
