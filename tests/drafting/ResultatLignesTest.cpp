// The lines and points of a hidden-line result turned into elements of a result database with the
// real kinds, in model space and flattened onto a plan projection: a segment with one visible
// piece becomes one segment, with several one mesh of their lines; a circle becomes a circle or
// its arcs, or flattened a mesh of chords of 7.5 degrees; a point becomes a construction point.
// Points are checked against values worked out by hand (the plan drops z, the chords of a radius
// of 1000 are 2000 sin 3.75 degrees long).

#include "DraftingTestSupport.h"

#include "drawing/Drawing.h"
#include "drawing/ProjAxo.h"
#include "elements/building/Building.h"
#include "elements/building/MultiFace.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "foundation/BilanPers.h"
#include "foundation/GeometryTestSupport.h"
#include "hidden/Attribut.h"
#include "hidden/CoupSeg.h"
#include "hidden/GenresResultat.h"
#include "hidden/PersCer.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

using namespace drafting_tests;

constexpr uint32_t kCouleurSeg = 0x336699;
constexpr uint32_t kCouleurFac = 0x445566;
constexpr int32_t kDixieme = CoupSeg::kFin / 10;

class ResultatLignes : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        LaunchDrawing();
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(resultat.IBaseDD(nullptr, 0, 0), 0);
        CoupSeg::InitSurplu(pool.data(), uint32_t(pool.size() * sizeof(uint64_t)));
        gBilanPers.RAZGenerale();
    }
    void TearDown() override {
        CoupSeg::ResetSurplu();
        resultat.Unlock();
        ResetBuildingServices();
        ResetDrawing();
        AvecDrafting::TearDown();
        gBilanPers.RAZGenerale();
    }
    static std::string Bilan() {
        std::string s;
        for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i) {
            const auto& k = gBilanPers.GetKind(i);
            s += std::to_string(k.code) + " " + k.className.data() + " " + k.source.data() + "; ";
        }
        return s;
    }

    // An attribute of layer 3 from the source base that names no element.
    Attribut Trait() {
        Attribut a;
        a.Init();
        a.SetBase(&base);
        a.SetCouleurSeg(kCouleurSeg);
        a.SetCouleurFac(kCouleurFac);
        a.SetLayer(3);
        a.SetTextureSeg(2);
        return a;
    }
    // The segment (0, 0, 500) (1000, 0, 500) visible on the given tenths of its length.
    void Morceaux(PersSeg& seg, std::vector<int32_t> bornes) {
        PersSeg entier;
        entier.Init(XPoint3(0, 0, 500), XPoint3(1000, 0, 500), Trait());
        if (bornes.empty()) {
            seg.Init(entier);
            return;
        }
        std::vector<int32_t> positions;
        for (int32_t b : bornes)
            positions.push_back(b * kDixieme);
        positions.push_back(CoupSeg::kFin);
        CoupSegE coupe;
        coupe.InitTable(positions.data(), int32_t(positions.size()));
        seg.Init(entier, coupe);
    }
    template <class K> K* Elem(uint32_t id) {
        auto* e = dynamic_cast<K*>(resultat.GetElem(id));
        resultat.Unlock();
        return e;
    }
    // The mesh's segments as pairs of points.
    static std::vector<std::pair<XPoint3, XPoint3>> Lignes(MultiFace& m) {
        std::vector<std::pair<XPoint3, XPoint3>> out;
        for (uint32_t i = 0; i < m.GetNbSegment(); ++i) {
            XPoint3 a, b;
            m.GetSegment(i, a, b);
            out.emplace_back(a, b);
        }
        return out;
    }
    // A mesh made from a result line: flagged, in the attribute as a line element, in drawing 1.
    static void VerifieMesh(MultiFace& m) {
        EXPECT_TRUE(m.Is(MultiFace::kAplati));
        EXPECT_EQ(m.GetCalquePropre(), 3);
        EXPECT_EQ(m.GetCouleur(1), kCouleurSeg);
        EXPECT_EQ(m.GetTexture(), 2);
        EXPECT_EQ(*m.GetDrawingFlagPtr(), DFlag());
        EXPECT_EQ(m.GetTaille(), m.GetTailleMax());
    }

    ScopedXdgHome home;
    std::vector<uint64_t> pool = std::vector<uint64_t>(20000);
    BaseDD resultat;
    ProjZ plan; // (x, y, z) -> (x, y, 0)
};

