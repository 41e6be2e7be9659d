#include "GeometryTestSupport.h"

#include "foundation/BipO.h"
#include "foundation/Envelope.h"
#include "foundation/PVec3.h"
#include "foundation/Parallelepipede.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroiteInfinie.h"

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace {

constexpr const char* kSourceFonctions = "foundation/GeoFonctions";

enum class Etat { Nouvelle, Vide, Pleine, Boite, Union };

const char* Nom(Etat e) {
    switch (e) {
    case Etat::Nouvelle:
        return "new";
    case Etat::Vide:
        return "empty";
    case Etat::Pleine:
        return "full";
    case Etat::Boite:
        return "box A";
    case Etat::Union:
        return "box A+B";
    }
    return "?";
}

// Box A spans (0, 0, 0)-(2, 2, 2); box B spans (1, 1, 1)-(5, 3, 1).
Envelope Fabrique(Etat e, bool b = false) {
    Envelope env;
    switch (e) {
    case Etat::Nouvelle:
        env.SetNouvelle();
        break;
    case Etat::Vide:
        env.InitVide();
        break;
    case Etat::Pleine:
        env.InitPleine();
        break;
    default:
        if (b)
            env.Init(XPoint3(5, 3, 1), XPoint3(1, 1, 1));
        else
            env.InitMinMax(XPoint3(0, 0, 0), XPoint3(2, 2, 2));
    }
    return env;
}

// Checks the state of an envelope, and the corners of its box.
testing::AssertionResult EstEnEtat(const Envelope& env, Etat e) {
    bool ok = false;
    switch (e) {
    case Etat::Nouvelle:
        ok = env.EstNouvelle() && env.GetRayon() == 0;
        break;
    case Etat::Vide:
        ok = env.EstVide() && env.GetRayon() == -1;
        break;
    case Etat::Pleine:
        ok = env.EstPleine() && env.GetRayon() == 0;
        break;
    case Etat::Boite:
        ok = env.EstBoite() && env.GetMin() == XPoint3(0, 0, 0) &&
             env.GetMax() == XPoint3(2, 2, 2) && env.GetCentre() == XPoint3(1, 1, 1);
        break;
    case Etat::Union:
        // (0, 0, 0)-(5, 3, 2): centre (2.5, 1.5, 1), half-diagonal (2.5, 1.5, 1).
        ok = env.EstBoite() && env.GetMin() == XPoint3(0, 0, 0) &&
             env.GetMax() == XPoint3(5, 3, 2) && env.GetCentre() == XPoint3(2.5, 1.5, 1) &&
             env.GetDemiDiagonale() == XVecteur3(2.5, 1.5, 1) && env.GetRayon() == std::sqrt(9.5);
        break;
    }
    if (ok) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not " << Nom(e) << ": radius " << env.GetRayon()
                                       << ", min " << env.GetMin() << ", max " << env.GetMax();
}

class EnvelopeTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

} // namespace

TEST_F(EnvelopeTest, MarkedStatesAndTheirQueries) {
    Envelope env;
    EXPECT_TRUE(env.EstNouvelle());
    EXPECT_EQ(env.GetCentre(), XPoint3());
    env.InitMinMax(XPoint3(1, 1, 1), XPoint3(3, 3, 3));
    env.Init(); // back to new, every point zero
    EXPECT_TRUE(env.EstNouvelle());
    EXPECT_EQ(env.GetMax(), XPoint3());
    EXPECT_EQ(env.GetDemiDiagonale(), XVecteur3());

    // Every plane sees a full envelope as partly visible and an empty or new one as hidden.
    const XPlan plans[] = {XPlan(XPoint3(0, 0, -1e6), XVecteur3(0, 0, 1)),
                           XPlan(XPoint3(0, 0, 1e6), XVecteur3(0, 0, 1)), XPlan()};
    struct Cas {
        Etat etat;
        bool vide, nouvelle;
        double rayon;
        int32_t code;
    };
    const Cas cas[] = {
        {Etat::Nouvelle, false, true, 0, kCA},
        {Etat::Vide, true, false, -1, kCA},
        {Etat::Pleine, false, false, 0, kPA},
    };
    for (const Cas& c : cas) {
        Envelope e = Fabrique(c.etat);
        SCOPED_TRACE(Nom(c.etat));
        EXPECT_EQ(e.EstVide(), c.vide);
        EXPECT_EQ(e.EstNouvelle(), c.nouvelle);
        EXPECT_EQ(e.GetRayon(), c.rayon);
        for (const XPlan& p : plans)
            EXPECT_EQ(e.VisibleGlobal(p), c.code);
    }
}

