// Line-end symbols of flat elements: each symbol's primitives against values worked out by hand,
// and the same symbol on a drawing through a drawing visitor of mode 3.

#include "model/elements/Element3D.h"
#include "model/elements/ProcAction.h"
#include "model/services/TraceServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Prim {
    char kind; // 's' segment, 'c' circle
    XPoint3 p[3];
};

class Recorder : public ProcAction {
public:
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        prims.push_back({'s', {a, b, XPoint3()}});
        return 0;
    }
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        prims.push_back({'c', {a, b, c}});
        return 0;
    }
    int16_t ActionArc(const XPoint3&, const XPoint3&, const XPoint3&) override {
        prims.push_back({'a', {}});
        return 0;
    }
    std::vector<Prim> prims;
};

constexpr double r3 = 8.660254037844386;  // 10 cos 30
constexpr double r2 = 7.0710678118654755; // 10 cos 45
constexpr double h2 = 3.5355339059327378; // 5 cos 45

void Compare(const std::vector<Prim>& got, const std::vector<Prim>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        int n = want[i].kind == 'c' ? 3 : 2;
        for (int j = 0; j < n; ++j) {
            EXPECT_NEAR(got[i].p[j].x, want[i].p[j].x, 1e-12);
            EXPECT_NEAR(got[i].p[j].y, want[i].p[j].y, 1e-12);
            EXPECT_NEAR(got[i].p[j].z, want[i].p[j].z, 1e-12);
        }
    }
}

Prim S(XPoint3 a, XPoint3 b) {
    return {'s', {a, b, XPoint3()}};
}

std::vector<Prim> Symbole(int16_t k, XPoint3 P = XPoint3(), XVecteur3 A = XVecteur3(10, 0, 0),
                          XVecteur3 N = XVecteur3(0, 0, 1)) {
    Recorder r;
    EXPECT_EQ(ElementPlat::DoExtremite(P, A, N, k, r), 0);
    return r.prims;
}

TEST(Extremite, EachSymbolWithASymbolVectorOfTenAlongX) {
    const XPoint3 O;
    const XPoint3 tick1(0, 10, 0), tick2(0, -10, 0);
    struct Cas {
        int16_t k;
        std::vector<Prim> prims;
    };
    const Cas cas[] = {
        {0, {}},
        {1, {S({r3, 5, 0}, O), S(O, {r3, -5, 0})}},
        {-1, {S({r3, 5, 0}, O), S(O, {r3, -5, 0})}},
        // Opening along -A: A and Q = N x A are both turned round.
        {2, {S({-r3, -5, 0}, O), S(O, {-r3, 5, 0})}},
        {3, {S({r2, r2, 0}, O), S(O, {r2, -r2, 0})}},
        {4, {S({-r2, -r2, 0}, O), S(O, {-r2, r2, 0})}},
        {5, {S(tick1, tick2)}},
        // A circle of radius 5 around P through three of its points.
        {6, {{'c', {{h2, h2, 0}, {-h2, h2, 0}, {5, 0, 0}}}}},
        {7, {S({r2, r2, 0}, {-r2, -r2, 0}), S(tick1, tick2)}},
        {-8, {S({r2, -r2, 0}, {-r2, r2, 0}), S(tick1, tick2)}},
        {9, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.k);
        Compare(Symbole(c.k), c.prims);
    }
}

TEST(Extremite, AnyPlaneAnyPointAnyNormalLength) {
    // A = (0, 6, 8) in the plane x = 100, normal along x: Q = (1, 0, 0) x A = (0, -8, 6).
    const XPoint3 P(100, 200, 50);
    const XVecteur3 A(0, 6, 8);
    Compare(Symbole(5, P, A, XVecteur3(7, 0, 0)), {S({100, 192, 56}, {100, 208, 44})});
    // The arrow of 30 degrees: wings at P + cos30 A +- sin30 Q.
    const double c = 0.8660254037844386;
    Compare(Symbole(1, P, A, XVecteur3(0.001, 0, 0)),
            {S({100, 200 + 6 * c - 4, 50 + 8 * c + 3}, P),
             S(P, {100, 200 + 6 * c + 4, 50 + 8 * c - 3})});
    // The dot's three points all lie 5 from P.
    std::vector<Prim> dot = Symbole(6, P, A, XVecteur3(-2, 0, 0));
    ASSERT_EQ(dot.size(), 1u);
    for (const XPoint3& q : dot[0].p)
        EXPECT_NEAR(Distance(q, P), 5, 1e-12);
}

class ServicesTrace : public TraceServices {
public:
    void AvecProcDessin(TDessin* drawing, int32_t mode,
                        const std::function<void(ProcAction&)>& fn) override {
        dessin = drawing;
        modeDemande = mode;
        Recorder r;
        fn(r);
        prims = r.prims;
    }
    TDessin* dessin = nullptr;
    int32_t modeDemande = 0;
    std::vector<Prim> prims;
};

TEST(Extremite, TracedThroughADrawingVisitorOfMode3) {
    unsigned char jeton[8];
    TDessin& dessin = *reinterpret_cast<TDessin*>(jeton);
    // Without a drawing subsystem nothing happens.
    ElementPlat::TraceExtremite(dessin, XPoint3(), XVecteur3(10, 0, 0), XVecteur3(0, 0, 1), 5);

    ServicesTrace services;
    gTraceServices.Install(&services);
    ElementPlat::TraceExtremite(dessin, XPoint3(), XVecteur3(10, 0, 0), XVecteur3(0, 0, 1), 5);
    gTraceServices.Reset();
    EXPECT_EQ(services.dessin, &dessin);
    EXPECT_EQ(services.modeDemande, ProcAction::kModeTrace);
    Compare(services.prims, {S({0, 10, 0}, {0, -10, 0})});
}

} // namespace
