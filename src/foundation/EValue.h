#pragma once
// Editable values: one value with its lower and upper limits that converts itself to and from
// text, clamps what it is given and reads and writes itself on the file stream. The dialog
// controls bind to an EValue through its virtual operations only.
//
// They are plain data with a virtual table, embedded by value in records that the lists copy
// byte by byte: they hold no pointer and own nothing. A record sets an embedded value by
// assigning a temporary of the same kind (flags word, value and limits are copied; the virtual
// table stays).
//
// The flags word: its low 16 bits are the kind's tag; kWrongKind is set when a typed read met
// another tag, kLowerCut and kUpperCut when SetLimits cut a limit to the kind's range. A
// successful typed read sets the word back to the tag alone.

#include "foundation/FourCC.h"

#include <cinttypes>
#include <cstdint>
#include <string>
#include <string_view>

class TKorFile;

class EValue {
public:
    // Kind tags.
    static constexpr uint32_t kTagNone = 0; // EValue itself, and any value after its destructor
    static constexpr uint32_t kTagReel = 1;
    static constexpr uint32_t kTagLong = 2;  // ELong and EULong
    static constexpr uint32_t kTagShort = 3; // EShort and EUShort
    static constexpr uint32_t kTagStr = 4;
    static constexpr uint32_t kTagAngle = 6;
    static constexpr uint32_t kTagLength = 7;
    // Bits of the flags word above the tag.
    static constexpr uint32_t kWrongKind = 0x10000;
    static constexpr uint32_t kLowerCut = 0x20000;
    static constexpr uint32_t kUpperCut = 0x40000;

    // Absolute limits and smallest steps of each kind.
    static const double gMinAbsReel, gMaxAbsReel, gEpsilonAbsReel;
    static const double gMinAbsLong, gMaxAbsLong, gEpsilonAbsLong;
    static const double gMinAbsULong, gMaxAbsULong, gEpsilonAbsULong;
    static const double gMinAbsShort, gMaxAbsShort, gEpsilonAbsShort;
    static const double gMinAbsUShort, gMaxAbsUShort, gEpsilonAbsUShort;
    static const double gMinAbsStr, gMaxAbsStr, gEpsilonAbsStr;

    // Text formats shared by all values of a kind: every kind parses its text as a real.
    static constexpr const char* gInValReel = "%lf";
    static constexpr const char* gInValLong = "%lf";
    static constexpr const char* gInValULong = "%lf";
    static constexpr const char* gInValShort = "%lf";
    static constexpr const char* gInValUShort = "%lf";
    // Six decimals: what angles show before their trailing zeros are dropped. Reals are shown
    // with as many digits as they need (EReel::Shown).
    static constexpr const char* gOutValReel = "%Lf";
    static constexpr const char* gOutValLong = "%" PRId32;
    static constexpr const char* gOutValULong = "%" PRIu32;
    static constexpr const char* gOutValShort = "%d";
    static constexpr const char* gOutValUShort = "%d";

    // The decimal-comma switch: while it is set, real texts follow the user's decimal
    // separator.
    static uint8_t gUseVirgule;

    // The decimal separator of the real and angle texts the user sees and types, '.' or ','.
    // While gUseVirgule is set it is the one the lengths show: that of the shared display unit
    // of length when it is a decimal unit ("12,5 cm"), else, for a unit without decimals, the
    // user's locale's (a comma or a point; another separator gives a point). With the switch
    // clear, a point.
    static char DecimalShown();
    // A number written in the C locale with its point shown as DecimalShown.
    static std::string WithDecimalShown(std::string text);

    EValue() = default;
    virtual ~EValue();
    EValue(const EValue&) = default;
    EValue& operator=(const EValue&) = default;