TEST_F(EnvelopeTest, AddingOneEnvelopeToAnotherFollowsTheStateTable) {
    struct Cas {
        Etat cible, ajout, resultat;
    };
    // Rows: this envelope; columns: the added one (box B is added where the column says box).
    const Cas cas[] = {
        {Etat::Nouvelle, Etat::Nouvelle, Etat::Nouvelle},
        {Etat::Nouvelle, Etat::Vide, Etat::Vide},
        {Etat::Nouvelle, Etat::Pleine, Etat::Pleine},
        {Etat::Nouvelle, Etat::Boite, Etat::Boite},
        {Etat::Vide, Etat::Nouvelle, Etat::Vide},
        {Etat::Vide, Etat::Vide, Etat::Vide},
        {Etat::Vide, Etat::Pleine, Etat::Pleine},
        {Etat::Vide, Etat::Boite, Etat::Boite},
        {Etat::Pleine, Etat::Nouvelle, Etat::Pleine},
        {Etat::Pleine, Etat::Vide, Etat::Pleine},
        {Etat::Pleine, Etat::Pleine, Etat::Pleine},
        {Etat::Pleine, Etat::Boite, Etat::Pleine},
        {Etat::Boite, Etat::Nouvelle, Etat::Boite},
        {Etat::Boite, Etat::Vide, Etat::Boite},
        {Etat::Boite, Etat::Pleine, Etat::Pleine},
        {Etat::Boite, Etat::Boite, Etat::Union},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(Nom(c.cible)) + " + " + Nom(c.ajout));
        Envelope env = Fabrique(c.cible);
        Envelope ajout = Fabrique(c.ajout);
        if (c.ajout == Etat::Boite && c.cible == Etat::Boite) ajout = Fabrique(Etat::Boite, true);
        env.Ajoute(ajout);
        EXPECT_TRUE(EstEnEtat(env, c.resultat));
    }
}

