#pragma once
// The base controls: values and texts live in the control (texts in Mac Roman) and are copied
// into the toolkit peer; a user's change comes back from the peer into the control, then the
// control's event goes along the handler chain (DoEvent with its event number, from the control).

#include "platform/framework/TView.h"
#include "platform/framework/ViewPoint.h"
#include "platform/framework/ViewPeer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;

namespace framework {
constexpr int32_t kCheckBoxHit = 4;
constexpr int32_t kButtonHit = 5;
constexpr int32_t kSliderHit = 6;
constexpr int32_t kIconHit = 7;
constexpr int32_t kListSelection = 8;
constexpr int32_t kPopupHit = 11;
constexpr int32_t kRadioHit = 12;
constexpr int32_t kUpDownHit = 13;
constexpr int32_t kTriangleHit = 20;

// Command numbers an edit field serves while it is the target.
constexpr int32_t kCutCommand = 103;
constexpr int32_t kCopyCommand = 104;
constexpr int32_t kPasteCommand = 105;
constexpr int32_t kClearCommand = 106;
constexpr int32_t kSelectAllCommand = 110;
} // namespace framework

class TControl : public TView {
public:
    int16_t GetValue() const { return fValue; }
    // Clamped to min..max.
    virtual void SetValue(int16_t value, bool redraw);
    int16_t GetMinimum() const { return fMinimum; }
    int16_t GetMaximum() const { return fMaximum; }
    void SetMinMax(int16_t minimum, int16_t maximum);
    int32_t GetEventNumber() const { return fEventNumber; }
    void SetEventNumber(int32_t number) { fEventNumber = number; }
    // Texts (Mac Roman): the title of buttons, the text of static and edit texts.
    const std::string& GetText() const { return fText; }
    virtual void SetText(const std::string& macRoman, bool redraw);
    // A script's answer for the control (a test's modal runner): a text, or for the controls
    // with a value (check box, radio, pop-up) a number, followed by the control's event.
    virtual void StoreScriptValue(const std::string& utf8);
    // The user changed the control: DoEvent along the chain from here.
    void Notify();
    // The control's highlight (shown pressed while a press tracks it).
    bool IsHilited() const { return fHilited; }
    virtual void Hilite(bool on);

    void ReadFields(const framework::TemplateView& fields) override;

protected:
    int16_t fValue = 0;
    int16_t fMinimum = 0;
    int16_t fMaximum = 1;
    int32_t fEventNumber = 0;
    std::string fText;
    bool fScriptSetsValue = false;
    bool fHilited = false;
};

class TButton : public TControl {
public:
    TButton() { fEventNumber = framework::kButtonHit; }
    int32_t GetStandardSignature() const override { return framework::FourChar("butn"); }
    bool IsDismisser() const { return fDismiss; }
    bool IsDefault() const { return fDefault; }
    bool IsCancel() const { return fCancel; }
    // A press: a dismisser ends its window's modal pose, any button notifies.
    void Press();
    void StoreScriptValue(const std::string& utf8) override;
    void ReadFields(const framework::TemplateView& fields) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    bool fDismiss = false, fDefault = false, fCancel = false;
};

class TCheckBox : public TControl {
public:
    TCheckBox() {
        fEventNumber = framework::kCheckBoxHit;
        fScriptSetsValue = true;
    }
    int32_t GetStandardSignature() const override { return framework::FourChar("chkb"); }
    void SetValue(int16_t value, bool redraw) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;
};

// Radios are exclusive within their group: the template's group attribute, else their
// superview. Turning one on turns the others of its group off.
class TRadio : public TControl {
public:
    TRadio() {
        fEventNumber = framework::kRadioHit;
        fScriptSetsValue = true;
    }
    int32_t GetStandardSignature() const override { return framework::FourChar("radi"); }
    void SetValue(int16_t value, bool redraw) override;
    void ReadFields(const framework::TemplateView& fields) override;
    const std::string& GetGroup() const { return fGroup; }
    // A press by the user: the radio turns on (the others of its group off), then notifies.
    void Pressed();

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    std::string fGroup;
};

class TStaticText : public TControl {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("stat"); }
    void SetText(const std::string& macRoman, bool redraw) override;
    void ReadFields(const framework::TemplateView& fields) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    std::string fAlign;
};

