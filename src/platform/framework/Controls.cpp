#include "platform/framework/Controls.h"

#include "platform/framework/TWindow.h"
#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>
#include <charconv>

using platform::text::MacRomanToUtf8;
using platform::text::Utf8ToMacRoman;

namespace {

QString ToQt(const std::string& macRoman) {
    return QString::fromStdString(MacRomanToUtf8(macRoman));
}

std::string FromQt(const QString& text) {
    return Utf8ToMacRoman(text.toStdString());
}

int16_t ToValue(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// Paints a picture resource scaled into the widget, with an optional border.
class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent, const TPicture* owner) : QWidget(parent), fOwner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const auto bytes = platform::resources::File(fOwner->GetPictureResource());
        if (bytes) {
            QPixmap pixmap;
            pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                static_cast<uint>(bytes->size()), "PNG");
            painter.drawPixmap(rect(), pixmap);
        }
    }

private:
    const TPicture* fOwner;
};

class PictButtonWidget : public PictureWidget {
public:
    PictButtonWidget(QWidget* parent, TPictButton* owner)
        : PictureWidget(parent, owner), fButton(owner) {}

protected:
    void mouseReleaseEvent(QMouseEvent*) override { fButton->Press(); }
    // Without its picture the button still shows where it is: a plain raised button. A button
    // pressed in is shown darkened.
    void paintEvent(QPaintEvent* event) override {
        if (platform::resources::File(fButton->GetPictureResource())) {
            PictureWidget::paintEvent(event);
        } else {
            QPainter painter(this);
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = rect();
            option.state |= fButton->IsEnfonce() ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        }
        if (fButton->IsEnfonce()) {
            QPainter painter(this);
            painter.fillRect(rect(), QColor(0, 0, 0, 80));
        }
    }

private:
    TPictButton* fButton;
};

} // namespace

// --- TControl

void TControl::SetValue(int16_t value, bool redraw) {
    fValue = std::clamp(value, fMinimum, fMaximum);
    if (redraw) Invalidate();
}

void TControl::SetMinMax(int16_t minimum, int16_t maximum) {
    fMinimum = minimum;
    fMaximum = std::max(minimum, maximum);
    fValue = std::clamp(fValue, fMinimum, fMaximum);
}

void TControl::SetText(const std::string& macRoman, bool redraw) {
    fText = macRoman;
    SyncPeer();
    if (redraw) Invalidate();
}

void TControl::StoreScriptValue(const std::string& utf8) {
    if (!fScriptSetsValue) {
        SetText(Utf8ToMacRoman(utf8), true);
        return;
    }
    SetValue(ToValue(utf8), true);
    Notify();
}

void TControl::Notify() {
    HandleEvent(fEventNumber, this, nullptr);
}

void TControl::ReadFields(const framework::TemplateView& fields) {
    TView::ReadFields(fields);
    fText = Utf8ToMacRoman(fields.Has("title") ? fields.Text("title") : fields.Text("text"));
    fMinimum = static_cast<int16_t>(fields.Number("min", fMinimum));
    fMaximum = static_cast<int16_t>(fields.Number("max", fMaximum));
    fValue = static_cast<int16_t>(fields.Number("value", fValue));
    fEventNumber = fields.Number("event", fEventNumber);
}

// --- TButton

void TButton::Press() {
    if (!IsEnabled()) return;
    Notify();
    if (fDismiss)
        if (TWindow* window = GetWindow()) window->Dismiss(GetIdentifier());
}

void TButton::StoreScriptValue(const std::string&) {
    Press();
}

void TButton::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fDismiss = fields.Number("dismiss") != 0;
    fDefault = fields.Number("default") != 0;
    fCancel = fields.Number("cancel") != 0;
}

QWidget* TButton::MakePeer(QWidget* parent) {
    auto* button = new QPushButton(parent);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Press(); });
    return button;
}

void TButton::SyncPeer() {
    TControl::SyncPeer();
    if (auto* button = qobject_cast<QPushButton*>(GetPeer())) {
        button->setText(ToQt(fText));
        button->setDefault(fDefault);
    }
}

// --- TCheckBox

void TCheckBox::SetValue(int16_t value, bool redraw) {
    TControl::SetValue(value, redraw);
    SyncPeer();
}