TEST_F(EnvelopeTest, InitialisersAndGrowthByPoints) {
    Envelope env;
    env.Init(XPoint3(1, 2, 3));
    EXPECT_EQ(env.GetRayon(), 0);
    EXPECT_EQ(env.GetMin(), XPoint3(1, 2, 3));
    EXPECT_EQ(env.GetMax(), XPoint3(1, 2, 3));
    // Around a point with a radius: the radius is r, not the half-diagonal's length.
    env.Init(XPoint3(1, 2, 3), 10);
    EXPECT_EQ(env.GetRayon(), 10);
    EXPECT_EQ(env.GetDemiDiagonale(), XVecteur3(10, 10, 10));
    EXPECT_EQ(env.GetMin(), XPoint3(-9, -8, -7));
    EXPECT_EQ(env.GetMax(), XPoint3(11, 12, 13));
    // Two points in any order.
    env.Init(XPoint3(4, 0, 6), XPoint3(0, 3, 0));
    EXPECT_EQ(env.GetMin(), XPoint3(0, 0, 0));
    EXPECT_EQ(env.GetMax(), XPoint3(4, 3, 6));
    EXPECT_EQ(env.GetCentre(), XPoint3(2, 1.5, 3));
    EXPECT_EQ(env.GetRayon(), std::sqrt(4 + 2.25 + 9));

    const std::array<XPoint3, 3> pts{XPoint3(1, -1, 0), XPoint3(-2, 5, 1), XPoint3(0, 0, -3)};
    Envelope parPoints;
    parPoints.Init(3, pts.data());
    EXPECT_EQ(parPoints.GetMin(), XPoint3(-2, -1, -3));
    EXPECT_EQ(parPoints.GetMax(), XPoint3(1, 5, 1));
    // Adding points to a new envelope is Init of them; to a full one changes nothing.
    Envelope nouvelle;
    nouvelle.Ajoute(3, pts.data());
    EXPECT_EQ(nouvelle.GetMin(), parPoints.GetMin());
    EXPECT_EQ(nouvelle.GetMax(), parPoints.GetMax());
    Envelope pleine;
    pleine.InitPleine();
    pleine.Ajoute(3, pts.data());
    pleine.AjouteMinMax(XPoint3(0, 0, 0), XPoint3(1, 1, 1));
    EXPECT_TRUE(pleine.EstPleine());
    // A box grows to contain them.
    Envelope boite;
    boite.InitMinMax(XPoint3(0, 0, 0), XPoint3(2, 2, 2));
    boite.Ajoute(3, pts.data());
    EXPECT_EQ(boite.GetMin(), XPoint3(-2, -1, -3));
    EXPECT_EQ(boite.GetMax(), XPoint3(2, 5, 2));
    // ... and not toward the origin when there is no point at all.
    boite.InitMinMax(XPoint3(5, 5, 5), XPoint3(6, 6, 6));
    boite.Ajoute(0, pts.data());
    EXPECT_EQ(boite.GetMin(), XPoint3(5, 5, 5));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // An empty one becomes the box of the two corners.
    Envelope vide;
    vide.InitVide();
    vide.AjouteMinMax(XPoint3(1, 1, 1), XPoint3(2, 2, 2));
    EXPECT_EQ(vide.GetMin(), XPoint3(1, 1, 1));
    EXPECT_EQ(vide.GetRayon(), std::sqrt(0.75));
    // No points at all: the extremes tally their anomalies and the box is the origin's.
    Envelope aucun;
    aucun.Init(0, pts.data());
    EXPECT_TRUE(aucun.EstBoite());
    EXPECT_EQ(aucun.GetMax(), XPoint3());
    EXPECT_EQ(TallyCount(888, "Fonc. Pnt3", kSourceFonctions), 1);
    EXPECT_EQ(TallyCount(889, "Fonc. Pnt3", kSourceFonctions), 1);
}

TEST_F(EnvelopeTest, GonfleThickensFlatAxesOnly) {
    Envelope env;
    env.Init(XPoint3(1, 2, 3));
    env.Gonfle();
    EXPECT_EQ(env.GetMin(), XPoint3(-999, -998, -997));
    EXPECT_EQ(env.GetMax(), XPoint3(1001, 1002, 1003));
    EXPECT_EQ(env.GetCentre(), XPoint3(1, 2, 3));
    EXPECT_DOUBLE_EQ(env.GetRayon(), 1000 * std::sqrt(3.0));
    // Flat in z only: a horizontal face.
    env.InitMinMax(XPoint3(0, 0, 5), XPoint3(10, 20, 5));
    env.Gonfle();
    EXPECT_EQ(env.GetMin(), XPoint3(0, 0, -995));
    EXPECT_EQ(env.GetMax(), XPoint3(10, 20, 1005));
    EXPECT_EQ(env.GetDemiDiagonale(), XVecteur3(5, 10, 1000));
    EXPECT_EQ(env.GetRayon(), std::sqrt(25 + 100 + 1e6));
    // A solid box and the marked states are left alone.
    env.InitMinMax(XPoint3(0, 0, 0), XPoint3(1, 2, 3));
    env.Gonfle();
    EXPECT_EQ(env.GetMax(), XPoint3(1, 2, 3));
    EXPECT_EQ(env.GetRayon(), std::sqrt(0.25 + 1 + 2.25));
    env.InitVide();
    env.Gonfle();
    EXPECT_TRUE(env.EstVide());
    EXPECT_EQ(env.GetMax(), XPoint3());
}

TEST_F(EnvelopeTest, CornersBelowThenAbove) {
    Envelope env;
    env.InitMinMax(XPoint3(1, 2, 3), XPoint3(4, 5, 6));
    XPoint3 bas[4], haut[4];
    env.GetBasHaut(bas, haut);
    const XPoint3 attendusBas[4] = {XPoint3(1, 2, 3), XPoint3(4, 2, 3), XPoint3(4, 5, 3),
                                    XPoint3(1, 5, 3)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bas[i], attendusBas[i]) << i;
        EXPECT_EQ(haut[i], XPoint3(attendusBas[i].x, attendusBas[i].y, 6)) << i;
    }
}

