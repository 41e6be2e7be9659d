// Convex plane masks: the same square of planes used as a clip window and, facing outwards, as a
// hiding prism; tests, the segment test, the tolerant point test and the cuts.

#include "FacetTestSupport.h"
#include "MaskTestSupport.h"

#include "hidden/Faclip.h"
#include "hidden/PCercle.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr const char* kSource = "hidden/Faclip";

class FaclipTest : public testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        fFenetre.InitClip(4, Fenetre(0, 10000, 0, 10000).data());
        fPrisme.InitFac(4, Prisme(0, 10000, 0, 10000).data());
    }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    // The square 0 <= x, y <= 10000: a clip window, and a hiding prism over the same square.
    FaclipTaille<4> fFenetre;
    FaclipTaille<4> fPrisme;
};

Envelope Boite(double x0, double y0, double x1, double y1) {
    Envelope e;
    e.Init(XPoint3(x0, y0, -10), XPoint3(x1, y1, 10));
    return e;
}

PCercle Cercle(double x, double y, double r) {
    PCercle c;
    c.Init(XPoint3(x, y, 0), XVecteur3(0, 0, 1), r);
    return c;
}

// Total length of the visible intervals of a cut.
int64_t LongueurVisible(const CoupSeg& c) {
    int64_t n = 0;
    for (const auto& [a, b] : LireIntervalles(c))
        n += b - a;
    return n;
}

} // namespace

TEST_F(FaclipTest, CodesSizesAndPlanes) {
    struct Cas {
        const char* nom;
        void (*init)(Faclip&, const XPlan*);
        int32_t fuite, interieur;
    };
    const Cas cas[] = {
        {"InitClip", [](Faclip& f, const XPlan* p) { f.InitClip(4, p); }, kCA, kVI},
        {"InitFac", [](Faclip& f, const XPlan* p) { f.InitFac(4, p); }, kVI, kCA},
        {"InitFaclip VI", [](Faclip& f, const XPlan* p) { f.InitFaclip(4, p, kVI); }, kCA, kVI},
        {"InitFaclip CA", [](Faclip& f, const XPlan* p) { f.InitFaclip(4, p, kCA); }, kVI, kCA},
        {"InitFaclip PA", [](Faclip& f, const XPlan* p) { f.InitFaclip(4, p, kPA); }, kVI, kPA},
        {"InitFac then SetClip",
         [](Faclip& f, const XPlan* p) {
             f.InitFac(4, p);
             f.SetClip();
         },
         kCA, kVI},
    };
    const auto plans = Fenetre(0, 10, 0, 10);
    for (const Cas& c : cas) {
        FaclipTaille<4> f;
        c.init(f, plans.data());
        EXPECT_EQ(f.GetCodeFuite(), c.fuite) << c.nom;
        EXPECT_EQ(f.GetCodeInterieur(), c.interieur) << c.nom;
        EXPECT_EQ(f.GetNb(), 4) << c.nom;
    }

    EXPECT_EQ(Faclip::EvalueTaille(), Faclip::EvalueTaille(4));
    EXPECT_EQ(Faclip::EvalueTaille(3), Faclip::EvalueTaille(0) + 3 * sizeof(XPlan));
    EXPECT_EQ(fFenetre.GetTailleMini(), Faclip::EvalueTaille(4));
    EXPECT_EQ(fFenetre.GetTaille(), Faclip::EvalueTaille(4));
    EXPECT_EQ(fFenetre.GetNbPlanMax(), 4);

    // Planes added behind the present ones, up to the room; beyond it they are not stored.
    FaclipTaille<4> f;
    f.InitClip(2, plans.data());
    EXPECT_EQ(f.GetTaille(), Faclip::EvalueTaille(2));
    f.AjouteEq(2, plans.data() + 2);
    EXPECT_EQ(f.GetNb(), 4);
    EXPECT_EQ(f.GetTaille(), Faclip::EvalueTaille(4));
    EXPECT_EQ(f.GetPlan(3).GetOrigine(), plans[3].GetOrigine());
    EXPECT_EQ(f.VoirP(XPoint3(5, 15, 0)), kCA); // the fourth plane is in use
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    f.AjouteEq(1, plans.data());
    EXPECT_EQ(f.GetNb(), 4);
    FaclipTaille<2> petit;
    petit.InitFac(4, plans.data());
    EXPECT_EQ(petit.GetNb(), 2);
    EXPECT_EQ(TallyCount(0, "Faclip", kSource), 2);

    // A copy has the same planes and codes.
    Arene arene(1024);
    auto* copie = static_cast<Faclip*>(fPrisme.Copie(arene.Debut(), 1024));
    EXPECT_EQ(copie->GetTaille(), fPrisme.GetTaille());
    EXPECT_EQ(copie->GetCodeFuite(), kVI);
    EXPECT_EQ(copie->GetCodeInterieur(), kCA);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(copie->GetPlan(i).GetNormal(), fPrisme.GetPlan(i).GetNormal());
}

