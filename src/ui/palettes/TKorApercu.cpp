/*
 * Draws a stored picture stretched over the whole view, on white inside a grey border; setting or
 * clearing it invalidates the view.
 */
#include "ui/palettes/TKorApercu.h"

#include <QImage>
#include <QPainter>

TKorApercu::~TKorApercu() {
    if (auto* peer = dynamic_cast<framework::ViewPeer*>(GetPeer())) peer->Forget();
}

void TKorApercu::SetImage(const platform::graphics::Image& image) {
    fImage = image;
    Invalidate();
}

void TKorApercu::Effacer() {
    fImage = platform::graphics::Image();
    Invalidate();
}

void TKorApercu::Draw(QPainter& painter, const LongRect&) {
    const QRect all(0, 0, Width(), Height());
    painter.fillRect(all, Qt::white);
    if (!fImage.IsNull()) painter.drawImage(all, fImage.Q());
    painter.setPen(QColor(160, 160, 160));
    // Qt's one-pixel outline reaches one past the given size, so 100 is drawn as 99.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

QWidget* TKorApercu::MakePeer(QWidget* parent) {
    return new framework::ViewPeer(parent, this);
}