TEST_F(EnvelopeTest, WholeBoxSideCodes) {
    const XPlan haut(XPoint3(), XVecteur3(0, 0, 1));    // z = 0, normal (0, 0, 1000)
    const XPlan oblique(XPoint3(), XVecteur3(1, 1, 0)); // x + y = 0
    struct Cas {
        const char* nom;
        XPoint3 min, max;
        const XPlan& plan;
        int32_t code;
    };
    // Values worked out with the normal of length 1000: the centre's value d against the bound
    // radius x 1000 and the spread of the half-diagonal.
    const Cas cas[] = {
        // Centre value 10000, bound 5000 (the cube of radius 5 around (0, 0, 10)).
        {"radius 5, 10 in front", XPoint3(-5, -5, 5), XPoint3(5, 5, 15), haut, kVI},
        {"radius 5, 10 behind", XPoint3(-5, -5, -15), XPoint3(5, 5, -5), haut, kCA},
        // d 3000 against a spread of 5000.
        {"crossing", XPoint3(-5, -5, -2), XPoint3(5, 5, 8), haut, kPA},
        // d 1000, spread 1000: a box touching the plane is partly visible.
        {"touching", XPoint3(0, 0, 0), XPoint3(2, 2, 2), haut, kPA},
        // A wide thin slab: d 2000 is below the sphere bound 14177 but above the spread 1000.
        {"wide slab above", XPoint3(-10, -10, 1), XPoint3(10, 10, 3), haut, kVI},
        {"wide slab below", XPoint3(-10, -10, -3), XPoint3(10, 10, -1), haut, kCA},
        // x + y = 6 at the centre: d 4243 against a spread of 1414.
        {"oblique plane", XPoint3(2, 2, -1), XPoint3(4, 4, 1), oblique, kVI},
        {"oblique, straddling", XPoint3(-2, 1, -1), XPoint3(4, 4, 1), oblique, kPA},
    };
    for (const Cas& c : cas) {
        Envelope env;
        env.InitMinMax(c.min, c.max);
        EXPECT_EQ(env.VisibleGlobal(c.plan), c.code) << c.nom;
    }
    // The cube of Init(centre, r) is measured with its radius r.
    Envelope cube;
    cube.Init(XPoint3(0, 0, 10), 5);
    EXPECT_EQ(cube.VisibleGlobal(haut), kVI);
    // A box whose centre's value is within the 0.001 dead band is partly visible, however tiny.
    Envelope point;
    point.Init(XPoint3(0, 0, 0.0000005)); // value 0.0005
    EXPECT_EQ(point.VisibleGlobal(haut), kPA);
    point.Init(XPoint3(0, 0, 0.000002)); // value 0.002
    EXPECT_EQ(point.VisibleGlobal(haut), kVI);
}

TEST_F(EnvelopeTest, BoxAgainstSeveralPlanesStopsAtTheStopCode) {
    // The slab z = 0 to 10 between x = 0 and x = 10 as four planes facing inward.
    const XPlan plans[4] = {
        XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)), XPlan(XPoint3(0, 0, 10), XVecteur3(0, 0, -1)),
        XPlan(XPoint3(0, 0, 0), XVecteur3(1, 0, 0)), XPlan(XPoint3(10, 0, 0), XVecteur3(-1, 0, 0))};
    struct Cas {
        const char* nom;
        XPoint3 min, max;
        int32_t code;
    };
    // kCA stops (a box behind one plane is out); inside them all: kVI.
    const Cas cas[] = {
        {"inside", XPoint3(2, 0, 2), XPoint3(8, 5, 8), kVI},
        {"across the top", XPoint3(2, 0, 8), XPoint3(8, 5, 12), kPA},
        {"above the top", XPoint3(2, 0, 11), XPoint3(8, 5, 12), kCA},
        // Across the bottom and beyond x = 10: out at the fourth plane though partly in before.
        {"across, then beyond", XPoint3(12, 0, -2), XPoint3(14, 5, 2), kCA},
    };
    for (const Cas& c : cas) {
        Envelope env;
        env.InitMinMax(c.min, c.max);
        EXPECT_EQ(env.VisibleGlobal(plans, 4, kCA, kVI), c.code) << c.nom;
    }
    // No plane: the otherwise code; a full envelope is partly in, a new one out.
    Envelope env;
    env.InitMinMax(XPoint3(2, 0, 2), XPoint3(8, 5, 8));
    EXPECT_EQ(env.VisibleGlobal(plans, 0, kCA, kVI), kVI);
    Envelope pleine;
    pleine.InitPleine();
    EXPECT_EQ(pleine.VisibleGlobal(plans, 4, kCA, kVI), kPA);
    Envelope vide;
    EXPECT_EQ(vide.VisibleGlobal(plans, 4, kCA, kVI), kCA);
}

