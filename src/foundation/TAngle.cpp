#include "foundation/TAngle.h"

#include <cmath>

namespace {

// 2^-62: lets a value exactly one turn above the minimum come down to the minimum.
constexpr double kWrapNudge = 2.168404344971009e-19;

// The angle a brought into [m, m + 2 pi) by whole turns.
double Wrap(double a, double m) {
    const double fin = m + k2Pi;
    double r = a;
    if (m > a)
        r = a + k2Pi * std::ceil((m - a) / k2Pi);
    else if (a >= fin)
        r = a - k2Pi * std::ceil((a - m) / k2Pi - 1 + kWrapNudge);
    if (r >= m && r < fin) return r;

    // The turns above were rounded: a value a hair below the window comes up onto its upper end,
    // and far from the window the multiple of 2 pi is no longer exact. The remainders of a and m
    // by one turn are exact, and so is their difference up to its last bit.
    if (!(fin > m)) return m; // a window so far out that one turn does not show in a double
    if (!std::isfinite(a)) return m;
    double d = std::fmod(a, k2Pi) - std::fmod(m, k2Pi); // in (-4 pi, 4 pi)
    if (d < 0) d += k2Pi;
    if (d < 0) d += k2Pi;
    if (d >= k2Pi) d -= k2Pi;
    r = m + d;
    // Rounded up onto the upper end: the largest value below it.
    if (r >= fin) r = std::nextafter(fin, m);
    return r < m ? m : r;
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
