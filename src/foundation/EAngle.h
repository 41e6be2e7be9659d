#pragma once
// An editable angle: radians kept inside a window of one turn, [start, start + 2 pi), shown and
// typed in degrees. The lower limit is the window's start and the upper limit its end; stored
// exactly like an EReel (24 bytes).

#include "foundation/EValue.h"

class TAngle;

class EAngle : public EReel {
public:
    EAngle();                        // 0 in [-pi, pi)
    explicit EAngle(double radians); // wrapped into [-pi, pi)

    // Tag 6, value 0, window [-pi, pi); answers 0.
    uint32_t Init() override;
    // Degrees (with the user's decimal comma) converted to radians and wrapped into the current
    // window; answers 1 when the stored radians changed. A null text, or one that does not
    // begin with a number, changes nothing and answers 0.
    uint8_t SetStr(std::string_view text) override;
    // The value wrapped into its window (and kept) in degrees, up to six decimals without
    // trailing zeros, with the user's decimal comma; kWrongKind for another tag.
    uint32_t Get(std::string& text) const override;
    using EReel::Get;

    // Wraps into the current window, which is kept; answers 0.
    int32_t Set(double radians);
    // Init first (the window back to [-pi, pi)), then wraps and stores.
    void SetAngleRadian(double radians);
    void SetAngleDegres(double degrees);
    // Init first; the direction of the slope (a, b) as TAngle::SetAnglePente gives it (its
    // radians also through out); answers whether there was one.
    uint8_t SetAnglePente(double a, double b, double* out);
    // Init first; the window starts at the angle's minimum and the value is the angle's radians.
    void SetAngle(const TAngle* angle);
    // Gives the angle this value and window start and keeps its wrapped radians as the value;
    // answers them.
    double GetAngle(TAngle* angle);
    // The value wrapped into its window (and kept), in degrees.
    double GetAngleDegres();
    // The window becomes [start, start + 2 pi) and the value is wrapped into it.
    void SetAngleIntervalleMini(double start);

    operator double();

private:
    double Wrapped(double radians) const;
};