// One visible piece is one segment element; several are one mesh of 2n points and n segments,
// in model space or flattened; GetBDDSeg gives one segment per piece.
TEST_F(ResultatLignes, ASegmentBecomesOneSegmentOrOneMeshOfItsPieces) {
    struct Cas {
        const char* nom;
        std::vector<int32_t> dixiemes; // visible tenths, in pairs; none: wholly visible
        bool projete;
    };
    for (const Cas& c : {Cas{"whole", {}, false}, Cas{"one piece flattened", {1, 3}, true},
                         Cas{"three pieces", {1, 3, 5, 6, 9, 10}, false},
                         Cas{"three pieces flattened", {1, 3, 5, 6, 9, 10}, true}}) {
        SCOPED_TRACE(c.nom);
        PersSeg seg;
        Morceaux(seg, c.dixiemes);
        const uint32_t avant = resultat.GetNbElem();
        if (c.projete)
            seg.GetBDD(&resultat, &plan);
        else
            seg.GetBDD(&resultat);
        EXPECT_FALSE(resultat.IsLocked());
        ASSERT_EQ(resultat.GetNbElem(), avant + 1);
        const double z = c.projete ? 0 : 500;
        std::vector<std::pair<XPoint3, XPoint3>> attendu;
        if (c.dixiemes.empty()) attendu.emplace_back(P(0, 0, z), P(1000, 0, z));
        for (size_t i = 0; i + 1 < c.dixiemes.size(); i += 2)
            attendu.emplace_back(P(100.0 * c.dixiemes[i], 0, z),
                                 P(100.0 * c.dixiemes[i + 1], 0, z));
        if (attendu.size() == 1) {
            auto* s = Elem<Segment3>(avant + 1);
            ASSERT_NE(s, nullptr);
            EXPECT_POINT(s->GetPt1Stocke(), attendu[0].first);
            EXPECT_POINT(s->GetPt2Stocke(), attendu[0].second);
            EXPECT_EQ(*s->GetDrawingFlagPtr(), DFlag());
            EXPECT_EQ(seg.GetTailleBDD(), gGenresResultat.tailleSegment3());
            continue;
        }
        auto* m = Elem<MultiFace>(avant + 1);
        ASSERT_NE(m, nullptr);
        VerifieMesh(*m);
        EXPECT_EQ(m->GetNbPoint(), 6u);
        const auto lignes = Lignes(*m);
        ASSERT_EQ(lignes.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_POINT(lignes[i].first, attendu[i].first);
            EXPECT_POINT(lignes[i].second, attendu[i].second);
        }
        EXPECT_EQ(seg.GetTailleBDD(), MultiFace::EvalueTaille(6, 3, 0, 0));
        // The line form: one segment per piece.
        const uint32_t lignesAvant = resultat.GetNbElem();
        seg.GetBDDSeg(&resultat, &plan);
        ASSERT_EQ(resultat.GetNbElem(), lignesAvant + 3);
        auto* s = Elem<Segment3>(lignesAvant + 2);
        ASSERT_NE(s, nullptr);
        EXPECT_POINT(s->GetPt1Stocke(), P(500, 0, 0));
        EXPECT_POINT(s->GetPt2Stocke(), P(600, 0, 0));
        EXPECT_EQ(seg.GetTailleBDDSeg(), 3 * gGenresResultat.tailleSegment3());
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0) << Bilan();
}