TEST_F(EnvelopeTest, CentreSideCodes) {
    const XPlan haut(XPoint3(), XVecteur3(0, 0, 1)); // z = 0
    struct Cas {
        const char* nom;
        Envelope env;
        int32_t code;
    };
    Envelope travers, dessous, bord, pleine, vide, nouvelle;
    // Only the centre counts: a box straddling the plane with its centre in front is visible.
    travers.InitMinMax(XPoint3(-5, -5, -2), XPoint3(5, 5, 8)); // centre z = 3
    dessous.InitMinMax(XPoint3(-5, -5, -8), XPoint3(5, 5, 2)); // centre z = -3
    bord.InitMinMax(XPoint3(-5, -5, -5), XPoint3(5, 5, 5));    // centre on the plane
    pleine.InitPleine();
    vide.InitVide();
    const Cas cas[] = {
        {"centre in front", travers, kVI},
        {"centre behind", dessous, kCA},
        {"centre on the plane", bord, kPA},
        {"full", pleine, kPA},
        {"empty", vide, kCA},
        {"new", nouvelle, kCA},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.env.VisibleCentral(haut), c.code) << c.nom;
}

TEST_F(EnvelopeTest, DistanceFromALineToAnEnvelope) {
    XDroiteInfinie axeX;
    axeX.Init(XPoint3(), XVecteur3(1, 0, 0));
    Envelope env;
    env.Init(XPoint3(50, 10, 0), 3);
    EXPECT_EQ(Distance(axeX, env), 7);
    env.Init(XPoint3(50, 10, 0), 20); // the line passes through the envelope
    EXPECT_EQ(Distance(axeX, env), 0);
    env.InitMinMax(XPoint3(0, 6, 0), XPoint3(0, 6, 8)); // centre (0, 6, 4), radius 4
    EXPECT_DOUBLE_EQ(Distance(axeX, env), std::sqrt(52.0) - 4);
}

TEST_F(EnvelopeTest, ObserverValues) {
    PVec3 w;
    EXPECT_TRUE(w.IsNul());
    w.Init(XPoint3(2.9, -2.9, 0.5));
    EXPECT_TRUE(w.IsPoint());
    EXPECT_EQ(w.GetXPoint(), XPoint3(2.9, -2.9, 0.5));
    EXPECT_EQ(w.GetPoint3(), Point3(2, -2, 0)); // truncated toward zero
    // The view vector at a point: toward the observer point.
    EXPECT_EQ(w.GetVecteur(XPoint3(0.9, 1.1, 0.5)), XVecteur3(2, -4, 0));
    w.Init(XVecteur3(0, -1000, 3.5));
    EXPECT_TRUE(w.IsVecteur());
    EXPECT_EQ(w.GetVecteur(), XVecteur3(0, -1000, 3.5));
    EXPECT_EQ(w.GetPoint3(), Point3(0, -1000, 3));
    EXPECT_EQ(w.GetVecteur(XPoint3(7, 7, 7)), XVecteur3(0, -1000, 3.5)); // the same everywhere
    // Set keeps the kind; SetNul keeps the coordinates.
    w.Set(1, 2, 3);
    EXPECT_TRUE(w.IsVecteur());
    EXPECT_EQ(w.GetXVecteur(), XVecteur3(1, 2, 3));
    w.SetNul();
    EXPECT_TRUE(w.IsNul());
    EXPECT_EQ(w.GetPoint(), XPoint3(1, 2, 3));
    EXPECT_EQ(w.GetVecteur(XPoint3(5, 5, 5)), XVecteur3()); // no observer, no view vector
    PVec3 copie;
    copie.Init(w);
    EXPECT_TRUE(copie.IsNul());
    EXPECT_EQ(copie.GetPoint3(), Point3(1, 2, 3));
    w.Init(XPoint3(4, 4, 4));
    w.Init();
    EXPECT_TRUE(w.IsNul());
    EXPECT_EQ(w.GetXPoint(), XPoint3());
    EXPECT_EQ(w.GetPoint3(), Point3());
}

