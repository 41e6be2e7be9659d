// Facet cuts: the cut by one plane, the ready-made shapes, reading and walking, the whole-state
// rules of the merges, the visible part of a segment and the ribbon boundaries.

#include "CutTestSupport.h"
#include "FacetTestSupport.h"

#include "foundation/XPlan.h"

#include <cmath>
#include <new>

namespace {

constexpr const char* kSource = "hidden/CoupFac";

// The facet of the tests: the square of side FIN in the plane z = 0, so that model coordinates
// and parameter positions coincide (corner 1 along x, corner 2 along y).
constexpr double E = FIN;
const XPoint3 kCoins[4] = {{0, 0, 0}, {E, 0, 0}, {0, E, 0}, {E, E, 0}};

class CoupFacTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

struct CasPlan {
    const char* nom;
    XPoint3 origine;
    XVecteur3 normale;
    int32_t etat;
    Entrees entrees; // for '__PA'
};

} // namespace

TEST_F(CoupFacTest, CutByOnePlane) {
    // Trace positions worked out by hand: 0.3 FIN = 314572800, 0.25 FIN = 262144000,
    // 0.5 FIN = 524288000, 0.75 FIN = 786432000.
    const CasPlan cas[] = {
        {"x = 0.3, visible beyond: sides 0-1 and 2-3, one ribbon",
         {0.3 * E, 0, 0},
         {1, 0, 0},
         kPA,
         {CA, 314572800, 314572800, VI, FIN, FIN, FIN}},
        {"y = 0.25, visible below: sides 0-2 and 1-3 at the same height, two ribbons",
         {0, 0.25 * E, 0},
         {0, -1, 0},
         kPA,
         {VI, FIN, FIN, 262144000, CA, FIN, FIN, FIN}},
        {"trace from (FIN, 0.25) to (0, 0.75): bottom, middle and top ribbons",
         {0, 0.75 * E, 0},
         {0.5, 1, 0},
         kPA,
         {CA, FIN, FIN, 262144000, CA, FIN, 0, VI, FIN, FIN, 786432000, VI, FIN, FIN, FIN}},
        {"diagonal through corners 1 and 2, visible toward corner 3",
         {E, 0, 0},
         {1, 1, 0},
         kPA,
         {CA, FIN, 0, VI, FIN, FIN, FIN}},
        {"diagonal through corners 0 and 3, visible toward corner 2",
         {0, 0, 0},
         {-1, 1, 0},
         kPA,
         {VI, 0, FIN, CA, FIN, FIN, FIN}},
        {"trace from the left side (v = 0.5) to the top side (u = 0.5)",
         {0, 0.5 * E, 0},
         {1, -1, 0},
         kPA,
         {VI, FIN, FIN, 524288000, CA, 0, 524288000, VI, FIN, FIN, FIN}},
        {"the facet's own plane: every corner on it", {0, 0, 0}, {0, 0, 1}, kVI, {}},
        {"touching corner 0, the others hidden", {0, 0, 0}, {-1, -1, 0}, kCA, {}},
        {"touching corner 3, the others visible", {E, E, 0}, {-1, -1, 0}, kVI, {}},
        {"wholly hidden", {1.1 * E, 0, 0}, {1, 0, 0}, kCA, {}},
    };
    for (const CasPlan& c : cas) {
        SCOPED_TRACE(c.nom);
        CoupFac cut;
        cut.InitCoup(kCoins, XPlan(c.origine, c.normale));
        EXPECT_EQ(cut.GetEtat(), c.etat);
        EXPECT_EQ(Texte(LireEntrees(cut)), Texte(c.entrees));
        EXPECT_EQ(cut.GetNbCoupure(), int32_t(c.entrees.size()));
    }
}

