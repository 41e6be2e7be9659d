// The construction point's histories against hand-worked positions: a click, a distance, a
// percentage and a fraction between two clicks, a percentage along a segment, a full circle and
// arcs turning either way; the histories that cannot be used; and a point that follows the point
// it was built on when the database regenerates.

#include "building/BuildingTestSupport.h"

#include "elements/drafting/Cercle.h"
#include "elements/drafting/PntB.h"
#include "foundation/TMatrice4.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

// A segment reduced to its characteristic points (type 3: 0 and 1 its ends); the circles are
// real circle elements.
class SegmentTest : public ElemBase {
public:
    SegmentTest() { SetTaille(sizeof(SegmentTest)); }
    uint32_t GetType() const override { return BaseDD::kTypeSegment; }
    int16_t GetPt(XPoint3* out, uint32_t n) override {
        if (n > 1) return -1;
        *out = n == 0 ? a : b;
        return 0;
    }
    XPoint3 a, b;
};

class AutreTest : public ElemBase {
public:
    AutreTest() { SetTaille(sizeof(AutreTest)); }
    uint32_t GetType() const override { return type; }
    int16_t GetPt(XPoint3* out, uint32_t) override {
        *out = XPoint3(1, 2, 3);
        return 0;
    }
    uint32_t type = BaseDD::kTypeTexte;
};

PntC Libre(const XPoint3& p) {
    PntC c;
    c.Init(&p);
    return c;
}

// A point picked on element id.
PntC Sur(uint32_t id, const XPoint3& p = XPoint3(5, 5, 5)) {
    PntC c;
    c.Init(eReference, &p, id, 0, 0, 0, nullptr, 0, 0);
    return c;
}

const double kR2 = 10000 / std::sqrt(2.0); // 7071.0678...

