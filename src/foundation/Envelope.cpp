#include "foundation/Envelope.h"

#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"
#include "foundation/SigneBande.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The widening of a flat axis, on each side.
constexpr double kGonflement = 1000;

} // namespace

void Envelope::SetEtat(double rayon) {
    fCentre.Init();
    fMax.Init();
    fMin.Init();
    fDemiDiag.Init();
    fRayon = rayon;
}

void Envelope::Init(const XPoint3& p) {
    fCentre = fMax = fMin = p;
    fDemiDiag.Init();
    fRayon = 0;
}

void Envelope::Init(const XPoint3& p, double r) {
    fCentre = p;
    fMax = p + r;
    fMin = p - r;
    fDemiDiag.Init(r, r, r);
    fRayon = r;
}

void Envelope::Init(const XPoint3& p, const XPoint3& q) {
    InitMinMax(MinLasso(p, q), MaxLasso(p, q));
}

void Envelope::InitMinMax(const XPoint3& min, const XPoint3& max) {
    fCentre = Milieu(min, max);
    fMin = min;
    fMax = max;
    fDemiDiag = max - fCentre;
    fRayon = fDemiDiag.Norme();
}

void Envelope::Init(int32_t n, const XPoint3* points) {
    InitMinMax(MinLasso(points, n), MaxLasso(points, n));
}

void Envelope::AjouteMinMax(const XPoint3& min, const XPoint3& max) {
    if (EstPleine()) return;
    if (!EstBoite())
        InitMinMax(min, max);
    else
        InitMinMax(MinLasso(fMin, min), MaxLasso(fMax, max));
}

void Envelope::Ajoute(int32_t n, const XPoint3* points) {
    if (EstPleine()) return;
    if (!EstBoite())
        Init(n, points);
    else if (n > 0)
        AjouteMinMax(MinLasso(points, n), MaxLasso(points, n));
}

void Envelope::Ajoute(const Envelope& e) {
    if (e.EstNouvelle()) return;
    if (e.EstPleine() || EstVide() || EstNouvelle()) {
        *this = e;
        return;
    }
    if (!EstPleine() && !e.EstVide()) AjouteMinMax(e.fMin, e.fMax);
}

void Envelope::Gonfle() {
    if (!EstBoite()) return;
    bool gonfle = false;
    auto axe = [&gonfle](double& min, double& max, double& demi) {
        if (min != max) return;
        min -= kGonflement;
        max += kGonflement;
        demi += kGonflement;
        gonfle = true;
    };
    axe(fMin.x, fMax.x, fDemiDiag.x);
    axe(fMin.y, fMax.y, fDemiDiag.y);
    axe(fMin.z, fMax.z, fDemiDiag.z);
    if (gonfle) fRayon = fDemiDiag.Norme();
}

double Envelope::GetRayon() const {
    if (EstVide()) return kVide;
    if (EstBoite()) return fRayon;
    return 0;
}

void Envelope::GetBasHaut(XPoint3 bas[4], XPoint3 haut[4]) const {
    const double z[2] = {fMin.z, fMax.z};
    XPoint3* faces[2] = {bas, haut};
    for (int i = 0; i < 2; ++i) {
        faces[i][0].Init(fMin.x, fMin.y, z[i]);
        faces[i][1].Init(fMax.x, fMin.y, z[i]);
        faces[i][2].Init(fMax.x, fMax.y, z[i]);
        faces[i][3].Init(fMin.x, fMax.y, z[i]);
    }
}

namespace {

// The side code of a box (its centre, radius and half-diagonal) against a plane: kVI or kCA when
// it lies wholly on one side, else kPA. The bound over the sphere of the radius first, then the
// exact spread over the box; the expressions of plan * rayon and plan.GetPosDelta(demiDiag)
// written out, inline, because the hidden-line pass asks this of millions of boxes.
inline int32_t CoteBoite(const XPlan& plan, const XPoint3& centre, double rayon,
                         const XVecteur3& demiDiag) {
    double d = plan * centre;
    const int16_t s = SigneBande(d);
    if (s == 0) return kPA;
    d = std::fabs(d);
    const XVecteur3& n = plan.GetNormal();
    if (rayon * (std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z)) < d ||
        std::fabs(n.x * demiDiag.x) + std::fabs(n.y * demiDiag.y) + std::fabs(n.z * demiDiag.z) < d)
        return s > 0 ? kVI : kCA;
    return kPA;
}

} // namespace

int32_t Envelope::VisibleGlobal(const XPlan& plan) const {
    if (EstPleine()) return kPA;
    if (!EstBoite()) return kCA;
    return CoteBoite(plan, fCentre, fRayon, fDemiDiag);
}

int32_t Envelope::VisibleGlobal(const XPlan* plans, int32_t n, int32_t arret, int32_t sinon) const {
    bool partiel = false;
    for (int32_t i = 0; i < n; ++i) {
        int32_t code = kPA;
        if (EstBoite())
            code = CoteBoite(plans[i], fCentre, fRayon, fDemiDiag);
        else if (!EstPleine())
            code = kCA;
        if (code == arret) return arret;
        if (code == kPA) partiel = true;
    }
    return partiel ? kPA : sinon;
}

