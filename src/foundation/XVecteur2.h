#pragma once
// The plane vector: two doubles.

struct XVecteur2 {
    double x = 0;
    double y = 0;

    XVecteur2() = default;
    XVecteur2(double ax, double ay) : x(ax), y(ay) {}

    void Init(double ax, double ay) {
        x = ax;
        y = ay;
    }

    double Norme() const;
    // Scales to the given length: a zero vector stays zero, a length of 0 gives the zero vector,
    // a negative length reverses the direction.
    void Normer(double length);
    void Normer0(double length) {
        Normer(length);
        Clean0();
    }
    // Every component whose absolute value is below 1e-6 becomes exactly 0.
    void Clean0();
};

inline XVecteur2 operator*(double k, const XVecteur2& v) {
    return XVecteur2(k * v.x, k * v.y);
}
