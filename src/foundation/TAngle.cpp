#include "foundation/TAngle.h"

#include <cmath>

namespace {

// 2^-62: lets a value exactly one turn above the minimum come down to the minimum.
constexpr double kWrapNudge = 2.168404344971009e-19;

double Wrap(double a, double m) {
    if (m > a) return a + k2Pi * std::ceil((m - a) / k2Pi);
    if (a >= m + k2Pi) return a - k2Pi * std::ceil((a - m) / k2Pi - 1 + kWrapNudge);
    return a;
}

} // namespace

TAngle::TAngle(double radians, double minimum) {
    SetAngleRadian(radians, minimum);
}

double TAngle::GetAngleDegres() const {
    return fAngle / kPi * 180;
}

void TAngle::SetAngleRadian(double radians) {
    fAngle = Wrap(radians, fMinimum);
}

void TAngle::SetAngleRadian(double radians, double minimum) {
    fMinimum = minimum;
    SetAngleRadian(radians);
}

void TAngle::SetAngleIntervalleMini(double minimum) {
    fMinimum = minimum;
    SetAngleRadian(fAngle);
}

void TAngle::SetAngleDegres(double degrees) {
    SetAngleRadian(degrees / 180 * kPi);
}

TAngle TAngle::operator=(double radians) {
    SetAngleRadian(radians);
    return *this;
}

bool TAngle::SetAnglePente(double dy, double dx, double* radians) {
    if (dy == 0 && dx == 0) return false;
    SetAngleRadian(std::atan2(dy, dx));
    if (radians) *radians = fAngle;
    return true;
}

TAngle TAngle::operator+(TAngle b) const {
    return TAngle(fAngle + b.fAngle, 0);
}

TAngle TAngle::operator-(TAngle b) const {
    return TAngle(fAngle - b.fAngle, 0);
}

TAngle TAngle::operator-() const {
    return TAngle(-fAngle, 0);
}

bool TAngle::operator>(TAngle b) const {
    if (b.fAngle == Wrap(fAngle, b.fMinimum)) return false;
    return fAngle > Wrap(b.fAngle, fMinimum);
}

bool TAngle::operator<(TAngle b) const {
    return b > *this;
}