QWidget* TCheckBox::MakePeer(QWidget* parent) {
    auto* box = new QCheckBox(parent);
    QObject::connect(box, &QCheckBox::clicked, box, [this](bool on) {
        TControl::SetValue(on ? 1 : 0, false);
        Notify();
    });
    return box;
}

void TCheckBox::SyncPeer() {
    TControl::SyncPeer();
    if (auto* box = qobject_cast<QCheckBox*>(GetPeer())) {
        box->setText(ToQt(fText));
        box->setChecked(fValue != 0);
    }
}

// --- TRadio

namespace {

void ForEachRadio(TView* view, const std::function<void(TRadio*)>& f) {
    for (const auto& sub : view->GetSubViews()) {
        if (auto* radio = dynamic_cast<TRadio*>(sub.get())) f(radio);
        ForEachRadio(sub.get(), f);
    }
}

} // namespace

void TRadio::SetValue(int16_t value, bool redraw) {
    TControl::SetValue(value, redraw);
    if (fValue != 0) {
        // The others of the group go off: the named group anywhere in the window, else the
        // radios of the same superview without a group.
        TView* scope = fGroup.empty() ? GetSuperView() : static_cast<TView*>(GetWindow());
        if (!scope) scope = GetSuperView();
        if (scope)
            ForEachRadio(scope, [this, redraw](TRadio* other) {
                if (other == this || other->fGroup != fGroup) return;
                if (fGroup.empty() && other->GetSuperView() != GetSuperView()) return;
                other->TControl::SetValue(0, redraw);
                other->SyncPeer();
            });
    }
    SyncPeer();
}

void TRadio::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fGroup = fields.Text("group");
}

QWidget* TRadio::MakePeer(QWidget* parent) {
    auto* radio = new QRadioButton(parent);
    radio->setAutoExclusive(false); // the group rule is ours (groups may span views)
    QObject::connect(radio, &QRadioButton::clicked, radio, [this](bool) {
        SetValue(1, true);
        Notify();
    });
    return radio;
}

void TRadio::SyncPeer() {
    TControl::SyncPeer();
    if (auto* radio = qobject_cast<QRadioButton*>(GetPeer())) {
        radio->setText(ToQt(fText));
        radio->setChecked(fValue != 0);
    }
}

// --- TStaticText

void TStaticText::SetText(const std::string& macRoman, bool redraw) {
    TControl::SetText(macRoman, redraw);
    if (redraw && GetPeer()) GetPeer()->repaint();
}

void TStaticText::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fAlign = fields.Text("align");
}

QWidget* TStaticText::MakePeer(QWidget* parent) {
    return new QLabel(parent);
}

void TStaticText::SyncPeer() {
    TControl::SyncPeer();
    if (auto* label = qobject_cast<QLabel*>(GetPeer())) {
        label->setText(ToQt(fText));
        Qt::Alignment align = Qt::AlignVCenter | Qt::AlignLeft;
        if (fAlign == "center") align = Qt::AlignCenter;
        if (fAlign == "right") align = Qt::AlignVCenter | Qt::AlignRight;
        label->setAlignment(align);
    }
}

// --- TEditText

void TEditText::SetText(const std::string& macRoman, bool redraw) {
    TControl::SetText(macRoman.substr(0, static_cast<size_t>(std::max(0, fMaxLength))), redraw);
}

void TEditText::StartEdit() {
    fEditing = true;
    if (auto* edit = qobject_cast<QLineEdit*>(GetPeer())) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void TEditText::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fMaxLength = fields.Number("maxlen", fMaxLength);
    fText = fText.substr(0, static_cast<size_t>(std::max(0, fMaxLength)));
}

QWidget* TEditText::MakePeer(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this](const QString& text) { fText = FromQt(text); });
    return edit;
}

void TEditText::SyncPeer() {
    TControl::SyncPeer();
    if (auto* edit = qobject_cast<QLineEdit*>(GetPeer())) {
        edit->setMaxLength(fMaxLength);
        const QString text = ToQt(fText);
        if (edit->text() != text) edit->setText(text);
    }
}

// --- TPicture