    // Tag, value 0 and the kind's absolute limits; answers 0 (the root answers kWrongKind).
    virtual uint32_t Init();
    // Takes the value from a text; answers 1 when the value changed.
    virtual uint8_t SetStr(std::string_view text);
    // The same from a Unicode (UTF-8) text, converted to Mac Roman first.
    virtual uint8_t SetUniStr(std::string_view utf8);
    // -1, and nothing changed, when lower is not below upper; otherwise 0.
    virtual int32_t SetLimits(double lower, double upper);
    virtual double Min() const;
    virtual double Max() const;
    virtual double Epsilon() const;
    virtual double MinAbs() const;
    virtual double MaxAbs() const;
    virtual double EpsilonAbs() const;
    // The value as text; kWrongKind, and text untouched, when the flags word's tag is not the
    // kind's own.
    virtual uint32_t Get(std::string& text) const;
    // An empty Unicode text.
    virtual std::string GetUniString() const;
    virtual OSErr Read(TKorFile* file) = 0;
    virtual OSErr Write(TKorFile* file) const = 0;
    virtual void DoNeedDiskSpace(int32_t& size) const = 0;

    // Init, then SetStr.
    uint8_t InitStr(std::string_view text);

    uint32_t GetFlags() const { return fFlags; }
    uint32_t GetTag() const { return fFlags & 0xFFFF; }

protected:
    explicit EValue(uint32_t flags) : fFlags(flags) {}
    // The typed read's test: the value when the tag matches (the flags word becomes the tag),
    // else 0 with kWrongKind set.
    bool TypedRead(uint32_t tag);

    uint32_t fFlags = 0;
};

class EReel : public EValue {
public:
    EReel();
    explicit EReel(double value); // stored unclamped

    uint32_t Init() override;
    uint8_t SetStr(std::string_view text) override;
    int32_t SetLimits(double lower, double upper) override;
    double Min() const override { return fMin; }
    double Max() const override { return fMax; }
    double Epsilon() const override { return EpsilonAbs(); }
    double MinAbs() const override { return gMinAbsReel; }
    double MaxAbs() const override { return gMaxAbsReel; }
    double EpsilonAbs() const override { return gEpsilonAbsReel; }
    uint32_t Get(std::string& text) const override;
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) const override;
    void DoNeedDiskSpace(int32_t& size) const override { size += 24; }

    operator double();
    // Stores the value clamped to the limits; answers 0.
    int32_t Set(double value);
    // The value without any test.
    double Get() const { return fValue; }

    // A real as the user sees it, with the separator DecimalShown: the shortest text that
    // reads back (ParseText) as the same double, without trailing zeros ("100", "0,13",
    // "0,3333333333333333"); very small and very large magnitudes in exponent form ("1e-07",
    // "2,5e+20"); "0" for either zero.
    static std::string Shown(double value);

protected:
    EReel(uint32_t tag, double value);
    // The real kinds' text steps: a real parsed with gInValReel after the decimal-comma input
    // step (false, value untouched, when the text does not begin with a number), and a real
    // written as Shown.
    static bool ParseText(std::string_view text, double& value);
    static void FormatText(double value, std::string& text);
    // A real with six decimals, its trailing zeros dropped ("45", "22,5", "33,690068"), with
    // the separator DecimalShown: the angles' text.
    static void FormatSixDecimals(double value, std::string& text);

    // Mutable for EAngle, whose text read keeps the value wrapped into its window.
    mutable double fValue = 0;
    double fMin;
    double fMax;
};

class ELong : public EValue {
public:
    ELong();
    explicit ELong(int32_t value);

    uint32_t Init() override;
    uint8_t SetStr(std::string_view text) override;
    int32_t SetLimits(double lower, double upper) override;
    double Min() const override { return fMin; }
    double Max() const override { return fMax; }
    double Epsilon() const override { return EpsilonAbs(); }
    double MinAbs() const override { return gMinAbsLong; }
    double MaxAbs() const override { return gMaxAbsLong; }
    double EpsilonAbs() const override { return gEpsilonAbsLong; }
    uint32_t Get(std::string& text) const override;
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) const override;
    void DoNeedDiskSpace(int32_t& size) const override { size += 12; }

    operator int32_t();
    int32_t Set(int32_t value);
    // The value without any test.
    int32_t Get() const { return fValue; }

