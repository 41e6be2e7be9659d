// Snapping points to the grid, folding text files and reading the grid point file. The expected
// points are worked out by hand (1 m = 100000 model units).

#include "model/settings/PreferenceApp.h"
#include "model/settings/TFileText.h"
#include "model/settings/Trame.h"

#include "foundation/PlanProj.h"
#include "model/elements/ProcAction.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kM = 100000;
constexpr double kTol = 0.01; // model units (0.1 micrometre)

struct CasCalage {
    const char* nom;
    int32_t type;
    double origineX, origineY, angleDegres;
    XPoint3 avant;
    XPoint3 attendu;
};

void ExpectPoint(const XPoint3& p, const XPoint3& attendu, const char* nom) {
    EXPECT_NEAR(p.x, attendu.x, kTol) << nom;
    EXPECT_NEAR(p.y, attendu.y, kTol) << nom;
    EXPECT_NEAR(p.z, attendu.z, kTol) << nom;
}

Trame GrilleCalee(int32_t type, double ox, double oy, double angleDegres) {
    Trame t;
    t.fType = type;
    t.fCalage = 1;
    t.fOrigineX.Set(ox);
    t.fOrigineY.Set(oy);
    t.fAngle.SetAngleDegres(angleDegres);
    return t; // steps: 1 m everywhere, polar angle step 5 degrees
}

void VerifierTable(const std::vector<CasCalage>& cas, const PlanProj& plan) {
    for (const CasCalage& c : cas) {
        const Trame t = GrilleCalee(c.type, c.origineX, c.origineY, c.angleDegres);
        XPoint3 p = c.avant;
        t.Caler(&p, plan, kM);
        ExpectPoint(p, c.attendu, c.nom);
    }
}

} // namespace

TEST(TrameCaler, RectangularAndTriangularNodes) {
    const double h = kM * 0.86602540378443865; // d * sqrt(3) / 2
    const std::vector<CasCalage> cas = {
        {"rect 1.4,-2.6", 1, 0, 0, 0, {1.4 * kM, -2.6 * kM, 700}, {kM, -3 * kM, 0}},
        {"rect halfway 0.5 to 0", 1, 0, 0, 0, {0.5 * kM, 0, 0}, {0, 0, 0}},
        {"rect halfway 1.5 to 2", 1, 0, 0, 0, {1.5 * kM, 0, 0}, {2 * kM, 0, 0}},
        {"rect halfway -0.5, 2.5", 1, 0, 0, 0, {-0.5 * kM, 2.5 * kM, 0}, {0, 2 * kM, 0}},
        {"rect origin moved",
         1,
         0.3 * kM,
         -0.2 * kM,
         0,
         {0.8 * kM, 1.0 * kM, 0},
         {0.3 * kM, 0.8 * kM, 0}},
        // Turned by 30 degrees: (1.4 m, 0.1 m) in the grid's axes is (1.4 cos30 - 0.1 sin30,
        // 1.4 sin30 + 0.1 cos30) = (1.162436, 0.786603) m; it snaps to (1, 0) in the grid's axes,
        // (cos30, sin30) m.
        {"rect turned 30",
         1,
         0,
         0,
         30,
         {1.162436 * kM, 0.786603 * kM, 0},
         {0.8660254 * kM, 0.5 * kM, 0}},
        {"tri node stays", 2, 0, 0, 0, {0.5 * kM, h, 0}, {0.5 * kM, h, 0}},
        // i = rint(0.6 - 0.8 / sqrt3) = 0, j = rint(1.6 / sqrt3) = 1.
        {"tri 0.6,0.8", 2, 0, 0, 0, {0.6 * kM, 0.8 * kM, 0}, {0.5 * kM, h, 0}},
        // i = rint(1.3 + 0.1 / sqrt3) = 1, j = rint(-0.2 / sqrt3) = 0.
        {"tri 1.3,-0.1", 2, 0, 0, 0, {1.3 * kM, -0.1 * kM, 0}, {kM, 0, 0}},
        // i = rint(-0.9 + 0.9 / sqrt3) = 0, j = rint(-1.8 / sqrt3) = -1.
        {"tri -0.9,-0.9", 2, 0, 0, 0, {-0.9 * kM, -0.9 * kM, 0}, {-0.5 * kM, -h, 0}},
        {"tri halfway 0.5 to 0", 2, 0, 0, 0, {0.5 * kM, 0, 0}, {0, 0, 0}},
        {"tri halfway 1.5 to 2", 2, 0, 0, 0, {1.5 * kM, 0, 0}, {2 * kM, 0, 0}},
        // Turned by 60 degrees, the node (1, 0) of the grid's axes is (cos60, sin60) m.
        {"tri turned 60", 2, 0, 0, 60, {0.45 * kM, 0.9 * kM, 0}, {0.5 * kM, h, 0}},
    };
    VerifierTable(cas, PlanProj());
}

