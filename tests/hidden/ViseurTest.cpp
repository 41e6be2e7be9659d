// The pick sight (prism, pyramid and cube masks, measures, readiness) and the pick tests by kind
// (points, segments, quadrilaterals, planes, boxes, circles and arcs, blocks, contours).

#include "foundation/GeometryTestSupport.h"

#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/PCercle.h"
#include "hidden/PFace4.h"
#include "hidden/Viseur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kSource = "hidden/Viseur";

int32_t Anomalies(int32_t code) {
    return TallyCount(code, "Viseur", kSource);
}

class ViseurTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    ScopedTolerances fTolerances{kApresMiseEnPlace};
};

void ExpectPoint(const XPoint3& p, const XPoint3& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol) << p << " expected " << q;
    EXPECT_NEAR(p.y, q.y, tol) << p << " expected " << q;
    EXPECT_NEAR(p.z, q.z, tol) << p << " expected " << q;
}

// A ready sight of each type.
Viseur Axo(const XPoint3& oeil, const XPoint3& cible, double tolerance) {
    Viseur v;
    v.Init();
    v.SetAxoInfinie(oeil, cible, tolerance);
    v.CalculMasque();
    return v;
}
Viseur Conique(const XPoint3& oeil, const XPoint3& cible, double tolerance) {
    Viseur v;
    v.Init();
    v.SetConique(oeil, cible, tolerance);
    v.CalculMasque();
    return v;
}
Viseur Ponctuel(const XPoint3& p, double tolerance) {
    Viseur v;
    v.Init();
    v.SetPonctuel(p, tolerance);
    v.CalculMasque();
    return v;
}

// Looking down along -z through (x, y): the prism |X - x| <= t, |Y - y| <= t.
Viseur Vertical(double x, double y, double t = 10) {
    return Axo(XPoint3(x, y, 1000), XPoint3(x, y, 0), t);
}

int32_t CodePoint(const Viseur& v, const XPoint3& p) {
    return v.GetMasque()->ExactVoirP(p);
}

} // namespace

// ---- The sight ----

TEST_F(ViseurTest, TargetSquareAndTolerance) {
    Viseur v = Vertical(0, 0);
    XPoint3 c[4];
    v.GetContourCible(c);
    // d = (0, 0, -1000): u = (0, 1000, 0), w = d ^ u = (1e6, 0, 0), both scaled to 10.
    ExpectPoint(c[0], XPoint3(10, 10, 0));
    ExpectPoint(c[1], XPoint3(-10, 10, 0));
    ExpectPoint(c[2], XPoint3(-10, -10, 0));
    ExpectPoint(c[3], XPoint3(10, -10, 0));
    EXPECT_EQ(v.GetDir(), XVecteur3(0, 0, -1000));

    // A tolerance that is not positive is the point tolerance.
    for (double t : {0.0, -3.0, 0.5}) {
        Viseur w;
        w.SetAxoInfinie(XPoint3(), XPoint3(1, 0, 0), t);
        EXPECT_EQ(w.GetTolerance(), t > 0 ? t : 2.0);
        w.SetConique(XPoint3(), XPoint3(1, 0, 0), t);
        EXPECT_EQ(w.GetTolerance(), t > 0 ? t : 2.0);
        w.SetPonctuel(XPoint3(1, 0, 0), t);
        EXPECT_EQ(w.GetTolerance(), t > 0 ? t : 2.0);
    }
}

