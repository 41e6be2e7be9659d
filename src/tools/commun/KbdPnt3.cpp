/*
 * Keeps one typed point in several linked forms, rectangular and spherical in model axes,
 * rectangular and polar in the work plane, and recomputes from the form just entered. The
 * rectangular model fields are the hub: BDD2TRV leads from them to the work plane and TRV2BDD
 * back. In relative mode those fields hold offsets from the reference. The conversions share the
 * plane, turn angle, reference and mode that Init sets.
 */
#include "tools/commun/KbdPnt3.h"

#include <cmath>

namespace {

constexpr double kMinime = 0.001;

double Net(double v) {
    return std::fabs(v) < kMinime ? 0.0 : v;
}

// The direction of (x, y) into the angle; false (the angle kept) when both are 0.
bool Direction(EAngle& angle, double y, double x) {
    if (x == 0 && y == 0) return false;
    angle.SetAngleRadian(std::atan2(y, x));
    return true;
}

} // namespace

void Tourne(XPoint3& p, double a) {
    if (a == 0) return;
    // The point is expressed in axes turned by a: with a at 90 degrees, (0, 1) becomes (1, 0). The
    // result waits in locals because y still needs the old p.x.
    const double x = p.x * std::cos(a) + p.y * std::sin(a);
    const double y = p.y * std::cos(a) - p.x * std::sin(a);
    p.x = x;
    p.y = y;
}

KbdPnt3::KbdPnt3() {
    fPlan.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
}

XVecteur3 KbdPnt3::NormaleUnitaire() const {
    XVecteur3 n = fPlan.GetNormal();
    const double l = n.Norme();
    // A normal of zero length cannot be scaled, so the vertical stands in for it.
    return l > 0 ? n * (1.0 / l) : XVecteur3(0, 0, 1);
}

XPoint3 KbdPnt3::VersPlan(const XPoint3& p) const {
    const XPoint2 f = fPlan.Converti(p);
    // The third coordinate is the signed height over the plane; the normal must have length 1 for
    // it to be a true distance.
    return XPoint3(f.x, f.y, (p - fPlan.GetOrigine()) * NormaleUnitaire());
}

XPoint3 KbdPnt3::DuPlan(const XPoint3& p) const {
    return fPlan.Converti(p.x, p.y) + NormaleUnitaire() * p.z;
}

void KbdPnt3::BDD2TRV(XPoint3& p) const {
    if (fMode == kAbsolu) {
        p = VersPlan(p);
    } else {
        const XPoint3 r(fReference.x, fReference.y, fReference.z);
        const XPoint3 a = VersPlan(p + fReference);
        const XPoint3 g = VersPlan(r);
        // Converting an offset directly would bring in the plane's origin; the difference of two
        // converted points cancels it.
        p = XPoint3(Net(a.x - g.x), Net(a.y - g.y), Net(a.z - g.z));
    }
    Tourne(p, fAngleRotation);
}

void KbdPnt3::TRV2BDD(XPoint3& p) const {
    // The turn is undone first because BDD2TRV applies it last.
    Tourne(p, -fAngleRotation);
    if (fMode == kAbsolu) {
        p = DuPlan(p);
    } else {
        const XPoint3 r(fReference.x, fReference.y, fReference.z);
        const XPoint3 a = DuPlan(XPoint3(p.x + r.x, p.y + r.y, p.z + r.z));
        const XPoint3 b = DuPlan(r);
        const XVecteur3 d = a - b;
        p = XPoint3(d.x, d.y, d.z);
    }
}

XPoint3 KbdPnt3::GetPointAbsolu() const {
    XPoint3 p(fX.Get(), fY.Get(), fZ.Get());
    if (fMode != kAbsolu) p += fReference;
    return p;
}

int16_t KbdPnt3::Init(const XPoint3& point, const XPoint3& reference, uint8_t mode,
                      const PlanProj& plane, double angle) {
    fX.Set(point.x);
    fY.Set(point.y);
    fZ.Set(point.z);
    fMode = kAbsolu;
    fReference = XVecteur3(reference.x, reference.y, reference.z);
    fPlan = plane;
    // SetMode reads the reference and the plane, so both are set above. The angle comes after it,
    // and the last RectToOther brings the work-plane fields in line with that angle.
    SetMode(mode);
    fAngleRotation = angle;
    return RectToOther();
}

