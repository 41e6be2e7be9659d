#pragma once
// The text field bound to an editable value ('bevl'). The field shows the value's text; what the
// user types changes nothing until the field stores (when it loses the keyboard, when a dialog
// applies its values, from StopEdit, or when its owner asks): a text left as it was shown
// writes back nothing, the text shown when the field was bound writes back the exact value of
// the binding (a length shown rounded in the document's unit keeps its full precision), an
// emptied field writes back the value of the binding too, any other text is parsed by the value.
// A text the value cannot take (not a number, beyond the value's limits, too long) is refused
// with a message that says why, and the field shows the value again.
//
// Return and Enter in a palette (no modal dialog) commit: the document's drawing view takes the
// keyboard back, so the field stores and calls its callback; in a modal dialog they reach the
// dialog's default button. The palette field 'text' (a text typed for the drawing) never commits
// on Return; in a dialog its Return is swallowed.

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/Controls.h"

#include <string>

class EValue;

class BEditVal : public TEditText, public BValeurLiee {
public:
    BEditVal() = default;
    int32_t GetStandardSignature() const override { return framework::FourChar("bevl"); }

    // Binds and shows the value; the text shown becomes the reference text and the exact value
    // is cached.
    void Init(EValue* value, BCallback callback);
    EValue* GetEValue() const { return fValue; }
    BCallback GetCallback() const { return fCallback; }
    // Rebinds to value and shows it (a null value leaves the text); the reference text and the
    // caches of the binding stay.
    virtual void SetEValue(EValue* value, bool redraw);
    void RestoreValue() override;
    uint8_t StoreValue() override;

    // The field takes the keyboard (the first field of a modal dialog, a palette brought to its
    // full size).
    using TEditText::StartEdit;
    virtual void StartEdit(bool);
    // Shows the value again, then gives up the keyboard (which stores and calls the callback).
    virtual void StopEdit();

    // While cleared, the field stays disabled whatever its window asks.
    void SetMayEnable(bool may);
    bool GetMayEnable() const { return fMayEnable; }
    void SetEnable(bool enabled) override;

    bool DoControlKeyFilter(char16_t ch) const override;
    bool HandleTextInput(char16_t ch) override;
    void BecameTarget() override;
    void ResignedTarget() override;
    // An up-down control stepped the text: stored, then the callback.
    void DoTextChangedByControl() override;
    void DoPostCreate(TEventHandler* document) override;
    // A script's text: set, stored, then the callback (as when the user leaves the field).
    void StoreScriptValue(const std::string& utf8) override;

    const std::string& GetReferenceText() const { return fReference; }
    // Whether the last store read a text the user typed (not the text shown at binding, nor the
    // value's own text left as it was).
    bool ALuUnTexte() const { return fTexteLu; }

    // How many typed texts the fields have refused so far (a dialog that counts more once OK
    // was pressed stays up).
    static uint32_t gRefus;

private:
    // Return or Enter in a palette: the drawing view takes the keyboard back.
    void Commit();
    void Resign();

    EValue* fValue = nullptr;
    BCallback fCallback = nullptr;
    std::string fLastStored; // Mac Roman, like the field's text
    std::string fReference;
    std::string fShown; // the text the value showed when last shown
    int32_t fIntegerCache = 0;
    double fRealCache = 0;
    bool fMayEnable = true;
    bool fResigned = false;
    bool fTexteLu = false;
};
