// Block construction histories: every builder against corners worked out by hand, the inputs
// that fail it, a wall that follows the block it was built on when the database is
// regenerated, short and damaged histories, and a database saved, read back and regenerated
// without a corner moving.
//
// Hand working: the extrusion direction V is N (or (0, 0, 1) with the vertical flag), the
// across direction W = V ^ (E - S) at length 1, the offsets of the two long faces come from the
// reference line, bottom 0 = S + left + VB, 1 = E + left + VB, 2 = E + right + VB, 3 = S +
// right + VB with VB = V at the base's length, the top corners likewise with VT = V at base +
// height.

#include "BuildingTestSupport.h"

#include "elements/building/Building.h"
#include "foundation/PVX.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/GenresModele.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/elements/RaccordL.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr double kPiTest = 3.141592653589793;

// ---- Histories

PntC Libre(double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(&at);
    return p;
}

PntC Vecteur(double x, double y, double z) {
    PntC p;
    XVecteur3 v(x, y, z);
    p.Init(&v);
    return p;
}

// Characteristic point n of element id, stored at (-1, -1, -1).
PntC Sur(uint32_t id, int32_t n) {
    PntC p;
    XPoint3 at(-1, -1, -1);
    p.Init(eExtremite, &at, id, n, 0, 0, nullptr, 0, 0);
    return p;
}

// The axis of a turned copy: a vector whose first element is the source block.
PntC Axe(uint32_t source, double x, double y, double z) {
    PntC p;
    XPoint3 at;
    XVecteur3 v(x, y, z);
    p.Init(eVecteur, &at, source, 0, 0, 0, &v, 0, 0);
    return p;
}

struct Recette {
    uint32_t fonction;
    std::vector<PntC> points;
    std::vector<double> params;
};

void Remplir(Historique* h, const Recette& r) {
    h->Init(r.fonction, uint32_t(r.points.size()), uint32_t(r.params.size()));
    for (size_t i = 0; i < r.points.size(); ++i)
        h->SetPntC(r.points[i], uint32_t(i + 1));
    for (size_t i = 0; i < r.params.size(); ++i)
        h->SetParam(r.params[i], uint32_t(i + 1));
}

// A history in a buffer of its own, for a block outside any database.
class Histo {
public:
    explicit Histo(const Recette& r)
        : fOctets(size_t(
              Historique::Taille(uint32_t(r.points.size()), uint32_t(r.params.size())) / 8 + 1)) {
        Remplir(Get(), r);
    }
    Historique* Get() { return reinterpret_cast<Historique*>(fOctets.data()); }

private:
    std::vector<uint64_t> fOctets;
};

// Runs the history on a block outside any database, after clearing its visibility to 0x40000
// and its modified flag.
int16_t Executer(Bloc& b, const Recette& r) {
    b.SetVisibilite(0x40000);
    b.FlagOFF(ElemBase::kModifie);
    Histo h(r);
    return b.ExecuteHisto(h.Get());
}

// ---- Corners

struct Coins {
    std::array<XPoint3, 4> bas;
    std::array<XPoint3, 4> haut;
};

// Four bottom corners at height zb and the same four at height zh.
Coins Droit(std::array<XPoint3, 4> plan, double zb, double zh) {
    Coins c;
    for (int i = 0; i < 4; ++i) {
        c.bas[i] = P(plan[i].x, plan[i].y, zb);
        c.haut[i] = P(plan[i].x, plan[i].y, zh);
    }
    return c;
}

void ExpectCoins(const Bloc& b, const Coins& c) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_POINT(b.GetPtBas(i), c.bas[i]) << "bottom " << i;
        EXPECT_POINT(b.GetPtHaut(i), c.haut[i]) << "top " << i;
    }
}

Coins CoinsDe(const Bloc& b) {
    Coins c;
    for (int i = 0; i < 4; ++i) {
        c.bas[i] = b.GetPtBas(i);
        c.haut[i] = b.GetPtHaut(i);
    }
    return c;
}

// The model's tolerances as the application's launch sets them (the hidden-line engine's
// set-up: point tolerance 2.0, plane thickness 0.1): the builders' coherence checks measure with
// them.
class BlocHisto : public Tolerances {};

// ---- A wall from two clicks

// A = (1000, 1000, 0), B = (1000, 61000, 0), N = (0, 0, 1000): the wall runs along +y, W =
// (0, 0, 1000) ^ (0, 60000, 0) = (-6e7, 0, 0), at length 1 (-1, 0, 0): the left of the line
// seen from above. Width 20000, base 500, height 2500: VB = (0, 0, 500), VT = (0, 0, 3000).
// The length p5 (12345) is not used.
Recette Mur1000(double reference, double pente = 0, uint32_t fonction = 1000) {
    return {fonction,
            {Libre(1000, 1000, 0), Libre(1000, 61000, 0), Vecteur(0, 0, 1000)},
            {20000, 500, 2500, reference, 12345, 0, pente}};
}

