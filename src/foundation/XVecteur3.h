#pragma once
// The 3D vector: three doubles. Directions and plane normals are conventionally scaled to length
// 1000 (Diminuer), which plays the role of a unit vector throughout the geometry.

#include <cmath>
#include <cstdint>

struct XPoint3;

struct XVecteur3 {
    double x = 0;
    double y = 0;
    double z = 0;

    XVecteur3() = default;
    XVecteur3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    void Init() { x = y = z = 0; }
    void Init(double v) { x = y = z = v; }
    void Init(double ax, double ay, double az) {
        x = ax;
        y = ay;
        z = az;
    }
    // A point becomes its position vector.
    void Init(const XPoint3& p);
    void Init(const XVecteur3& v) { *this = v; }

    XVecteur3 operator+(const XVecteur3& v) const { return XVecteur3(x + v.x, y + v.y, z + v.z); }
    XVecteur3 operator-(const XVecteur3& v) const { return XVecteur3(x - v.x, y - v.y, z - v.z); }
    XVecteur3 operator-() const { return XVecteur3(-x, -y, -z); }
    XVecteur3& operator+=(const XVecteur3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    XVecteur3& operator-=(const XVecteur3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    XVecteur3& operator*=(double d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    XVecteur3& operator/=(double d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }
    XVecteur3 operator*(double d) const { return XVecteur3(x * d, y * d, z * d); }
    XVecteur3 operator/(double d) const { return XVecteur3(x / d, y / d, z / d); }
    // Dot product.
    double operator*(const XVecteur3& v) const { return x * v.x + y * v.y + z * v.z; }
    // Cross product.
    XVecteur3 operator^(const XVecteur3& v) const {
        return XVecteur3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    bool operator==(const XVecteur3& v) const { return x == v.x && y == v.y && z == v.z; }
    // True when the length equals d exactly.
    bool operator==(double d) const { return Norme() == d; }

    bool EstVide() const { return x == 0 && y == 0 && z == 0; }
    // Inline, with Normer: the geometry takes them millions of times in a hidden-line run.
    double Norme() const { return std::sqrt(x * x + y * y + z * z); }
    // |x| + |y| + |z|.
    double SomXYZPlus() const;

    // Scales to length len: a zero vector stays zero (no report), a length of exactly 0 gives the
    // zero vector, a negative length gives the opposite direction.
    XVecteur3& Normer(double len) {
        if (EstVide()) return *this;
        if (len == 0) {
            Init();
            return *this;
        }
        const double f = Norme() / len;
        x /= f;
        y /= f;
        z /= f;
        return *this;
    }
    XVecteur3& Normer0(double len) {
        Normer(len);
        return Clean0();
    }
    XVecteur3& Diminuer() { return Normer(1000); }
    // Every component whose absolute value is below 1e-6 becomes exactly 0.
    XVecteur3& Clean0();
    // Multiplies by the fixed-point fraction n / 1048576000.
    XVecteur3& PrdReduit(int32_t n);
    // Soft limit: with m the largest absolute component, divides by r = (m - 1) / limit + 1 when
    // r exceeds 1; a limit of 0 gives the zero vector.
    XVecteur3& Limiter(double limit);

    // A perpendicular vector: (y, -x, 0) when x is not 0, else (0, -z, y).
    XVecteur3 GetOrtho() const;
    bool EstOrtho(const XVecteur3& v) const { return *this * v == 0; }
    bool EstParallele(const XVecteur3& v) const { return (*this ^ v).EstVide(); }
    // |dot product| of the two directions at length 1 below 1e-6 (true for a zero operand).
    bool EstPresqueOrtho(const XVecteur3& v) const;
    // Length at most 1e-9.
    bool EstPresqueVide() const;
    // Angle in radians between the two vectors; 0 when one of them is zero.
    double Angle(const XVecteur3& v) const;
    // The angle lies strictly within tol of a multiple of pi.
    bool EstPetitAngle(const XVecteur3& v, double tol) const;
    // The angle plainly beyond tol of 0 and of pi, told from the squared cosine without roots:
    // the bound K is below cos(tol) (1 - tol^2 / 2 <= cos(tol)) by 1e-6, so a pair it passes
    // over has an angle beyond tol by far more than rounding can move the angle EstPetitAngle
    // computes. False when it cannot tell (zero, tiny, huge or invalid products; tol outside
    // (0, 0.5]). EstPetitAngle answers false whenever this answers true.
    bool NettementNonParallele(const XVecteur3& v, double tol) const {
        if (!(tol > 0 && tol <= 0.5)) return false;
        const double uu = *this * *this;
        const double vv = v * v;
        const double produit = uu * vv;
        if (!(produit > 1e-290 && produit < 1e290)) return false;
        const double k = 1 - tol * tol / 2 - 1e-6;
        const double d = *this * v;
        return d * d < k * k * produit;
    }
    // Same or opposite direction within 1e-6 radians.
    bool EstPresqueParallele(const XVecteur3& v) const { return EstPetitAngle(v, 1e-6); }
    // Same-direction test of two roughly parallel vectors: the signs (with the 0.001 dead band)
    // of this vector's largest component and of the same component of v agree. True when either
    // vector is zero.
    bool EstDeMemeSens(const XVecteur3& v) const;

    // k = (this . v) / (v . v); 0 for a zero v.
    double GetComposantLineaire(const XVecteur3& v) const;
    // The component of this vector along v; the zero vector for a zero v.
    void GetComposant(const XVecteur3& v, XVecteur3& out) const;
    // The coefficient k such that k v is the component of this vector along v.
    double GetComposant(const XVecteur3& v) const;
    // Oblique split: this = out1 + out2, out1 along v1 and out2 parallel to the plane spanned by
    // v2 and v1 ^ v2. When v1 is zero or parallel to v2, out1 is v1 itself.
    void GetComposant(const XVecteur3& v1, const XVecteur3& v2, XVecteur3& out1,
                      XVecteur3& out2) const;
};

// (k v.x, k v.y, k v.z).
inline XVecteur3 operator*(double k, const XVecteur3& v) {
    return XVecteur3(k * v.x, k * v.y, k * v.z);
}
// Exchanges the two values.
void Swap(XVecteur3& a, XVecteur3& b);
