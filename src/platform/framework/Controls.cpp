/*
 * Keeps the state of each dialog control in its own fields and mirrors it in a Qt widget, the
 * peer. ReadFields fills the fields from a template, MakePeer builds the widget and connects its
 * signals, and SyncPeer copies the fields to the widget, doing nothing while there is none. User
 * actions travel the other way: a signal or mouse event updates the fields and usually ends in
 * Notify, which passes the control's event number to HandleEvent. Program changes through the
 * setters do not notify. Texts are Mac Roman in the fields and are converted at the border with
 * Qt.
 */
#include "platform/framework/Controls.h"

#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TWindow.h"
#include "platform/framework/ViewPeer.h"
#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

using platform::text::MacRomanToUtf8;
using platform::text::Utf8ToMacRoman;

namespace {

QString ToQt(const std::string& macRoman) {
    return QString::fromStdString(MacRomanToUtf8(macRoman));
}

std::string FromQt(const QString& text) {
    return Utf8ToMacRoman(text.toStdString());
}

// Reads the number at the start of the text and limits it to 16 bits: "12abc" gives 12 and "40000"
// gives 32767. Text without a leading number, or with one too large for an int, leaves the 0 set
// beforehand.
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
        // The resource is looked up again at each paint, so a new path shows after a plain
        // Invalidate, without any syncing of this widget.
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

// Loads a picture resource; a null pixmap when missing.
QPixmap PictureOf(const std::string& path) {
    QPixmap pixmap;
    if (const auto bytes = platform::resources::File(path))
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<uint>(bytes->size()), "PNG");
    return pixmap;
}

// The widget of a picture button: drawn by the button, presses to the button, the help tag from
// the button.
class PictButtonPeer : public framework::ViewPeer {
public:
    PictButtonPeer(QWidget* parent, TPictButton* owner) : ViewPeer(parent, owner), fButton(owner) {}
    // Must run before the button is destroyed: the widget can outlive it, and a tooltip event
    // arriving later would otherwise ask a freed button for its tag.
    void Forget() {
        ViewPeer::Forget();
        fButton = nullptr;
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && fButton) {
            const std::string tag = fButton->HelpTag();
            auto* help = static_cast<QHelpEvent*>(event);
            // An empty tag hides a tip that may still be showing from elsewhere. Either way the
            // event is consumed, so the default tooltip handling does not run.
            if (tag.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), ToQt(tag), this);
            return true;
        }
        return ViewPeer::event(event);
    }

private:
    TPictButton* fButton;
};

// Sends the button's command when the mouse is released over it (the plain press, without the
// palettes).
class PlainPictTracker : public TTracker {
public:
    PlainPictTracker(TPictButton* button, ViewPoint press)
        : TTracker(400, button, false, false, nullptr, button, press), fButton(button) {}
    void TrackMouse(TrackPhase phase, ViewPoint, ViewPoint, ViewPoint next, bool) override {
        const LongRect r{0, 0, fButton->Height(), fButton->Width()};
        // The point is in the button's own coordinates and the far edges are excluded: a button 32
        // wide accepts 0 to 31. The answer is kept for DoIt, so sliding off before the release
        // cancels the press and sliding back restores it.
        fInside = next.v >= r.top && next.v < r.bottom && next.h >= r.left && next.h < r.right;
        fButton->Hilite(fInside && phase != TrackPhase::kRelease);
    }
    void DoIt() override {
        if (fInside) fButton->Press();
    }

private:
    TPictButton* fButton;
    bool fInside = true;
};

// Shared by all picture buttons and not owned. While it is null, buttons have no help tags, invert
// when pressed and track the mouse with PlainPictTracker.
framework::PictButtonBehaviour* gPictBehaviour = nullptr;