// Seen end-on, pieces flatten to a point and give nothing, silently (no degenerate line, no
// empty mesh); a hidden segment gives nothing either; without a mesh kind the pieces are refused
// with the form's anomaly.
TEST_F(ResultatLignes, EndOnOrHiddenSegmentsGiveNothingAndAMissingMeshIsReported) {
    PersSeg debout;
    PersSeg vertical;
    vertical.Init(XPoint3(40, 50, 0), XPoint3(40, 50, 900), Trait());
    CoupSegE deux;
    deux.Init(0, kDixieme, 5 * kDixieme, CoupSeg::kFin);
    debout.Init(vertical, deux);
    debout.GetBDDSeg(&resultat, &plan);
    debout.GetBDD(&resultat, &plan);
    vertical.GetBDD(&resultat, &plan);
    PersSeg cache;
    cache.Init(XPoint3(0, 0, 0), XPoint3(10, 0, 0), Trait());
    cache.CacherTout();
    cache.GetBDD(&resultat);
    cache.GetBDDSeg(&resultat, &plan);
    EXPECT_EQ(resultat.GetNbElem(), 0u);
    resultat.Unlock();
    EXPECT_EQ(gBilanPers.GetTotal(), 0) << Bilan();

    ResetMultiFace();
    PersSeg trois;
    Morceaux(trois, {1, 3, 5, 6, 9, 10});
    trois.GetBDD(&resultat);
    trois.GetBDD(&resultat, &plan);
    EXPECT_EQ(resultat.GetNbElem(), 0u);
    EXPECT_FALSE(resultat.IsLocked());
    EXPECT_EQ(TallyCount(262, "PersSeg", "hidden/PersSeg"), 1);
    EXPECT_EQ(TallyCount(263, "PersSeg", "hidden/PersSeg"), 1);
}

// A circle of radius 1000 about (0, 0, 500) in a horizontal plane.
class ResultatCercles : public ResultatLignes {
protected:
    void Cercle1000(PersCer& c) {
        c.Init(XPoint3(0, 0, 500), XVecteur3(0, 0, 1), 1000);
        c.SetAttribut(Trait());
    }
    // The angle of a flattened point from the circle's angle 0, in steps of 7.5 degrees.
    static double Pas(const PersCer& c, const XPoint3& p) {
        const XPoint3 h = c.GetPoint(0);
        const XPoint3 v = c.GetPoint(PersCer::kQuart);
        const double x = p.x * h.x + p.y * h.y, y = p.x * v.x + p.y * v.y;
        return std::atan2(y, x) * 180 / std::numbers::pi / 7.5;
    }
};

TEST_F(ResultatCercles, AWholeCircleIsOneCircleOrFlattenedFortyEightChords) {
    PersCer c;
    Cercle1000(c);
    c.SetCoupe(kVI);
    // Angle 0 of the circle lies in its plane at its radius.
    ASSERT_NEAR(c.GetPoint(0).z, 500, 1e-9);
    ASSERT_NEAR(Distance(c.GetPoint(0), XPoint3(0, 0, 500)), 1000, 1e-9);

    c.GetBDD(&resultat);
    ASSERT_EQ(resultat.GetNbElem(), 1u);
    auto* k = Elem<Cercle>(1);
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->Is(Cercle::kPlein));
    XPoint3 centre;
    k->GetCentre(&centre);
    EXPECT_POINT(centre, P(0, 0, 500));
    EXPECT_NEAR(k->GetRayon(), 1000, 1e-6);

    c.GetBDD(&resultat, &plan);
    ASSERT_EQ(resultat.GetNbElem(), 2u);
    auto* m = Elem<MultiFace>(2);
    ASSERT_NE(m, nullptr);
    VerifieMesh(*m);
    EXPECT_EQ(m->GetNbPoint(), 48u);
    const auto lignes = Lignes(*m);
    ASSERT_EQ(lignes.size(), 48u);
    const double corde = 2000 * std::sin(3.75 * std::numbers::pi / 180);
    std::set<long> pas;
    for (const auto& [a, b] : lignes) {
        EXPECT_EQ(a.z, 0);
        EXPECT_NEAR(std::hypot(a.x, a.y), 1000, 1e-6);
        EXPECT_NEAR(Distance(a, b), corde, 5e-4);
        const double n = Pas(c, a);
        EXPECT_NEAR(n, std::round(n), 1e-6);
        pas.insert(std::lround(n));
    }
    EXPECT_EQ(pas.size(), 48u) << "every chord starts at its own multiple of 7.5 degrees";
    EXPECT_EQ(c.GetTailleBDD(), std::max(gGenresResultat.tailleCercle(),
                                         MultiFace::EvalueTaille(98, 49, 0, 0)));
    EXPECT_EQ(gBilanPers.GetTotal(), 0) << Bilan();
}