TEST_F(CoupFacTest, PlaneCutAgreesWithThePlaneAtSamplePoints) {
    // The encoding read back independently gives, away from the trace, the plane's own side.
    const XPlan plans[] = {XPlan({0, 0.75 * E, 0}, {0.5, 1, 0}),
                           XPlan({0.2 * E, 0.1 * E, 0}, {-0.3, 1, 0}),
                           XPlan({0, 0.5 * E, 0}, {1, -1, 0}), XPlan({0.6 * E, 0, 0}, {1, 0.2, 0})};
    for (const XPlan& p : plans) {
        CoupFac cut;
        cut.InitCoup(kCoins, p);
        ASSERT_EQ(cut.GetEtat(), kPA);
        Partition part(LireEntrees(cut));
        ASSERT_TRUE(part.valide);
        for (int i = 1; i < 20; ++i) {
            for (int j = 1; j < 20; ++j) {
                XPoint3 q(E * i / 20, E * j / 20, 0);
                double valeur = p * q;
                if (std::fabs(valeur) < 1e6) continue; // within a unit of the trace
                EXPECT_EQ(part.Code(q.x, q.y), valeur > 0 ? VI : CA) << i << ", " << j;
            }
        }
    }
}

TEST_F(CoupFacTest, ReadyShapes) {
    struct Cas {
        const char* nom;
        void (*faire)(CoupFac&);
        Entrees entrees;
    };
    const Cas cas[] = {
        {"InitCoin(300, 700)",
         [](CoupFac& c) { c.InitCoin(300, 700); },
         {VI, FIN, 300, CA, FIN, FIN, 700, VI, 300, 0, CA, FIN, FIN, FIN}},
        {"InitCoin(FIN, 700)",
         [](CoupFac& c) { c.InitCoin(FIN, 700); },
         {VI, FIN, FIN, 700, VI, FIN, 0, CA, FIN, FIN, FIN}},
        {"InitCoin(300, FIN)",
         [](CoupFac& c) { c.InitCoin(300, FIN); },
         {VI, FIN, 300, CA, FIN, FIN, FIN}},
        {"InitCoupElt(100, 200, 300, 400)",
         [](CoupFac& c) { c.InitCoupElt(100, 200, 300, 400); },
         {CA, FIN, FIN, 200, CA, 100, 300, VI, FIN, FIN, 400, CA, FIN, FIN, FIN}},
        {"InitCoupElt(100, 0, 300, FIN)",
         [](CoupFac& c) { c.InitCoupElt(100, 0, 300, FIN); },
         {CA, 100, 300, VI, FIN, FIN, FIN}},
        {"InitCoupElt(FIN, 0, FIN, FIN)",
         [](CoupFac& c) { c.InitCoupElt(FIN, 0, FIN, FIN); },
         {CA, FIN, FIN, FIN}},
        {"InitDemi(0)", [](CoupFac& c) { c.InitDemi(0); }, {VI, 0, FIN, CA, FIN, FIN, FIN}},
        {"InitDemi(2)", [](CoupFac& c) { c.InitDemi(2); }, {VI, FIN, 0, CA, FIN, FIN, FIN}},
        {"InitDemi(3)", [](CoupFac& c) { c.InitDemi(3); }, {CA, 0, FIN, VI, FIN, FIN, FIN}},
        {"InitDemi(1)", [](CoupFac& c) { c.InitDemi(1); }, {CA, FIN, 0, VI, FIN, FIN, FIN}},
        {"InitDemi(7)", [](CoupFac& c) { c.InitDemi(7); }, {CA, FIN, 0, VI, FIN, FIN, FIN}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CoupFac cut;
        cut.Init(kVI);
        c.faire(cut);
        EXPECT_EQ(cut.GetEtat(), kPA);
        EXPECT_EQ(Texte(LireEntrees(cut)), Texte(c.entrees));
    }

    // The half squares invert into each other: 0 and 3, 2 and 1.
    const int32_t paires[][2] = {{0, 3}, {3, 0}, {2, 1}, {1, 2}};
    for (const auto& p : paires) {
        CoupFac a, b;
        a.InitDemi(p[0]);
        a.Inverser();
        b.InitDemi(p[1]);
        EXPECT_EQ(LireEntrees(a), LireEntrees(b)) << p[0] << " inverted";
    }
}

TEST_F(CoupFacTest, CornerShapeCoversItsQuadrilateral) {
    // InitCoin(u, v) is visible in the quadrilateral (0, 0), (FIN, 0), (u, v), (0, FIN): checked
    // against the two half-planes bounding it on the right.
    const int32_t u = 600000000, v = 300000000;
    CoupFac cut;
    cut.InitCoin(u, v);
    Partition p(LireEntrees(cut));
    ASSERT_TRUE(p.valide);
    auto gauche = [](double ax, double ay, double bx, double by, double x, double y) {
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax); // > 0: left of a -> b
    };
    for (int i = 1; i < 25; ++i) {
        for (int j = 1; j < 25; ++j) {
            double x = E * i / 25, y = E * j / 25;
            double s1 = gauche(E, 0, u, v, x, y);   // edge (FIN, 0) -> (u, v)
            double s2 = gauche(u, v, 0, E, x, y);   // edge (u, v) -> (0, FIN)
            bool dedans = y <= v ? s1 > 0 : s2 > 0; // the region left of the boundary
            EXPECT_EQ(p.Code(x, y), dedans ? VI : CA) << x << ", " << y;
        }
    }
}