namespace {

double MaxAbs(double x, double y, double z) {
    return std::max(std::fabs(x), std::max(std::fabs(y), std::fabs(z)));
}

} // namespace

int32_t Envelope::VoirPlansCachants(const XPlan* plans, int32_t n, uint64_t& actifs) const {
    // The rounding of a point's plane value (p - origin) . normal, of the centre's and of the
    // spread over the box stays far below 1e-12 of the sum of the absolute normal components
    // times the largest coordinate met (of p - origin, the centre and the half-diagonal): that
    // much beyond the spread, every point of the box is strictly behind the plane.
    const double echelle =
        MaxAbs(fCentre.x, fCentre.y, fCentre.z) + MaxAbs(fDemiDiag.x, fDemiDiag.y, fDemiDiag.z);
    for (uint64_t reste = actifs; reste != 0; reste &= reste - 1) {
        const int32_t i = std::countr_zero(reste);
        if (i >= n) break;
        const XPlan& plan = plans[i];
        const int32_t code = CoteBoite(plan, fCentre, fRayon, fDemiDiag);
        if (code == kVI) return kVI;
        if (code != kCA) continue;
        const XVecteur3& normale = plan.GetNormal();
        const XVecteur3 v = fCentre - plan.GetOrigine();
        const double somme = std::fabs(normale.x) + std::fabs(normale.y) + std::fabs(normale.z);
        const double ecart = std::fabs(normale.x * fDemiDiag.x) +
                             std::fabs(normale.y * fDemiDiag.y) +
                             std::fabs(normale.z * fDemiDiag.z);
        const double marge = 1e-12 * somme * (echelle + MaxAbs(v.x, v.y, v.z));
        if (plan * fCentre + ecart + marge < 0) actifs &= ~(uint64_t(1) << i);
    }
    return kPA;
}

void PlansBoite::Init(const XPlan* plans, int32_t nb) {
    n = std::clamp(nb, 0, kMax);
    const int32_t plein = std::min(kMax, (n + 3) & ~3);
    for (int32_t i = 0; i < plein; ++i) {
        const XPoint3 o = i < n ? plans[i].GetOrigine() : XPoint3();
        const XVecteur3 v = i < n ? plans[i].GetNormal() : XVecteur3();
        ox[i] = o.x;
        oy[i] = o.y;
        oz[i] = o.z;
        nx[i] = v.x;
        ny[i] = v.y;
        nz[i] = v.z;
        ax[i] = std::fabs(v.x);
        ay[i] = std::fabs(v.y);
        az[i] = std::fabs(v.z);
        somme[i] = ax[i] + ay[i] + az[i];
    }
}