TEST_F(FaclipTest, WindowAndPrismTests) {
    struct Cas {
        const char* nom;
        std::function<int32_t(const Faclip&)> test;
        int32_t fenetre, prisme;
    };
    const XPoint3 dedans[4] = {XPoint3(1000, 1000, 0), XPoint3(9000, 1000, 0),
                               XPoint3(1000, 9000, 0), XPoint3(9000, 9000, 0)};
    const XPoint3 travers[4] = {XPoint3(5000, 1000, 0), XPoint3(15000, 1000, 0),
                                XPoint3(5000, 9000, 0), XPoint3(15000, 9000, 0)};
    const XPoint3 dehors[4] = {XPoint3(11000, 1000, 0), XPoint3(15000, 1000, 0),
                               XPoint3(11000, 9000, 0), XPoint3(15000, 9000, 0)};
    const XPoint3 surPlan[4] = {XPoint3(0, 1000, 0), XPoint3(0, 3000, 0), XPoint3(0, 6000, 0),
                                XPoint3(0, 9000, 0)};
    const Cas cas[] = {
        {"point inside", [](const Faclip& f) { return f.VoirP(XPoint3(5000, 5000, 0)); }, kVI, kCA},
        {"point on one plane", [](const Faclip& f) { return f.VoirP(XPoint3(0, 5000, 0)); }, kPA,
         kPA},
        {"point at a corner", [](const Faclip& f) { return f.VoirP(XPoint3(0, 0, 0)); }, kPA, kPA},
        {"point outside one plane",
         [](const Faclip& f) { return f.VoirP(XPoint3(15000, 5000, 0)); }, kCA, kVI},
        // Behind one plane and on another: outside decides.
        {"point outside and on a plane",
         [](const Faclip& f) { return f.VoirP(XPoint3(0, 20000, 0)); }, kCA, kVI},
        {"four points inside", [&](const Faclip& f) { return f.Voir4P(dedans); }, kVI, kCA},
        {"four points across", [&](const Faclip& f) { return f.Voir4P(travers); }, kPA, kPA},
        {"four points outside", [&](const Faclip& f) { return f.Voir4P(dehors); }, kCA, kVI},
        {"four points on a plane", [&](const Faclip& f) { return f.Voir4P(surPlan); }, kPA, kPA},
        {"three points across", [&](const Faclip& f) { return f.VoirNP(3, travers); }, kPA, kPA},
        {"two points outside", [&](const Faclip& f) { return f.VoirNP(2, dehors); }, kCA, kVI},
        {"box inside", [](const Faclip& f) { return f.Voir(Boite(1000, 1000, 9000, 9000)); }, kVI,
         kCA},
        {"box across", [](const Faclip& f) { return f.Voir(Boite(5000, 1000, 15000, 9000)); }, kPA,
         kPA},
        {"box outside", [](const Faclip& f) { return f.Voir(Boite(11000, 1000, 15000, 9000)); },
         kCA, kVI},
        {"circle inside", [](const Faclip& f) { return f.VoirC(Cercle(5000, 5000, 2000)); }, kVI,
         kCA},
        {"circle across", [](const Faclip& f) { return f.VoirC(Cercle(10000, 5000, 2000)); }, kPA,
         kPA},
        {"circle outside", [](const Faclip& f) { return f.VoirC(Cercle(15000, 5000, 2000)); }, kCA,
         kVI},
        // Segments: both ends are looked at plane by plane.
        {"segment inside", [&](const Faclip& f) { return f.VoirB(dedans); }, kVI, kCA},
        {"segment across", [&](const Faclip& f) { return f.VoirB(travers); }, kPA, kPA},
        {"segment outside", [&](const Faclip& f) { return f.VoirB(dehors); }, kCA, kVI},
        // A segment lying in one plane has no end inside it: it escapes, in both roles.
        {"segment lying on a plane", [&](const Faclip& f) { return f.VoirB(surPlan); }, kCA, kVI},
        // One end on the plane, the other inside: inside.
        {"segment from a plane inward",
         [](const Faclip& f) {
             const XPoint3 s[2] = {XPoint3(0, 5000, 0), XPoint3(5000, 5000, 0)};
             return f.VoirB(s);
         },
         kVI, kCA},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.test(fFenetre), c.fenetre) << "window: " << c.nom;
        EXPECT_EQ(c.test(fPrisme), c.prisme) << "prism: " << c.nom;
    }
    // The exact tests are the quick ones.
    EXPECT_EQ(fFenetre.ExactVoirB(surPlan), kCA);
    EXPECT_EQ(fPrisme.ExactVoir(Boite(1000, 1000, 9000, 9000)), kCA);
    EXPECT_EQ(fFenetre.ExactVoirC(Cercle(10000, 5000, 2000)), kPA);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(FaclipTest, TolerantPointTest) {
    ScopedTolerances tol(kApresMiseEnPlace); // plane thickness 0.1
    struct Cas {
        double x;
        int32_t presque, exact;
    };
    const Cas cas[] = {
        {-0.15, kPA, kCA}, // within twice the thickness, outside
        {0.15, kPA, kVI},  // within twice the thickness, inside
        {-0.25, kCA, kCA}, {0.25, kVI, kVI}, {5000, kVI, kVI},
    };
    for (const Cas& c : cas) {
        const XPoint3 p(c.x, 5000, 0);
        EXPECT_EQ(fFenetre.VoirPresque(p), c.presque) << c.x;
        EXPECT_EQ(fFenetre.VoirP(p), c.exact) << c.x;
    }
    EXPECT_EQ(fPrisme.VoirPresque(XPoint3(-0.15, 5000, 0)), kPA);
    EXPECT_EQ(fPrisme.VoirPresque(XPoint3(-0.25, 5000, 0)), kVI);
}