class PntBHisto : public ::testing::Test {
protected:
    void SetUp() override {
        ElemTypeTable::Reset();
        ASSERT_EQ(EnregistrerPntB(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        // 1: a segment; 2: a full circle of radius 10000 about the origin in z = 0, drawn
        // counter-clockwise from (10000, 0, 0); 3: the arc from 0 to 90 degrees; 4: the arc
        // from 90 down to 0 degrees (clockwise seen from above); 5: a text; 6: a block.
        auto* s = Nouveau<SegmentTest>();
        s->a = P(0, 0, 0);
        s->b = P(1000, 2000, -500);
        Ajoute(s);
        Ajoute(Cercle(P(10000, 0, 0), P(0, 10000, 0), P(-10000, 0, 0), true));
        Ajoute(Cercle(P(10000, 0, 0), P(kR2, kR2, 0), P(0, 10000, 0)));
        Ajoute(Cercle(P(0, 10000, 0), P(kR2, kR2, 0), P(10000, 0, 0)));
        Ajoute(Nouveau<AutreTest>());
        auto* bloc = Nouveau<AutreTest>();
        bloc->type = BaseDD::kTypeBloc;
        Ajoute(bloc);
    }
    void TearDown() override {
        base.Unlock();
        ElemTypeTable::Reset();
        ResetGenresResultat();
        ResetPntB();
    }

    template <class K> K* Nouveau() {
        void* place = base.GetNouveau(sizeof(K));
        EXPECT_NE(place, nullptr);
        K* e = ::new (place) K;
        e->IElemBase(&base, nullptr);
        return e;
    }
    void Ajoute(ElemBase* e) {
        ASSERT_EQ(base.AjouterElement(e, 0, 0), 0);
        base.Unlock();
    }
    // A circle element through start, middle and end (a full circle when plein).
    ::Cercle* Cercle(const XPoint3& start, const XPoint3& middle, const XPoint3& end,
                     bool plein = false) {
        auto* c = Nouveau<::Cercle>();
        c->ICercle(start, end, middle, &base, nullptr);
        if (plein) c->FlagON(::Cercle::kPlein);
        return c;
    }

    // A point at (-1, -1, -1) with force 7 and the history; answers its ID.
    uint32_t Point(uint32_t function, const std::vector<PntC>& points,
                   const std::vector<double>& params) {
        const auto n = uint32_t(points.size());
        const auto m = uint32_t(params.size());
        const auto size = uint32_t(sizeof(PntB) + Historique::Taille(n, m));
        void* place = base.GetNouveau(size);
        EXPECT_NE(place, nullptr);
        auto* pt = ::new (place) PntB;
        pt->SetTaille(size);
        pt->IPntB(P(-1, -1, -1), &base, nullptr, 7);
        Historique* h = nullptr;
        EXPECT_EQ(pt->GetNewHistorique(&h, function, n, m), 0);
        for (uint32_t i = 0; i < n; ++i)
            h->SetPntC(points[i], i + 1);
        for (uint32_t i = 0; i < m; ++i)
            h->SetParam(params[i], i + 1);
        Ajoute(pt);
        return base.GetNbElem();
    }

    // The point's history run on it; its code, position and force.
    struct Resultat {
        int16_t code;
        XPoint3 position;
        double force;
    };
    Resultat Execute(uint32_t id) {
        auto* pt = static_cast<PntB*>(base.GetElem(id));
        Historique* h = nullptr;
        EXPECT_EQ(pt->GetHistorique(&h), 0);
        const int16_t code = pt->ExecuteHisto(h);
        Resultat r{code, pt->GetPnt(), pt->GetForce()};
        base.Unlock();
        return r;
    }

    BaseDD base;
};

struct Cas {
    const char* nom;
    uint32_t function;
    std::vector<PntC> points;
    std::vector<double> params;
    XPoint3 attendu;
};

TEST_F(PntBHisto, PositionsFromClicksAndElements) {
    const XPoint3 a(100, 0, 0), b(300, 400, -200);
    const Cas cas[] = {
        {"a click", 1900, {Libre(P(100, 200, 300))}, {40}, P(100, 200, 300)},
        // unit((300, 400, 0)) = (0.6, 0.8, 0)
        {"250 towards",
         1901,
         {Libre(P(0, 0, 0)), Libre(P(300, 400, 0))},
         {40, 250},
         P(150, 200, 0)},
        {"beyond the second",
         1901,
         {Libre(P(0, 0, 0)), Libre(P(300, 400, 0))},
         {40, 1000},
         P(600, 800, 0)},
        {"backwards", 1901, {Libre(P(0, 0, 0)), Libre(P(300, 400, 0))}, {40, -50}, P(-30, -40, 0)},
        {"25 %", 1902, {Libre(a), Libre(b)}, {40, 25}, P(150, 100, -50)},
        {"150 %", 1902, {Libre(a), Libre(b)}, {40, 150}, P(400, 600, -300)},
        {"a half", 1903, {Libre(a), Libre(b)}, {40, 2}, P(200, 200, -100)},
        {"the whole", 1903, {Libre(a), Libre(b)}, {40, 1}, b},
        {"a quarter", 1903, {Libre(a), Libre(b)}, {40, 4}, P(150, 100, -50)},
        {"30 % of a segment", 1908, {Sur(1)}, {40, 30}, P(300, 600, -150)},
        {"a full circle, 25 %", 1908, {Sur(2)}, {40, 25}, P(0, 10000, 0)},
        {"a full circle, 75 %", 1908, {Sur(2)}, {40, 75}, P(0, -10000, 0)},
        {"a full circle, 0 %", 1908, {Sur(2)}, {40, 0}, P(10000, 0, 0)},
        {"an arc 0-90, 50 %", 1908, {Sur(3)}, {40, 50}, P(kR2, kR2, 0)},
        {"an arc 0-90, 100 %", 1908, {Sur(3)}, {40, 100}, P(0, 10000, 0)},
        // Clockwise seen from above: the circle's frame turns with its normal (down), and the
        // percentage counts from the arc's end, (10000, 0, 0): 25 % is at 22.5 degrees.
        {"a clockwise arc, 0 %", 1908, {Sur(4)}, {40, 0}, P(10000, 0, 0)},
        {"a clockwise arc, 25 %",
         1908,
         {Sur(4)},
         {40, 25},
         P(10000 * std::cos(M_PI / 8), 10000 * std::sin(M_PI / 8), 0)},
    };
    for (const Cas& c : cas) {
        const uint32_t id = Point(c.function, c.points, c.params);
        const Resultat r = Execute(id);
        EXPECT_EQ(r.code, 0) << c.nom;
        EXPECT_NEAR(r.position.x, c.attendu.x, 1e-6) << c.nom;
        EXPECT_NEAR(r.position.y, c.attendu.y, 1e-6) << c.nom;
        EXPECT_NEAR(r.position.z, c.attendu.z, 1e-6) << c.nom;
        EXPECT_EQ(r.force, 40) << c.nom;
    }
}

TEST_F(PntBHisto, HistoriesThatCannotBeUsed) {
    const XPoint3 a(100, 0, 0), b(300, 400, -200);
    struct Echec {
        const char* nom;
        uint32_t function;
        std::vector<PntC> points;
        std::vector<double> params;
        bool bouge; // the position is computed all the same
    };
    const Echec cas[] = {
        {"another function", 1904, {Libre(a), Libre(b)}, {40, 2}, false},
        {"a divisor 0", 1903, {Libre(a), Libre(b)}, {40, 0}, false},
        {"no element", 1908, {Libre(a)}, {40, 50}, false},
        {"a text", 1908, {Sur(5)}, {40, 50}, false},
        {"a block", 1908, {Sur(6)}, {40, 50}, false},
        {"an element beyond the base", 1908, {Sur(99)}, {40, 50}, false},
        {"no point", 1900, {}, {40}, false},
        {"no second point", 1902, {Libre(a)}, {40, 50}, true},
        {"no percentage", 1902, {Libre(a), Libre(b)}, {40}, true},
    };
    for (const Echec& c : cas) {
        const uint32_t id = Point(c.function, c.points, c.params);
        const Resultat r = Execute(id);
        EXPECT_EQ(r.code, -1) << c.nom;
        if (!c.bouge) {
            EXPECT_EQ(r.position, P(-1, -1, -1)) << c.nom;
        }
    }
    // Without a force the force stays, and the code says so.
    const Resultat r = Execute(Point(1900, {Libre(a)}, {}));
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.position, a);
    EXPECT_EQ(r.force, 7);
}

TEST_F(PntBHisto, APointFollowsThePointItWasBuiltOn) {
    const uint32_t premier = Point(1900, {Libre(P(100, 200, 300))}, {10});
    PntC bout;
    const XPoint3 ici(100, 200, 300);
    bout.Init(eExtremite, &ici, premier, 0, 0, 0, nullptr, 0, 0);
    const uint32_t milieu = Point(1903, {bout, Libre(P(300, 400, -100))}, {10, 2});
    EXPECT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_POINT(static_cast<PntB*>(base.GetElem(milieu))->GetPnt(), P(200, 300, 100));
    base.Unlock();

    // The first point moved through its history; the second follows at the regeneration.
    TMatrice4 m;
    m.SetTranslate(1000, 0, 0);
    EXPECT_EQ(base.GetElem(premier)->ModifierElem(&m, 0), 1);
    EXPECT_POINT(static_cast<PntB*>(base.GetElem(premier))->GetPnt(), P(100, 200, 300));
    base.Unlock();
    EXPECT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_POINT(static_cast<PntB*>(base.GetElem(premier))->GetPnt(), P(1100, 200, 300));
    EXPECT_POINT(static_cast<PntB*>(base.GetElem(milieu))->GetPnt(), P(700, 300, 100));
    EXPECT_TRUE(base.GetElem(milieu)->HasHistorique());
    base.Unlock();
}

} // namespace