TEST_F(EnvelopeTest, BipointMarksAndPlainBoxes) {
    BipO b;
    EXPECT_EQ(b.GetDeb(), XPoint3());
    EXPECT_FALSE(b.EstUtile());
    EXPECT_FALSE(b.EstTableau());
    b.Init(XPoint3(1, 2, 3), XPoint3(4, 5, 6));
    EXPECT_EQ(b.GetFin(), XPoint3(4, 5, 6));
    EXPECT_TRUE(b.EstUtile());
    EXPECT_TRUE(b.EstTableau());
    b.UnSet();
    b.UnSetTableau();
    EXPECT_FALSE(b.EstUtile());
    EXPECT_FALSE(b.EstTableau());
    b.SetTableau(7);
    BipO copie;
    copie.Init(b);
    EXPECT_TRUE(copie.EstTableau());
    EXPECT_FALSE(copie.EstUtile());
    EXPECT_EQ(copie.GetDeb(), XPoint3(1, 2, 3));

    Parallelepipede p;
    EXPECT_EQ(p.GetMax(), XPoint3());
    p.Init(XPoint3(5, 0, -1), XPoint3(1, 2, 3));
    EXPECT_EQ(p.GetMin(), XPoint3(1, 0, -1));
    EXPECT_EQ(p.GetMax(), XPoint3(5, 2, 3));
    p.AddPnt3(XPoint3(0, 10, 1)); // below in x, above in y, inside in z
    EXPECT_EQ(p.GetMin(), XPoint3(0, 0, -1));
    EXPECT_EQ(p.GetMax(), XPoint3(5, 10, 3));
}

// A hiding volume's test of a box: kVI as soon as the box lies on the visible side of one plane,
// else kPA, the bit of each plane it lies wholly behind cleared; on planes prepared once
// (PlansBoite) the answers and the bits are those of the plain planes.
TEST_F(EnvelopeTest, HidingVolumeBoxTestOnPlainAndPreparedPlanes) {
    // What the region 0 <= z <= 10, 0 <= x <= 10 hides: its four planes face outward.
    const XPlan plans[4] = {
        XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, -1)), XPlan(XPoint3(0, 0, 10), XVecteur3(0, 0, 1)),
        XPlan(XPoint3(0, 0, 0), XVecteur3(-1, 0, 0)), XPlan(XPoint3(10, 0, 0), XVecteur3(1, 0, 0))};
    PlansBoite prepares;
    prepares.Init(plans, 4);
    struct Cas {
        const char* nom;
        XPoint3 min, max;
        uint64_t avant;
        int32_t code;
        uint64_t apres;
    };
    const Cas cas[] = {
        {"inside", XPoint3(2, 0, 2), XPoint3(8, 5, 8), 0b1111, kPA, 0b0000},
        {"across the top", XPoint3(2, 0, 8), XPoint3(8, 5, 12), 0b1111, kPA, 0b0010},
        {"touching the top from inside", XPoint3(2, 0, 8), XPoint3(8, 5, 10), 0b1111, kPA, 0b0010},
        // Within the rounding of the plane values behind the top: the top is kept.
        {"just below the top", XPoint3(2, 0, 8), XPoint3(8, 5, 10 - 1e-13), 0b1111, kPA, 0b0010},
        {"above the top", XPoint3(2, 0, 11), XPoint3(8, 5, 12), 0b1111, kVI, 0},
        {"touching the top from above", XPoint3(2, 0, 10), XPoint3(8, 5, 12), 0b1111, kPA, 0b0010},
        {"across both sides", XPoint3(-2, 0, 2), XPoint3(12, 5, 8), 0b1111, kPA, 0b1100},
        {"across both sides, one left out", XPoint3(-2, 0, 2), XPoint3(12, 5, 8), 0b1011, kPA,
         0b1000},
        // Above the top, but that plane left out: the box meets none of the others' sides.
        {"above the top, left out", XPoint3(2, 0, 11), XPoint3(8, 5, 12), 0b1101, kPA, 0b0000},
    };
    for (const Cas& c : cas) {
        Envelope env;
        env.InitMinMax(c.min, c.max);
        uint64_t simples = c.avant;
        const int32_t code = env.VoirPlansCachants(plans, 4, simples);
        uint64_t prepare = c.avant;
        EXPECT_EQ(env.VoirPlansCachants(prepares, prepare), code) << c.nom;
        EXPECT_EQ(code, c.code) << c.nom;
        if (code == kPA) {
            EXPECT_EQ(simples, c.apres) << c.nom;
            EXPECT_EQ(prepare, c.apres) << c.nom;
        }
    }
}