// A one-line text field. Typed characters pass through HandleTextInput: a control character
// (below 32, other than Backspace, Tab and Escape, which edit and move) is taken only when its
// bit is set in the accepted mask (the template's ctlmask; every one when the template gives
// none), Enter (3) always. Getting the keyboard focus makes the field the target
// (TEventLoop::BecomeTarget); losing it gives the target to the field's document (its window
// without one). While it is the target the field serves Cut, Copy, Paste, Clear and Select All.
class TEditText : public TControl {
public:
    TEditText() = default;
    ~TEditText() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("edit"); }
    void SetText(const std::string& macRoman, bool redraw) override;
    // The text as typed, in UTF-8: it may hold characters the Mac Roman text (GetText) shows as
    // "?". Set, it becomes the text shown as it is.
    std::string GetTextUtf8() const;
    void SetTextUtf8(const std::string& utf8, bool redraw);
    int32_t GetMaxLength() const { return fMaxLength; }
    // Gives the field the keyboard focus with its text selected, and makes it the target.
    void StartEdit();
    bool IsEditing() const { return fEditing; }
    void ReadFields(const framework::TemplateView& fields) override;

    // Bit c set: the control character c (0-31) may be typed.
    uint32_t GetAcceptedControlChars() const { return fAcceptedControlChars; }
    void SetAcceptedControlChars(uint32_t mask) { fAcceptedControlChars = mask; }
    // Whether the field filters the character (the control characters but Backspace, Tab and
    // Escape).
    static bool IsFilteredChar(char16_t ch);
    // The framework's rule for a typed character: true when it may be typed (Enter always; a
    // filtered character only when its bit is accepted).
    virtual bool DoControlKeyFilter(char16_t ch) const;
    // A character typed into the field (its first UTF-16 unit; Return 13, Enter 3): true when
    // the field consumes it (nothing is inserted and the key goes no further). The framework's
    // answer: consumed when DoControlKeyFilter refuses it.
    virtual bool HandleTextInput(char16_t ch);
    // The text was set by another control (an up-down control stepping it); nothing here.
    virtual void DoTextChangedByControl() {}

    bool DoMenuCommand(CommandNumber command) override;
    void DoSetupMenus() override;

    // The toolkit's focus came to the field, or left it.
    void PeerFocusIn();
    void PeerFocusOut();

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    int32_t fMaxLength = 255;
    bool fEditing = false;
    uint32_t fAcceptedControlChars = 0xFFFFFFFF;
    // The text as typed; it stands for fText while both read alike in Mac Roman.
    std::string fUtf8;
};

// A picture resource ("pictures/<id>.png"); a missing picture leaves the view empty.
class TPicture : public TControl {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("pict"); }
    int32_t GetPictureRsrcID() const { return fPictureId; }
    virtual void SetPictureRsrcID(int32_t id, bool redraw);
    // A picture of another resource type, by its path among the resources ("KORP/1000.png").
    void SetPictureResource(const std::string& path, bool redraw);
    const std::string& GetPictureResource() const { return fResourcePath; }
    bool HasPicture() const;
    void ReadFields(const framework::TemplateView& fields) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    int32_t fPictureId = 0;
    int32_t fBorder = 0;
    std::string fResourcePath;
};

class TPictButton;

namespace framework {
struct MouseDown;

// What the palettes add to every picture button: the Option picture a button takes after it is
// made, the press (the palettes' tracker, the double clicks), the text of its help tag and
// whether a button pressed in is shown inverted. Installed once by the palettes' launch; without
// it a button is a plain button that sends its command when released over it.
class PictButtonBehaviour {
public:
    virtual ~PictButtonBehaviour() = default;
    virtual void PostCreate(TPictButton&) {}
    // A press of a button without callback; true when handled.
    virtual bool MouseDown(TPictButton&, ViewPoint, const MouseDown&) { return false; }
    virtual std::string HelpTag(const TPictButton&) const { return {}; }
    virtual bool InvertPressed() const { return true; }
};
void SetPictButtonBehaviour(PictButtonBehaviour* behaviour);
PictButtonBehaviour* GetPictButtonBehaviour();
} // namespace framework

// A picture that acts as a button: its picture number is the command it stands for (and the
// number of its help tag). A button carries the id of its option palette (the template's user
// value cut to 16 bits), a pressed flag (the active tool's button, a switch that is on), its
// primary picture and the picture it shows while Option is held, and a border style: 1 draws a
// bevelled border, sunken while the button is highlighted or pressed, and a pressed button
// inverted when the preference asks; any other style draws the picture alone. A button given a
// callback acts as a push button that calls it.
class TPictButton : public TPicture, public framework::DrawnView {
public:
    using Callback = void (*)(void*);
    static constexpr uint8_t kBordure = 1;