// The line edit of an edit field: its typed characters go through the field's rule first, and
// its focus changes reach the field.
class EditPeer : public QLineEdit {
public:
    EditPeer(QWidget* parent, TEditText* owner) : QLineEdit(parent), fOwner(owner) {}
    void Forget() { fOwner = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        char16_t ch = 0;
        if (event->key() == Qt::Key_Enter)
            ch = 3;
        else if (event->key() == Qt::Key_Return)
            ch = 13;
        else if (!event->text().isEmpty())
            ch = event->text().at(0).unicode();
        // Command keys are the menus' (the application watches them first).
        const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        // HandleTextInput answers true for a key the field refuses; the key then stops here and
        // the line edit does not see it. Keys without a character, such as the arrows, and command
        // keys skip the rule.
        if (fOwner && ch != 0 && !command && fOwner->HandleTextInput(ch)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (fOwner) fOwner->PeerFocusIn();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // A menu opening over the field leaves it the target.
        if (fOwner && event->reason() != Qt::PopupFocusReason) fOwner->PeerFocusOut();
    }

private:
    TEditText* fOwner;
};

// The widget of a small icon: the icon on a tool button's panel, sunken while highlighted.
class SmallIconWidget : public QWidget {
public:
    SmallIconWidget(QWidget* parent, TSmallIcon* owner) : QWidget(parent), fOwner(owner) {}
    void Forget() { fOwner = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!fOwner) return;
        QPainter painter(this);
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.rect = rect();
        option.state |= QStyle::State_AutoRaise;
        // The highlight is read from the owner at paint time, so Hilite needs no more than its
        // Invalidate to change the look.
        if (fOwner->IsHilited()) option.state |= QStyle::State_Sunken | QStyle::State_On;
        if (underMouse()) option.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        const std::string path = "icons/" + std::to_string(fOwner->GetSmallIcon()) + ".png";
        if (const auto bytes = platform::resources::File(path)) {
            QPixmap pixmap;
            pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                static_cast<uint>(bytes->size()), "PNG");
            // The icon is fitted with its proportions kept, then centred: a 16 x 16 icon in a
            // widget 24 wide and 20 high is drawn 20 x 20, 2 pixels from the left.
            const QSize size = pixmap.size().scaled(rect().size(), Qt::KeepAspectRatio);
            const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                               size);
            painter.drawPixmap(target, pixmap);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!fOwner) return;
        const QPoint p = event->position().toPoint();
        // ViewPoint takes the vertical coordinate first, the reverse of Qt's order; the release
        // and move handlers below swap in the same way.
        fOwner->IconPressed({p.y(), p.x()});
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The active tracker may belong to another view, so only one started on this icon is fed
        // from here.
        if (TTracker* tracker = TTracker::Active();
            fOwner && tracker && tracker->GetView() == fOwner) {
            const QPoint p = event->position().toPoint();
            TTracker::Release({p.y(), p.x()});
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (TTracker* tracker = TTracker::Active();
            fOwner && tracker && tracker->GetView() == fOwner) {
            const QPoint p = event->position().toPoint();
            TTracker::Move({p.y(), p.x()});
        }
    }

private:
    TSmallIcon* fOwner;
};

} // namespace

// --- TControl

void TControl::SetValue(int16_t value, bool redraw) {
    // Only the field changes here. Controls whose widget shows the value override this method and
    // call SyncPeer after it.
    fValue = std::clamp(value, fMinimum, fMaximum);
    if (redraw) Invalidate();
}

void TControl::SetMinMax(int16_t minimum, int16_t maximum) {
    fMinimum = minimum;
    // A maximum below the minimum is raised to it, since clamp needs ordered bounds: 5 and 2 give
    // the range 5 to 5, and the value becomes 5.
    fMaximum = std::max(minimum, maximum);
    fValue = std::clamp(fValue, fMinimum, fMaximum);
}

void TControl::SetText(const std::string& macRoman, bool redraw) {
    fText = macRoman;
    SyncPeer();
    if (redraw) Invalidate();
}

void TControl::StoreScriptValue(const std::string& utf8) {
    // A script's text normally becomes the control's title. With fScriptSetsValue it is read as a
    // number instead, and the handler is notified as if the user had made the change.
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

void TControl::Hilite(bool on) {
    fHilited = on;
    Invalidate();
}

void TControl::ReadFields(const framework::TemplateView& fields) {
    TView::ReadFields(fields);
    // A title wins over a text when the template has both. For the numbers below, the present
    // field values serve as defaults, so what the control was constructed with stands where the
    // template is silent.
    fText = Utf8ToMacRoman(fields.Has("title") ? fields.Text("title") : fields.Text("text"));
    fMinimum = static_cast<int16_t>(fields.Number("min", fMinimum));
    fMaximum = static_cast<int16_t>(fields.Number("max", fMaximum));
    fValue = static_cast<int16_t>(fields.Number("value", fValue));
    fEventNumber = fields.Number("event", fEventNumber);
}

// --- TButton

void TButton::Press() {
    if (!IsEnabled()) return;
    // The handler runs before the window is dismissed, so it can still read the other controls.
    // The identifier given to Dismiss tells which button ended the dialog.
    Notify();
    if (fDismiss)
        if (TWindow* window = GetWindow()) window->Dismiss(GetIdentifier());
}

// Storing anything into a button presses it; the value itself is ignored.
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
    // The widget is the connection's context, so Qt drops the connection when the widget is
    // destroyed. The captured control is not watched in that way and has to outlive its widget;
    // the other controls' connections follow the same pattern.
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
        // The widget already shows its new state, so the base method is called and no sync is
        // made. clicked comes from the user and not from setChecked, so SyncPeer does not lead
        // back here.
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

// Visits the radios at every depth below the view, though not the view itself; a caller interested
// in one level has to filter them.
void ForEachRadio(TView* view, const std::function<void(TRadio*)>& f) {
    for (const auto& sub : view->GetSubViews()) {
        if (auto* radio = dynamic_cast<TRadio*>(sub.get())) f(radio);
        ForEachRadio(sub.get(), f);
    }
}

} // namespace

