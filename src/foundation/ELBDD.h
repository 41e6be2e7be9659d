#pragma once
// Editable lengths: a real in model units (0.01 mm) shown and typed in the shared display unit
// of length. Stored exactly like an EReel (24 bytes), so settings records hold lengths as plain
// reals on disk.
//
// Every length shares one display unit, ELBDD::gUniteLongueur: the centimetre at start; the
// current document installs its unit there, and the unit dialog its unit under construction
// while it is open.

#include "foundation/EValue.h"
#include "foundation/Unite.h"

class ELBDD : public EReel {
public:
    static constexpr double kMinLongueur = -2e20;
    static constexpr double kMaxLongueur = 2e20;

    static Unite gUniteLongueur;
    static Unite* GetUnit() { return &gUniteLongueur; }
    // A whole copy of the unit into the shared one; -1, and the unit kept, for null.
    static int32_t SetUnit(const Unite* unit);
    // Tests: the centimetre unit again.
    static void ResetUnit() { gUniteLongueur = Unite(); }

    ELBDD();                      // 0, limits -2e20 and 2e20
    explicit ELBDD(double value); // stored unclamped

    // Tag and default limits; the value is kept; answers 0.
    uint32_t Init() override;
    // The text read through the shared unit straight into the value, unclamped; answers 1 when
    // the value changed.
    uint8_t SetStr(std::string_view text) override;
    // The value written through the shared unit; kWrongKind, and text untouched, for another tag.
    uint32_t Get(std::string& text) const override;
    using EReel::Get;

    operator double();

protected:
    ELBDD(double value, double lower, double upper);
};

// A length that is not negative: default limits 0 and 2e20.
class EULBDD : public ELBDD {
public:
    EULBDD();
    // v when it is at least the lower limit 0, else 0.
    explicit EULBDD(double value);

    uint32_t Init() override;
};