TEST_F(BlocHisto, AWallFromTwoClicksForEachReferenceLine) {
    struct Cas {
        double reference;
        uint32_t fonction;
        // The x of the left-hand face (through A + left) and of the right-hand face.
        double xGauche;
        double xDroite;
    };
    const Cas cas[] = {
        // 1: left = 20000 W = (-20000, 0, 0), right = 0: the line is the right-hand face.
        {1, 1000, 1000 - 20000, 1000},
        // 2: left = (-10000, 0, 0), right = (10000, 0, 0): the line is the axis.
        {2, 1000, 1000 - 10000, 1000 + 10000},
        // 3: left = 0, right = -20000 W = (20000, 0, 0): the line is the left-hand face.
        {3, 1000, 1000, 1000 + 20000},
        // 1001 builds the same wall.
        {2, 1001, 1000 - 10000, 1000 + 10000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reference);
        Bloc b;
        ASSERT_EQ(Executer(b, Mur1000(c.reference, 0, c.fonction)), 0);
        // bottom 0 = S + left, 1 = E + left, 2 = E + right, 3 = S + right.
        ExpectCoins(b, Droit({P(c.xGauche, 1000, 0), P(c.xGauche, 61000, 0), P(c.xDroite, 61000, 0),
                              P(c.xDroite, 1000, 0)},
                             500, 3000));
        EXPECT_EQ(b.GetVisibilite(), 0x7FFFFu);
        EXPECT_TRUE(b.Is(ElemBase::kModifie));
        // Face 0 is the left-hand face, face 3 the start end, both facing outward.
        EXPECT_POINT(P(0, 0, 0) + b.GetNormal(0), P(-1, 0, 0));
        EXPECT_POINT(P(0, 0, 0) + b.GetNormal(2), P(1, 0, 0));
        EXPECT_POINT(P(0, 0, 0) + b.GetNormal(3), P(0, -1, 0));
        EXPECT_POINT(P(0, 0, 0) + b.GetNormal(1), P(0, 1, 0));
    }
}

TEST_F(BlocHisto, AnUnknownReferenceLineLeavesAFlatWallThatFailsTheCheck) {
    // left = right = W = (-1, 0, 0): bottom 1 and 2 meet at (999, 61000, 500); the check of the
    // bottom face refuses the corners, which stay.
    for (double reference : {0.0, 4.0, -1.0}) {
        Bloc b;
        EXPECT_EQ(Executer(b, Mur1000(reference)), -1) << reference;
        ExpectCoins(b, Droit({P(999, 1000, 0), P(999, 61000, 0), P(999, 61000, 0), P(999, 1000, 0)},
                             500, 3000));
        EXPECT_TRUE(b.Is(ElemBase::kModifie));
    }
}

TEST_F(BlocHisto, ASlopeTurnsTheFacesAcrossTheWall) {
    // 1000 truncates 1550.7 to 1550: 15.50 degrees. W = cos(a) (-1, 0, 0) + sin(a) (0, 0, 1),
    // left = 20000 W = (-19272.609064, 0, 5344.767522) with reference 1; right = 0.
    {
        const double a = 15.5 * kPiTest / 180;
        const double dx = -20000 * std::cos(a);
        const double dz = 20000 * std::sin(a);
        Bloc b;
        ASSERT_EQ(Executer(b, Mur1000(1, 1550.7)), 0);
        const Coins attendu = {{P(1000 + dx, 1000, 500 + dz), P(1000 + dx, 61000, 500 + dz),
                                P(1000, 61000, 500), P(1000, 1000, 500)},
                               {P(1000 + dx, 1000, 3000 + dz), P(1000 + dx, 61000, 3000 + dz),
                                P(1000, 61000, 3000), P(1000, 1000, 3000)}};
        ExpectCoins(b, attendu);
    }
    // 1012 takes the slope as it stands: 15.507 degrees. A = (0, 0, 0), B = (0, 1000, 0),
    // L = 5000: E = (0, 5000, 0); width 200, reference 1, base 0, height 3000.
    {
        const double a = 15.507 * kPiTest / 180;
        const double dx = -200 * std::cos(a);
        const double dz = 200 * std::sin(a);
        Bloc b;
        ASSERT_EQ(Executer(b, {1012,
                               {Libre(0, 0, 0), Libre(0, 1000, 0), Vecteur(0, 0, 1000)},
                               {200, 0, 3000, 1, 5000, 0, 1550.7}}),
                  0);
        const Coins attendu = {
            {P(dx, 0, dz), P(dx, 5000, dz), P(0, 5000, 0), P(0, 0, 0)},
            {P(dx, 0, 3000 + dz), P(dx, 5000, 3000 + dz), P(0, 5000, 3000), P(0, 0, 3000)}};
        ExpectCoins(b, attendu);
    }
}

TEST_F(BlocHisto, TheVerticalFlagChoosesBetweenTheWorkingPlaneNormalAndTheVertical) {
    // A = (0, 0, 0), B = (10000, 0, 0), width 200, reference 1, base 0, height 3000, drawn on a
    // front working plane whose normal is N = (0, -1000, 0).
    auto recette = [](double vertical) {
        return Recette{1000,
                       {Libre(0, 0, 0), Libre(10000, 0, 0), Vecteur(0, -1000, 0)},
                       {200, 0, 3000, 1, 0, vertical, 0}};
    };
    // Along N: W = (0, -1000, 0) ^ (10000, 0, 0) = (0, 0, 1e7) -> (0, 0, 1); left = (0, 0, 200);
    // VB = 0, VT = (0, -3000, 0). The bottom face lies in y = 0.
    const Coins selonN = {
        {P(0, 0, 200), P(10000, 0, 200), P(10000, 0, 0), P(0, 0, 0)},
        {P(0, -3000, 200), P(10000, -3000, 200), P(10000, -3000, 0), P(0, -3000, 0)}};
    // Vertical: W = (0, 0, 1) ^ (10000, 0, 0) -> (0, 1, 0); left = (0, 200, 0); VT = (0, 0,
    // 3000).
    const Coins vertical =
        Droit({P(0, 200, 0), P(10000, 200, 0), P(10000, 0, 0), P(0, 0, 0)}, 0, 3000);
    const struct {
        double flag;
        const Coins* attendu;
    } cas[] = {{0, &selonN}, {0.7, &selonN}, {1, &vertical}, {-1, &vertical}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.flag);
        Bloc b;
        ASSERT_EQ(Executer(b, recette(c.flag)), 0);
        ExpectCoins(b, *c.attendu);
    }
}