void TRadio::SetValue(int16_t value, bool redraw) {
    TControl::SetValue(value, redraw);
    // Turning a radio off leaves the others alone, so a group may have none on.
    if (fValue != 0) {
        // The others of the group go off: the named group anywhere in the window, else the
        // radios of the same superview without a group.
        TView* scope = fGroup.empty() ? GetSuperView() : static_cast<TView*>(GetWindow());
        // A named group in a view that has no window yet is searched in the superview instead.
        if (!scope) scope = GetSuperView();
        if (scope)
            ForEachRadio(scope, [this, redraw](TRadio* other) {
                if (other == this || other->fGroup != fGroup) return;
                // The search goes down into nested views, so a radio without a group is skipped
                // unless it shares this one's superview.
                if (fGroup.empty() && other->GetSuperView() != GetSuperView()) return;
                // The base method is called so that the radio going off does not apply the group
                // rule in its turn; its widget must then be synced separately.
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
    QObject::connect(radio, &QRadioButton::clicked, radio, [this](bool) { Pressed(); });
    return radio;
}

// Without Qt's exclusion, a click on a radio that is on switches its widget off. Setting the value
// to 1 syncs the widget and lights it again; the handler is notified in that case too.
void TRadio::Pressed() {
    SetValue(1, true);
    Notify();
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
    // Paints at once instead of at the next turn of the event loop, so that a progress message
    // shows even while the program is busy.
    if (redraw && GetPeer()) GetPeer()->repaint();
}

void TStaticText::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fAlign = fields.Text("align");
}

QWidget* TStaticText::MakePeer(QWidget* parent) {
    // Each new text is drawn over a cleared background, never over the previous text.
    auto* label = new QLabel(parent);
    label->setAutoFillBackground(true);
    return label;
}

void TStaticText::SyncPeer() {
    TControl::SyncPeer();
    if (auto* label = qobject_cast<QLabel*>(GetPeer())) {
        label->setText(ToQt(fText));
        Qt::Alignment align = Qt::AlignVCenter | Qt::AlignLeft;
        if (fAlign == "center") align = Qt::AlignCenter;
        if (fAlign == "right") align = Qt::AlignVCenter | Qt::AlignRight;
        // A text of more than one line's height (a question, a message) wraps at its width
        // instead of being cut off at its right edge.
        const LongRect frame = GetFrame();
        // With a font 16 pixels high, a frame of 40 wraps, since 40 is more than 32, while a frame
        // of 32 stays on one line.
        const bool plusieursLignes = frame.bottom - frame.top > 2 * label->fontMetrics().height();
        label->setWordWrap(plusieursLignes);
        // Keeps the horizontal part of the alignment and replaces the vertical one, so that
        // wrapped text starts at the top of its frame.
        if (plusieursLignes) align = (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        label->setAlignment(align);
    }
}

// --- TEditText

TEditText::~TEditText() {
    // Both the widget and the dispatcher may still point to this field. The widget can receive key
    // and focus events after the field has gone, so its pointer is cleared here.
    if (auto* peer = dynamic_cast<EditPeer*>(GetPeer())) peer->Forget();
    if (gDispatcher) gDispatcher->ForgetHandler(this);
}

void TEditText::SetText(const std::string& macRoman, bool redraw) {
    // Mac Roman has one byte per character, so the cut never splits one. A negative limit counts
    // as 0 and gives an empty text.
    TControl::SetText(macRoman.substr(0, static_cast<size_t>(std::max(0, fMaxLength))), redraw);
}

void TEditText::StartEdit() {
    fEditing = true;
    // The target is set before the keyboard focus: setFocus can come back through PeerFocusIn,
    // which calls BecomeTarget only when the field is not the target yet.
    if (gDispatcher && gDispatcher->GetTarget() != this) gDispatcher->BecomeTarget(this);
    if (auto* edit = qobject_cast<QLineEdit*>(GetPeer())) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void TEditText::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fMaxLength = fields.Number("maxlen", fMaxLength);
    fText = fText.substr(0, static_cast<size_t>(std::max(0, fMaxLength)));
    if (fields.Has("ctlmask")) {
        const std::string mask = fields.Text("ctlmask");
        // One bit per control character, in decimal, octal or hexadecimal since the base is 0.
        // "0x2000" sets bit 13 and so lets Return through.
        fAcceptedControlChars = static_cast<uint32_t>(std::strtoul(mask.c_str(), nullptr, 0));
    }
}

// Control characters are subject to the mask, except backspace (8), tab (9) and escape (27), which
// the line edit or the window needs for editing and moving about.
bool TEditText::IsFilteredChar(char16_t ch) {
    return ch < 32 && ch != 8 && ch != 9 && ch != 27;
}

// True when the character may go on to the line edit. The keypad's Enter (3) passes whatever the
// mask says.
bool TEditText::DoControlKeyFilter(char16_t ch) const {
    if (ch == 3) return true;
    if (!IsFilteredChar(ch)) return true;
    // Only characters below 32 get this far, which keeps the shift within the mask's 32 bits.
    // Return (13) passes with the mask 0x2000 and is refused with 0.
    return (fAcceptedControlChars >> ch) & 1u;
}

// The sense is reversed here: true means the key has been dealt with and must go no further.
bool TEditText::HandleTextInput(char16_t ch) {
    return !DoControlKeyFilter(ch);
}

bool TEditText::DoMenuCommand(CommandNumber command) {
    auto* edit = qobject_cast<QLineEdit*>(GetPeer());
    if (!edit) return false;
    // Cut, paste and clear leave the switch to have the changed text copied back to fText. Copy
    // and select all change no text and answer at once; an unknown command answers false.
    switch (command) {
    case framework::kCutCommand:
        edit->cut();
        break;
    case framework::kCopyCommand:
        edit->copy();
        return true;
    case framework::kPasteCommand:
        edit->paste();
        break;
    case framework::kClearCommand:
        edit->del();
        break;
    case framework::kSelectAllCommand:
        edit->selectAll();
        return true;
    default:
        return false;
    }
    fText = FromQt(edit->text());
    return true;
}

void TEditText::DoSetupMenus() {
    for (CommandNumber command :
         {framework::kCutCommand, framework::kCopyCommand, framework::kPasteCommand,
          framework::kClearCommand, framework::kSelectAllCommand})
        EnableCommand(command, true);
    TControl::DoSetupMenus();
}

void TEditText::PeerFocusIn() {
    fEditing = true;
    if (gDispatcher && gDispatcher->GetTarget() != this) gDispatcher->BecomeTarget(this);
}

void TEditText::PeerFocusOut() {
    fEditing = false;
    // When something else has already become the target, it keeps that role. Otherwise the
    // document takes over, or the window when it has no document, so that menu commands do not go
    // on reaching a field without focus.
    if (!gDispatcher || gDispatcher->GetTarget() != this) return;
    TWindow* window = GetWindow();
    TEventHandler* next = window && window->GetDocument() ? window->GetDocument()
                                                          : static_cast<TEventHandler*>(window);
    gDispatcher->SetTarget(next);
}

QWidget* TEditText::MakePeer(QWidget* parent) {
    auto* edit = new EditPeer(parent, this);
    // textEdited follows the user's editing and not setText, so a sync does not write the text
    // back into the field.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this](const QString& text) { fText = FromQt(text); });
    return edit;
}

void TEditText::SyncPeer() {
    TControl::SyncPeer();
    if (auto* edit = qobject_cast<QLineEdit*>(GetPeer())) {
        edit->setMaxLength(fMaxLength);
        const QString text = ToQt(fText);
        // Setting even the same text would move the cursor and drop the selection and the undo
        // steps, so an unchanged text is left alone.
        if (edit->text() != text) edit->setText(text);
    }
}

// --- TPicture

void TPicture::SetPictureRsrcID(int32_t id, bool redraw) {
    fPictureId = id;
    // The number 128 gives "pictures/128.png". SetPictureResource below changes the path alone and
    // leaves the number as it was.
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

namespace framework {

void SetPictButtonBehaviour(PictButtonBehaviour* behaviour) {
    gPictBehaviour = behaviour;
}

PictButtonBehaviour* GetPictButtonBehaviour() {
    return gPictBehaviour;
}

} // namespace framework

TPictButton::~TPictButton() {
    // A button held while its window goes (the document closed by a key meanwhile): its press
    // ends here, so that the continue timer never steps a freed button.
    TTracker::Abandon(this);
    if (auto* peer = dynamic_cast<PictButtonPeer*>(GetPeer())) peer->Forget();
}

void TPictButton::Press() {
    // Command number 0 stands for no command, so such a button does nothing on a plain press.
    if (!IsEnabled() || GetCommand() == 0) return;
    HandleMenuCommand(GetCommand());
}

void TPictButton::ReadFields(const framework::TemplateView& fields) {
    TPicture::ReadFields(fields);
    fOptionPalette = static_cast<int16_t>(GetUserValue());
    // Read again with a default of its own: a template silent about the border still gives the
    // button its relief, where TPicture's default is 0.
    fBorderStyle = static_cast<int16_t>(fields.Number("border", kBordure));
    SetHelpNumber(fPictureId);
}

void TPictButton::DoPostCreate(TEventHandler* document) {
    TPicture::DoPostCreate(document);
    // With both pictures the same, SetUpPict has nothing to swap until SetOptionPicture gives a
    // second one. The behaviour comes last, so that it finds these fields filled and may change
    // them.
    fPrimaryPicture = fPictureId;
    fOptionPicture = fPictureId;
    SetHelpNumber(fPictureId);
    if (gPictBehaviour) gPictBehaviour->PostCreate(*this);
}

void TPictButton::Init(int16_t border, Callback callback) {
    fBorderStyle = border;
    fCallback = callback;
    Invalidate();
}

// Pressed is stronger than highlighted: Draw darkens or inverts the picture for fEnfonce alone,
// while either flag sinks the relief. Releasing the button therefore clears both.
void TPictButton::SetEnfonce(bool pressed) {
    fEnfonce = pressed;
    fHilited = pressed;
    Invalidate();
}

void TPictButton::SetOptionPicture(int32_t id) {
    // 0 means that the primary picture has not been recorded yet; the one now shown is taken, or
    // SetUpPict could not find its way back.
    if (fPrimaryPicture == 0) fPrimaryPicture = fPictureId;
    fOptionPicture = id;
}

// Answers whether the picture changed. With primary 200 and option 201, a first call with true
// shows 201 and answers true, and a second one answers false. A button showing some third picture
// is left alone.
bool TPictButton::SetUpPict(bool option) {
    if (fPrimaryPicture == fOptionPicture) return false;
    if (option && fPictureId == fPrimaryPicture) {
        SetPictureRsrcID(fOptionPicture, true);
        return true;
    }
    if (!option && fPictureId == fOptionPicture) {
        SetPictureRsrcID(fPrimaryPicture, true);
        return true;
    }
    return false;
}

// The help number follows the picture, so a button swapped to its option picture also changes its
// help.
void TPictButton::SetPictureRsrcID(int32_t id, bool redraw) {
    TPicture::SetPictureRsrcID(id, redraw);
    SetHelpNumber(id);
}

void TPictButton::DrawBord(QPainter& painter, bool sunken) const {
    // Light above and left, dark below and right when raised; the reverse when sunken.
    const QColor clair(222, 222, 222), fonce(117, 117, 117);
    const int w = Width(), h = Height();
    // Below two pixels the opposite edges would fall on each other.
    if (w < 2 || h < 2) return;
    painter.setPen(sunken ? fonce : clair);
    painter.drawLine(0, h - 1, 0, 0);
    painter.drawLine(0, 0, w - 1, 0);
    // Drawn second, this pair of edges takes the two corners it shares with the first, top right
    // and bottom left.
    painter.setPen(sunken ? clair : fonce);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(w - 1, h - 1, 0, h - 1);
}

void TPictButton::Draw(QPainter& painter, const LongRect&) {
    const QRect all(0, 0, Width(), Height());
    const QPixmap pixmap = PictureOf(GetPictureResource());
    // Any style other than kBordure draws the picture alone, with neither relief nor pressed look,
    // and nothing at all when the picture is missing.
    if (fBorderStyle != kBordure) {
        if (!pixmap.isNull()) painter.drawPixmap(all, pixmap);
        return;
    }
    if (pixmap.isNull()) {
        // Without its picture the button still shows where it is: a plain panel.
        painter.fillRect(all, QColor(236, 236, 236));
    } else {
        painter.drawPixmap(all, pixmap);
    }
    const bool inverse = !gPictBehaviour || gPictBehaviour->InvertPressed();
    if (fEnfonce && inverse) {
        // The mode has to be put back before the relief is drawn, or its lines would be combined
        // with the picture. Against white, exclusive or inverts each channel: 222 becomes 33.
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(all, Qt::white);
        painter.restore();
    } else if (fEnfonce) {
        // Black at 60 of 255 darkens the picture by about a quarter and leaves it recognisable.
        painter.fillRect(all, QColor(0, 0, 0, 60));
    }
    DrawBord(painter, fHilited || fEnfonce);
}

void TPictButton::DoMouseCommand(ViewPoint point, const framework::MouseDown& down) {
    if (!IsEnabled()) return;
    if (fCallback) {
        // The button flashes around its callback.
        Hilite(true);
        // Painted at once because the callback runs before control returns to the event loop; a
        // mere Invalidate would show nothing until after it.
        if (QWidget* peer = GetPeer()) peer->repaint();
        fCallback(this);
        Hilite(false);
        return;
    }
    // The behaviour is offered the press first and answers true when it has taken it; the plain
    // tracker is for the presses it declines.
    if (gPictBehaviour && gPictBehaviour->MouseDown(*this, point, down)) return;
    TTracker::Start(std::make_unique<PlainPictTracker>(this, point));
}

std::string TPictButton::HelpTag() const {
    return gPictBehaviour ? gPictBehaviour->HelpTag(*this) : std::string();
}

QWidget* TPictButton::MakePeer(QWidget* parent) {
    return new PictButtonPeer(parent, this);
}

// --- TPopup

void TPopup::SetItems(std::vector<std::string> macRomanItems) {
    fItems = std::move(macRomanItems);
    // The old states belonged to the old items. Without any, SyncPeer enables each item and checks
    // the current one.
    fStates.clear();
    // Items count from 1. An empty list still has the range 1 to 1, and a list cut from five items
    // to three moves a value of 5 to 3. The count is limited to what 16 bits hold.
    SetMinMax(1, static_cast<int16_t>(std::max<size_t>(1, std::min<size_t>(fItems.size(), 32767))));
    SyncPeer();
}

void TPopup::SetValue(int16_t value, bool redraw) {
    TControl::SetValue(value, redraw);
    SyncPeer();
}

void TPopup::SetItemStates(std::vector<uint8_t> states) {
    fStates = std::move(states);
    SyncPeer();
}

std::string TPopup::ButtonText(int16_t item) const {
    // An empty list still has the value 1, which names no item; the button then shows no text.
    if (item >= 1 && static_cast<size_t>(item) <= fItems.size())
        return fItems[static_cast<size_t>(item - 1)];
    return {};
}

// The path of a user's choice: the value is set and the widget synced before the handler is told,
// so the handler reads the new value.
void TPopup::Choose(int16_t item) {
    SetValue(item, true);
    Notify();
}

void TPopup::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    std::vector<std::string> items;
    const std::string text = fields.Text("items");
    size_t at = 0;
    // "Red|-|Blue" gives three items, the middle one a separator that still counts, so Blue is
    // item 3. The test allows at to equal the size, so that a text ending in a bar gives a last,
    // empty item.
    while (!text.empty() && at <= text.size()) {
        const size_t bar = text.find('|', at);
        items.push_back(Utf8ToMacRoman(text.substr(at, bar == std::string::npos ? bar : bar - at)));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    fItems = std::move(items);
    SetMinMax(1, static_cast<int16_t>(std::max<size_t>(1, std::min<size_t>(fItems.size(), 32767))));
    // The "current" field replaces the value and range the base class has just read, and is
    // limited to the items there are.
    fValue =
        static_cast<int16_t>(std::clamp<int32_t>(fields.Number("current", 1), fMinimum, fMaximum));
}

namespace {

// The button of a pop-up. A text wider than the button is cut at its end with an ellipsis
// ("Colours and Int…"), where the toolkit's button would cut both ends of the centred text; the
// menu keeps the whole texts. The room left for the text keeps the centred text clear of the
// menu's arrow in the button's corner.
class PopupButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    void SetWholeText(const QString& text) {
        fWhole = text;
        Elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QToolButton::resizeEvent(event);
        Elide();
    }
    void changeEvent(QEvent* event) override {
        QToolButton::changeEvent(event);
        // Both the width of the text and the style's measures may have changed, so the cut is
        // worked out again from the whole text.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Elide();
    }

private:
    void Elide() {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const int arrow = style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
        const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
        // The arrow's width is taken off on both sides because the text is centred. A button 120
        // wide with an arrow of 12 and a margin of 6 leaves 90.
        const int room = std::max(0, width() - 2 * arrow - margin);
        const QString shown = fontMetrics().elidedText(fWhole, Qt::ElideRight, room);
        if (shown != text()) setText(shown);
        // The whole text becomes the help tag only when it was cut; otherwise the tag is cleared,
        // which also removes one left from a longer text.
        setToolTip(shown == fWhole ? QString() : fWhole);
    }

    QString fWhole;
};

} // namespace

QWidget* TPopup::MakePeer(QWidget* parent) {
    auto* button = new PopupButton(parent);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The menu is the button's child and is destroyed with it.
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, button, [this] { AboutToShowMenu(); });
    return button;
}

void TPopup::SyncPeer() {
    TControl::SyncPeer();
    auto* button = qobject_cast<QToolButton*>(GetPeer());
    if (!button || !button->menu()) return;
    QMenu* menu = button->menu();
    const auto state = [this](size_t i) -> uint8_t {
        // The given states count only when there is one for each item; a list of another length is
        // ignored in favour of the states derived from the value, where item i is number i + 1.
        if (fStates.size() == fItems.size()) return fStates[i];
        return static_cast<uint8_t>(kItemEnabled |
                                    (static_cast<int16_t>(i + 1) == fValue ? kItemChecked : 0));
    };
    const QList<QAction*> actions = menu->actions();
    // The menu is rebuilt only when its number of entries, a text or a separator differs. Choosing
    // an item comes back here from inside that action's signal, and clearing the menu then would
    // destroy the action while it runs.
    bool same = actions.size() == static_cast<qsizetype>(fItems.size());
    for (qsizetype i = 0; same && i < actions.size(); ++i)
        same = fItems[static_cast<size_t>(i)] == "-"
                   ? actions[i]->isSeparator()
                   : actions[i]->text() == ToQt(fItems[static_cast<size_t>(i)]);
    if (!same) menu->clear();
    for (size_t i = 0; i < fItems.size(); ++i) {
        QAction* action = nullptr;
        if (same) {
            // Only the states change (the action that called may be running).
            action = actions[static_cast<qsizetype>(i)];
        } else if (fItems[i] == "-") {
            menu->addSeparator();
            continue;
        } else {
            action = menu->addAction(ToQt(fItems[i]));
            action->setCheckable(true);
            // The number is captured by value, so each action keeps its own; a rebuilt menu gets
            // new actions with new numbers.
            const auto item = static_cast<int16_t>(i + 1);
            QObject::connect(action, &QAction::triggered, button, [this, item] { Choose(item); });
        }
        if (action->isSeparator()) continue;
        action->setEnabled(state(i) & kItemEnabled);
        action->setChecked(state(i) & kItemChecked);
    }
    // PopupButton declares no Q_OBJECT, so qobject_cast could not tell it from a plain tool
    // button; dynamic_cast can.
    if (auto* popup = dynamic_cast<PopupButton*>(button))
        popup->SetWholeText(ToQt(ButtonText(fValue)));
    else
        button->setText(ToQt(ButtonText(fValue)));
    button->setEnabled(IsEnabled() && !fItems.empty());
}

// --- TSlider

void TSlider::SetLongValue(int32_t value, bool redraw) {
    fLong = std::clamp(value, fLongMin, fLongMax);
    SyncPeer();
    if (redraw) Invalidate();
}

void TSlider::SetLongMinMax(int32_t minimum, int32_t maximum, bool redraw) {
    fLongMin = minimum;
    fLongMax = std::max(minimum, maximum);
    fLong = std::clamp(fLong, fLongMin, fLongMax);
    SyncPeer();
    if (redraw) Invalidate();
}

void TSlider::StoreScriptValue(const std::string& utf8) {
    int value = 0;
    std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
    // Takes the same path as a drag by the user, so the value is limited to the range and the
    // handler is notified. Text without a number counts as 0.
    UserMoved(value);
}

void TSlider::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    // The slider keeps its range and value in 32-bit fields of its own, read again here because
    // the base class narrows the same template fields to 16 bits.
    fLongMin = fields.Number("min", 0);
    fLongMax = std::max(fLongMin, fields.Number("max", 100));
    fLong = std::clamp(fields.Number("value", fLongMin), fLongMin, fLongMax);
}

void TSlider::UserMoved(int32_t value) {
    fLong = std::clamp(value, fLongMin, fLongMax);
    SyncPeer();
    Notify();
}

QWidget* TSlider::MakePeer(QWidget* parent) {
    // The shape decides the direction; a square slider is horizontal.
    auto* slider = new QSlider(Height() > Width() ? Qt::Vertical : Qt::Horizontal, parent);
    QObject::connect(slider, &QSlider::valueChanged, slider, [this](int value) {
        if (!fSyncing) UserMoved(value);
    });
    return slider;
}

void TSlider::SyncPeer() {
    TControl::SyncPeer();
    if (auto* slider = qobject_cast<QSlider*>(GetPeer())) {
        // setRange and setValue both emit valueChanged. Going from 0-100 at 80 to 0-50 with fLong
        // at 20, setRange alone would report 50, which UserMoved would store over the 20 and
        // announce as a user's move.
        fSyncing = true;
        slider->setRange(fLongMin, fLongMax);
        slider->setValue(fLong);
        fSyncing = false;
    }
}

// --- TUpDownControl

namespace {

// The number at the start of a field's text, the user's decimal comma read as a point.
bool NumberOfText(const std::string& text, double& value) {
    std::string copy = text;
    std::replace(copy.begin(), copy.end(), ',', '.');
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    // True when a finite number was found: "3,5" gives 3.5 and "12 pt" gives 12. Without any
    // number the answer is false and value is 0, which Step relies on.
    return end != copy.c_str() && std::isfinite(value);
}

} // namespace

void TUpDownControl::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    std::string field = fields.Text("field");
    // The field's identifier, quoted in the template like every identifier.
    if (field.size() == 6 && field.front() == '\'' && field.back() == '\'')
        field = field.substr(1, 4);
    if (field.size() == 4) {
        // Packs the four characters with the first in the highest byte: "abcd" gives 0x61626364. A
        // text of any other length leaves fField as it was.
        uint32_t code = 0;
        for (char c : field)
            code = (code << 8) | static_cast<uint8_t>(c);
        fField = static_cast<ViewId>(code);
    }
    fStep = std::strtod(fields.Text("step", "1").c_str(), nullptr);
    // Written as a negation so that it also catches a step that is not a number, besides 0 and
    // negative ones.
    if (!(fStep > 0)) fStep = 1;
    fStepMin = fields.Has("min") ? fields.Number("min") : -2147483648.0;
    fStepMax = fields.Has("max") ? fields.Number("max") : 2147483647.0;
}