TEST_F(CoupFacTest, ReadingAndWalking) {
    // The three-ribbon cut of the oblique plane: items 0 (hidden ribbon), 4 and 7 (the middle
    // ribbon split by the line from (FIN, 0.25) to (0, 0.75)), 11 (visible top ribbon).
    CoupFac cut;
    Remplir(cut, {CA, FIN, FIN, 262144000, CA, FIN, 0, VI, FIN, FIN, 786432000, VI, FIN, FIN, FIN});
    EXPECT_EQ(cut.VisibleGlobal(), kPA);
    EXPECT_EQ(cut.GetNbSousFacetteVI(), 2);
    EXPECT_FALSE(cut.EstVide());
    EXPECT_EQ(cut.GetDecoup().GetTailleRuban(0), 3);
    EXPECT_EQ(cut.GetDecoup().GetTailleRuban(4), 6);
    EXPECT_EQ(cut.GetDecoup().GetTailleRuban(11), 3);

    int32_t vBas = -1, vHaut = -1;
    int32_t i = cut.GetFirstSousFacetteVI(vBas, vHaut);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(vBas, 262144000);
    EXPECT_EQ(vHaut, 786432000);
    int32_t lim[4];
    cut.GetLimSousFacette(lim, i);
    EXPECT_EQ(std::vector<int32_t>(lim, lim + 4), (std::vector<int32_t>{FIN, FIN, FIN, 0}));
    i = cut.GetNextSousFacetteVI(vBas, vHaut, i);
    EXPECT_EQ(i, 11);
    EXPECT_EQ(vBas, 786432000);
    EXPECT_EQ(vHaut, FIN);
    cut.GetLimSousFacette(lim, i);
    EXPECT_EQ(std::vector<int32_t>(lim, lim + 4), (std::vector<int32_t>{0, FIN, FIN, 0}));
    EXPECT_EQ(cut.GetNextSousFacetteVI(vBas, vHaut, i), -1);

    // Whole cuts are walked as one ribbon.
    CoupFac vi, ca, nd;
    vi.Init(kVI);
    ca.Init(kCA);
    EXPECT_EQ(vi.GetFirstSousFacetteVI(vBas, vHaut), 0);
    EXPECT_EQ(vBas, 0);
    EXPECT_EQ(vHaut, FIN);
    EXPECT_EQ(vi.GetEtat(), kVI);
    EXPECT_EQ(ca.GetFirstSousFacetteVI(vBas, vHaut), -1);
    EXPECT_EQ(nd.GetFirstSousFacetteVI(vBas, vHaut), -1);
    EXPECT_EQ(vi.GetNbSousFacetteVI(), 1);
    EXPECT_EQ(ca.GetNbSousFacetteVI(), 0);
    EXPECT_TRUE(ca.EstVide());
    EXPECT_TRUE(nd.EstVide());
    EXPECT_EQ(nd.VisibleGlobal(), kCA);

    // Overall codes of partial lists: one code only, a transient mark only, too short a list.
    CoupFac un;
    Remplir(un, {VI, 100, 100, VI, FIN, FIN, FIN});
    EXPECT_EQ(un.VisibleGlobal(), kVI);
    Remplir(un, {kPA, FIN, FIN, 5, kPA, FIN, FIN, FIN});
    EXPECT_EQ(un.VisibleGlobal(), kPA);
    Remplir(un, {FIN, FIN, FIN});
    EXPECT_EQ(un.VisibleGlobal(), kCA);
    EXPECT_EQ(Anomalies(758, "DecoupFac", "hidden/DecoupFac"), 1);
}

