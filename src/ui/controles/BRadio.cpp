/*
 * Ties radio buttons to a shared state, either a bound long or the clip type of the document's
 * drawing. A BRadio is refreshed when RestoreValue is called, while a BRadio1 compares itself with
 * the drawing at each paint through its ClipRadio widget. In both, a press reaches DoEvent, which
 * stores the choice before the base class gets the event.
 */
#include "ui/controles/BRadio.h"

#include "ui/controles/DocumentControle.h"

#include "drawing/TDessin.h"

#include <QRadioButton>

// ---- BRadio

void BRadio::Init(int32_t* value, int32_t own, BCallback callback) {
    fValue = value;
    fOwn = own;
    fCallback = callback;
    RestoreValue();
}

void BRadio::RestoreValue() {
    if (fValue) TRadio::SetValue(*fValue == fOwn ? 1 : 0, true);
}

uint8_t BRadio::StoreValue() {
    if (!fValue) return 0;
    // An off radio writes nothing, so radios sharing one long can be stored in any order: only the
    // one that is on sets it.
    if (GetValue() != 0) *fValue = fOwn;
    return 1;
}

bool BRadio::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this) {
        if (fValue && GetValue() != 0) *fValue = fOwn;
        if (fCallback && eventNumber == framework::kRadioHit) fCallback(this);
    }
    return TRadio::DoEvent(eventNumber, source, event);
}

// ---- BRadio1

namespace {

// The radio draws the drawing's clip type each time it is painted.
class ClipRadio : public QRadioButton {
public:
    ClipRadio(QWidget* parent, BRadio1* owner) : QRadioButton(parent), fOwner(owner) {}
    void Forget() { fOwner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (fOwner) fOwner->RestoreValue();
        QRadioButton::paintEvent(event);
    }

private:
    BRadio1* fOwner;
};

} // namespace

// The widget holds a bare pointer to this object; once cleared, a later paint skips RestoreValue.
BRadio1::~BRadio1() {
    if (auto* radio = dynamic_cast<ClipRadio*>(GetPeer())) radio->Forget();
}

int16_t BRadio1::GetClipType() const {
    switch (GetIdentifier()) {
    case framework::FourChar("clpn"):
        return 0;
    case framework::FourChar("clpc"):
        return 2;
    case framework::FourChar("clps"):
        return 3;
    default:
        return -1;
    }
}

void BRadio1::RestoreValue() {
    TDessin* dessin = ui::DessinDe(ui::DocumentDe(this));
    if (!dessin || GetClipType() < 0) return;
    const int16_t on = dessin->GetTypeClip() == GetClipType() ? 1 : 0;
    // This runs inside paintEvent, and setChecked asks for another repaint on a change; stopping
    // when the states agree ends the cycle.
    if (on == GetValue()) return;
    // The radio alone: every radio of the group compares the drawing's type itself.
    TControl::SetValue(on, false);
    if (auto* radio = qobject_cast<QRadioButton*>(GetPeer())) radio->setChecked(on != 0);
}

uint8_t BRadio1::StoreValue() {
    TKorDoc* doc = ui::DocumentDe(this);
    TDessin* dessin = ui::DessinDe(doc);
    if (!doc || !dessin) return 0;
    if (GetValue() == 0) return 1;
    if (GetClipType() >= 0) dessin->SetTypeClip(GetClipType());
    // The type is set first, so that the volume is rebuilt from the new type and the redraw shows
    // the result.
    dessin->MiseAJourClipVol();
    ui::RedessinerVue(doc, 3);
    return 1;
}

bool BRadio1::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this) StoreValue();
    return TRadio::DoEvent(eventNumber, source, event);
}

QWidget* BRadio1::MakePeer(QWidget* parent) {
    auto* radio = new ClipRadio(parent, this);
    // Qt's automatic exclusion would refuse to uncheck the radio that is on, whereas here each one
    // follows the drawing.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QRadioButton::clicked, radio, [this](bool) { Pressed(); });
    return radio;
}