TEditText* TUpDownControl::GetLinkedField() const {
    TWindow* window = GetWindow();
    // The field is looked for at each call instead of being remembered, so one that has been
    // removed is not followed. The answer is null when the identifier is 0 or names something
    // other than an edit field.
    const TView* root = window ? static_cast<const TView*>(window) : GetSuperView();
    return root && fField ? dynamic_cast<TEditText*>(root->FindSubView(fField)) : nullptr;
}

void TUpDownControl::Step(int direction) {
    if (!IsEnabled()) return;
    if (TEditText* field = GetLinkedField()) {
        double value = 0;
        // The answer is not needed: an empty field counts as 0, so one step up of 1 writes "1"
        // when the limits allow it.
        NumberOfText(field->GetText(), value);
        value = std::clamp(value + direction * fStep, fStepMin, fStepMax);
        char text[64];
        // %g keeps six digits and would show 1234567 as 1.23457e+06, so whole numbers are written
        // in full. A value of 9.5 stepped by 1 with a maximum of 10 is first limited to 10 and
        // written "10".
        if (value == std::floor(value) && std::fabs(value) < 1e15)
            std::snprintf(text, sizeof text, "%.0f", value);
        else
            std::snprintf(text, sizeof text, "%g", value);
        field->SetText(text, true);
        field->DoTextChangedByControl();
    }
    // The control's own handler is notified even when no field is linked, so the arrows can serve
    // without one.
    Notify();
}