// Random boxes (flat ones and cubes whose radius is their half-side among them) near random
// planes, up to the 64 a hiding volume's test takes: the prepared planes answer as the plain ones,
// to the bit, with the processor's 256-bit operations and without, and kVI exactly when the test
// of the whole box against the planes does.
TEST_F(EnvelopeTest, PreparedPlanesAnswerAsPlainPlanesOnRandomBoxes) {
    const bool avx2 = Envelope::TestPlansAvx2();
    struct Remettre {
        bool avx2;
        ~Remettre() { Envelope::SetTestPlansAvx2(avx2); }
    } remettre{avx2};
    std::mt19937_64 alea(20261216);
    std::uniform_real_distribution<double> unite(-1, 1);
    int vus = 0, partiels = 0;
    for (int essai = 0; essai < 20000; ++essai) {
        Envelope env;
        const XPoint3 centre(unite(alea) * 1e5, unite(alea) * 1e5, unite(alea) * 1e4);
        switch (essai % 4) {
        case 0:
            env.Init(centre, std::fabs(unite(alea)) * 500);
            break;
        case 1: // flat along z
            env.Init(centre, centre + XVecteur3(unite(alea) * 800, unite(alea) * 800, 0));
            break;
        default:
            env.Init(centre,
                     centre + XVecteur3(unite(alea) * 800, unite(alea) * 800, unite(alea) * 800));
        }
        const int32_t n = essai % 50 == 0 ? 64 - int32_t(alea() % 8) : 1 + int32_t(alea() % 12);
        std::array<XPlan, 64> plans;
        for (int32_t i = 0; i < n; ++i) {
            XVecteur3 normale(unite(alea), unite(alea), unite(alea));
            if (i % 3 == 0) normale.z = 0; // an upright plane
            if (normale.Norme() < 1e-3) normale = XVecteur3(0, 0, 1);
            // The plane passes near the box: across it, touching it, or just beside it.
            const double ecart = unite(alea) * env.GetRayon() * 1.5 + unite(alea) * 0.002;
            XVecteur3 unitaire = normale;
            unitaire.Normer(1);
            plans[size_t(i)] = XPlan(env.GetCentre() + unitaire * ecart, normale);
        }
        const uint64_t tous = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
        const uint64_t avant = essai % 5 == 0 ? tous & alea() : tous;
        uint64_t simples = avant;
        PlansBoite prepares;
        prepares.Init(plans.data(), n);
        const int32_t code = env.VoirPlansCachants(plans.data(), n, simples);
        for (const bool larges : {false, true}) {
            Envelope::SetTestPlansAvx2(larges && avx2);
            uint64_t prepare = avant;
            ASSERT_EQ(env.VoirPlansCachants(prepares, prepare), code)
                << "case " << essai << (larges ? ", 256-bit" : "");
            if (code == kPA) {
                ASSERT_EQ(prepare, simples) << "case " << essai;
            }
        }
        if (code == kPA) {
            ++partiels;
        } else {
            ++vus;
        }
        if (avant == tous) {
            ASSERT_EQ(code == kVI, env.VisibleGlobal(plans.data(), n, kVI, kPA) == kVI)
                << "case " << essai;
        }
    }
    // Both answers met often.
    EXPECT_GT(vus, 2000);
    EXPECT_GT(partiels, 2000);
}