void TPicture::SetPictureRsrcID(int32_t id, bool redraw) {
    fPictureId = id;
    fResourcePath = "pictures/" + std::to_string(id) + ".png";
    if (redraw) Invalidate();
}

void TPicture::SetPictureResource(const std::string& path, bool redraw) {
    fResourcePath = path;
    if (redraw) Invalidate();
}

bool TPicture::HasPicture() const {
    return platform::resources::File(fResourcePath).has_value();
}

void TPicture::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    SetPictureRsrcID(fields.Number("picture", 0), false);
    fBorder = fields.Number("border", 0);
}

QWidget* TPicture::MakePeer(QWidget* parent) {
    return new PictureWidget(parent, this);
}

// --- TPictButton

void TPictButton::Press() {
    if (!IsEnabled() || fCommand == 0) return;
    HandleMenuCommand(fCommand);
}

void TPictButton::ReadFields(const framework::TemplateView& fields) {
    TPicture::ReadFields(fields);
    fCommand = fields.Number("command", fPictureId);
    fOptionPicture = fields.Number("optpicture", 0);
}

void TPictButton::SetEnfonce(bool pressed) {
    fEnfonce = pressed;
}

bool TPictButton::SetUpPict(bool option) {
    const bool wanted = option && fOptionPicture != 0;
    if (wanted == fShowsOption) return false;
    if (wanted) {
        fNormalPicture = fPictureId;
        SetPictureRsrcID(fOptionPicture, true);
    } else {
        SetPictureRsrcID(fNormalPicture, true);
    }
    fShowsOption = wanted;
    return true;
}

QWidget* TPictButton::MakePeer(QWidget* parent) {
    return new PictButtonWidget(parent, this);
}

// --- TPopup

void TPopup::SetItems(std::vector<std::string> macRomanItems) {
    fItems = std::move(macRomanItems);
    SetMinMax(1, static_cast<int16_t>(std::max<size_t>(1, std::min<size_t>(fItems.size(), 32767))));
    SyncPeer();
}

void TPopup::SetValue(int16_t value, bool redraw) {
    TControl::SetValue(value, redraw);
    SyncPeer();
}

void TPopup::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    std::vector<std::string> items;
    const std::string text = fields.Text("items");
    size_t at = 0;
    while (!text.empty() && at <= text.size()) {
        const size_t bar = text.find('|', at);
        items.push_back(Utf8ToMacRoman(text.substr(at, bar == std::string::npos ? bar : bar - at)));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    fItems = std::move(items);
    SetMinMax(1, static_cast<int16_t>(std::max<size_t>(1, std::min<size_t>(fItems.size(), 32767))));
    fValue =
        static_cast<int16_t>(std::clamp<int32_t>(fields.Number("current", 1), fMinimum, fMaximum));
}

QWidget* TPopup::MakePeer(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(new QMenu(button));
    return button;
}

void TPopup::SyncPeer() {
    TControl::SyncPeer();
    auto* button = qobject_cast<QToolButton*>(GetPeer());
    if (!button || !button->menu()) return;
    QMenu* menu = button->menu();
    const QList<QAction*> actions = menu->actions();
    bool same = actions.size() == static_cast<qsizetype>(fItems.size());
    for (qsizetype i = 0; same && i < actions.size(); ++i)
        same = fItems[static_cast<size_t>(i)] == "-"
                   ? actions[i]->isSeparator()
                   : actions[i]->text() == ToQt(fItems[static_cast<size_t>(i)]);
    if (same) {
        // Only the check marks change (the action that called may be running).
        for (qsizetype i = 0; i < actions.size(); ++i)
            actions[i]->setChecked(i + 1 == fValue);
    } else {
        menu->clear();
    }
    for (size_t i = 0; !same && i < fItems.size(); ++i) {
        if (fItems[i] == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ToQt(fItems[i]));
        action->setCheckable(true);
        action->setChecked(static_cast<int16_t>(i + 1) == fValue);
        const auto item = static_cast<int16_t>(i + 1);
        QObject::connect(action, &QAction::triggered, button, [this, item] {
            SetValue(item, true);
            Notify();
        });
    }
    if (fValue >= 1 && static_cast<size_t>(fValue) <= fItems.size())
        button->setText(ToQt(fItems[static_cast<size_t>(fValue - 1)]));
}
