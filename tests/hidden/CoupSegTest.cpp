#include "CutTestSupport.h"

#include "foundation/LPlan.h"
#include "foundation/Point3.h"
#include "foundation/XPlan.h"

#include <array>

namespace {

constexpr const char* kSource = "hidden/CoupSeg";

class CoupSegTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

// The plane x = x0, visible towards +x (or -x).
XPlan PlanX(double x0, bool positif = true) {
    return XPlan(XPoint3(x0, 0, 0), XVecteur3(positif ? 1 : -1, 0, 0));
}

} // namespace

TEST_F(CoupSegTest, RecordsAndSizes) {
    CoupSeg c;
    EXPECT_TRUE(c.EstVide());
    EXPECT_EQ(c.VisibleGlobal(), kCA); // not determined reads as hidden
    EXPECT_EQ(c.GetMaxCoupure(), 4);
    EXPECT_EQ(c.GetTaille(), 28u);
    CoupSegE e;
    EXPECT_EQ(e.GetMaxCoupure(), 100);

    EXPECT_EQ(CoupSeg::EvalueTaille(0), 28u);
    EXPECT_EQ(CoupSeg::EvalueTaille(10), 52u);
    EXPECT_EQ(CoupSeg::GetNbCoupure(28u), 4);
    EXPECT_EQ(CoupSeg::GetNbCoupure(52u), 10);
    EXPECT_EQ(CoupSeg::GetNbCoupure(10u), 4);

    e.Init(100, 200, END);
    EXPECT_EQ(e.GetTaille(), 28u); // three positions still take the minimum record
    Remplir(e, {1, 2, 3, 4, 5, END});
    EXPECT_EQ(e.GetTaille(), 36u);
    e.SetVraieTaille();
    EXPECT_EQ(e.GetMaxCoupure(), 6);
    e.SetMaxCoupure(2);
    EXPECT_EQ(e.GetMaxCoupure(), 4);
    e.Init(kVI);
    EXPECT_EQ(e.GetTaille(), 28u);
}