QWidget* TUpDownControl::MakePeer(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* up = new QToolButton(box);
    auto* down = new QToolButton(box);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    // An arrow held down emits clicked repeatedly, and each one makes a further step.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    // A height of 23 gives 11 to the upper arrow and 12 to the lower; each gets at least one
    // pixel.
    const int half = std::max(1, Height() / 2);
    up->setGeometry(0, 0, Width(), half);
    down->setGeometry(0, half, Width(), std::max(1, Height() - half));
    QObject::connect(up, &QToolButton::clicked, box, [this] { Step(1); });
    QObject::connect(down, &QToolButton::clicked, box, [this] { Step(-1); });
    return box;
}

// --- TSmallIcon

void TSmallIcon::SetSmallIcon(int16_t icon, bool redraw) {
    fIcon = icon;
    if (redraw) Invalidate();
}

void TSmallIcon::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    fIcon = static_cast<int16_t>(fields.Number("icon", 0));
}

void TSmallIcon::IconPressed(ViewPoint) {
    // The handler hears of the press itself, without waiting for the release.
    if (IsEnabled()) Notify();
}

QWidget* TSmallIcon::MakePeer(QWidget* parent) {
    auto* widget = new SmallIconWidget(parent, this);
    // Makes Qt repaint the widget when the mouse enters or leaves, without which the raised look
    // chosen in paintEvent would not follow the mouse.
    widget->setAttribute(Qt::WA_Hover);
    return widget;
}