TEST_F(CoupFacTest, RecountingTheEntries) {
    CoupFac cut;
    Remplir(cut, {VI, 100, 100, CA, FIN, FIN, 500, VI, FIN, FIN, FIN});
    DecoupFac& d = const_cast<DecoupFac&>(cut.GetDecoup());
    d.SetNb(0);
    EXPECT_EQ(cut.GetNbCoupure(), 11); // recounted from the three end marks
    EXPECT_EQ(d.CalculNbCoupure(), 11);
    EXPECT_EQ(d.GetNb(), 11);
    d.Tab()[4] = -5; // a negative entry stops the count
    EXPECT_EQ(d.CalculNbCoupure(), 0);
    EXPECT_EQ(Anomalies(753, "DecoupFac", "hidden/DecoupFac"), 1);

    EXPECT_EQ(CoupFac::EvalueTaille(0), 208u);
    EXPECT_EQ(CoupFac::EvalueTaille(100), 416u);
    EXPECT_EQ(CoupFac::GetNbCoupure(208), 48);
    EXPECT_EQ(CoupFac::GetNbCoupure(416), 100);
    EXPECT_EQ(CoupFac::GetNbCoupure(100), 48);
    CoupFac petit;
    EXPECT_EQ(petit.GetTaille(), 208u);
    EXPECT_EQ(petit.GetMaxCoupure(), 48);
}

TEST_F(CoupFacTest, WholeStatesOfTheMerges) {
    const Entrees trace{CA, 314572800, 314572800, VI, FIN, FIN, FIN};
    const Entrees autre{VI, 100, 200, CA, FIN, FIN, FIN};
    struct Cas {
        const char* nom;
        int32_t ceci;  // kPA: the cut 'trace'
        int32_t autre; // kPA: the cut 'autre'
        int32_t code;
        int32_t etat;
        Entrees entrees;
    };
    const Cas cas[] = {
        {"hidden other by CA", kPA, kCA, kCA, kCA, {}},
        {"visible other by CA: unchanged", kPA, kVI, kCA, kPA, trace},
        {"visible cut by CA: the other's copy", kVI, kPA, kCA, kPA, autre},
        {"hidden cut by CA: stays hidden", kCA, kPA, kCA, kCA, {}},
        {"hidden other by VI: unchanged", kPA, kCA, kVI, kPA, trace},
        {"visible other by VI", kPA, kVI, kVI, kVI, {}},
        {"hidden cut by VI: the other's copy", kCA, kPA, kVI, kPA, autre},
        {"undetermined cut by VI: the other's copy", kND, kPA, kVI, kPA, autre},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CoupFac ceci, other;
        if (c.ceci == kPA)
            Remplir(ceci, trace);
        else if (c.ceci != kND)
            ceci.Init(c.ceci);
        if (c.autre == kPA)
            Remplir(other, autre);
        else
            other.Init(c.autre);
        ceci.AjouterPA(other, c.code);
        EXPECT_EQ(ceci.GetEtat(), c.etat);
        EXPECT_EQ(LireEntrees(ceci), c.entrees);
    }
}

