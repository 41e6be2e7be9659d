#include "ui/controles/BEditVal.h"

#include "ui/controles/CaracteresPerdus.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/ValeursEdit.h"

#include "foundation/EValue.h"
#include "model/services/Questions.h"

#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"

uint32_t BEditVal::gRefus = 0;

namespace {

constexpr char16_t kEnter = 3;
constexpr char16_t kReturn = 13;
constexpr char16_t kTab = 9;

} // namespace

void BEditVal::Init(EValue* value, BCallback callback) {
    fValue = value;
    fCallback = callback;
    SetEValue(value, true);
    // Enter always commits; Return too, but in the field of a text typed for the drawing.
    uint32_t mask = GetAcceptedControlChars() | (1u << kEnter) | (1u << kReturn);
    if (GetIdentifier() == framework::FourChar("text")) mask &= ~(1u << kReturn);
    SetAcceptedControlChars(mask);
    fReference = GetText();
    fLastStored = GetText();
    fShown = GetText();
    fIntegerCache = 0;
    fRealCache = 0;
    switch (ui::Genre(value)) {
    case EValue::kTagReel:
    case EValue::kTagAngle:
    case EValue::kTagLength:
        ui::LireReel(value, fRealCache);
        break;
    case EValue::kTagLong:
    case EValue::kTagShort:
        ui::LireEntier(value, fIntegerCache);
        break;
    default:
        break;
    }
}

void BEditVal::SetEValue(EValue* value, bool) {
    fValue = value;
    if (!value) return;
    std::string text;
    value->Get(text);
    if (text.size() > 2047) text.resize(2047);
    SetText(text, true);
    fShown = GetText();
}

void BEditVal::RestoreValue() {
    if (fValue) SetEValue(fValue, true);
}

uint8_t BEditVal::StoreValue() {
    fTexteLu = false;
    if (!fValue) return 0;
    // A character the field's Mac Roman text cannot hold (shown there as "?") is refused, as
    // the text tools refuse it, rather than stored as something else.
    if (const std::string perdus = CaracteresPerdus(GetTextUtf8()); !perdus.empty()) {
        ++gRefus;
        SetEValue(fValue, true);
        Question1(kMessageCaracteresPerdus, perdus);
        return 0;
    }
    const std::string text = ui::TexteLu(fValue, GetText());
    if (text.empty()) fReference.clear();
    // A text left as the value last showed it: the value is what it is, exactly (the text may
    // show it rounded).
    if (!text.empty() && text == fShown) return 0;
    if (text == fReference) {
        switch (ui::Genre(fValue)) {
        case EValue::kTagReel:
        case EValue::kTagAngle:
        case EValue::kTagLength:
            ui::EcrireReel(fValue, fRealCache);
            break;
        case EValue::kTagLong:
        case EValue::kTagShort:
            ui::EcrireEntier(fValue, fIntegerCache);
            break;
        case EValue::kTagStr:
            fValue->SetUniStr(platform::text::MacRomanToUtf8(text));
            break;
        default:
            break;
        }
        if (text != fLastStored) {
            fLastStored = text;
            return 1;
        }
        return 0;
    }
    // A text the value cannot take is refused with a message that says why: the value keeps
    // what it was and the field shows it again.
    if (const ui::Refus refus = ui::RefusDuTexte(fValue, text)) {
        ++gRefus;
        SetEValue(fValue, true);
        Question1(refus.message, platform::text::MacRomanToUtf8(refus.texte));
        return 0;
    }
    // The text typed is the value's now, and the field shows the value as it was stored (a
    // length in its unit's form, rounded as the unit reads it).
    const uint8_t change = fValue->SetUniStr(platform::text::MacRomanToUtf8(text));
    fTexteLu = true;
    SetEValue(fValue, true);
    return change;
}

void BEditVal::StartEdit(bool) {
    TEditText::StartEdit();
}

void BEditVal::StopEdit() {
    if (fValue) SetEValue(fValue, true);
    if (gDispatcher && gDispatcher->GetTarget() == this) {
        TWindow* window = GetWindow();
        TEventHandler* next = window && window->GetDocument() ? window->GetDocument()
                                                              : static_cast<TEventHandler*>(window);
        gDispatcher->SetTarget(next);
    }
}

void BEditVal::SetMayEnable(bool may) {
    fMayEnable = may;
    if (!may) TEditText::SetEnable(false);
}

void BEditVal::SetEnable(bool enabled) {
    TEditText::SetEnable(fMayEnable && enabled);
}

bool BEditVal::DoControlKeyFilter(char16_t ch) const {
    if (ch == kEnter) return true;
    return TEditText::DoControlKeyFilter(ch);
}

bool BEditVal::HandleTextInput(char16_t ch) {
    const bool modal = gModalDialogOpen;
    const bool texte = GetIdentifier() == framework::FourChar("text");
    if (ch == kReturn && texte) return modal;
    if (ch == kReturn || ch == kEnter) {
        if (modal) return false;
        Commit();
        return true;
    }
    if (ch == kTab) return false;
    if (IsFilteredChar(ch)) return !((GetAcceptedControlChars() >> ch) & 1u);
    return false;
}

void BEditVal::Commit() {
    TKorDoc* doc = ui::DocumentDe(this);
    fResigned = false;
    if (!ui::RendreCibleVueDessin(doc)) return;
    Invalidate();
    // The field was not the target (its focus came some other way): it stores all the same.
    if (!fResigned) Resign();
}

void BEditVal::BecameTarget() {
    fResigned = false;
}

void BEditVal::ResignedTarget() {
    Resign();
}

void BEditVal::Resign() {
    fResigned = true;
    StoreValue();
    if (fCallback) fCallback(this);
}

void BEditVal::DoTextChangedByControl() {
    StoreValue();
    if (fCallback) fCallback(this);
}

void BEditVal::DoPostCreate(TEventHandler* document) {
    // The toolkit's line edit draws its own frame: no template frame around it.
    TEditText::DoPostCreate(document);
}

void BEditVal::StoreScriptValue(const std::string& utf8) {
    SetTextUtf8(utf8, true);
    StoreValue();
    if (fCallback) fCallback(this);
}
