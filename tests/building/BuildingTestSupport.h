#pragma once
// Shared helpers of the building tests: the blocks worked out by hand, the model's tolerances, a
// drawing visitor that records what it is sent, a stand-in drawing with its working plane and
// projection, comparisons of points, and the building launch with a database.

#include "drawing/ProcDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "foundation/PVX.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/services/TraceServices.h"

#include "foundation/XVecteur3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// ---- Points

inline ::testing::AssertionResult PointsProches(const char* ea, const char* eb, const XPoint3& a,
                                                const XPoint3& b) {
    if (std::fabs(a.x - b.x) <= 1e-9 && std::fabs(a.y - b.y) <= 1e-9 &&
        std::fabs(a.z - b.z) <= 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ea << " = (" << a.x << ", " << a.y << ", " << a.z << "), " << eb << " = (" << b.x
           << ", " << b.y << ", " << b.z << ")";
}
#define EXPECT_POINT(a, b) EXPECT_PRED_FORMAT2(PointsProches, a, b)

inline XPoint3 P(double x, double y, double z) {
    return XPoint3(x, y, z);
}

// ---- The building launch with a database for the length of a test

// The model's tolerances as the application's launch sets them, the building's launch, the work
// buffers and an empty database.
class BatimentLance : public ::testing::Test {
protected:
    void SetUp() override {
        PVX::InitEpsilon(2.0);
        XPlan::InitEcart(0.1);
        ElemTypeTable::Reset();
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(BaseDD::AtLaunch(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, Complete()), 0);
    }
    void TearDown() override {
        base.Unlock();
        BaseDD::AtExit();
        ElemTypeTable::Reset();
        ResetBuildingServices();
        PVX::ResetEpsilon();
        XPlan::ResetEcart();
    }
    // The database's third argument (IBaseDD).
    virtual uint8_t Complete() const { return 0; }

    BaseDD base;
};

// ---- Blocks worked out by hand

// The box (0, 0, 0)-(1000, 200, 3000) as Bloc(a, b) numbers it: bottom 0 (0, 0), 1 (0, 200),
// 2 (1000, 200), 3 (1000, 0), each top corner 3000 above. Face 0 is x = 0, 1 is y = 200, 2 is
// x = 1000, 3 is y = 0; its corners turn so that GetPlanCN's normals point outward.
inline Bloc Boite() {
    return Bloc(P(0, 0, 0), P(1000, 200, 3000));
}

// A wall 1000 long along x and 200 thick, turning the other way: bottom 0 (0, 0), 1 (1000, 0),
// 2 (1000, 200), 3 (0, 200). Face 0 is y = 0, 1 is x = 1000, 2 is y = 200, 3 is x = 0;
// GetPlanCN's normals point inward.
inline void Mur(BlocGeo& b, double longueur = 1000) {
    const XPoint3 bas[4] = {P(0, 0, 0), P(longueur, 0, 0), P(longueur, 200, 0), P(0, 200, 0)};
    const XPoint3 haut[4] = {P(0, 0, 3000), P(longueur, 0, 3000), P(longueur, 200, 3000),
                             P(0, 200, 3000)};
    b.SetPtBasHaut(bas, haut);
}

// The box leaning towards +x: every top corner 300 further along x than Boite's. Face 0 lies in
// the plane x = z / 10.
inline Bloc Penche() {
    Bloc b = Boite();
    for (int i = 0; i < 4; ++i)
        b.SetPtHaut(b.GetPtHaut(i) + XVecteur3(300, 0, 0), i);
    return b;
}

// ---- Tolerances

// The tolerances the application's launch sets (with the hidden-line engine) before any join
// runs: the coherence test of a moved block allows its corners the plane thickness, which the
// rounding of the intersections needs.
class Tolerances : public ::testing::Test {
protected:
    void SetUp() override {
        XPlan::InitEcart(0.1);
        PVX::InitEpsilon(2.0);
    }
    void TearDown() override {
        XPlan::ResetEcart();
        PVX::ResetEpsilon();
    }
};

// ---- Drawings

// A drawing no device stands behind: the services below answer for it.
inline TDessin* FauxDessin() {
    static char place;
    return reinterpret_cast<TDessin*>(&place);
}

// What a visitor or a device was handed, one line per call.
using Journal = std::vector<std::string>;

inline std::string Texte(const XPoint3& p) {
    auto n = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s == "-0" ? std::string("0") : s;
    };
    return "(" + n(p.x) + " " + n(p.y) + " " + n(p.z) + ")";
}

inline std::string Seg(const XPoint3& a, const XPoint3& b) {
    return "seg " + Texte(a) + " " + Texte(b);
}

inline std::string Plume(uint32_t type, uint32_t width, uint32_t colour, uint32_t pattern) {
    return "plume " + std::to_string(type) + " " + std::to_string(width) + " " +
           std::to_string(colour) + " " + std::to_string(pattern);
}

// A drawing visitor that writes down its pens and segments (with their ends rounded to 1e-6).
class Enregistreur : public ProcDessinMesure {
public:
    explicit Enregistreur(TDessin* d = nullptr, int32_t m = kModeNormal) : ProcDessinMesure(d, m) {}

    void ActionPlume(uint32_t type, uint32_t width, uint32_t colour, uint32_t pattern) override {
        journal.push_back(Plume(type, width, colour, pattern));
    }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        journal.push_back(Seg(Arrondi(a), Arrondi(b)));
        return 0;
    }
    static XPoint3 Arrondi(const XPoint3& p) {
        auto r = [](double v) { return std::round(v * 1e6) / 1e6; };
        return XPoint3(r(p.x), r(p.y), r(p.z));
    }

    Journal journal;
};

// The drawing services of the tests: FauxDessin's working plane (when given), its projection
// (vertical or not), and a journal of the device calls.
class DessinTest : public TraceServices {
public:
    bool GetPlanTravail(TDessin* drawing, XPoint3& origin, XVecteur3& normal) override {
        if (drawing != FauxDessin() || !avecPlan) return false;
        origin = origine;
        normal = normale;
        return true;
    }
    bool IsProjVerticale(TDessin*) override { return verticale; }
    bool UseOpenGL(TDessin*) override { return openGL; }
    void SelectPen(TDessin*, int16_t type, int16_t width, uint32_t colour) override {
        journal.push_back(Plume(uint32_t(type), uint32_t(width), colour, 0));
    }
    void DrawBoite(TDessin*, const XPoint3& min, const XPoint3& max) override {
        journal.push_back("boite " + Texte(min) + " " + Texte(max));
    }
    int16_t DrawBloc(TDessin*, ElemBase& block) override {
        journal.push_back("bloc " + std::to_string(block.GetID()));
        return 0;
    }
    int16_t SetModeFaces(TDessin*, int16_t mode) override {
        journal.push_back("faces " + std::to_string(mode));
        const int16_t previous = modeFaces;
        modeFaces = mode;
        return previous;
    }

    // The working plane z = 1500, looking down, by default.
    bool avecPlan = true;
    XPoint3 origine = XPoint3(0, 0, 1500);
    XVecteur3 normale = XVecteur3(0, 0, 1);
    bool verticale = false;
    bool openGL = false;
    int16_t modeFaces = 0;
    Journal journal;
};

// Installs the test drawing services for the life of the object.
class AvecDessin {
public:
    AvecDessin() { gTraceServices.Install(&services); }
    ~AvecDessin() { gTraceServices.Reset(); }
    AvecDessin(const AvecDessin&) = delete;
    AvecDessin& operator=(const AvecDessin&) = delete;

    DessinTest services;
};