// ---- Walls of a given length

TEST_F(BlocHisto, WallsOfAGivenLengthCentredOrFromTheStart) {
    struct Cas {
        const char* nom;
        Recette recette;
        Coins attendu;
    };
    const Cas cas[] = {
        // 1004: A = (0, 0, 0), B = (1000, 0, 0), L = 6000: M = (500, 0, 0), u = (3000, 0, 0),
        // S = (-2500, 0, 0), E = (3500, 0, 0); W = (0, 1, 0), reference 2 and width 200:
        // left = (0, 100, 0), right = (0, -100, 0).
        {"centred",
         {1004,
          {Libre(0, 0, 0), Libre(1000, 0, 0), Vecteur(0, 0, 1000)},
          {200, 0, 3000, 2, 6000, 0, 0}},
         Droit({P(-2500, 100, 0), P(3500, 100, 0), P(3500, -100, 0), P(-2500, -100, 0)}, 0, 3000)},
        // 1012: A = (0, 0, 0), B = (0, 1000, 0), L = 300000: E = (0, 300000, 0), a wall 300000
        // long from A towards B; W = (-1, 0, 0), reference 3: right = (200, 0, 0); base 100,
        // height 2900.
        {"from the start",
         {1012,
          {Libre(0, 0, 0), Libre(0, 1000, 0), Vecteur(0, 0, 1000)},
          {200, 100, 2900, 3, 300000, 0, 0}},
         Droit({P(0, 0, 0), P(0, 300000, 0), P(200, 300000, 0), P(200, 0, 0)}, 100, 3000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bloc b;
        ASSERT_EQ(Executer(b, c.recette), 0);
        ExpectCoins(b, c.attendu);
        EXPECT_EQ(b.GetVisibilite(), 0x7FFFFu);
    }

    // A length not above 0 changes nothing, not even the modified flag.
    for (double longueur : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        for (uint32_t f : {1004u, 1012u}) {
            Bloc b = Boite();
            EXPECT_EQ(Executer(b, {f,
                                   {Libre(0, 0, 0), Libre(1000, 0, 0), Vecteur(0, 0, 1000)},
                                   {200, 0, 3000, 2, longueur, 0, 0}}),
                      -1);
            ExpectCoins(b, CoinsDe(Boite()));
            EXPECT_FALSE(b.Is(ElemBase::kModifie));
            EXPECT_EQ(b.GetVisibilite(), 0x40000u);
        }
    }
    // 1004 with A = B: S = E, the length test fails; the corners stay, the block is marked.
    Bloc b = Boite();
    EXPECT_EQ(Executer(b, {1004,
                           {Libre(7, 7, 0), Libre(7, 7, 0), Vecteur(0, 0, 1000)},
                           {200, 0, 3000, 2, 6000, 0, 0}}),
              -1);
    ExpectCoins(b, CoinsDe(Boite()));
    EXPECT_TRUE(b.Is(ElemBase::kModifie));
}

// ---- A block about a point

// K = (1000, 2000, 0), N = (0, 0, 1000): the plane's directions are X = (1, 0, 0) and Y = (0, 1,
// 0), each at L / 2 = 2000. Width 200, base 500, height 2500.
Recette Centre(double anchor, double direction, double vertical = 0, double pente = 0,
               double longueur = 4000, PntC n = Vecteur(0, 0, 1000)) {
    return {1005,
            {Libre(1000, 2000, 0), n},
            {200, 500, 2500, anchor, longueur, direction, vertical, pente}};
}

TEST_F(BlocHisto, ABlockAboutAPointByItsAnchor) {
    struct Cas {
        const char* nom;
        Recette recette;
        std::array<XPoint3, 4> plan;
    };
    const Cas cas[] = {
        // Anchor 0, direction 0: D = (2000, 0, 0), S = K, E = K + 2D = (5000, 2000); W = (0, 1,
        // 0); left = (0, 200, 0), right = 0. K is bottom corner 3.
        {"corner 3",
         Centre(0, 0),
         {P(1000, 2200, 0), P(5000, 2200, 0), P(5000, 2000, 0), P(1000, 2000, 0)}},
        // Anchor 2: S = K - 2D = (-3000, 2000), E = K; left = 0, right = (0, -200, 0). K is
        // bottom corner 1.
        {"corner 1",
         Centre(2, 0),
         {P(-3000, 2000, 0), P(1000, 2000, 0), P(1000, 1800, 0), P(-3000, 1800, 0)}},
        // Anchor 9: S = K - 2D, E = K, left = (0, 100, 0), right = (0, -100, 0). K is the middle
        // of bottom edge 1.
        {"edge 1",
         Centre(9, 0),
         {P(-3000, 2100, 0), P(1000, 2100, 0), P(1000, 1900, 0), P(-3000, 1900, 0)}},
        // Anchor 10, direction 18000: D = (-2000, 0, 0), S = K - D = (3000, 2000), E = K + D =
        // (-1000, 2000); W = (0, 0, 1000) ^ (-4000, 0, 0) -> (0, -1, 0); left = 0, right = (0,
        // 200, 0). K is the middle of bottom edge 0.
        {"edge 0",
         Centre(10, 18000),
         {P(3000, 2000, 0), P(-1000, 2000, 0), P(-1000, 2200, 0), P(3000, 2200, 0)}},
        // Anchor 20, direction 9000: D = (0, 2000, 0), S = (1000, 0), E = (1000, 4000); W =
        // (-1, 0, 0); left = (-100, 0, 0), right = (100, 0, 0): centred on K, the length along
        // the plane's second direction.
        {"centre",
         Centre(20, 9000),
         {P(900, 0, 0), P(900, 4000, 0), P(1100, 4000, 0), P(1100, 0, 0)}},
        // The same with a null N and the vertical flag (p7) on.
        {"vertical",
         Centre(20, 9000, 1, 0, 4000, Vecteur(0, 0, 0)),
         {P(900, 0, 0), P(900, 4000, 0), P(1100, 4000, 0), P(1100, 0, 0)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bloc b;
        ASSERT_EQ(Executer(b, c.recette), 0);
        ExpectCoins(b, Droit(c.plan, 500, 3000));
        EXPECT_EQ(b.GetVisibilite(), 0x7FFFFu);
    }

    // A slope of 4500.9 is taken as 45 degrees: S = (-1000, 2000), E = (3000, 2000), W = (0, 1,
    // 0) turned to (0, r, r) with r = sqrt(2) / 2; left = 100 (0, r, r), right = -left.
    {
        const double r = 100 * std::sqrt(2.0) / 2;
        Bloc b;
        ASSERT_EQ(Executer(b, Centre(20, 0, 0, 4500.9)), 0);
        const Coins attendu = {{P(-1000, 2000 + r, 500 + r), P(3000, 2000 + r, 500 + r),
                                P(3000, 2000 - r, 500 - r), P(-1000, 2000 - r, 500 - r)},
                               {P(-1000, 2000 + r, 3000 + r), P(3000, 2000 + r, 3000 + r),
                                P(3000, 2000 - r, 3000 - r), P(-1000, 2000 - r, 3000 - r)}};
        ExpectCoins(b, attendu);
    }

    // An anchor outside the table leaves S = E: -1, the corners stay, the block is marked.
    for (double anchor : {5.0, 21.0, -1.0}) {
        Bloc b = Boite();
        EXPECT_EQ(Executer(b, Centre(anchor, 0)), -1) << anchor;
        ExpectCoins(b, CoinsDe(Boite()));
        EXPECT_TRUE(b.Is(ElemBase::kModifie));
    }
    // A length not above 0: -1 and nothing changes.
    Bloc b = Boite();
    EXPECT_EQ(Executer(b, Centre(20, 0, 0, 0, 0)), -1);
    ExpectCoins(b, CoinsDe(Boite()));
    EXPECT_FALSE(b.Is(ElemBase::kModifie));
}

// ---- Quadrilaterals

TEST_F(BlocHisto, AQuadrilateralExtruded) {
    // Points (0, 0, 0), (4000, 0, 0), (4000, 3000, 0) and (0, 3000, 500), whose fourth lies off
    // the plane z = 0 of the first three and is brought down onto it; base 100, height 2900.
    auto recette = [](PntC n, double vertical, XPoint3 p3) {
        return Recette{
            1003,
            {Libre(0, 0, 0), Libre(4000, 0, 0), Libre(p3.x, p3.y, p3.z), Libre(0, 3000, 500), n},
            {100, 2900, vertical}};
    };
    const Coins attendu =
        Droit({P(0, 0, 0), P(4000, 0, 0), P(4000, 3000, 0), P(0, 3000, 0)}, 100, 3000);
    for (auto [n, vertical] :
         {std::pair{Vecteur(0, 0, 1000), 0.0}, std::pair{Vecteur(1000, 0, 0), 1.0}}) {
        Bloc b;
        ASSERT_EQ(Executer(b, recette(n, vertical, P(4000, 3000, 0))), 0) << vertical;
        ExpectCoins(b, attendu);
        EXPECT_EQ(b.GetVisibilite(), 0x7FFFFu);
        EXPECT_TRUE(b.Is(ElemBase::kModifie));
    }

    // Three points in a line: no plane, -1 before anything is written.
    Bloc b = Boite();
    EXPECT_EQ(Executer(b, recette(Vecteur(0, 0, 1000), 0, P(8000, 0, 0))), -1);
    ExpectCoins(b, CoinsDe(Boite()));
    EXPECT_FALSE(b.Is(ElemBase::kModifie));

    // A crossed quadrilateral is built and then refused by the check: its corners stay.
    Bloc croise;
    EXPECT_EQ(Executer(croise, {1003,
                                {Libre(0, 0, 0), Libre(4000, 3000, 0), Libre(4000, 0, 0),
                                 Libre(0, 3000, 0), Vecteur(0, 0, 1000)},
                                {0, 3000, 0}}),
              -1);
    EXPECT_POINT(croise.GetPtBas(1), P(4000, 3000, 0));
    EXPECT_POINT(croise.GetPtHaut(3), P(0, 3000, 3000));
}

TEST_F(BlocHisto, AQuadrilateralBetweenTwoPlanes) {
    // The top plane runs through (0, 0, 3000), (4000, 0, 3000), (4000, 3000, 4500): z = 3000 +
    // y / 2; the fourth point (0, 3000, 9999) is carried onto it along V: (0, 3000, 4500).
    auto recette = [](PntC q, PntC n, double vertical, XPoint3 p2) {
        return Recette{1024,
                       {Libre(0, 0, 3000), Libre(p2.x, p2.y, p2.z), Libre(4000, 3000, 4500),
                        Libre(0, 3000, 9999), q, n},
                       {vertical}};
    };
    const std::array<XPoint3, 4> toit = {P(0, 0, 3000), P(4000, 0, 3000), P(4000, 3000, 4500),
                                         P(0, 3000, 4500)};
    struct Cas {
        const char* nom;
        Recette recette;
        std::array<XPoint3, 4> bas;
    };
    const Cas cas[] = {
        // The bottom plane through Q = (0, 0, 200) square to N = (0, 0, 1000); V = N.
        {"along N",
         recette(Libre(0, 0, 200), Vecteur(0, 0, 1000), 0, P(4000, 0, 3000)),
         {P(0, 0, 200), P(4000, 0, 200), P(4000, 3000, 200), P(0, 3000, 200)}},
        // The bottom plane through the origin square to N = (0, -100, 1000): z = y / 10; the
        // vertical flag carries the points straight down onto it.
        {"vertical",
         recette(Libre(0, 0, 0), Vecteur(0, -100, 1000), 1, P(4000, 0, 3000)),
         {P(0, 0, 0), P(4000, 0, 0), P(4000, 3000, 300), P(0, 3000, 300)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bloc b;
        ASSERT_EQ(Executer(b, c.recette), 0);
        ExpectCoins(b, {c.bas, toit});
        EXPECT_EQ(b.GetVisibilite(), 0x7FFFFu);
    }

    // No top plane (three points in a line) or no bottom plane (a null N): -1, nothing written.
    for (const Recette& r : {recette(Libre(0, 0, 0), Vecteur(0, 0, 1000), 0, P(2000, 1500, 3750)),
                             recette(Libre(0, 0, 0), Vecteur(0, 0, 0), 1, P(4000, 0, 3000))}) {
        Bloc b = Boite();
        EXPECT_EQ(Executer(b, r), -1);
        ExpectCoins(b, CoinsDe(Boite()));
    }
}

// ---- Thirds of a triangle

TEST_F(BlocHisto, ThreeThirdsOfATriangle) {
    // The triangle (0, 0), (6000, 0), (0, 6000): each third runs from its vertex to the middle
    // of the next side, the centroid (2000, 2000) and the middle of the other side.
    const XPoint3 p1 = P(0, 0, 0), p2 = P(6000, 0, 0), p3 = P(0, 6000, 0);
    auto extrude = [](uint32_t f, XPoint3 a, XPoint3 b, XPoint3 c) {
        return Recette{
            f,
            {Libre(a.x, a.y, a.z), Libre(b.x, b.y, b.z), Libre(c.x, c.y, c.z), Vecteur(0, 0, 1000)},
            {0, 3000, 0}};
    };
    struct Cas {
        const char* nom;
        Recette recette;
        std::array<XPoint3, 4> plan;
    };
    const Cas cas[] = {
        {"P1 P2 P3",
         extrude(1020, p1, p2, p3),
         {P(0, 0, 0), P(3000, 0, 0), P(2000, 2000, 0), P(0, 3000, 0)}},
        {"P2 P3 P1",
         extrude(1022, p2, p3, p1),
         {P(6000, 0, 0), P(3000, 3000, 0), P(2000, 2000, 0), P(3000, 0, 0)}},
        {"P3 P1 P2",
         extrude(1020, p3, p1, p2),
         {P(0, 6000, 0), P(0, 3000, 0), P(2000, 2000, 0), P(3000, 3000, 0)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bloc b;
        ASSERT_EQ(Executer(b, c.recette), 0);
        ExpectCoins(b, Droit(c.plan, 0, 3000));
        EXPECT_EQ(b.GetVisibilite(), 0x7FFFFu);
    }

    // Between two planes: the top through (0, 0, 3000), (6000, 0, 3000), (0, 6000, 6000), z =
    // 3000 + y / 2, the bottom through Q = (0, 0, 100) square to N = (0, 0, 1000). The centroid
    // (2000, 2000, 4000) and the middle (0, 3000, 4500) lie in the top plane.
    for (uint32_t f : {1021u, 1023u}) {
        Bloc b;
        ASSERT_EQ(Executer(b, {f,
                               {Libre(0, 0, 3000), Libre(6000, 0, 3000), Libre(0, 6000, 6000),
                                Libre(0, 0, 100), Vecteur(0, 0, 1000)},
                               {0}}),
                  0)
            << f;
        ExpectCoins(b, {{P(0, 0, 100), P(3000, 0, 100), P(2000, 2000, 100), P(0, 3000, 100)},
                        {P(0, 0, 3000), P(3000, 0, 3000), P(2000, 2000, 4000), P(0, 3000, 4500)}});
    }

    // Three points in a line: -1, nothing written.
    for (const Recette& r : {extrude(1020, p1, p2, P(9000, 0, 0)),
                             Recette{1021,
                                     {Libre(0, 0, 0), Libre(1, 0, 0), Libre(2, 0, 0),
                                      Libre(0, 0, 0), Vecteur(0, 0, 1000)},
                                     {0}}}) {
        Bloc b = Boite();
        EXPECT_EQ(Executer(b, r), -1) << r.fonction;
        ExpectCoins(b, CoinsDe(Boite()));
    }
}

// ---- In a database

// An element that is not a block.
class Autre : public Element3D {
public:
    Autre() { SetTaille(sizeof(Autre)); }
    uint32_t GetType() const override { return 0xF2; }
};

// The building's launch, the work buffers and a database for the length of a test.
class BlocHistoBase : public BlocHisto {
protected:
    void SetUp() override {
        BlocHisto::SetUp();
        ElemTypeTable::Reset();
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(BaseDD::AtLaunch(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        BaseDD::AtExit();
        ElemTypeTable::Reset();
        ResetBuildingServices();
        BlocHisto::TearDown();
    }

    // A block without history with Boite's corners, the colour 0x123456 and paramBloc 7.
    uint32_t Source() {
        void* place = base.GetNouveau(sizeof(Bloc));
        auto* b = ::new (place) Bloc(P(0, 0, 0), P(1000, 200, 3000));
        b->IBloc(&base, nullptr);
        b->SetCouleur(0x123456);
        b->SetParamBloc(7);
        return Ajoute(b);
    }
    // A block with the history r, not run yet.
    uint32_t AvecHisto(const Recette& r) {
        const uint32_t n = uint32_t(r.points.size());
        const uint32_t m = uint32_t(r.params.size());
        const uint32_t size = uint32_t(sizeof(Bloc) + Historique::Taille(n, m));
        void* place = base.GetNouveau(size);
        auto* b = ::new (place) Bloc;
        b->SetTaille(size);
        b->IBloc(&base, nullptr);
        Historique* h = nullptr;
        EXPECT_EQ(b->GetNewHistorique(&h, r.fonction, n, m), 0);
        Remplir(h, r);
        return Ajoute(b);
    }
    uint32_t Ajoute(ElemBase* e) {
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.Unlock();
        return id;
    }
    Bloc& B(uint32_t id) { return *static_cast<Bloc*>(base.GetElem(id)); }

    BaseDD base;
};

TEST_F(BlocHistoBase, ACopyTurnedAboutAnAxis) {
    const uint32_t source = Source();
    struct Cas {
        const char* nom;
        Recette recette;
        Coins attendu;
    };
    const Cas cas[] = {
        // A quarter turn about the vertical through the origin: (x, y) -> (-y, x).
        {"quarter turn",
         {11014, {Axe(source, 0, 0, 1000), Libre(0, 0, 0)}, {9000, 0, 0}},
         Droit({P(0, 0, 0), P(-200, 0, 0), P(-200, 1000, 0), P(0, 1000, 0)}, 0, 3000)},
        // A half turn about the vertical through (1000, 100): (x, y) -> (2000 - x, 200 - y);
        // shifted 500 up the vertical edges (U = (0, 0, 3000)) and 1000 higher: bottom at 500,
        // top at 3000 + 1500.
        {"half turn shifted",
         {11014, {Axe(source, 0, 0, 1000), Libre(1000, 100, 0)}, {18000, 500, 1000}},
         Droit({P(2000, 200, 0), P(2000, 0, 0), P(1000, 0, 0), P(1000, 200, 0)}, 500, 4500)},
        // A quarter turn about x through the origin: (x, y, z) -> (x, -z, y); the block lies on
        // its side.
        {"about x",
         {11014, {Axe(source, 1000, 0, 0), Libre(0, 0, 0)}, {9000, 0, 0}},
         {{P(0, 0, 0), P(0, 0, 200), P(1000, 0, 200), P(1000, 0, 0)},
          {P(0, -3000, 0), P(0, -3000, 200), P(1000, -3000, 200), P(1000, -3000, 0)}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t id = AvecHisto(c.recette);
        ASSERT_EQ(base.ExecuteHistorique(id), 0);
        ExpectCoins(B(id), c.attendu);
        EXPECT_EQ(B(id).GetCouleur(0), 0x123456u);
        EXPECT_EQ(B(id).GetParamBloc(), 7);
        EXPECT_EQ(B(id).GetVisibilite(), 0x3FFFFu);
        Historique* h = nullptr;
        EXPECT_EQ(B(id).GetHistorique(&h), 0);
        base.Unlock();
    }

    // No such element, an element that is no block, a null axis (the rotation cannot be made):
    // -1, the copy in the database unchanged.
    void* place = base.GetNouveau(sizeof(Autre));
    auto* autre = ::new (place) Autre;
    autre->IElemBase(&base, nullptr);
    const uint32_t pasUnBloc = Ajoute(autre);
    for (const Recette& r :
         {Recette{11014, {Axe(99, 0, 0, 1000), Libre(0, 0, 0)}, {9000, 0, 0}},
          Recette{11014, {Axe(pasUnBloc, 0, 0, 1000), Libre(0, 0, 0)}, {9000, 0, 0}},
          Recette{11014, {Axe(source, 0, 0, 0), Libre(0, 0, 0)}, {9000, 0, 0}},
          Recette{11014, {}, {}}}) {
        const uint32_t id = AvecHisto(r);
        EXPECT_EQ(base.ExecuteHistorique(id), -1);
        ExpectCoins(B(id), Droit({P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), P(0, 0, 0)}, 0, 0));
        base.Unlock();
    }

    // The source deleted (dead, its record kept while a history names it): -1.
    const uint32_t copie = AvecHisto(cas[0].recette);
    ASSERT_EQ(base.ExecuteHistorique(copie), 0);
    B(source).Tuer(base.GetNOFonc());
    base.Unlock();
    EXPECT_EQ(base.ExecuteHistorique(copie), -1);
    ExpectCoins(B(copie), cas[0].attendu);
    base.Unlock();
}

TEST_F(BlocHistoBase, AWallFollowsTheBlockItIsBuiltOn) {
    const uint32_t source = Source();
    // Wall from the source's bottom corner 2 (1000, 200, 0) to (1000, 5200, 0), width 200 with
    // the line its left-hand face: W = (-1, 0, 0), right = (200, 0, 0).
    const uint32_t mur = AvecHisto({1000,
                                    {Sur(source, 2), Libre(1000, 5200, 0), Vecteur(0, 0, 1000)},
                                    {200, 0, 3000, 3, 0, 0, 0}});
    // A quarter turn of the source about the vertical through the origin.
    const uint32_t copie =
        AvecHisto({11014, {Axe(source, 0, 0, 1000), Libre(0, 0, 0)}, {9000, 0, 0}});
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(
        B(mur),
        Droit({P(1000, 200, 0), P(1000, 5200, 0), P(1200, 5200, 0), P(1200, 200, 0)}, 0, 3000));

    // The source moves 1200 towards -y: its corner 2 comes to (1000, -1000, 0).
    TMatrice4 m;
    m.SetTranslate(0, -1200, 0);
    B(source).ModifierElem(&m, 1);
    base.Unlock();
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(
        B(mur),
        Droit({P(1000, -1000, 0), P(1000, 5200, 0), P(1200, 5200, 0), P(1200, -1000, 0)}, 0, 3000));
    // The copy turns the moved source: bottoms (0, -1200), (0, -1000), (1000, -1000), (1000,
    // -1200) become (1200, 0), (1000, 0), (1000, 1000), (1200, 1000).
    ExpectCoins(B(copie),
                Droit({P(1200, 0, 0), P(1000, 0, 0), P(1000, 1000, 0), P(1200, 1000, 0)}, 0, 3000));
    base.Unlock();
}

// Every history of a wall, block or copy with all its inputs.
std::vector<Recette> Completes(uint32_t source) {
    return {
        Mur1000(2),
        {1004,
         {Libre(0, 0, 0), Libre(1000, 0, 0), Vecteur(0, 0, 1000)},
         {200, 0, 3000, 2, 6000, 0, 0}},
        {1012,
         {Libre(0, 0, 0), Libre(0, 1000, 0), Vecteur(0, 0, 1000)},
         {200, 100, 2900, 3, 3000, 0, 0}},
        Centre(20, 9000),
        {1003,
         {Libre(0, 0, 0), Libre(4000, 0, 0), Libre(4000, 3000, 0), Libre(0, 3000, 0),
          Vecteur(0, 0, 1000)},
         {100, 2900, 0}},
        {1024,
         {Libre(0, 0, 3000), Libre(4000, 0, 3000), Libre(4000, 3000, 4500), Libre(0, 3000, 4500),
          Libre(0, 0, 0), Vecteur(0, -100, 1000)},
         {1}},
        {1020,
         {Libre(0, 0, 0), Libre(6000, 0, 0), Libre(0, 6000, 0), Vecteur(0, 0, 1000)},
         {0, 3000, 0}},
        {1021,
         {Libre(0, 0, 3000), Libre(6000, 0, 3000), Libre(0, 6000, 6000), Libre(0, 0, 100),
          Vecteur(0, 0, 1000)},
         {0}},
        {11014, {Axe(source, 0, 0, 1000), Libre(1000, 100, 0)}, {18000, 500, 1000}},
    };
}

TEST_F(BlocHistoBase, ShortHistoriesAndBadInputsAnswerMinusOne) {
    const uint32_t source = Source();
    for (const Recette& complete : Completes(source)) {
        SCOPED_TRACE(complete.fonction);
        EXPECT_EQ(base.ExecuteHistorique(AvecHisto(complete)), 0);
        // One parameter short, one point short (the last), nothing at all.
        Recette courte = complete;
        courte.params.pop_back();
        EXPECT_EQ(base.ExecuteHistorique(AvecHisto(courte)), -1);
        courte = complete;
        courte.points.pop_back();
        EXPECT_EQ(base.ExecuteHistorique(AvecHisto(courte)), -1);
        EXPECT_EQ(base.ExecuteHistorique(AvecHisto({complete.fonction, {}, {}})), -1);
    }
    // Numbers no builder answers.
    for (uint32_t f : {0u, 999u, 1002u, 1006u, 1100u, 11015u})
        EXPECT_EQ(base.ExecuteHistorique(AvecHisto(Mur1000(2, 0, f))), -1) << f;

    // A point on the source resolves (corner 2); characteristic point 40 does not: -1.
    Recette surSource = {1000,
                         {Sur(source, 2), Libre(1000, 5200, 0), Vecteur(0, 0, 1000)},
                         {200, 0, 3000, 3, 0, 0, 0}};
    EXPECT_EQ(base.ExecuteHistorique(AvecHisto(surSource)), 0);
    surSource.points[0] = Sur(source, 40);
    const uint32_t mauvais = AvecHisto(surSource);
    EXPECT_EQ(base.ExecuteHistorique(mauvais), -1);
    // The element in the database is left as it was, its history with it.
    ExpectCoins(B(mauvais), Droit({P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), P(0, 0, 0)}, 0, 0));
    Historique* h = nullptr;
    EXPECT_EQ(B(mauvais).GetHistorique(&h), 0);
    base.Unlock();
}

TEST_F(BlocHisto, NumbersNoIntegerHoldsAreTakenSafely) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A reference line that is not a number, or beyond any integer, is no known line: the flat
    // wall fails its check.
    for (double reference : {nan, 1e300, -1e300}) {
        Bloc b;
        EXPECT_EQ(Executer(b, Mur1000(reference)), -1);
    }
    // A vertical flag that is not a number counts as 0: the wall is built along N.
    Recette r = Mur1000(2);
    r.params[5] = nan;
    Bloc b;
    ASSERT_EQ(Executer(b, r), 0);
    ExpectCoins(
        b, Droit({P(-9000, 1000, 0), P(-9000, 61000, 0), P(11000, 61000, 0), P(11000, 1000, 0)},
                 500, 3000));
    // A slope beyond any integer is held at the largest one: a defined, finite block.
    for (double pente : {1e300, -1e300}) {
        Bloc s;
        EXPECT_EQ(Executer(s, Mur1000(2, pente)), 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(s.GetPtBas(i).IsCoherent());
            EXPECT_TRUE(s.GetPtHaut(i).IsCoherent());
        }
    }
    // No history at all.
    EXPECT_EQ(b.ExecuteHisto(nullptr), -1);
}

TEST_F(BlocHistoBase, SavedReadBackAndRegeneratedNoCornerMoves) {
    const uint32_t source = Source();
    // A wall on the source, then every kind of history.
    AvecHisto({1000,
               {Sur(source, 2), Libre(1000, 5200, 0), Vecteur(0, 0, 1000)},
               {200, 0, 3000, 3, 0, 0, 0}});
    for (const Recette& r : Completes(source))
        AvecHisto(r);
    Recette pente = Mur1000(1, 1550.7);
    AvecHisto(pente);
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    const uint32_t n = base.GetNbElem();
    std::vector<Coins> avant;
    for (uint32_t id = 1; id <= n; ++id)
        avant.push_back(CoinsDe(B(id)));
    base.Unlock();

    const uint32_t kData = FourCC("DATA");
    const std::string chunk =
        BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, kData); });
    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(ReadFromBytes(chunk.substr(4), [&](TKorFile* f) { return lue.ReadListe(f); }), 0);
    ASSERT_EQ(lue.GetNbElem(), n);
    ASSERT_EQ(lue.ExecuteAllHistorique(1), 0);
    for (uint32_t id = 1; id <= n; ++id) {
        SCOPED_TRACE(id);
        auto* b = dynamic_cast<Bloc*>(lue.GetElem(id));
        ASSERT_NE(b, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(b->GetPtBas(i), avant[id - 1].bas[i]) << i;
            EXPECT_EQ(b->GetPtHaut(i), avant[id - 1].haut[i]) << i;
        }
        Historique* h = nullptr;
        EXPECT_EQ(b->GetHistorique(&h), id == source ? 1 : 0);
    }
    lue.Unlock();
}

// Two walls drawn with two clicks each and joined in an L: the regeneration runs each wall's
// history, then the join cuts both on the mitre; the join follows when a wall's history changes,
// and a database saved and read back gives the same corners.
//
// Wall A from (0, 0) to (1000, 0), reference line 3, N = (0, 0, 1000): W = N ^ (1000, 0, 0) =
// (0, 1, 0) at length 1, right = (0, -200, 0): bottoms (0, 0), (1000, 0), (1000, -200), (0, -200).
// Wall B from (1000, 0) to (1000, 1000): W = (-1, 0, 0), right = (200, 0, 0): bottoms (1000, 0),
// (1000, 1000), (1200, 1000), (1200, 0). Outer sides: A's face 2 (y = -200), B's face 2
// (x = 1200); joined ends: A's face 1, B's face 3. The inner sides meet at (1000, 0), the outer
// ones at (1200, -200): the mitre x + y = 1000. A's end corners 1 and 2 come to (1000, 0) and
// (1200, -200); B's corner 3 slides down its outer side to (1200, -200).
TEST_F(BlocHistoBase, WallsFromTheirHistoriesMeetInAnLAtEachRegeneration) {
    ASSERT_EQ(EnregistrerGenresModele(), 0);
    auto mur = [](double x0, double y0, double x1, double y1) {
        return Recette{1000,
                       {Libre(x0, y0, 0), Libre(x1, y1, 0), Vecteur(0, 0, 1000)},
                       {200, 0, 3000, 3, 0, 0, 0}};
    };
    const uint32_t a = AvecHisto(mur(0, 0, 1000, 0));
    const uint32_t b = AvecHisto(mur(1000, 0, 1000, 1000));
    void* place = base.GetNouveau(sizeof(RaccordL));
    auto* r = ::new (place) RaccordL;
    r->IRelation(&base, nullptr, a, b, 0x0201, 0x0203);
    const uint32_t l = Ajoute(r);
    base.GetElem(a)->MiseAJourFamille(1);
    base.Unlock();

    const Coins mitreA =
        Droit({P(0, 0, 0), P(1000, 0, 0), P(1200, -200, 0), P(0, -200, 0)}, 0, 3000);
    const Coins mitreB =
        Droit({P(1000, 0, 0), P(1000, 1000, 0), P(1200, 1000, 0), P(1200, -200, 0)}, 0, 3000);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
        ExpectCoins(B(a), mitreA);
        ExpectCoins(B(b), mitreB);
        base.Unlock();
    }

    // Wall A now starts at (-500, 0) and ends at (1100, 0), past B's inner side: the mitre is
    // the same, A's start moves.
    Historique* h = nullptr;
    ASSERT_EQ(B(a).GetHistorique(&h), 0);
    h->SetPntC(Libre(-500, 0, 0), 1);
    h->SetPntC(Libre(1100, 0, 0), 2);
    base.Unlock();
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectCoins(B(a),
                Droit({P(-500, 0, 0), P(1000, 0, 0), P(1200, -200, 0), P(-500, -200, 0)}, 0, 3000));
    ExpectCoins(B(b), mitreB);
    const Coins avantA = CoinsDe(B(a));
    base.Unlock();

    const std::string chunk =
        BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, FourCC("DATA")); });
    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(ReadFromBytes(chunk.substr(4), [&](TKorFile* f) { return lue.ReadListe(f); }), 0);
    ASSERT_EQ(lue.ExecuteAllHistorique(1), 0);
    ASSERT_NE(dynamic_cast<RaccordL*>(lue.GetElem(l)), nullptr);
    ExpectCoins(*dynamic_cast<Bloc*>(lue.GetElem(a)), avantA);
    ExpectCoins(*dynamic_cast<Bloc*>(lue.GetElem(b)), mitreB);
    lue.Unlock();
}

} // namespace