namespace {

// W doubles, one per plane: four in the 256-bit operations (AVX2) of the x86-64 processors that
// have them, two in the 128-bit operations every x86-64 processor has (four there would take two
// operations each and more moves between them than they save). Each lane's arithmetic is the
// scalar expression's, in the same order, and neither version fuses a product into an addition
// (-ffp-contract=off), so every value is the one the plane-by-plane test computes, to the bit.
// The functions below only ever run inlined into the two versions of the test, so that passing
// these values in 256-bit registers or not is no matter of calling convention (the compiler's
// note on it, given at the end of the file, is left out for the whole file).
#pragma GCC diagnostic ignored "-Wpsabi"
template <int W> struct Types;
template <> struct Types<2> {
    using D = double __attribute__((vector_size(16)));
    using I = int64_t __attribute__((vector_size(16)));
};
template <> struct Types<4> {
    using D = double __attribute__((vector_size(32)));
    using I = int64_t __attribute__((vector_size(32)));
};

template <int W> struct Voies {
    using D = typename Types<W>::D;
    using I = typename Types<W>::I;

    [[gnu::always_inline]] static D Partout(double x) {
        D q;
        for (int k = 0; k < W; ++k)
            q[k] = x;
        return q;
    }
    [[gnu::always_inline]] static D Charger(const double* p) {
        D q;
        std::memcpy(&q, p, sizeof q);
        return q;
    }
    [[gnu::always_inline]] static D Abs(D q) {
        I bits;
        std::memcpy(&bits, &q, sizeof bits);
        bits &= std::numeric_limits<int64_t>::max();
        std::memcpy(&q, &bits, sizeof q);
        return q;
    }
    [[gnu::always_inline]] static D Max(D a, D b) { return a > b ? a : b; }
    // Bit k of the result: lane k of the comparison mask (each lane all ones or all zeros).
    [[gnu::always_inline]] static uint64_t Bits(I m) {
#if defined(__x86_64__)
        // The lanes' sign bits read in one instruction (the compiler reads the lanes one by one
        // otherwise): the 128-bit one every x86-64 processor has for two lanes.
        D q;
        std::memcpy(&q, &m, sizeof q);
        if constexpr (W == 4) {
            // Four lanes are only ever tested in the version compiled for the processors with the
            // 256-bit operations, where the instruction reads them at once.
            int bits;
            asm("vmovmskpd %1, %0" : "=r"(bits) : "x"(q));
            return uint64_t(uint32_t(bits));
        } else {
            return uint64_t(uint32_t(__builtin_ia32_movmskpd(q)));
        }
#else
        uint64_t b = 0;
        for (int k = 0; k < W; ++k)
            b |= uint64_t(m[k] & 1) << k;
        return b;
#endif
    }
};

// The test of a box (centre, half-diagonal, radius) against the prepared planes, W planes at a
// time. For each plane the values are those of the plane-by-plane test: the plane value
// d = (centre - origin) . normal, the box's spread |n.x| d.x + |n.y| d.y + |n.z| d.z (|n.x * d.x|
// is |n.x| * d.x to the bit, the half-diagonal's components are not negative), the bound over the
// sphere and the margin of rounding; the box lies wholly on a side when either bound is under |d|.
// kVI when it lies wholly on the visible side of one active plane; otherwise the active planes it
// lies behind by more than the margin are cleared, as the plane-by-plane test clears them.
template <int W>
[[gnu::always_inline]] inline int32_t TestVoies(const PlansBoite& p, const XPoint3& centre,
                                                const XVecteur3& demiDiag, double rayon,
                                                uint64_t& actifs) {
    using V = Voies<W>;
    using D = typename V::D;
    using I = typename V::I;
    const double echelle =
        MaxAbs(centre.x, centre.y, centre.z) + MaxAbs(demiDiag.x, demiDiag.y, demiDiag.z);
    const D cx = V::Partout(centre.x), cy = V::Partout(centre.y), cz = V::Partout(centre.z);
    const D dx = V::Partout(demiDiag.x), dy = V::Partout(demiDiag.y), dz = V::Partout(demiDiag.z);
    const D r = V::Partout(rayon), ech = V::Partout(echelle);
    const uint64_t dansN = p.n >= 64 ? ~uint64_t(0) : (uint64_t(1) << p.n) - 1;
    const uint64_t tests = actifs & dansN;
    constexpr uint64_t kVoies = (uint64_t(1) << W) - 1;
    uint64_t derriere = 0;
    for (int32_t i = 0; i < p.n; i += W) {
        if (((tests >> i) & kVoies) == 0) continue;
        const D vx = cx - V::Charger(p.ox + i), vy = cy - V::Charger(p.oy + i),
                vz = cz - V::Charger(p.oz + i);
        const D d =
            vx * V::Charger(p.nx + i) + vy * V::Charger(p.ny + i) + vz * V::Charger(p.nz + i);
        const D a = V::Abs(d);
        const D somme = V::Charger(p.somme + i);
        const D ecart =
            V::Charger(p.ax + i) * dx + V::Charger(p.ay + i) * dy + V::Charger(p.az + i) * dz;
        const I entier = (r * somme < a) | (ecart < a);
        if ((V::Bits(entier & (d > 0.001)) << i) & tests) return kVI;
        // The margin only for planes the box may lie wholly behind (most groups have none).
        const I derrierePossible = entier & (d < -0.001);
        if (((V::Bits(derrierePossible) << i) & tests) == 0) continue;
        const D marge = 1e-12 * somme * (ech + V::Max(V::Max(V::Abs(vx), V::Abs(vy)), V::Abs(vz)));
        derriere |= V::Bits(derrierePossible & (d + ecart + marge < 0)) << i;
    }
    actifs &= ~(derriere & tests);
    return kPA;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) int32_t TestAvx2(const PlansBoite& p, const XPoint3& centre,
                                                 const XVecteur3& demiDiag, double rayon,
                                                 uint64_t& actifs) {
    return TestVoies<4>(p, centre, demiDiag, rayon, actifs);
}
#endif

int32_t TestBase(const PlansBoite& p, const XPoint3& centre, const XVecteur3& demiDiag,
                 double rayon, uint64_t& actifs) {
    return TestVoies<2>(p, centre, demiDiag, rayon, actifs);
}

// Whether the processor has the 256-bit operations; asked when the program's statics are made,
// perhaps before the compiler's own start-up has looked at the processor, hence its own look.
bool Avx2() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

Envelope::TestPlansBoite Choisir(bool avx2) {
#if defined(__x86_64__)
    if (avx2 && Avx2()) return TestAvx2;
#endif
    return TestBase;
}

} // namespace

Envelope::TestPlansBoite Envelope::gTestPlans = Choisir(true);

bool Envelope::TestPlansAvx2() {
#if defined(__x86_64__)
    return gTestPlans == TestAvx2;
#else
    return false;
#endif
}

void Envelope::SetTestPlansAvx2(bool oui) {
    gTestPlans = Choisir(oui);
}

int32_t Envelope::VisibleCentral(const XPlan& plan) const {
    if (EstBoite()) return plan.Voir(fCentre);
    if (EstPleine()) return kPA;
    return kCA;
}