TEST_F(CoupFacTest, ExclusiveOrWithWholeOperands) {
    const Entrees gauche{VI, 400, 400, CA, FIN, FIN, FIN};
    const Entrees droite{CA, 400, 400, VI, FIN, FIN, FIN};
    CoupFac c, vi, ca, g;
    vi.Init(kVI);
    ca.Init(kCA);
    Remplir(g, gauche);

    Remplir(c, gauche);
    c.AjouterConcave(ca); // nothing to add
    EXPECT_EQ(LireEntrees(c), gauche);
    c.AjouterConcave(vi); // everything toggles
    EXPECT_EQ(LireEntrees(c), droite);

    c.Init(kCA);
    c.AjouterConcave(g);
    EXPECT_EQ(LireEntrees(c), gauche);
    c.Init(kVI);
    c.AjouterConcave(g);
    EXPECT_EQ(LireEntrees(c), droite);

    c.Init(kVI);
    c.AjouterConcave(vi);
    EXPECT_EQ(c.GetEtat(), kCA);

    // Two partial cuts: visible where exactly one is; with itself nothing is.
    Remplir(c, gauche);
    c.AjouterConcave(g);
    EXPECT_EQ(c.VisibleGlobal(), kCA);
    CoupFac d;
    Remplir(d, {VI, 700, 700, CA, FIN, FIN, FIN});
    Remplir(c, gauche);
    c.AjouterConcave(d);
    EXPECT_EQ(Texte(LireEntrees(c)), Texte({CA, 400, 400, VI, 700, 700, CA, FIN, FIN, FIN}));
}

TEST_F(CoupFacTest, VisiblePartOfASegment) {
    struct Cas {
        const char* nom;
        int32_t etat; // kPA: the entries
        Entrees entrees;
        Positions attendu;
        int32_t anomalie; // code expected once, -1 none
    };
    const int32_t h = 524288000, q = 419430400; // 0.5 and 0.4 of FIN
    const Cas cas[] = {
        {"wholly visible facet", kVI, {}, {0, END}, -1},
        {"wholly hidden facet", kCA, {}, {END}, -1},
        {"hidden left of u = 0.5", kPA, {CA, h, h, VI, FIN, FIN, FIN}, {h, END}, -1},
        {"visible left of the interior vertical line u = 0.4",
         kPA,
         {VI, q, q, CA, FIN, FIN, FIN},
         {0, q, END},
         -1},
        {"two visible sub-facets",
         kPA,
         {VI, 200000000, 200000000, CA, 600000000, 600000000, VI, FIN, FIN, FIN},
         {0, 200000000, 600000000, END},
         -1},
        {"triangle of corners 0, 2, 3: its corner at 0 has no bottom edge",
         kPA,
         {VI, 0, FIN, CA, FIN, FIN, FIN},
         {0, h, END},
         236},
        {"visible ribbon of no height", kPA, {VI, FIN, FIN, 0, CA, FIN, FIN, FIN}, {END}, 234},
        {"visible sub-facet of no width",
         kPA,
         {CA, 100, 100, VI, 100, 100, CA, FIN, FIN, FIN},
         {END},
         235},
    };
    // The horizontal segment across the middle of the square.
    const int32_t bip[4] = {0, h, FIN, h};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.RAZGenerale();
        CoupFac cut;
        if (c.etat == kPA)
            Remplir(cut, c.entrees);
        else
            cut.Init(c.etat);
        CoupSegE out;
        cut.GetSeg(out, bip);
        EXPECT_EQ(Lire(out), c.attendu);
        if (c.anomalie >= 0) {
            EXPECT_EQ(Anomalies(c.anomalie, "CoupFac", kSource), 1);
        }
    }

    // A slanted segment through the triangle of corners 0, 2, 3 (visible where u <= v): from
    // (0, 0.2) to (FIN, 0.6), at parameter t it is at u = t, v = 0.2 + 0.4 t, so it leaves the
    // triangle at t = 1/3.
    CoupFac triangle;
    triangle.InitDemi(0);
    const int32_t oblique[4] = {0, 209715200, FIN, 629145600};
    CoupSegE out;
    triangle.GetSeg(out, oblique);
    Positions p = Lire(out);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], 0);
    EXPECT_NEAR(p[1], FIN / 3.0, 1.0);
}