TEST(TrameCaler, TurnedRectangularGridUsesItsStepsAlongItsOwnAxes) {
    // At 90 degrees the x step (1 m) runs along the model's y and the y step (3 m) along -x.
    Trame t = GrilleCalee(1, 0, 0, 90);
    t.fPasY.Set(3 * kM);
    XPoint3 p(0, 1.4 * kM, 0);
    t.Caler(&p, PlanProj(), 0);
    ExpectPoint(p, {0, kM, 0}, "x step along y");
    p = XPoint3(2 * kM, 0, 0); // -2 m on the grid's y: rint(-2/3) = -1, -3 m, back at +3 m on x
    t.Caler(&p, PlanProj(), 0);
    ExpectPoint(p, {3 * kM, 0, 0}, "y step along x");
}

TEST(TrameCaler, PolarRingsAndRays) {
    // 2.4 m at 7 degrees snaps to 2 m at 5 degrees: (2 cos5, 2 sin5) = (1.9923894, 0.1743115) m.
    const std::vector<CasCalage> cas = {
        {"2.4 m at 7 deg",
         3,
         0,
         0,
         0,
         {2.3821109 * kM, 0.2924864 * kM, 0},
         {1.9923894 * kM, 0.1743115 * kM, 0}},
        {"origin stays", 3, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
        {"ring halfway 2.5 to 2", 3, 0, 0, 0, {2.5 * kM, 0, 0}, {2 * kM, 0, 0}},
        {"ring halfway 3.5 to 4", 3, 0, 0, 0, {3.5 * kM, 0, 0}, {4 * kM, 0, 0}},
        // Straight up from a moved origin: the ray at 90 degrees.
        {"on the y axis", 3, kM, kM, 0, {kM, 3.4 * kM, 0}, {kM, 3 * kM, 0}},
        // -173 degrees: rint(-34.6) = -35, the ray at -175 degrees.
        {"third quadrant",
         3,
         0,
         0,
         0,
         {-2.3821109 * kM, -0.2924864 * kM, 0},
         {-1.9923894 * kM, -0.1743115 * kM, 0}},
        // 2.4 m at 37 degrees with the grid turned by 30: 7 degrees in the grid, back at 35
        // degrees: (2 cos35, 2 sin35) = (1.6383041, 1.1471529) m.
        {"turned 30",
         3,
         0,
         0,
         30,
         {1.9167276 * kM, 1.4443718 * kM, 0},
         {1.6383041 * kM, 1.1471529 * kM, 0}},
    };
    VerifierTable(cas, PlanProj());
}

TEST(TrameCaler, SwitchOffTypeNoneAndATiltedWorkPlane) {
    Trame t = GrilleCalee(1, 0, 0, 0);
    t.fCalage = 0;
    XPoint3 p(1.4 * kM, -2.6 * kM, 700);
    t.Caler(&p, PlanProj(), 0);
    ExpectPoint(p, {1.4 * kM, -2.6 * kM, 0}, "carried onto the plane, not rounded");

    t = GrilleCalee(0, 0, 0, 0);
    p = XPoint3(1.4 * kM, -2.6 * kM, 700);
    t.Caler(&p, PlanProj(), 0);
    ExpectPoint(p, {1.4 * kM, -2.6 * kM, 700}, "type none leaves it alone");

    // The plane x = 0 seen from +x: its axes are model y and model z.
    PlanProj mur;
    mur.Init(XPoint3(0, 0, 0), XVecteur3(1, 0, 0));
    t = GrilleCalee(1, 0, 0, 0);
    p = XPoint3(500, 1.4 * kM, -2.6 * kM);
    t.Caler(&p, mur, 0);
    ExpectPoint(p, {0, kM, -3 * kM}, "snapped in the wall");
}

TEST(TrameCaler, ZeroStepsLeaveTheirCoordinateUnrounded) {
    Trame t = GrilleCalee(1, 0, 0, 0);
    t.fPasX.Set(0);
    XPoint3 p(1.4 * kM, -2.6 * kM, 0);
    t.Caler(&p, PlanProj(), 0);
    ExpectPoint(p, {1.4 * kM, -3 * kM, 0}, "rect, x step 0");

    t = GrilleCalee(2, 0, 0, 0);
    t.fPasTriangle.Set(0);
    p = XPoint3(1.4 * kM, -2.6 * kM, 0);
    t.Caler(&p, PlanProj(), 0);
    ExpectPoint(p, {1.4 * kM, -2.6 * kM, 0}, "triangles of side 0");

    t = GrilleCalee(3, 0, 0, 0);
    t.fPasRayon.Set(0);
    t.fPasAngle.SetAngleRadian(0);
    p = XPoint3(1.4 * kM, -2.6 * kM, 0);
    t.Caler(&p, PlanProj(), 0);
    ExpectPoint(p, {1.4 * kM, -2.6 * kM, 0}, "polar steps 0");
}

TEST(TrameCaler, PointFileTakesTheNearestTablePointWithinTheRadius) {
    Trame t = GrilleCalee(4, 0, 0, 0);
    t.fPoints = {XPoint3(0.6 * kM, 0.6 * kM, 5)};
    XPoint3 p(0, 0, 300);
    t.Caler(&p, PlanProj(), kM);
    ExpectPoint(p, {0, 0, 300}, "1.2 m in the measure: not taken");

    t.fPoints.push_back(XPoint3(0.3 * kM, -0.3 * kM, 5));
    t.fPoints.push_back(XPoint3(-0.3 * kM, 0.3 * kM, 5)); // same measure, later: loses
    t.Caler(&p, PlanProj(), kM);
    ExpectPoint(p, {0.3 * kM, -0.3 * kM, 0}, "0.6 m in the measure: taken, z 0");

    t.fPoints.clear();
    p = XPoint3(1, 2, 3);
    t.Caler(&p, PlanProj(), kM);
    ExpectPoint(p, {1, 2, 3}, "no points: unchanged");
}

namespace {

struct Releve : ProcAction {
    std::vector<uint32_t> couleurs;
    std::vector<XPoint3> points;
    void ActionPlume(uint32_t, uint32_t, uint32_t colour, uint32_t) override {
        couleurs.push_back(colour);
    }
    int16_t ActionPnt(const XPoint3& p) override {
        points.push_back(p);
        return 0;
    }
};

void ExpectNoeuds(const Releve& r, const std::vector<XPoint3>& attendu, const char* nom) {
    ASSERT_EQ(r.couleurs.size(), 1u) << nom;
    ASSERT_EQ(r.points.size(), attendu.size()) << nom;
    for (size_t k = 0; k < attendu.size(); ++k)
        ExpectPoint(r.points[k], attendu[k], nom);
}

} // namespace

TEST(TrameDoExplosion, SendsThePenThenTheNodesInOrder) {
    const double h = kM * 0.86602540378443865;
    // Rectangular, one node each side, turned by 90 degrees about the origin (1 m, 0): the node
    // (i, j) of the grid is (1 - j, i) m, i outer.
    Trame t = GrilleCalee(1, kM, 0, 90);
    t.fNombre.Set(1);
    t.fCouleur.Set(0x123456);
    Releve r;
    t.DoExplosion(r, PlanProj());
    EXPECT_EQ(r.couleurs.at(0), 0x123456u);
    ExpectNoeuds(r,
                 {{2 * kM, -kM, 0},
                  {kM, -kM, 0},
                  {0, -kM, 0},
                  {2 * kM, 0, 0},
                  {kM, 0, 0},
                  {0, 0, 0},
                  {2 * kM, kM, 0},
                  {kM, kM, 0},
                  {0, kM, 0}},
                 "rect");

    // Triangular: (j d + i d / 2, i d sqrt3 / 2), j outer.
    t = GrilleCalee(2, 0, 0, 0);
    t.fNombre.Set(1);
    r = Releve();
    t.DoExplosion(r, PlanProj());
    ExpectNoeuds(r,
                 {{-1.5 * kM, -h, 0},
                  {-kM, 0, 0},
                  {-0.5 * kM, h, 0},
                  {-0.5 * kM, -h, 0},
                  {0, 0, 0},
                  {0.5 * kM, h, 0},
                  {0.5 * kM, -h, 0},
                  {kM, 0, 0},
                  {1.5 * kM, h, 0}},
                 "tri");

    // Point file: the table as stored, z included.
    t = GrilleCalee(4, kM, kM, 30);
    t.fPoints = {XPoint3(1, 2, 3), XPoint3(-4, 5, 0)};
    r = Releve();
    t.DoExplosion(r, PlanProj());
    ExpectNoeuds(r, {{1, 2, 3}, {-4, 5, 0}}, "file");
}

TEST(TrameDoExplosion, PolarRaysAreAtMostOneThousand) {
    Trame t = GrilleCalee(3, 0, 0, 0);
    t.fNombre.Set(2);
    t.fPasAngle.SetAngleDegres(0.1); // 3600 rays asked
    Releve r;
    t.DoExplosion(r, PlanProj());
    ASSERT_EQ(r.points.size(), 2000u);
    ExpectPoint(r.points[999], {0, 0, 0}, "ring 0 is the origin");
    ExpectPoint(r.points[1000], {kM, 0, 0}, "ring 1, ray 0");
    // cos 0.1 deg = 0.99999848, sin 0.1 deg = 0.00174533.
    ExpectPoint(r.points[1001], {0.99999848 * kM, 0.00174533 * kM, 0}, "ring 1, ray 1");

    t.fPasAngle.SetAngleRadian(0); // a zero step: one ray
    r = Releve();
    t.DoExplosion(r, PlanProj());
    ASSERT_EQ(r.points.size(), 2u);
    ExpectPoint(r.points[1], {kM, 0, 0}, "zero step");
}

TEST(TFileText, FoldsBlanksAndCommentsKeepingLineNumbers) {
    struct Cas {
        const char* nom;
        std::string texte;
        std::vector<std::string> lignes;
    };
    const std::vector<Cas> cas = {
        {"example", "12 34 5\r// note\r/* a\rb */7 8", {"12 34 5", "", "", "7 8"}},
        {"blanks and tabs", "a \t b  \r\nc", {"a b", "c"}},
        {"leading blanks", " \t a", {"a"}},
        {"LF LF counts once", "x\n\ny", {"x", "y"}},
        {"CR CR counts twice", "x\r\ry", {"x", "", "y"}},
        {"LF CR after //", "x//c\n\ry", {"x", "y"}},
        {"LF CR elsewhere", "x\n\ry", {"x", "", "y"}},
        {"slash kept", "a/b", {"a/b"}},
        {"comment between words", "a/*c*/b", {"a b"}},
        {"unclosed comment", "a/*never\r\rb", {"a", "", ""}},
        {"ends with a break", "1 2\n", {"1 2", ""}},
        {"empty", "", {""}},
    };
    for (const Cas& c : cas) {
        TFileText f;
        f.SetTexte(c.texte);
        ASSERT_EQ(f.LineCount(), c.lignes.size()) << c.nom;
        for (uint32_t n = 1; n <= f.LineCount(); ++n)
            EXPECT_EQ(f.Line(n), c.lignes[n - 1]) << c.nom << " line " << n;
        EXPECT_EQ(f.Line(0), "") << c.nom;
        EXPECT_EQ(f.Line(f.LineCount() + 1), "") << c.nom;
    }
}

namespace {

std::filesystem::path Ecrire(const TempFolder& dossier, const std::string& contenu) {
    const auto chemin = dossier.Path() / "grille.txt";
    std::ofstream out(chemin, std::ios::binary);
    out << contenu;
    return chemin;
}

} // namespace

TEST(TramePointFile, LoadsGoodLinesAndCountsTheDamagedOnes) {
    TempFolder dossier;
    Trame t;
    t.fFichierPoints = Ecrire(dossier, "100 200\r\n"
                                       "// comment\r\n"
                                       "300 -400 7\r\n"
                                       "abc\r\n"
                                       "5\r\n"
                                       "\r\n"
                                       "6 x\r\n"
                                       "99999999999 1\r\n"
                                       "+7\t8\r\n");
    t.fPoints = {XPoint3(1, 1, 1)};
    uint32_t rejetees = 99;
    ASSERT_EQ(t.LoadPointFile(&rejetees), 0);
    EXPECT_EQ(rejetees, 4u); // abc, 5, "6 x", the number too large
    const std::vector<XPoint3> attendu = {XPoint3(1000, 2000, 0), XPoint3(3000, -4000, 0),
                                          XPoint3(70, 80, 0)};
    ASSERT_EQ(t.fPoints.size(), attendu.size());
    for (size_t k = 0; k < attendu.size(); ++k)
        ExpectPoint(t.fPoints[k], attendu[k], "point");
}

TEST(TramePointFile, CountsMoreThan65535Lines) {
    TempFolder dossier;
    std::string contenu;
    for (int i = 0; i < 70000; ++i)
        contenu += std::to_string(i) + " 1\n";
    Trame t;
    t.fFichierPoints = Ecrire(dossier, contenu);
    uint32_t rejetees = 99;
    ASSERT_EQ(t.LoadPointFile(&rejetees), 0);
    EXPECT_EQ(rejetees, 0u);
    ASSERT_EQ(t.fPoints.size(), 70000u);
    ExpectPoint(t.fPoints.back(), {699990, 10, 0}, "last point");
}

TEST(TramePointFile, AMissingFileKeepsTheTable) {
    TempFolder dossier;
    Trame t;
    t.fFichierPoints = dossier.Path() / "absent.txt";
    t.fPoints = {XPoint3(1, 2, 0)};
    uint32_t rejetees = 99;
    EXPECT_EQ(t.LoadPointFile(&rejetees), -43);
    EXPECT_EQ(rejetees, 0u);
    ASSERT_EQ(t.fPoints.size(), 1u);
    t.fFichierPoints = dossier.Path();
    EXPECT_EQ(t.LoadPointFile(&rejetees), -1302);
    EXPECT_EQ(t.fPoints.size(), 1u);
}

// With the application preference on, the nodes follow an arrow in the work-plane colour from the
// grid origin along the work plane's normal, (step x + step y) / 2 long; without the preference
// or without an arrow to draw, only the nodes.
TEST(TrameDoExplosion, DrawsTheWorkPlaneNormalFirstWhenAsked) {
    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    pref.fCouleurPlan = EULong(0x112233);
    PreferenceApp* saved = gPref;
    gPref = &pref;
    struct Fleche {
        XPoint3 depuis;
        XVecteur3 le_long;
    };
    PlanProj vertical; // the plane y = 0 seen from the front: (a, b) is (a, 0, b)
    vertical.Init(XPoint3(0, 0, 0), XVecteur3(0, -1, 0));
    struct Cas {
        const char* nom;
        PlanProj plan;
        uint8_t montrer;
        bool fleche;
        std::vector<Fleche> attendu;
    };
    const std::vector<Cas> cas = {
        {"plan", PlanProj(), 1, true, {{XPoint3(100, 200, 0), XVecteur3(0, 0, 2000)}}},
        {"front", vertical, 1, true, {{XPoint3(100, 0, 200), XVecteur3(0, -2000, 0)}}},
        {"preference off", PlanProj(), 0, true, {}},
        {"no arrow given", PlanProj(), 1, false, {}},
    };
    for (const Cas& c : cas) {
        Trame t;
        t.fOrigineX.Set(100);
        t.fOrigineY.Set(200);
        t.fPasX.Set(1000);
        t.fPasY.Set(3000);
        t.fNombre.Set(0);
        pref.fRedessinPlan = c.montrer;
        Releve r;
        std::vector<Fleche> fleches;
        Trame::TraceVecteur trace;
        if (c.fleche)
            trace = [&](ProcAction& v, const XPoint3& depuis, const XVecteur3& le_long) {
                EXPECT_EQ(&v, &r);
                fleches.push_back({depuis, le_long});
            };
        t.DoExplosion(r, c.plan, trace);
        ASSERT_EQ(fleches.size(), c.attendu.size()) << c.nom;
        for (size_t k = 0; k < fleches.size(); ++k) {
            ExpectPoint(fleches[k].depuis, c.attendu[k].depuis, c.nom);
            ExpectPoint(XPoint3(0, 0, 0) + fleches[k].le_long,
                        XPoint3(0, 0, 0) + c.attendu[k].le_long, c.nom);
        }
        std::vector<uint32_t> plumes;
        if (!c.attendu.empty()) plumes.push_back(0x112233);
        plumes.push_back(uint32_t(t.fCouleur));
        EXPECT_EQ(r.couleurs, plumes) << c.nom;
        ASSERT_EQ(r.points.size(), 1u) << c.nom << ": the origin node";
    }
    gPref = saved;
}