// --- TDisclosureTriangle

void TDisclosureTriangle::SetDisclosed(bool disclosed, bool redraw) {
    SetValue(disclosed ? 1 : 0, redraw);
}

void TDisclosureTriangle::SetValue(int16_t value, bool redraw) {
    // Anything but 0 becomes 1, so the value is always one of the two states.
    TControl::SetValue(value != 0 ? 1 : 0, redraw);
    SyncPeer();
}

void TDisclosureTriangle::ReadFields(const framework::TemplateView& fields) {
    TControl::ReadFields(fields);
    // Whatever range the template gave is replaced, so that both states stay reachable.
    // "disclosed" wins over "value" when both are there.
    fMinimum = 0;
    fMaximum = 1;
    fValue = fields.Number("disclosed", fields.Number("value", 0)) != 0 ? 1 : 0;
}

void TDisclosureTriangle::Toggle() {
    if (!IsEnabled()) return;
    SetDisclosed(!IsDisclosed(), true);
    Notify();
}

void TDisclosureTriangle::StoreScriptValue(const std::string& utf8) {
    const bool wanted = ToValue(utf8) != 0;
    // Goes through Toggle so that the handler runs as for a click. A value the triangle already
    // has changes nothing and notifies no one, and a disabled triangle stays as it is.
    if (wanted != IsDisclosed()) Toggle();
}

