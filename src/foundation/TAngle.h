#pragma once
// An angle in radians kept inside a window of one full turn, [minimum, minimum + 2 pi), whose
// lower end its owner chooses: 0 for [0, 2 pi), -pi for [-pi, pi).

constexpr double kPi = 3.141592653589793;
constexpr double k2Pi = 6.283185307179586;

class TAngle {
public:
    TAngle() = default;
    TAngle(double radians, double minimum);

    double GetAngleRadian() const { return fAngle; }
    double GetAngleIntervalleMini() const { return fMinimum; }
    double GetAngleDegres() const;

    // Stores the angle wrapped into the window.
    void SetAngleRadian(double radians);
    // Sets the window's minimum, then the angle.
    void SetAngleRadian(double radians, double minimum);
    // Sets the window's minimum and wraps the current angle into the new window.
    void SetAngleIntervalleMini(double minimum);
    void SetAngleDegres(double degrees);

    // Keeps the window.
    TAngle operator=(double radians);

    // The direction of (dx, dy): false, and nothing changed, when both are exactly 0. The
    // resulting radians go through radians when it is not null.
    bool SetAnglePente(double dy, double dx, double* radians);

    // Sum, difference and negation in [0, 2 pi).
    TAngle operator+(TAngle b) const;
    TAngle operator-(TAngle b) const;
    TAngle operator-() const;

    // Compared in each other's window: equal angles (up to the window) are neither greater nor
    // smaller.
    bool operator>(TAngle b) const;
    bool operator<(TAngle b) const;

private:
    double fAngle = 0;
    double fMinimum = 0;
};