    TPictButton() = default;
    ~TPictButton() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("pctb"); }
    // The command: the picture shown.
    CommandNumber GetCommand() const { return fPictureId; }
    // Sends the command along the handler chain at once.
    void Press();
    void ReadFields(const framework::TemplateView& fields) override;
    // Primary and Option pictures become the picture; then the palettes' own step.
    void DoPostCreate(TEventHandler* document) override;

    // The border style and the callback (null: none).
    void Init(int16_t border, Callback callback);
    int16_t GetBorder() const { return fBorderStyle; }
    Callback GetCallback() const { return fCallback; }
    int16_t GetOptionPalette() const { return fOptionPalette; }
    void SetOptionPalette(int16_t id) { fOptionPalette = id; }

    // Shown pressed in; the highlight follows.
    bool IsEnfonce() const { return fEnfonce; }
    void SetEnfonce(bool pressed);
    // The picture shown while Option is held (the primary one when none).
    int32_t GetPrimaryPicture() const { return fPrimaryPicture; }
    int32_t GetOptionPicture() const { return fOptionPicture; }
    void SetOptionPicture(int32_t id);
    // With Option held, a button showing its primary picture shows its Option picture; without,
    // one showing its Option picture shows its primary one. True when the picture changed.
    virtual bool SetUpPict(bool option);
    // The picture, and with it the command and the help number.
    void SetPictureRsrcID(int32_t id, bool redraw) override;

    // ---- DrawnView
    TView* AsView() override { return this; }
    void Draw(QPainter& painter, const LongRect& area) override;
    // A button with a callback flashes and calls it; otherwise the palettes' behaviour, or a
    // plain press that sends the command when released over the button.
    void DoMouseCommand(ViewPoint point, const framework::MouseDown& down) override;
    // The help tag's text; empty without the palettes.
    std::string HelpTag() const;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    // The bevelled border, sunken or raised.
    void DrawBord(QPainter& painter, bool sunken) const;

private:
    int16_t fOptionPalette = 0;
    bool fEnfonce = false;
    int32_t fPrimaryPicture = 0;
    int32_t fOptionPicture = 0;
    Callback fCallback = nullptr;
    int16_t fBorderStyle = kBordure;
};

// A pop-up menu: items (separators "-" included) numbered from 1; the value is the current item.
// Every item is enabled and the current one checked, unless SetItemStates says otherwise. A
// pop-up without items is dimmed.
class TPopup : public TControl {
public:
    // Item states.
    static constexpr uint8_t kItemEnabled = 1;
    static constexpr uint8_t kItemChecked = 2;

    TPopup() {
        fEventNumber = framework::kPopupHit;
        fScriptSetsValue = true;
    }
    int32_t GetStandardSignature() const override { return framework::FourChar("popu"); }
    const std::vector<std::string>& GetItems() const { return fItems; }
    void SetItems(std::vector<std::string> macRomanItems);
    void SetValue(int16_t value, bool redraw) override;
    void ReadFields(const framework::TemplateView& fields) override;
    // One state per item (kItemEnabled | kItemChecked); an empty list: the default states.
    void SetItemStates(std::vector<uint8_t> states);
    const std::vector<uint8_t>& GetItemStates() const { return fStates; }
    // The menu is about to open (its items may be rebuilt here); nothing by default.
    virtual void AboutToShowMenu() {}
    // The text the closed pop-up shows for its current item: the item's text by default.
    virtual std::string ButtonText(int16_t item) const;
    // The user chose the item: it becomes the current one, then the control's event.
    void Choose(int16_t item);

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    std::vector<std::string> fItems;
    std::vector<uint8_t> fStates;
};

// A slider over a 32-bit range; each change by the user notifies (kSliderHit).
class TSlider : public TControl {
public:
    TSlider() { fEventNumber = framework::kSliderHit; }
    int32_t GetStandardSignature() const override { return framework::FourChar("slid"); }
    int32_t GetLongValue() const { return fLong; }
    int32_t GetLongMin() const { return fLongMin; }
    int32_t GetLongMax() const { return fLongMax; }
    // Clamped to the limits.
    void SetLongValue(int32_t value, bool redraw);
    // The limits (upper at least lower); the value is clamped into them.
    void SetLongMinMax(int32_t minimum, int32_t maximum, bool redraw);
    void StoreScriptValue(const std::string& utf8) override;
    void ReadFields(const framework::TemplateView& fields) override;
    // The user moved the slider to the value: kept, then the control's event.
    void UserMoved(int32_t value);

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    int32_t fLong = 0;
    int32_t fLongMin = 0;
    int32_t fLongMax = 100;
    bool fSyncing = false;
};