QWidget* TDisclosureTriangle::MakePeer(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(button, &QToolButton::clicked, button, [this] { Toggle(); });
    return button;
}

void TDisclosureTriangle::SyncPeer() {
    TControl::SyncPeer();
    if (auto* button = qobject_cast<QToolButton*>(GetPeer())) {
        button->setArrowType(IsDisclosed() ? Qt::DownArrow : Qt::RightArrow);
        button->setText(ToQt(fText));
    }
}

// --- TMLTEView

namespace {

// The program's texts end their lines with a carriage return; the toolkit's editor gives and
// takes line feeds. A carriage return and line feed pair is one line end.
QString FinsDeLigneTexte(QString text) {
    // The pairs must go first: were line feeds replaced beforehand, each pair would become two
    // line ends. "a\r\nb\nc" gives "a\rb\rc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QChar(u'\n'), QChar(u'\r'));
    return text;
}

QString FinsDeLigneEditeur(QString text) {
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

} // namespace

void TMLTEView::SetText(const std::string& macRoman, bool redraw) {
    SetTextUtf8(MacRomanToUtf8(macRoman), redraw);
}

void TMLTEView::SetTextUtf8(const std::string& utf8, bool redraw) {
    QString text = FinsDeLigneTexte(QString::fromStdString(utf8));
    // The limit is counted in UTF-16 units after the line ends are unified, so a carriage return
    // and line feed pair counts once.
    if (text.size() > kMaxUnits) text.truncate(kMaxUnits);
    // Set before the base call, whose SyncPeer fills the editor from fUtf8. fText holds the Mac
    // Roman form of the same text, so characters outside that set survive only in fUtf8.
    fUtf8 = text.toStdString();
    TControl::SetText(FromQt(text), redraw);
}

QWidget* TMLTEView::MakePeer(QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
        QString text = edit->toPlainText();
        // Text typed or pasted beyond the limit is cut in the editor too. Signals are blocked
        // meanwhile, as setPlainText would otherwise enter this handler again; the cursor, which
        // it sends to the start, goes to the end.
        if (text.size() > kMaxUnits) {
            text.truncate(kMaxUnits);
            const QSignalBlocker block(edit);
            edit->setPlainText(text);
            edit->moveCursor(QTextCursor::End);
        }
        text = FinsDeLigneTexte(text);
        fUtf8 = text.toStdString();
        fText = FromQt(text);
    });
    return edit;
}

void TMLTEView::SyncPeer() {
    TControl::SyncPeer();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetPeer())) {
        const QString text = FinsDeLigneEditeur(QString::fromStdString(fUtf8));
        // While the editor already holds this text it is left alone, which keeps the user's cursor
        // and undo steps. The blocker below stops the textChanged handler from writing the same
        // text back into the fields.
        if (edit->toPlainText() != text) {
            const QSignalBlocker block(edit);
            edit->setPlainText(text);
            // A text the program offers is selected whole, as in a one-line field: what the user
            // types replaces it instead of going in front of it.
            edit->selectAll();
        }
    }
}

// --- TBeveledTargetBorderView

QWidget* TBeveledTargetBorderView::MakePeer(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return frame;
}