// An arc through angle 0 (a quarter turn each side) has two visible intervals: two arc elements,
// or one mesh of 24 chords over the 25 points from -90 to 90 degrees (the two arcs meet at 0).
TEST_F(ResultatCercles, AnArcThroughAngleZeroIsTwoArcsOrOneMeshOfItsChords) {
    PersCer c;
    Cercle1000(c);
    CoupSegE deux;
    deux.Init(0, PersCer::kQuart, 3 * PersCer::kQuart, CoupSeg::kFin);
    c.SetCoupe(deux);
    c.GetBDD(&resultat);
    ASSERT_EQ(resultat.GetNbElem(), 2u);
    for (uint32_t id : {1u, 2u}) {
        auto* k = Elem<Cercle>(id);
        ASSERT_NE(k, nullptr);
        EXPECT_FALSE(k->Is(Cercle::kPlein));
        EXPECT_NEAR(k->GetRayon(), 1000, 1e-6);
    }
    EXPECT_POINT(Elem<Cercle>(1)->GetPDepStocke(), c.GetPoint(0));
    EXPECT_POINT(Elem<Cercle>(2)->GetPFinStocke(), c.GetPoint(0));

    c.GetBDD(&resultat, &plan);
    ASSERT_EQ(resultat.GetNbElem(), 3u);
    auto* m = Elem<MultiFace>(3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetNbPoint(), 25u);
    EXPECT_EQ(m->GetNbSegment(), 24u);
    for (uint32_t i = 0; i < m->GetNbPoint(); ++i) {
        const double n = Pas(c, m->GetPoint(i));
        EXPECT_LE(std::abs(n), 12 + 1e-6);
        EXPECT_NEAR(n, std::round(n), 1e-6);
    }
    EXPECT_EQ(c.GetTailleBDD(), std::max(2 * gGenresResultat.tailleCercle(),
                                         MultiFace::EvalueTaille(100, 50, 0, 0)));

    // Without a mesh kind: anomaly 638, nothing added; a circle never given a cut gives nothing.
    ResetMultiFace();
    c.GetBDD(&resultat, &plan);
    PersCer sansCoupe;
    sansCoupe.Init(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 0));
    sansCoupe.GetBDD(&resultat);
    EXPECT_EQ(resultat.GetNbElem(), 3u);
    EXPECT_FALSE(resultat.IsLocked());
    EXPECT_EQ(TallyCount(638, "PersCer", "hidden/PersCer"), 1);
}

TEST_F(ResultatLignes, APointBecomesAConstructionPointUnlessHidden) {
    PersPnt p;
    p.Init(XPoint3(10, 20, 500));
    p.SetForce(5);
    p.SetAttribut(Trait());
    EXPECT_EQ(p.GetTailleBDD(), gGenresResultat.taillePntB());
    p.GetBDDLum(&resultat, &plan, 1);
    p.GetBDD(&resultat);
    ASSERT_EQ(resultat.GetNbElem(), 2u);
    auto* plat = Elem<PntB>(1);
    ASSERT_NE(plat, nullptr);
    EXPECT_POINT(plat->GetPntStocke(), P(10, 20, 0));
    EXPECT_EQ(plat->GetForce(), 5);
    EXPECT_EQ(plat->GetCalquePropre(), 3);
    EXPECT_POINT(Elem<PntB>(2)->GetPntStocke(), P(10, 20, 500));
    p.CacherTout();
    EXPECT_EQ(p.GetTailleBDD(), 0u);
    p.GetBDD(&resultat, &plan);
    EXPECT_EQ(resultat.GetNbElem(), 2u);
    resultat.Unlock();
    EXPECT_EQ(gBilanPers.GetTotal(), 0) << Bilan();
}

} // namespace