TEST_F(CoupFacTest, RibbonBoundaries) {
    int32_t paires[8];
    int32_t debut = -1, v = -1;

    CoupFac trace;
    const int32_t a = 314572800;
    Remplir(trace, {CA, a, a, VI, FIN, FIN, FIN});
    EXPECT_EQ(trace.GetFirstSegH(debut, v, paires, 4), 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(paires[0], a);
    EXPECT_EQ(paires[1], FIN);
    EXPECT_EQ(trace.GetNextSegH(debut, v, paires, 4), 1);
    EXPECT_EQ(v, FIN);
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(paires[0], a);
    EXPECT_EQ(paires[1], FIN);

    // Two ribbons whose boundary at 500 separates different codes on [0, 100] and [300, FIN].
    CoupFac deux;
    Remplir(deux, {VI, 100, 100, CA, FIN, FIN, 500, CA, 300, 300, VI, FIN, FIN, FIN});
    EXPECT_EQ(deux.GetFirstSegH(debut, v, paires, 4), 1); // [0, 100] visible above the border
    EXPECT_EQ(paires[0], 0);
    EXPECT_EQ(paires[1], 100);
    EXPECT_EQ(deux.GetNextSegH(debut, v, paires, 4), 2);
    EXPECT_EQ(v, 500);
    EXPECT_EQ(debut, 7);
    EXPECT_EQ(std::vector<int32_t>(paires, paires + 4), (std::vector<int32_t>{0, 100, 300, FIN}));
    debut = 0;
    EXPECT_EQ(deux.GetNextSegH(debut, v, paires, 1), 1); // at most one interval asked for
    EXPECT_EQ(deux.GetNextSegH(debut, v, paires, 4), 1);
    EXPECT_EQ(v, FIN);
    EXPECT_EQ(paires[0], 300);
    EXPECT_EQ(paires[1], FIN);

    // A wholly visible cut: its outline is the square's bottom and top sides.
    CoupFac vi;
    vi.Init(kVI);
    EXPECT_EQ(vi.GetFirstSegH(debut, v, paires, 4), 1);
    EXPECT_EQ(paires[1], FIN);
    EXPECT_EQ(vi.GetNextSegH(debut, v, paires, 4), 1);
    EXPECT_EQ(v, FIN);
}

TEST_F(CoupFacTest, SimplifyInvertAndKeepAroundAPoint) {
    CoupFac c;
    Remplir(c, {VI, 100, 100, VI, FIN, FIN, 1000, VI, FIN, FIN, FIN});
    c.Simplifier();
    EXPECT_EQ(Texte(LireEntrees(c)), Texte({VI, FIN, FIN, FIN}));
    EXPECT_EQ(c.VisibleGlobal(), kVI);

    Remplir(c, {kPA, 100, 100, VI, FIN, FIN, FIN});
    c.Inverser(); // a transient mark becomes hidden
    EXPECT_EQ(Texte(LireEntrees(c)), Texte({CA, 100, 100, CA, FIN, FIN, FIN}));

    CoupFac nd;
    nd.EnleveAutourDe(10, 10);
    EXPECT_EQ(Anomalies(0, "CoupFac", kSource), 1);
    CoupFac vi;
    vi.Init(kVI);
    vi.EnleveAutourDe(10, 10);
    EXPECT_EQ(vi.GetEtat(), kVI);
}

TEST_F(CoupFacTest, RecordRunningOnIntoItsOwnersRoom) {
    // A cut at the end of an arena object: 400 bytes hold (400 - 208) / 4 + 48 = 96 entries.
    std::vector<uint64_t> place(50);
    CoupFac* c = new (place.data()) CoupFac();
    c->SetMaxCoupure(CoupFac::GetNbCoupure(400));
    EXPECT_EQ(c->GetMaxCoupure(), 96);
    Entrees e;
    for (int32_t k = 0; k < 20; ++k)
        e.insert(e.end(), {k % 2 ? CA : VI, FIN, FIN, k == 19 ? FIN : 100 * (k + 1)});
    CoupFacE1 source;
    Remplir(source, e);
    c->Init(source); // no pool: 80 entries fit the record's room
    EXPECT_EQ(c->GetEtat(), kPA);
    EXPECT_EQ(LireEntrees(*c), e);
    EXPECT_EQ(c->GetTaille(), 16u + 4 * 80);
    c->SetVraieTaille();
    EXPECT_EQ(c->GetMaxCoupure(), 80);
    c->SetMaxCoupure(10);
    EXPECT_EQ(c->GetMaxCoupure(), 48);
    c->~CoupFac();
}