TEST_F(CoupSegTest, Initialisers) {
    struct Cas {
        const char* nom;
        void (*init)(CoupSeg&);
        int32_t etat;
        Positions positions;
        Intervalles visibles;
    };
    const Cas cas[] = {
        {"a b end", [](CoupSeg& c) { c.Init(100, 200, END); }, kPA, {100, 200, END}, {{100, 200}}},
        {"a = b", [](CoupSeg& c) { c.Init(300, 300, END); }, kCA, {END}, {}},
        {"four",
         [](CoupSeg& c) { c.Init(0, 100, 200, END); },
         kPA,
         {0, 100, 200, END},
         {{0, 100}, {200, END}}},
        {"four, a = b", [](CoupSeg& c) { c.Init(0, 0, 200, END); }, kPA, {200, END}, {{200, END}}},
        {"centre visible",
         [](CoupSeg& c) { c.InitCentre(kVI, 10, 20); },
         kPA,
         {10, 20, END},
         {{10, 20}}},
        {"centre hidden",
         [](CoupSeg& c) { c.InitCentre(kCA, 10, 20); },
         kPA,
         {0, 10, 20, END},
         {{0, 10}, {20, END}}},
        {"centre hidden from 0",
         [](CoupSeg& c) { c.InitCentre(kCA, 0, 20); },
         kPA,
         {20, END},
         {{20, END}}},
        {"whole visible", [](CoupSeg& c) { c.Init(kVI); }, kVI, {0, END}, {{0, END}}},
        {"whole hidden", [](CoupSeg& c) { c.Init(kCA); }, kCA, {END}, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CoupSeg c;
        k.init(c);
        EXPECT_EQ(c.VisibleGlobal(), k.etat);
        EXPECT_EQ(Lire(c), k.positions);
        EXPECT_EQ(LireIntervalles(c), k.visibles);
    }
}

TEST_F(CoupSegTest, CountIsRecomputedFromTheTerminator) {
    CoupSeg c;
    c.Init(100, 200, END);
    c.Init(); // a record just placed: '__ND' without release
    EXPECT_TRUE(c.EstVide());
    EXPECT_EQ(c.GetNbCoupure(), 0);
    // A '__PA' record whose count is 0 is recounted up to its first END.
    c.Init(kPA);
    EXPECT_EQ(c.GetNbCoupure(), 3);
    EXPECT_EQ(c.CalculNbCoupure(), 3);
    EXPECT_EQ(LireIntervalles(c), (Intervalles{{100, 200}}));
    // A negative position stops the count at 0 with anomaly 223.
    c.Init(-5, 200, END);
    c.Init(kPA);
    EXPECT_EQ(c.CalculNbCoupure(), 0);
    EXPECT_EQ(c.GetNbSousSegment(), 0);
    EXPECT_GE(TallyCount(223, "CoupSeg", kSource), 1);
}

TEST_F(CoupSegTest, CutByOnePlane) {
    struct Cas {
        const char* nom;
        XPoint3 p0, p1;
        XPlan plan;
        int32_t etat;
        Positions positions;
    };
    const Cas cas[] = {
        // Values -10000 and 30000: crossing at a quarter.
        {"hidden to visible", {-10, 0, 0}, {30, 0, 0}, PlanX(0), kPA, {262144000, END}},
        {"visible to hidden", {30, 0, 0}, {-10, 0, 0}, PlanX(0), kPA, {0, 786432000, END}},
        // One third, rounded half up: 349525333.33 -> 349525333.
        {"a third", {-1, 0, 0}, {2, 0, 0}, PlanX(0), kPA, {349525333, END}},
        {"on the plane, other end hidden", {0, 0, 0}, {-5, 0, 0}, PlanX(0), kCA, {END}},
        {"on the plane, other end visible", {0, 0, 0}, {5, 0, 0}, PlanX(0), kVI, {0, END}},
        {"both on the plane", {0, 0, 0}, {0, 7, 0}, PlanX(0), kVI, {0, END}},
        {"both hidden", {-3, 0, 0}, {-4, 0, 0}, PlanX(0), kCA, {END}},
        {"reversed plane", {-10, 0, 0}, {30, 0, 0}, PlanX(0, false), kPA, {0, 262144000, END}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CoupSeg c;
        c.InitCoup(k.p0, k.p1, k.plan);
        EXPECT_EQ(c.VisibleGlobal(), k.etat);
        EXPECT_EQ(Lire(c), k.positions);
        std::array<XPoint3, 2> pts{k.p0, k.p1};
        CoupSeg d;
        d.InitCoup(pts.data(), k.plan);
        EXPECT_EQ(Lire(d), k.positions);
    }
    // The exact integer form: the plane x = 0 (normal (0, 1, 0) ^ (0, 0, 1) = (1, 0, 0)).
    LPlan lp;
    lp.Init(Point3(0, 0, 0), Vecteur3(0, 1, 0), Vecteur3(0, 0, 1));
    CoupSeg c;
    c.InitCoup(Point3(-10, 5, 0), Point3(30, 5, 0), lp);
    EXPECT_EQ(Lire(c), (Positions{262144000, END}));
    c.InitCoup(Point3(0, 0, 0), Point3(-1, 0, 0), lp);
    EXPECT_EQ(c.VisibleGlobal(), kCA);
}

TEST_F(CoupSegTest, MergesOfTwoCuts) {
    struct Cas {
        const char* nom;
        Positions a, b;
        Positions ou, et; // flag 1 (visible in A or B), flag 0 (visible in both)
    };
    const int32_t e = 400000000;
    const Cas cas[] = {
        {"complementary halves", {0, e, END}, {e, END}, {0, END}, {END}},
        {"overlapping",
         {100, 300, 500, 700, END},
         {200, 600, END},
         {100, 700, END},
         {200, 300, 500, 600, END}},
        {"wrapping", {0, 100, 900, END}, {50, 950, END}, {0, END}, {50, 100, 900, 950, END}},
        {"touching", {100, 200, END}, {200, 300, END}, {100, 300, END}, {END}},
        {"disjoint", {100, 200, END}, {300, 400, END}, {100, 200, 300, 400, END}, {END}},
        {"open end", {100, END}, {50, 150, END}, {50, END}, {100, 150, END}},
        {"equal", {10, 20, END}, {10, 20, END}, {10, 20, END}, {10, 20, END}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CoupSegE a, b, r;
        Remplir(a, k.a);
        Remplir(b, k.b);
        r.Ajouter(a, b, 1);
        EXPECT_EQ(Lire(r), k.ou);
        r.Ajouter(b, a, 0);
        EXPECT_EQ(Lire(r), k.et);
        // The same through the code-union forms.
        r.AjouterPA(a, b, kVI);
        EXPECT_EQ(Lire(r), k.ou);
        r.AjouterPA(a, b, kCA); // hidden where either is hidden: visible in both
        EXPECT_EQ(Lire(r), k.et);
        CoupSegE s;
        s.Init(a);
        s.AjouterPA(b, kCA);
        EXPECT_EQ(Lire(s), k.et);
        s.Init(a);
        s.AjouterPA(b, kVI);
        EXPECT_EQ(Lire(s), k.ou);
        // The receiving cut may be one of the sources.
        s.Init(a);
        s.AjouterPA(s, b, kVI);
        EXPECT_EQ(Lire(s), k.ou);
        s.Init(a);
        s.Ajouter(b, s, 0);
        EXPECT_EQ(Lire(s), k.et);
    }
    // Normal forms: the union of complementary halves is '__VI', their intersection '__CA'.
    CoupSegE a, b, r;
    Remplir(a, {0, e, END});
    Remplir(b, {e, END});
    r.Ajouter(a, b, 1);
    EXPECT_EQ(r.GetEtat(), kVI);
    r.Ajouter(a, b, 0);
    EXPECT_EQ(r.GetEtat(), kCA);
}

TEST_F(CoupSegTest, MergesWithWholeCuts) {
    // AjouterPA(other, code) on whole states.
    struct Cas {
        const char* nom;
        int32_t ceci; // kPA: the cut [100, 200]
        int32_t autre;
        int32_t code;
        Positions attendu;
    };
    const Cas cas[] = {
        {"other visible, hiding", kPA, kVI, kCA, {100, 200, END}},
        {"other hidden, hiding", kPA, kCA, kCA, {END}},
        {"this hidden, hiding", kCA, kPA, kCA, {END}},
        {"this visible, hiding", kVI, kPA, kCA, {300, 400, END}},
        {"other visible, revealing", kPA, kVI, kVI, {0, END}},
        {"other hidden, revealing", kPA, kCA, kVI, {100, 200, END}},
        {"this hidden, revealing", kCA, kPA, kVI, {300, 400, END}},
        {"not determined counts as hidden", kND, kPA, kVI, {300, 400, END}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CoupSeg c, o;
        if (k.ceci == kPA)
            c.Init(100, 200, END);
        else
            c.Init(k.ceci);
        if (k.autre == kPA)
            o.Init(300, 400, END);
        else
            o.Init(k.autre);
        c.AjouterPA(o, k.code);
        EXPECT_EQ(Lire(c), k.attendu);
    }
}

TEST_F(CoupSegTest, Inversion) {
    const int32_t e = 123456;
    CoupSeg c;
    c.Init(0, e, END);
    c.Inverser();
    EXPECT_EQ(Lire(c), (Positions{e, END}));
    c.Inverser();
    EXPECT_EQ(Lire(c), (Positions{0, e, END}));
    c.Init(kVI);
    c.Inverser();
    EXPECT_EQ(c.GetEtat(), kCA);
    c.Inverser();
    EXPECT_EQ(c.GetEtat(), kVI);
    // A full record that needs a leading 0: anomaly 224, unchanged.
    c.Init(10, 20, 30, END);
    c.Inverser();
    EXPECT_EQ(Lire(c), (Positions{10, 20, 30, END}));
    EXPECT_EQ(TallyCount(224, "CoupSeg", kSource), 1);
    CoupSegE d;
    Remplir(d, {10, 20, 30, END});
    d.Inverser();
    EXPECT_EQ(Lire(d), (Positions{0, 10, 20, 30, END}));
}

TEST_F(CoupSegTest, ExclusiveOr) {
    CoupSegE a, b, r;
    Remplir(a, {100, 300, END});
    Remplir(b, {100, 300, END});
    r.FusionConcave(a, b);
    EXPECT_EQ(r.VisibleGlobal(), kCA); // two identical cuts cancel
    Remplir(b, {200, 400, END});
    r.FusionConcave(a, b);
    EXPECT_EQ(Lire(r), (Positions{100, 200, 300, 400, END}));
    Remplir(b, {0, 200, END});
    r.FusionConcave(a, b);
    EXPECT_EQ(Lire(r), (Positions{0, 100, 200, 300, END}));

    // AjouterConcave: whole cases, then two partial cuts.
    CoupSegE c, o;
    Remplir(c, {100, 300, END});
    o.Init(kCA);
    c.AjouterConcave(o);
    EXPECT_EQ(Lire(c), (Positions{100, 300, END}));
    o.Init(kVI);
    c.AjouterConcave(o);
    EXPECT_EQ(Lire(c), (Positions{0, 100, 300, END}));
    Remplir(o, {200, 400, END});
    c.Init(kCA);
    c.AjouterConcave(o);
    EXPECT_EQ(Lire(c), (Positions{200, 400, END}));
    c.Init(kVI);
    c.AjouterConcave(o);
    EXPECT_EQ(Lire(c), (Positions{0, 200, 400, END}));
    Remplir(c, {100, 300, END});
    c.AjouterConcave(o);
    EXPECT_EQ(Lire(c), (Positions{100, 200, 300, 400, END}));
    c.AjouterConcave(c); // with itself: nothing is left
    EXPECT_EQ(c.VisibleGlobal(), kCA);
}

TEST_F(CoupSegTest, SmallPiecesAreRemoved) {
    struct Cas {
        const char* nom;
        Positions avant;
        int32_t n;
        Positions apres;
    };
    const Cas cas[] = {
        {"ten is small", {500, 510, END}, 10, {END}},
        {"eleven is kept", {500, 511, END}, 10, {500, 511, END}},
        {"one of two", {500, 510, 600, 700, END}, 10, {600, 700, END}},
        {"open end kept", {0, 5, 800, END}, 10, {800, END}},
        {"open end small", {0, END - 20, END - 5, END}, 10, {0, END - 20, END}},
        {"partial but whole", {0, END}, 10, {0, END}},
        {"empty piece", {300, 300, 400, 900, END}, 0, {400, 900, END}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CoupSegE c;
        Remplir(c, k.avant);
        c.KillPetitSeg(k.n);
        EXPECT_EQ(Lire(c), k.apres);
    }
    CoupSeg c;
    c.Init(500, 510, END);
    c.KillPetitSeg();
    EXPECT_EQ(c.GetEtat(), kCA);
    c.Init(kVI);
    c.KillPetitSeg(END); // whole cuts are left alone
    EXPECT_EQ(c.GetEtat(), kVI);
}

TEST_F(CoupSegTest, CopiesAndTruncation) {
    // Without a pool, a copy into a small record is truncated keeping the visibility at the end.
    CoupSegE src;
    Remplir(src, {1, 2, 3, 4, 5, 6, END}); // visible ... [5, 6], hidden at the end
    CoupSeg c;
    c.Init(src);
    EXPECT_EQ(Lire(c), (Positions{1, 6, END}));
    Remplir(src, {1, 2, 3, 4, 5, 6, 7, END}); // visible at the end
    c.Init(src);
    EXPECT_EQ(Lire(c), (Positions{1, 2, 7, END}));
    // A copy that fits is exact; whole states copy as they are.
    Remplir(src, {1, 2, END});
    c.Init(src);
    EXPECT_EQ(Lire(c), (Positions{1, 2, END}));
    src.Init(kVI);
    c.Init(src);
    EXPECT_EQ(c.GetEtat(), kVI);
    c.Init(c); // copying itself changes nothing
    EXPECT_EQ(c.GetEtat(), kVI);
}

TEST_F(CoupSegTest, TruncatingMergeKeepsTheFirstBounds) {
    // A = [20k, 20k + 5] and B = [20k + 10, 20k + 15] for k = 1 to 29: 59 positions each. Their
    // union has 116 bounds, more than the working cut's 100 positions: the merge stops with
    // anomaly 225 when one free position is left, keeping the first 99 bounds.
    Positions pa, pb, tous;
    for (int32_t k = 1; k <= 29; ++k) {
        pa.insert(pa.end(), {20 * k, 20 * k + 5});
        pb.insert(pb.end(), {20 * k + 10, 20 * k + 15});
        tous.insert(tous.end(), {20 * k, 20 * k + 5, 20 * k + 10, 20 * k + 15});
    }
    pa.push_back(END);
    pb.push_back(END);
    CoupSegE a, b;
    Remplir(a, pa);
    Remplir(b, pb);
    Positions attendu(tous.begin(), tous.begin() + 99);
    attendu.push_back(END);

    CoupSegE r;
    r.Init(a);
    r.AjouterPA(b, kVI);
    EXPECT_EQ(Lire(r), attendu);
    EXPECT_EQ(TallyCount(225, "CoupSeg", kSource), 1);
    r.AjouterP(a, b, 1);
    EXPECT_EQ(Lire(r), attendu);
    EXPECT_EQ(TallyCount(225, "CoupSeg", kSource), 2);

    // The intersection of the same two is empty: the bounded walk finds nothing to cut.
    r.Init(a);
    r.AjouterPA(b, kCA);
    EXPECT_EQ(r.GetEtat(), kCA);
    EXPECT_EQ(TallyCount(225, "CoupSeg", kSource), 2);

    // The plain merge into a record too small for its result truncates rather than overflow.
    CoupSeg petit;
    petit.Ajouter(a, b, 1);
    EXPECT_EQ(Lire(petit), (Positions{20, 25, 30, END}));
    EXPECT_EQ(TallyCount(225, "CoupSeg", kSource), 3);
}
