#pragma once
// The base controls: values and texts live in the control (texts in Mac Roman) and are copied
// into the toolkit peer; a user's change comes back from the peer into the control, then the
// control's event goes along the handler chain (DoEvent with its event number, from the control).

#include "platform/framework/TView.h"

#include <string>
#include <vector>

class QButtonGroup;

namespace framework {
constexpr int32_t kCheckBoxHit = 4;
constexpr int32_t kButtonHit = 5;
constexpr int32_t kPopupHit = 11;
constexpr int32_t kRadioHit = 12;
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
    // Texts (Mac Roman): the title of buttons, the text of static and edit texts.
    const std::string& GetText() const { return fText; }
    virtual void SetText(const std::string& macRoman, bool redraw);
    // A script's answer for the control (a test's modal runner): a text, or for the controls
    // with a value (check box, radio, pop-up) a number, followed by the control's event.
    virtual void StoreScriptValue(const std::string& utf8);
    // The user changed the control: DoEvent along the chain from here.
    void Notify();

    void ReadFields(const framework::TemplateView& fields) override;

protected:
    int16_t fValue = 0;
    int16_t fMinimum = 0;
    int16_t fMaximum = 1;
    int32_t fEventNumber = 0;
    std::string fText;
    bool fScriptSetsValue = false;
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

class TEditText : public TControl {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("edit"); }
    void SetText(const std::string& macRoman, bool redraw) override;
    int32_t GetMaxLength() const { return fMaxLength; }
    // Gives the field the keyboard focus with its text selected.
    void StartEdit();
    bool IsEditing() const { return fEditing; }
    void ReadFields(const framework::TemplateView& fields) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    int32_t fMaxLength = 255;
    bool fEditing = false;
};

// A picture resource ("pictures/<id>.png"); a missing picture leaves the view empty.
class TPicture : public TControl {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("pict"); }
    int32_t GetPictureRsrcID() const { return fPictureId; }
    void SetPictureRsrcID(int32_t id, bool redraw);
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

// A picture that acts as a button: a press sends its command (the picture id unless the
// template names another) along the handler chain.
class TPictButton : public TPicture {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("pctb"); }
    CommandNumber GetCommand() const { return fCommand; }
    void SetCommand(CommandNumber command) { fCommand = command; }
    void Press();
    void ReadFields(const framework::TemplateView& fields) override;

    // Shown pressed in (the active tool's button, a switch that is on).
    bool IsEnfonce() const { return fEnfonce; }
    void SetEnfonce(bool pressed);
    // The picture shown while Option is held (template attribute optpicture; 0: none) and the
    // normal one.
    int32_t GetOptionPicture() const { return fOptionPicture; }
    void SetOptionPicture(int32_t id) { fOptionPicture = id; }
    // The Option picture while option, else the normal one; true when the picture changed.
    bool SetUpPict(bool option);

protected:
    QWidget* MakePeer(QWidget* parent) override;

private:
    CommandNumber fCommand = 0;
    bool fEnfonce = false;
    int32_t fOptionPicture = 0;
    int32_t fNormalPicture = 0;
    bool fShowsOption = false;
};

// A pop-up menu: items (separators "-" included) numbered from 1; the value is the current item.
class TPopup : public TControl {
public:
    TPopup() {
        fEventNumber = framework::kPopupHit;
        fScriptSetsValue = true;
    }
    int32_t GetStandardSignature() const override { return framework::FourChar("popu"); }
    const std::vector<std::string>& GetItems() const { return fItems; }
    void SetItems(std::vector<std::string> macRomanItems);
    void SetValue(int16_t value, bool redraw) override;
    void ReadFields(const framework::TemplateView& fields) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    std::vector<std::string> fItems;
};