TEST_F(FaclipTest, SegmentCuts) {
    struct Cas {
        const char* nom;
        XPoint3 a, b;
        Positions fenetre, prisme;
    };
    // Crossings at x 0 and x 10000: positions 0.25 and 0.75 of the segment from x -5000 to 15000,
    // 0.5 of the one from 5000 to 15000.
    const Cas cas[] = {
        {"through",
         XPoint3(-5000, 5000, 0),
         XPoint3(15000, 5000, 0),
         {262144000, 786432000, END},
         {0, 262144000, 786432000, END}},
        {"out of one side",
         XPoint3(5000, 5000, 0),
         XPoint3(15000, 5000, 0),
         {0, 524288000, END},
         {524288000, END}},
        {"inside", XPoint3(1000, 5000, 0), XPoint3(9000, 5000, 0), {0, END}, {END}},
        {"beyond one plane", XPoint3(11000, 2000, 0), XPoint3(15000, 8000, 0), {END}, {0, END}},
        // Lying in the plane x = 0: each one-plane cut keeps it (no dead band), so the window
        // keeps it too, while the segment test says it escapes.
        {"lying on a plane", XPoint3(0, 2000, 0), XPoint3(0, 8000, 0), {0, END}, {0, END}},
    };
    for (const Cas& c : cas) {
        const XPoint3 s[2] = {c.a, c.b};
        CoupSeg coupe;
        fFenetre.Couper(s, coupe);
        EXPECT_EQ(Lire(coupe), c.fenetre) << "window: " << c.nom;
        fPrisme.Couper(s, coupe);
        EXPECT_EQ(Lire(coupe), c.prisme) << "prism: " << c.nom;
    }

    // Without planes every cut and every test keeps the inside code.
    FaclipTaille<4> vide;
    vide.InitClip(0, nullptr);
    EXPECT_TRUE(vide.EstVide());
    const XPoint3 s[2] = {XPoint3(-5000, 5000, 0), XPoint3(15000, 5000, 0)};
    CoupSeg coupe;
    vide.Couper(s, coupe);
    EXPECT_EQ(coupe.VisibleGlobal(), kVI);
    EXPECT_EQ(vide.VoirB(s), kVI);
    EXPECT_EQ(vide.Voir(Boite(0, 0, 1, 1)), kVI);
    vide.InitFac(0, nullptr);
    vide.Couper(s, coupe);
    EXPECT_EQ(coupe.VisibleGlobal(), kCA);
    EXPECT_EQ(vide.VoirP(s[0]), kCA);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(FaclipTest, FacetAndCircleCuts) {
    // A facet from x -5000 to 15000: the window keeps u in [0.25, 0.75], the prism the rest.
    const XPoint3 coins[4] = {XPoint3(-5000, 2000, 0), XPoint3(15000, 2000, 0),
                              XPoint3(-5000, 8000, 0), XPoint3(15000, 8000, 0)};
    const double fin = FIN;
    struct Echantillon {
        double u, v;
        int32_t fenetre;
    };
    const Echantillon echantillons[] = {
        {0.1, 0.5, kCA}, {0.3, 0.1, kVI}, {0.5, 0.5, kVI}, {0.7, 0.9, kVI}, {0.8, 0.5, kCA}};
    CoupFac f, p;
    fFenetre.Couper(coins, f);
    fPrisme.Couper(coins, p);
    Partition pf(LireEntrees(f)), pp(LireEntrees(p));
    ASSERT_TRUE(pf.valide);
    ASSERT_TRUE(pp.valide);
    for (const Echantillon& e : echantillons) {
        EXPECT_EQ(pf.Code(e.u * fin, e.v * fin), e.fenetre) << e.u;
        EXPECT_EQ(pp.Code(e.u * fin, e.v * fin), e.fenetre == kVI ? kCA : kVI) << e.u;
    }
    const XPoint3 dedans[4] = {XPoint3(1000, 1000, 0), XPoint3(9000, 1000, 0),
                               XPoint3(1000, 9000, 0), XPoint3(9000, 9000, 0)};
    fFenetre.Couper(dedans, f);
    EXPECT_EQ(f.VisibleGlobal(), kVI);
    fPrisme.Couper(dedans, f);
    EXPECT_EQ(f.VisibleGlobal(), kCA);

    // A circle centred on the plane x = 10000: half of its turn on each side.
    CoupSegE c;
    fFenetre.Couper(Cercle(10000, 5000, 2000), c);
    ASSERT_EQ(c.VisibleGlobal(), kPA);
    EXPECT_NEAR(double(LongueurVisible(c)), END / 2.0, 2);
    CoupSegE d;
    fPrisme.Couper(Cercle(10000, 5000, 2000), d);
    ASSERT_EQ(d.VisibleGlobal(), kPA);
    EXPECT_NEAR(double(LongueurVisible(d)), END / 2.0, 2);
    // The two are complementary: what the window keeps the prism hides.
    CoupSegE u;
    u.AjouterPA(c, d, kVI);
    EXPECT_EQ(u.VisibleGlobal(), kVI);
    fFenetre.Couper(Cercle(5000, 5000, 2000), c);
    EXPECT_EQ(c.VisibleGlobal(), kVI);
    fPrisme.Couper(Cercle(15000, 5000, 2000), c);
    EXPECT_EQ(c.VisibleGlobal(), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(FaclipTest, PartVisibleLetsTheObjectCutItself) {
    SegmentTemoin s(XPoint3(-5000, 5000, 0), XPoint3(15000, 5000, 0));
    fPrisme.PartVisible(s);
    ASSERT_EQ(s.fMasques.size(), 1u);
    EXPECT_EQ(s.fMasques[0], &fPrisme);
    EXPECT_EQ(Lire(s.fCoupe), (Positions{0, 262144000, 786432000, END}));
}

// A segment's cut by a window or a hiding volume is written straight from its ends' plane values;
// it is the plane-by-plane merge's, state, count and positions alike, on random convex masks of
// up to eight planes and segments that cross them, lie in a plane, end on one, end a hair from
// one (a part of no length), have no length or a coordinate that is not a number.
TEST_F(FaclipTest, DirectSegmentCutsAreThePlaneByPlaneMerge) {
    CoupesDirectesRemises remises;
    std::mt19937_64 alea(20261217);
    PlansAuHasard hasard(alea);
    const auto uniforme = [&](double a, double b) { return hasard.Uniforme(a, b); };
    const auto plan = [&]() { return hasard.Plan(); };
    const auto point = [&]() {
        switch (alea() % 8) {
        case 0:
            return XPoint3(double(int(alea() % 21) - 10), double(int(alea() % 21) - 10),
                           double(int(alea() % 21) - 10));
        case 1: {
            // A hair beside a whole coordinate.
            const double c = double(int(alea() % 21) - 10) + (alea() % 2 ? 1e-12 : -1e-12);
            return XPoint3(c, c, c);
        }
        default:
            return XPoint3(uniforme(-12, 12), uniforme(-12, 12), uniforme(-12, 12));
        }
    };
    int directes = 0, essais = 0;
    for (int essai = 0; essai < 40000; ++essai) {
        FaclipTaille<8> masque;
        XPlan plans[8];
        const int n = 1 + int(alea() % 8);
        for (int i = 0; i < n; ++i)
            plans[i] = plan();
        if (essai % 2 == 0)
            masque.InitClip(n, plans);
        else
            masque.InitFac(n, plans);
        XPoint3 s[2] = {point(), point()};
        if (essai % 50 == 7) s[1] = s[0];
        if (essai % 97 == 11) s[alea() % 2].x = std::numeric_limits<double>::quiet_NaN();
        CoupSeg direct, merge;
        Faclip::fCoupesDirectes = true;
        masque.Couper(s, direct);
        Faclip::fCoupesDirectes = false;
        masque.Couper(s, merge);
        ASSERT_EQ(direct.GetEtat(), merge.GetEtat()) << "case " << essai;
        ASSERT_EQ(direct.GetNbCoupure(), merge.GetNbCoupure()) << "case " << essai;
        ASSERT_EQ(Lire(direct), Lire(merge)) << "case " << essai;
        if (essai % 2 == 0) {
            CoupSeg c;
            ++essais;
            if (masque.CouperSegmentFenetre(s, c)) ++directes;
        }
    }
    // Most windows' cuts are written straight.
    EXPECT_GT(directes, essais * 9 / 10);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}