int16_t KbdPnt3::SetMode(uint8_t mode) {
    double x = fX.Get();
    double y = fY.Get();
    double z = fZ.Get();
    if (mode == kRelatif) {
        x -= fReference.x;
        y -= fReference.y;
        z -= fReference.z;
    } else if (mode == kAbsolu) {
        x += fReference.x;
        y += fReference.y;
        z += fReference.z;
    }
    // The shift can leave a tiny remainder; 0.0004, for example, is stored as 0.
    fX.Set(Net(x));
    fY.Set(Net(y));
    fZ.Set(Net(z));
    fMode = mode;
    RectToOther();
    return 1;
}

void KbdPnt3::DeriveTravail() {
    XPoint3 t(fX.Get(), fY.Get(), fZ.Get());
    BDD2TRV(t);
    fXTrv.Set(t.x);
    fYTrv.Set(t.y);
    fHTrv.Set(t.z);
}

int16_t KbdPnt3::RectToOther() {
    const double x = fX.Get();
    const double y = fY.Get();
    const double z = fZ.Get();
    const double d = std::sqrt(x * x + y * y + z * z);
    fDistance.Set(d);
    // Near zero length z / d has no meaning, so the inclination is kept. The answer -1 tells that
    // some angle was not derived: (0, 0, 5) gets distance 5 and inclination 0 but has no azimuth.
    const bool avecC = std::fabs(d) > 1e-5;
    const double c = avecC ? z / d : 0;
    fDistanceH.Set(std::hypot(x, y));
    const bool azimut = Direction(fAzimut, y, x);
    if (avecC) fInclinaison.SetAngleRadian(std::acos(c));
    DeriveTravail();
    fRayon.Set(std::hypot(fXTrv.Get(), fYTrv.Get()));
    const bool polaire = Direction(fAnglePolaire, fYTrv.Get(), fXTrv.Get());
    return azimut && avecC && polaire ? 0 : -1;
}

void KbdPnt3::DepuisTravail() {
    XPoint3 p(fXTrv.Get(), fYTrv.Get(), fHTrv.Get());
    TRV2BDD(p);
    fX.Set(p.x);
    fY.Set(p.y);
    fZ.Set(p.z);
    const double d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    fDistance.Set(d);
    if (d > 1e-5) fInclinaison.SetAngleRadian(std::acos(p.z / d));
}

int16_t KbdPnt3::TrvRectToOther() {
    const double u = fXTrv.Get();
    const double v = fYTrv.Get();
    fRayon.Set(std::hypot(u, v));
    // With both coordinates 0 the angle is reset to 0, where RectToOther keeps the old one.
    if (!Direction(fAnglePolaire, v, u)) fAnglePolaire.SetAngleRadian(0);
    DepuisTravail();
    return 0;
}

int16_t KbdPnt3::TrvPolToOther() {
    const double r = fRayon.Get();
    const double a = fAnglePolaire.Get();
    fXTrv.Set(r * std::cos(a));
    fYTrv.Set(r * std::sin(a));
    // The height fHTrv is not touched here and enters the model point as it stands.
    DepuisTravail();
    return 0;
}

int16_t KbdPnt3::SphToOther() {
    const double d = fDistance.Get();
    const double inc = fInclinaison.Get();
    const double az = fAzimut.Get();
    // The inclination is measured from the z axis: distance 10, inclination 90 degrees and azimuth
    // 0 give x = 10, with y and z at 0 up to rounding.
    const double x = d * std::sin(inc) * std::cos(az);
    const double y = d * std::sin(inc) * std::sin(az);
    const double z = d * std::cos(inc);
    fX.Set(x);
    fY.Set(y);
    fZ.Set(z);
    fDistanceH.Set(std::hypot(x, y));
    DeriveTravail();
    fRayon.Set(std::hypot(fXTrv.Get(), fYTrv.Get()));
    Direction(fAnglePolaire, fYTrv.Get(), fXTrv.Get());
    return 0;
}
