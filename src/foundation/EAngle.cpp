/*
 * Keeps an angle as radians inside a movable window one turn wide and converts it to and from
 * degrees. The wrapping is left to a temporary TAngle built from the value and fMin alone. Setters
 * that call Init first drop any earlier window, whereas Set and SetStr wrap into the one in force.
 */
#include "foundation/EAngle.h"

#include "foundation/TAngle.h"

EAngle::EAngle() : EReel(kTagAngle, 0) {
    fMin = -kPi;
    fMax = kPi;
}

EAngle::EAngle(double radians) : EAngle() {
    Set(radians);
}

double EAngle::Wrapped(double radians) const {
    return TAngle(radians, fMin).GetAngleRadian();
}

uint32_t EAngle::Init() {
    fFlags = kTagAngle;
    fValue = 0;
    fMin = -kPi;
    fMax = kPi;
    return 0;
}

int32_t EAngle::Set(double radians) {
    fValue = Wrapped(radians);
    return 0;
}

void EAngle::SetAngleRadian(double radians) {
    Init();
    Set(radians);
}

void EAngle::SetAngleDegres(double degrees) {
    Init();
    // 270 degrees become 3 pi / 2, which Set wraps to -pi / 2 in the window Init has just
    // restored.
    Set(degrees / 180 * kPi);
}

uint8_t EAngle::SetAnglePente(double a, double b, double* out) {
    Init();
    TAngle angle;
    // Init has already run, so a refused slope leaves 0 in the default window, not the former
    // angle.
    if (!angle.SetAnglePente(a, b, out)) return 0;
    fValue = angle.GetAngleRadian();
    return 1;
}

void EAngle::SetAngle(const TAngle* angle) {
    Init();
    double start = angle->GetAngleIntervalleMini();
    SetLimits(start, start + k2Pi);
    fValue = angle->GetAngleRadian();
}

double EAngle::GetAngle(TAngle* angle) {
    angle->SetAngleRadian(fValue, fMin);
    fValue = angle->GetAngleRadian();
    return fValue;
}

double EAngle::GetAngleDegres() {
    fValue = Wrapped(fValue);
    return TAngle(fValue, fMin).GetAngleDegres();
}

void EAngle::SetAngleIntervalleMini(double start) {
    // The limits move first because Wrapped reads fMin: with start 0, a value of -pi / 2 becomes 3
    // pi / 2.
    fMin = start;
    fMax = start + k2Pi;
    fValue = Wrapped(fValue);
}

EAngle::operator double() {
    return TypedRead(kTagAngle) ? fValue : 0;
}

uint32_t EAngle::Get(std::string& text) const {
    if (GetTag() != kTagAngle) return kWrongKind;
    // As GetAngleDegres: the value wrapped into its window is kept, so that the record written
    // afterwards holds the angle the text shows.
    fValue = Wrapped(fValue);
    // Degrees read best without the trailing zeros of the six decimals: 45, 22,5, 33,690068.
    FormatSixDecimals(TAngle(fValue, fMin).GetAngleDegres(), text);
    return 0;
}

uint8_t EAngle::SetStr(std::string_view text) {
    if (!text.data()) return 0;
    double degrees = 0;
    if (!ParseText(text, degrees)) return 0;
    double before = fValue;
    fValue = Wrapped(degrees / 180 * kPi);
    return fValue != before;
}
