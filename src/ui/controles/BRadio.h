#pragma once
// Radios bound to a long ('brad': each radio stands for one value of the long; pressing it
// writes its value, then calls the callback) and the clip radios of the document's drawing
// ('bra1': 'clpn' none, 'clpc' section cut, 'clps' section), which always show the drawing's
// current clip type.

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/Controls.h"

class BRadio : public TRadio, public BValeurLiee {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("brad"); }
    // Binds: the radio is on when the long equals its own value.
    void Init(int32_t* value, int32_t own, BCallback callback);
    int32_t GetOwnValue() const { return fOwn; }
    void RestoreValue() override;
    // The radio's value into the long when it is on; true when bound.
    uint8_t StoreValue() override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

private:
    int32_t* fValue = nullptr;
    BCallback fCallback = nullptr;
    int32_t fOwn = 0;
};

class BRadio1 : public TRadio, public BValeurLiee {
public:
    BRadio1() = default;
    ~BRadio1() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("bra1"); }
    // The clip type of the identifier (0, 2, 3); -1 for another identifier.
    int16_t GetClipType() const;
    // On when the document's drawing has the radio's clip type.
    void RestoreValue() override;
    // An on radio gives the drawing its clip type, rebuilds the clip volume and redraws the
    // active view; false without a document or a drawing.
    uint8_t StoreValue() override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;
};