class TEditText;

// Two small arrow buttons that step the number of an edit field of the same window (the
// template's field attribute) by step (the template's step, 1 by default) within min and max;
// the field is told (DoTextChangedByControl), then the control's event (kUpDownHit).
class TUpDownControl : public TControl {
public:
    TUpDownControl() { fEventNumber = framework::kUpDownHit; }
    int32_t GetStandardSignature() const override { return framework::FourChar("updn"); }
    void ReadFields(const framework::TemplateView& fields) override;
    TEditText* GetLinkedField() const;
    // One step up (+1) or down (-1).
    void Step(int direction);

protected:
    QWidget* MakePeer(QWidget* parent) override;

private:
    ViewId fField = 0;
    double fStep = 1;
    double fStepMin = -2147483648.0;
    double fStepMax = 2147483647.0;
};

// A small icon: the picture "icons/<id>.png" of the resources on a tool button's panel; a press
// notifies (kIconHit) unless a subclass tracks it itself.
class TSmallIcon : public TControl {
public:
    TSmallIcon() { fEventNumber = framework::kIconHit; }
    int32_t GetStandardSignature() const override { return framework::FourChar("sicn"); }
    int16_t GetSmallIcon() const { return fIcon; }
    virtual void SetSmallIcon(int16_t icon, bool redraw);
    void ReadFields(const framework::TemplateView& fields) override;
    // The press of the icon (its peer calls it): the framework notifies.
    virtual void IconPressed(ViewPoint point);
    // The text shown when the mouse rests on the icon (Mac Roman); none by default.
    virtual std::string HelpTag() const { return {}; }

protected:
    QWidget* MakePeer(QWidget* parent) override;

private:
    int16_t fIcon = 0;
};

// A disclosure triangle: a flat arrow button pointing right when folded and down when
// disclosed; each press switches it, then notifies (kTriangleHit).
class TDisclosureTriangle : public TControl {
public:
    TDisclosureTriangle() { fEventNumber = framework::kTriangleHit; }
    int32_t GetStandardSignature() const override { return framework::FourChar("dtri"); }
    bool IsDisclosed() const { return fValue != 0; }
    void SetDisclosed(bool disclosed, bool redraw);
    void SetValue(int16_t value, bool redraw) override;
    void ReadFields(const framework::TemplateView& fields) override;
    // A press by the user: switched, then notified.
    void Toggle();
    void StoreScriptValue(const std::string& utf8) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;
};

// A text of several lines (at most kMaxUnits UTF-16 units; more typed or set is cut). Besides
// its Mac Roman text it keeps the text as typed, in UTF-8, so that a caller can tell the
// characters Mac Roman cannot hold instead of finding them turned into '?'. Its lines end with
// a carriage return, as the program's texts do, whatever ends them in the toolkit's editor.
class TMLTEView : public TControl {
public:
    // The text holds at most that many UTF-16 units; a longer one is cut between two characters
    // (never inside a pair of surrogates) and the view tells its owner (TexteCoupe).
    static constexpr int kMaxUnits = 2047;
    int32_t GetStandardSignature() const override { return framework::FourChar("mlte"); }
    void SetText(const std::string& macRoman, bool redraw) override;
    // The text as typed (or set), in UTF-8.
    const std::string& GetTextUtf8() const { return fUtf8; }
    void SetTextUtf8(const std::string& utf8, bool redraw);
    // A script's text is the text as typed.
    void StoreScriptValue(const std::string& utf8) override { SetTextUtf8(utf8, true); }
    // Called when a text typed, pasted or set was cut to kMaxUnits.
    std::function<void()> TexteCoupe;
    // The length a text is cut to so as to hold at most `most` UTF-16 units: its own when it is
    // not longer, else `most`, or one less when a surrogate pair stands across the cut.
    static size_t LongueurCoupee(std::u16string_view text, size_t most = kMaxUnits);

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    std::string fUtf8;
};

// The sunken border drawn around the view that has the keyboard.
class TBeveledTargetBorderView : public TView {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("btbv"); }

protected:
    QWidget* MakePeer(QWidget* parent) override;
};
