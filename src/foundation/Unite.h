#pragma once
// A display unit of length: how a length of the model (a double in 0.01 mm) is written for the
// user and how a typed text is read back. Decimal metric units ("12,3" cm, "1,235" m), whole
// units with a fraction ("1 1/2cm"), inches with fractions and feet with inches and fractions
// ("3' 4 1/2\"") all follow one rule set.
//
// A length is counted in sub-units (the millimetre, a sixteenth of an inch); sub-units group
// into units (the centimetre, the inch) and units into an optional large unit (the foot). A text
// follows each part and display flags say which parts are shown and zero-filled. The decimal
// separator of the decimal presets is the unit's own text ",": a unit does not follow the locale
// (a document keeps the units it was saved with); the units of a new user's preferences are given
// the locale's separator when they are made (UniteListe::AddSomeUnit).
//
// Stored as a 10341-byte record: the five texts as EVStr records (2052 bytes each), the
// sub-unit multiplier, sub-units per unit and units per large unit as ELong records, the
// sub-unit size as an EReel record, the fraction denominator as an ELong record, the unit type
// (16-bit) and the seven flag bytes.

#include "foundation/EValue.h"
#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include <cstdint>
#include <string>
#include <string_view>

class TKorFile;

class Unite : public TObject {
public:
    // The display flags, each 0 or 1.
    enum Flag : int {
        kZeroFillSub = 0,   // the sub-unit number is zero-filled to the width of the largest
        kZeroFillUnit = 1,  // the unit number likewise within the large unit
        kShowSub = 2,       // the sub-unit part is shown (decimal units)
        kShowZeroSub = 3,   // ... even when it is 0
        kShowZeroUnit = 4,  // the unit part is shown even when it is 0
        kShowZeroLarge = 5, // the large-unit part is shown even when it is 0
        kSeventh = 6,       // kept, copied and stored; read by nothing
        kFlagCount = 7,
    };
    static constexpr int32_t kDiskSize = 10341;
    // Characters of each part text that IUnite keeps.
    static constexpr size_t kPartTextCopied = 4;

    // Empty texts and settings, then the centimetre preset.
    Unite();
    // Empty; the centimetre preset for the types 1, 2 and 3 (the only ones in use), all flags 0
    // for any other; the type is stored.
    explicit Unite(int16_t type);
    Unite(const Unite&) = default;
    // Every field whole, the texts with their length limits.
    Unite& operator=(const Unite&) = default;

    // Presets: every field set, the texts not named empty, the numeric limits the kinds'
    // defaults, the unit type 1.
    void Initcm();              // "X,X cm"
    void Initmm();              // "X mm"
    void Init2cm();             // "X cm"
    void Initmm_100();          // "X,XX mm"
    void Initm100();            // "X,XX m"
    void Initm1000();           // "X,XXX m"
    void InitDemicm();          // "X X/2 cm"
    void InitPouce3(int16_t d); // feet, inches and d-ths of an inch: "X' X X/16\""
    void InitPouce2(int16_t d); // inches and d-ths of an inch: "X X/8\""
    void InitPiedPouce();       // "X' X\""
    void InitPied1000();        // "X,XXX'"
    void InitPouce100();        // "X,XX\""

    // A copy of another unit, the centimetre preset for null: the pattern, the first four
    // characters of each part text (the texts' length limits are not copied), the five settings
    // whole, the type and the flags.
    void IUnite(const Unite* other);

    // The pattern: the unit's name in lists and menus.
    const char* GetNamePtr() const { return fPattern.Text().data(); }

    // A length in model units as text. A fraction unit clears its flags 4 to 6 first and may set
    // flag 5 while it formats: formatting changes the unit.
    void NumToPouce(double value, std::string& text);
    // A text as a length in model units; never fails (a text without a number reads 0) and
    // answers 0. A number of more digits than a part of the length holds (beyond 2147483647)
    // reads as that largest number; tooManyDigits, when given, tells whether that happened.
    // Decimals beyond those the unit reads are dropped ("12,34" reads 12,3 in centimetres of
    // one decimal); decimalsCut, when given, tells whether a digit other than 0 was.
    int16_t PouceToNum(std::string_view text, double* value, bool* tooManyDigits = nullptr,
                       bool* decimalsCut = nullptr);
    // The decimal separator the unit writes between its units and sub-units: its unit text when
    // that is "," or "." in a unit without fractions; 0 for any other unit (whole millimetres,
    // inches with fractions, feet and inches).
    char DecimalSeparator() const;
    // A decimal unit takes c ('.' or ',') as its separator, in its unit text and its name; any
    // other unit, or any other character, leaves the unit as it is.
    void SetDecimalSeparator(char c);

    void DoNeedDiskSpace(int32_t& total) const { total += kDiskSize; }
    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);

    // The fields, for the unit dialog and the unit list.
    EVStr& Pattern() { return fPattern; }
    EVStr& EndText() { return fEndText; }
    EVStr& SubText() { return fSubText; }
    EVStr& UnitText() { return fUnitText; }
    EVStr& LargeText() { return fLargeText; }
    ELong& Multiplier() { return fMultiplier; }
    ELong& SubPerUnit() { return fSubPerUnit; }
    ELong& UnitPerLarge() { return fUnitPerLarge; }
    EReel& SubSize() { return fSubSize; }
    ELong& Denominator() { return fDenominator; }
    int16_t GetUnitType() const { return fType; }
    void SetUnitType(int16_t type) { fType = type; }
    uint8_t GetFlag(Flag f) const { return fFlags[f]; }
    void SetFlag(Flag f, uint8_t on) { fFlags[f] = on; }

private:
    // Sets every field of a preset; the flags are given F1 to F7.
    void Preset(std::string_view pattern, std::string_view end, std::string_view sub,
                std::string_view unit, std::string_view large, int32_t perUnit, int32_t perLarge,
                double subSize, int32_t denominator, const uint8_t (&flags)[kFlagCount]);

    EVStr fPattern;
    EVStr fEndText;
    EVStr fSubText;
    EVStr fUnitText;
    EVStr fLargeText;
    ELong fMultiplier;
    ELong fSubPerUnit;
    ELong fUnitPerLarge;
    EReel fSubSize;
    ELong fDenominator;
    int16_t fType = 1;
    uint8_t fFlags[kFlagCount] = {};
};