private:
    int32_t fValue = 0;
    int32_t fMin;
    int32_t fMax;
};

class EULong : public EValue {
public:
    EULong();
    explicit EULong(uint32_t value);

    uint32_t Init() override;
    uint8_t SetStr(std::string_view text) override;
    int32_t SetLimits(double lower, double upper) override;
    double Min() const override { return fMin; }
    double Max() const override { return fMax; }
    double Epsilon() const override { return EpsilonAbs(); }
    double MinAbs() const override { return gMinAbsULong; }
    double MaxAbs() const override { return gMaxAbsULong; }
    double EpsilonAbs() const override { return gEpsilonAbsULong; }
    uint32_t Get(std::string& text) const override;
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) const override;
    void DoNeedDiskSpace(int32_t& size) const override { size += 12; }

    // Also the colours that settings keep as 0x00RRGGBB.
    operator uint32_t();
    int32_t Set(uint32_t value);

private:
    uint32_t fValue = 0;
    uint32_t fMin;
    uint32_t fMax;
};

class EShort : public EValue {
public:
    EShort();
    explicit EShort(int16_t value);

    uint32_t Init() override;
    uint8_t SetStr(std::string_view text) override;
    int32_t SetLimits(double lower, double upper) override;
    double Min() const override { return fMin; }
    double Max() const override { return fMax; }
    double Epsilon() const override { return 1; }
    double MinAbs() const override { return gMinAbsShort; }
    double MaxAbs() const override { return gMaxAbsShort; }
    double EpsilonAbs() const override { return gEpsilonAbsShort; }
    uint32_t Get(std::string& text) const override;
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) const override;
    void DoNeedDiskSpace(int32_t& size) const override { size += 6; }

    operator int16_t();
    int32_t Set(int16_t value);

private:
    int16_t fValue = 0;
    int16_t fMin;
    int16_t fMax;
};

class EUShort : public EValue {
public:
    EUShort();
    explicit EUShort(uint16_t value);

    uint32_t Init() override;
    uint8_t SetStr(std::string_view text) override;
    int32_t SetLimits(double lower, double upper) override;
    double Min() const override { return fMin; }
    double Max() const override { return fMax; }
    double Epsilon() const override { return 1; }
    double MinAbs() const override { return gMinAbsUShort; }
    double MaxAbs() const override { return gMaxAbsUShort; }
    double EpsilonAbs() const override { return gEpsilonAbsUShort; }
    uint32_t Get(std::string& text) const override;
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) const override;
    void DoNeedDiskSpace(int32_t& size) const override { size += 6; }

    operator uint16_t();
    int32_t Set(uint16_t value);

private:
    uint16_t fValue = 0;
    uint16_t fMin;
    uint16_t fMax;
};

class EVStr : public EValue {
public:
    static constexpr int32_t kTextSize = 2048;

    EVStr();
    explicit EVStr(std::string_view text); // runs InitStr

    uint32_t Init() override;
    uint8_t SetStr(std::string_view text) override;
    int32_t SetLimits(double lower, double upper) override; // limits on the number of characters
    double Min() const override { return fMinLength; }
    double Max() const override { return fMaxLength; }
    double Epsilon() const override { return 1; }
    double MinAbs() const override { return gMinAbsStr; }
    double MaxAbs() const override { return gMaxAbsStr; }
    double EpsilonAbs() const override { return gEpsilonAbsStr; }
    uint32_t Get(std::string& text) const override;
    // The whole 2048-byte text buffer (bytes after the terminating zero included), then the
    // minimum and maximum lengths: 2052 bytes.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) const override;
    void DoNeedDiskSpace(int32_t& size) const override { size += kTextSize + 4; }

    // Character i when 0 <= i <= Max(); for any other i a scratch byte shared by all texts, so
    // that a write through a bad index lands nowhere.
    char& operator[](int i);
    // The text up to its terminating zero.
    std::string_view Text() const;

    static char gTrashChar;

private:
    char fText[kTextSize];
    uint16_t fMinLength;
    uint16_t fMaxLength;
};