TEST_F(ViseurTest, MasksOfTheThreeTypes) {
    struct Cas {
        const char* nom;
        Viseur viseur;
        XPoint3 point;
        int32_t code;
    };
    const Cas cas[] = {
        // The prism around the vertical through the origin, at every height.
        {"prism inside", Vertical(0, 0), XPoint3(3, -9, 500), kCA},
        {"prism far below", Vertical(0, 0), XPoint3(9, 9, -1e6), kCA},
        {"prism outside", Vertical(0, 0), XPoint3(20, 0, 0), kVI},
        {"prism on a side plane", Vertical(0, 0), XPoint3(10, 0, 0), kPA},
        // The pyramid from (0, -1000, 0) through the square of half-side 10 at y = 0: twice as
        // wide 1000 units beyond the target, nothing behind the eye.
        {"pyramid beyond", Conique(XPoint3(0, -1000, 0), XPoint3(), 10), XPoint3(15, 1000, 0), kCA},
        {"pyramid at target", Conique(XPoint3(0, -1000, 0), XPoint3(), 10), XPoint3(15, 0, 0), kVI},
        {"pyramid behind eye", Conique(XPoint3(0, -1000, 0), XPoint3(), 10), XPoint3(0, -2000, 0),
         kVI},
        // The cube of half-side 5 around (100, 0, 0).
        {"cube inside", Ponctuel(XPoint3(100, 0, 0), 5), XPoint3(104, 4, -4), kCA},
        {"cube beyond x", Ponctuel(XPoint3(100, 0, 0), 5), XPoint3(106, 0, 0), kVI},
        {"cube beyond y", Ponctuel(XPoint3(100, 0, 0), 5), XPoint3(100, 6, 0), kVI},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(c.viseur.IsReady()) << c.nom;
        EXPECT_EQ(CodePoint(c.viseur, c.point), c.code) << c.nom;
        EXPECT_EQ(c.viseur.IsInSight(c.point), c.code != kVI) << c.nom;
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(ViseurTest, StatesAndRebuilding) {
    Viseur v;
    EXPECT_FALSE(v.IsReady());
    // No type: no mask.
    v.CalculMasque();
    EXPECT_EQ(v.GetEtat(), Viseur::kSansMasque);
    EXPECT_EQ(v.GetMasque(), nullptr);
    EXPECT_EQ(Anomalies(529), 1);

    v.SetAxoInfinie(XPoint3(0, 0, 1000), XPoint3(), 10);
    EXPECT_EQ(v.GetEtat(), Viseur::kSansMasque); // the setters keep the state
    v.CalculMasque();
    ASSERT_TRUE(v.IsReady());
    const EqListe* masque = v.GetMasque();
    const uint32_t taille = masque->GetTaille();
    EXPECT_EQ(masque->GetNb(), 2); // the constant entry and the prism
    std::vector<unsigned char> avant(taille);
    std::memcpy(avant.data(), masque, taille);
    // Building again gives the same mask, byte for byte.
    v.CalculMasque();
    ASSERT_EQ(v.GetMasque()->GetTaille(), taille);
    EXPECT_EQ(std::memcmp(avant.data(), v.GetMasque(), taille), 0);

    // Init only makes the sight not ready: the type stays, and the tests let everything through
    // with their anomalies.
    v.Init();
    EXPECT_FALSE(v.IsReady());
    EXPECT_EQ(v.GetType(), Viseur::kAxoInfinie);
    const XPoint3 loin(500, 500, 0);
    const XPoint3 ab[2] = {loin, loin + XVecteur3(1, 0, 0)};
    const XPoint3 quad[4] = {loin, loin + XVecteur3(1, 0, 0), loin + XVecteur3(1, 1, 0),
                             loin + XVecteur3(0, 1, 0)};
    Envelope boite;
    boite.Init(loin);
    PCercle cercle;
    cercle.Init(loin, XVecteur3(0, 0, 1), 5);
    EXPECT_TRUE(v.IsInSight(loin));
    EXPECT_TRUE(v.IsInSight(ab[0], ab[1]));
    EXPECT_TRUE(v.IsInSight(quad));
    EXPECT_TRUE(v.IsInSight(boite));
    EXPECT_TRUE(v.IsInSight(cercle));
    EXPECT_EQ(v.GetPointProche(ab[0], ab[1]), ab[0]);
    const XPlan plan(XPoint3(7, 8, 9), XVecteur3(0, 0, 1));
    EXPECT_EQ(v.GetPointProche(plan), XPoint3(7, 8, 9));
    for (int32_t code : {455, 456, 459, 458, 457, 452, 451})
        EXPECT_EQ(Anomalies(code), 1) << code;
    v.CalculMasque();
    EXPECT_FALSE(v.IsInSight(loin));
}

TEST_F(ViseurTest, CopiesHoldTheirOwnMask) {
    Viseur copie;
    {
        Viseur v = Conique(XPoint3(0, -1000, 0), XPoint3(), 10);
        copie = v;
        v.SetConique(XPoint3(0, -1000, 0), XPoint3(500, 0, 0), 10);
        v.CalculMasque();
    }
    ASSERT_TRUE(copie.IsReady());
    EXPECT_EQ(copie.GetCible(), XPoint3());
    EXPECT_TRUE(copie.IsInSight(XPoint3(15, 1000, 0)));
    EXPECT_FALSE(copie.IsInSight(XPoint3(500, 0, 0)));
    Viseur autre(copie);
    EXPECT_TRUE(autre.IsInSight(XPoint3(0, 0, 0)));
    EXPECT_EQ(autre.GetMasque()->GetTaille(), copie.GetMasque()->GetTaille());
}

TEST_F(ViseurTest, MeasuresAlongTheSight) {
    // Parallel: the foot on the unbounded line, on either side of the eye.
    Viseur axo = Vertical(0, 0);
    ExpectPoint(axo.CalculPosViseur(XPoint3(30, 40, 2000)), XPoint3(0, 0, 2000));
    EXPECT_DOUBLE_EQ(axo.CalculeDistanceOeil(XPoint3(0, 0, 2000)), 1000);
    EXPECT_DOUBLE_EQ(axo.CalculeDistanceLat(XPoint3(30, 40, 2000)), 50);
    XDroite d;
    axo.GetDroiteVisee(d);
    EXPECT_TRUE(d.EstInfiniInf() && d.EstInfiniSup());

    // Conical: a point behind the eye is placed at the eye.
    Viseur cone = Conique(XPoint3(0, -1000, 0), XPoint3(), 10);
    ExpectPoint(cone.CalculPosViseur(XPoint3(5, -2000, 0)), XPoint3(0, -1000, 0));
    ExpectPoint(cone.CalculPosViseur(XPoint3(5, 300, 7)), XPoint3(0, 300, 0));
    cone.GetDroiteVisee(d);
    EXPECT_TRUE(!d.EstInfiniInf() && d.EstInfiniSup());
    cone.GetDroite(d);
    EXPECT_TRUE(d.EstInfiniInf());

    // A point sight: distances from the model origin, no lateral distance.
    Viseur point = Ponctuel(XPoint3(100, 0, 0), 5);
    EXPECT_EQ(point.GetObs(), XPoint3());
    ExpectPoint(point.CalculPosViseur(XPoint3(3, 4, 5)), XPoint3(3, 4, 5));
    EXPECT_DOUBLE_EQ(point.CalculeDistanceOeil(XPoint3(30, 40, 0)), 50);
    EXPECT_EQ(point.CalculeDistanceLat(XPoint3(30, 40, 0)), 0);
    point.GetDroiteVisee(d);
    EXPECT_TRUE(d.EstVide());
}

// ---- Pick tests by kind ----

TEST_F(ViseurTest, SegmentsInSightAndTheirNearestPoints) {
    Viseur v = Vertical(0, 0);
    struct Cas {
        const char* nom;
        XPoint3 a, b;
        bool vu;
        XPoint3 proche;
    };
    const Cas cas[] = {
        // Crossing the prism with both ends outside.
        {"crossing", XPoint3(-100, 0, 50), XPoint3(100, 0, 50), true, XPoint3(0, 0, 50)},
        {"beside", XPoint3(-100, 50, 30), XPoint3(100, 50, 30), false, XPoint3(0, 50, 30)},
        // The nearest point clamped to the segment's end.
        {"clamped", XPoint3(20, 50, 30), XPoint3(100, 50, 30), false, XPoint3(20, 50, 30)},
        // Parallel to the line of sight: the end nearer to the eye.
        {"parallel", XPoint3(0, 5, 100), XPoint3(0, 5, 500), true, XPoint3(0, 5, 500)},
        {"parallel reversed", XPoint3(0, 5, 500), XPoint3(0, 5, 100), true, XPoint3(0, 5, 500)},
        // Both ends 500 from the eye (one on each side): a.
        {"parallel tie", XPoint3(0, 50, 1500), XPoint3(0, 50, 500), false, XPoint3(0, 50, 1500)},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(v.IsInSight(c.a, c.b), c.vu) << c.nom;
        ExpectPoint(v.GetPointProche(c.a, c.b), c.proche, 1e-9);
    }
    // Measures of the segment beside the sight: its point (0, 50, 30) lies 50 from the line, and
    // its position (0, 0, 30) 970 from the eye.
    const XPoint3 a(-100, 50, 30), b(100, 50, 30);
    ExpectPoint(v.GetPosViseur(a, b), XPoint3(0, 0, 30));
    EXPECT_NEAR(v.DistanceOeil(a, b), 970, 1e-9);
    EXPECT_NEAR(v.DistanceLat(a, b), 50, 1e-9);

    // A point sight answers the segment's point nearest to its target.
    Viseur p = Ponctuel(XPoint3(30, 7, 0), 5);
    ExpectPoint(p.GetPointProche(XPoint3(0, 0, 0), XPoint3(100, 0, 0)), XPoint3(30, 0, 0));
    // A conical sight stops at the eye: the segment's point nearest to it.
    Viseur cone = Conique(XPoint3(0, -1000, 0), XPoint3(), 10);
    ExpectPoint(cone.GetPointProche(XPoint3(-50, -1500, 20), XPoint3(50, -1500, 20)),
                XPoint3(0, -1500, 20));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(ViseurTest, QuadrilateralNearestPoint) {
    const XPoint3 q[4] = {XPoint3(0, 0, 0), XPoint3(100, 0, 0), XPoint3(100, 100, 0),
                          XPoint3(0, 100, 0)};
    struct Cas {
        const char* nom;
        double x, y;
        XPoint3 proche;
        bool vu;
    };
    const Cas cas[] = {
        {"inside", 30, 40, XPoint3(30, 40, 0), true},
        {"beyond edge 0, past its end", 150, -50, q[1], false},
        {"beyond edge 0, before its start", -50, -50, q[0], false},
        {"beyond edge 0, along it", 50, -50, XPoint3(50, 0, 0), false},
        {"beyond edge 1, past its end", 150, 150, q[2], false},
        {"beyond edge 2", 50, 108, XPoint3(50, 100, 0), true},
    };
    for (const Cas& c : cas) {
        Viseur v = Vertical(c.x, c.y);
        ExpectPoint(v.GetPointProche(q), c.proche);
        EXPECT_EQ(v.IsInSight(q), c.vu) << c.nom;
        // The derived measures follow from the nearest point.
        XPoint3 pos = v.CalculPosViseur(c.proche);
        ExpectPoint(v.GetPosViseur(q), pos);
        EXPECT_NEAR(v.DistanceOeil(q), Distance(XPoint3(c.x, c.y, 1000), pos), 1e-9) << c.nom;
        EXPECT_NEAR(v.DistanceLat(q), Distance(c.proche, pos), 1e-9) << c.nom;
    }
    // A slanting sight through (30, 40, 0) along (1, 0, 1): the centre (50, 50, 0) has its
    // position (40, 40, 10) on the line, which projects onto the plane at (40, 40, 0).
    Viseur oblique = Axo(XPoint3(1030, 40, 1000), XPoint3(30, 40, 0), 10);
    ExpectPoint(oblique.GetPointProche(q), XPoint3(40, 40, 0), 1e-9);
    PFace4 face;
    face.Init(q);
    ExpectPoint(oblique.GetPointProche(face), XPoint3(40, 40, 0), 1e-9);
    EXPECT_TRUE(oblique.IsInSight(face));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(ViseurTest, PlaneNearestPoint) {
    const XPlan sol(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
    ExpectPoint(Vertical(30, 40).GetPointProche(sol), XPoint3(30, 40, 0));
    // The point sight projects its target.
    ExpectPoint(Ponctuel(XPoint3(3, 4, 50), 5).GetPointProche(sol), XPoint3(3, 4, 0));
    // A conical line of sight that meets the plane behind the eye stops at the eye.
    Viseur cone = Conique(XPoint3(0, 0, 100), XPoint3(0, 50, 200), 5);
    ExpectPoint(cone.GetPointProche(sol), XPoint3(0, 0, 100));
    // A line of sight parallel to the plane: the line's centre (the eye).
    Viseur rasant = Axo(XPoint3(0, -1000, 5), XPoint3(0, 0, 5), 5);
    ExpectPoint(rasant.GetPointProche(sol), XPoint3(0, -1000, 5));
}

TEST_F(ViseurTest, BoxesInSightAndTheirNearestPoints) {
    Viseur v = Vertical(0, 0);
    Envelope autour;
    autour.Init(XPoint3(-50, -50, 0), XPoint3(50, 50, 100));
    EXPECT_TRUE(v.IsInSight(autour));
    // The line passes through the bounding sphere: the point of the line nearest to the centre.
    ExpectPoint(v.GetPointProche(autour), XPoint3(0, 0, 50));
    EXPECT_NEAR(v.DistanceOeil(autour), 950, 1e-9);
    EXPECT_EQ(v.DistanceLat(autour), 0);

    // Beside the line: the point of the sphere towards the line, r = sqrt(300) from the centre.
    Envelope cote;
    cote.Init(XPoint3(100, -10, -10), XPoint3(120, 10, 10));
    EXPECT_FALSE(v.IsInSight(cote));
    const double r = std::sqrt(300.0);
    ExpectPoint(v.GetPointProche(cote), XPoint3(110 - r, 0, 0));
    ExpectPoint(v.GetPosViseur(cote), XPoint3(0, 0, 0));
    EXPECT_NEAR(v.DistanceLat(cote), 110 - r, 1e-9);
    EXPECT_NEAR(v.DistanceOeil(cote), 1000, 1e-9);
    // Partly in the prism.
    Envelope bord;
    bord.Init(XPoint3(5, 5, 0), XPoint3(40, 40, 10));
    EXPECT_TRUE(v.IsInSight(bord));
}

TEST_F(ViseurTest, CirclesAndArcs) {
    // The circle of radius 10 round the origin in z = 0; the arc is its left half, from (0, 10)
    // through (-10, 0) to (0, -10).
    PCercle cercle;
    cercle.Init(XPoint3(), XVecteur3(0, 0, 1), 10);
    PCercle arc;
    arc.InitArc(XPoint3(0, 10, 0), XPoint3(0, -10, 0), XPoint3(-10, 0, 0));
    ASSERT_EQ(arc.GetType() == PCercle::kEntier, false);

    Viseur droite = Vertical(10, 0, 1);
    Viseur gauche = Vertical(-10, 0, 1);
    Viseur centre = Vertical(0, 0, 1);
    EXPECT_TRUE(droite.IsInSight(cercle));
    EXPECT_FALSE(droite.IsInSight(arc)); // the circle crosses the sight outside the arc
    EXPECT_TRUE(gauche.IsInSight(arc));
    EXPECT_FALSE(centre.IsInSight(cercle));

    // Nearest point: the circle's point nearest to where the line meets its plane, moved to the
    // arc's nearer end outside the arc.
    Viseur v = Vertical(30, 5);
    ExpectPoint(v.GetPointProche(arc), XPoint3(0, 10, 0), 1e-6);
    PCercle loin;
    loin.Init(XPoint3(100, 0, 0), XVecteur3(0, 0, 1), 10);
    Viseur origine = Vertical(0, 0);
    ExpectPoint(origine.GetPointProche(loin), XPoint3(90, 0, 0), 1e-9);
    ExpectPoint(origine.GetPosViseur(loin), XPoint3(0, 0, 0), 1e-9);
    EXPECT_NEAR(origine.DistanceLat(loin), 90, 1e-9);
    EXPECT_NEAR(origine.DistanceOeil(loin), 1000, 1e-9);
}

TEST_F(ViseurTest, BlocksByTheirBoxThenTheirFaces) {
    // Six small squares; faces 1 and 3 lie 5 from the vertical through the origin (at heights
    // 100 and 200), the others 50 from it.
    auto carre = [](double x0, double z) {
        PFace4 f;
        f.Init(XPoint3(x0, -5, z), XPoint3(x0 + 10, -5, z), XPoint3(x0 + 10, 5, z),
               XPoint3(x0, 5, z));
        return f;
    };
    PFace4 faces[6] = {carre(50, 0),  carre(5, 100),  carre(50, 150),
                       carre(5, 200), carre(50, 250), carre(50, 300)};
    Viseur v = Vertical(0, 0);
    // Equal lateral distances: the lower face number wins.
    ExpectPoint(v.GetPointProcheBloc(faces), XPoint3(5, 0, 100));
    EXPECT_NEAR(v.DistanceLatBloc(faces), 5, 1e-9);
    EXPECT_NEAR(v.DistanceOeilBloc(faces), 900, 1e-9);
    ExpectPoint(v.GetPosViseurBloc(faces), XPoint3(0, 0, 100));
    // A later face strictly nearer replaces it.
    faces[4] = carre(3, 250);
    ExpectPoint(v.GetPointProcheBloc(faces), XPoint3(3, 0, 250));

    // In sight: the box, then one face. A prism of half-width 2 meets the box but no face
    // until face 2 straddles the line.
    Viseur etroit = Vertical(0, 0, 2);
    Envelope boite;
    boite.Init(XPoint3(0, -5, 0), XPoint3(60, 5, 300));
    EXPECT_TRUE(etroit.IsInSight(boite));
    EXPECT_FALSE(etroit.IsInSightBloc(boite, faces));
    faces[2] = carre(-5, 150);
    EXPECT_TRUE(etroit.IsInSightBloc(boite, faces));
    // A box out of sight: out without the faces.
    Envelope ailleurs;
    ailleurs.Init(XPoint3(500, 500, 0), XPoint3(600, 600, 10));
    EXPECT_FALSE(etroit.IsInSightBloc(ailleurs, faces));
}

TEST_F(ViseurTest, ContoursByTheirPlaneAndOutline) {
    // The square 0..100 of the plane z = 0.
    const XPlan sol(XPoint3(), XVecteur3(0, 0, 1));
    auto contient = [](const XPoint3& p) { return p.x > 0 && p.x < 100 && p.y > 0 && p.y < 100; };
    auto proche = [](const XPoint3& p) {
        XPoint3 q(std::clamp(p.x, 0.0, 100.0), std::clamp(p.y, 0.0, 100.0), 0);
        if (q.x > 0 && q.x < 100 && q.y > 0 && q.y < 100) {
            // Inside: the nearest side.
            double d[4] = {q.x, 100 - q.x, q.y, 100 - q.y};
            int i = int(std::min_element(d, d + 4) - d);
            if (i == 0) q.x = 0;
            if (i == 1) q.x = 100;
            if (i == 2) q.y = 0;
            if (i == 3) q.y = 100;
        }
        return q;
    };
    // Pierced inside the outline: the piercing point.
    Viseur dedans = Vertical(30, 40, 1);
    EXPECT_TRUE(dedans.IsInSightContour(sol, contient, proche));
    ExpectPoint(dedans.GetPointProcheContour(sol, contient, proche), XPoint3(30, 40, 0));
    EXPECT_NEAR(dedans.DistanceOeilContour(sol, contient, proche), 1000, 1e-9);
    // Outside: the nearest outline point, in sight only when that point is.
    Viseur dehors = Vertical(150, 50, 1);
    EXPECT_FALSE(dehors.IsInSightContour(sol, contient, proche));
    ExpectPoint(dehors.GetPointProcheContour(sol, contient, proche), XPoint3(100, 50, 0));
    EXPECT_NEAR(dehors.DistanceLatContour(sol, contient, proche), 50, 1e-9);
    ExpectPoint(dehors.GetPosViseurContour(sol, contient, proche), XPoint3(150, 50, 0));
    Viseur bord = Vertical(100.5, 50, 1);
    EXPECT_TRUE(bord.IsInSightContour(sol, contient, proche));
    // A plane point outside the sight: a point sight far above the plane.
    Viseur haut = Ponctuel(XPoint3(30, 40, 50), 5);
    EXPECT_FALSE(haut.IsInSightContour(sol, contient, proche));
}
