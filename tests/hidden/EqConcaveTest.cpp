// Concave outline masks and their edge wedges. The outlines lie in the plane z = 0 and are listed
// counter-clockwise seen from +z: their normal is +z and the sweep direction of every wedge is -y,
// so that only the edges along x have wedges (an edge along y has its sight plane along the sweep
// direction). A wedge covers the band of x of its edge, on the -y side of the edge.

#include "FacetTestSupport.h"
#include "MaskTestSupport.h"

#include "foundation/PVec3.h"
#include "hidden/EqConcave.h"
#include "hidden/EqFaceC.h"
#include "hidden/PCercle.h"

#include <string>

namespace {

constexpr const char* kSource = "hidden/EqConcave";
constexpr const char* kSourceFace = "hidden/EqFaceC";

class EqConcaveTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

// The square 0 <= x, y <= 10000.
const XPoint3 kCarre[4] = {XPoint3(0, 0, 0), XPoint3(10000, 0, 0), XPoint3(10000, 10000, 0),
                           XPoint3(0, 10000, 0)};

// A U: the square 0..30000 x 0..20000 less the notch 10000..20000 x 10000..20000.
const XPoint3 kU[8] = {XPoint3(0, 0, 0),         XPoint3(30000, 0, 0),     XPoint3(30000, 20000, 0),
                       XPoint3(20000, 20000, 0), XPoint3(20000, 10000, 0), XPoint3(10000, 10000, 0),
                       XPoint3(10000, 20000, 0), XPoint3(0, 20000, 0)};

// A concave mask of the outline built in an arena, with default code code.
EqConcave& Masque(Arene& arene, int32_t n, const XPoint3* points, int32_t code = kCA,
                  const PVec3& obs = PVec3()) {
    auto* m = new (arene.Debut()) EqConcave();
    m->SetTaille(arene.Octets());
    m->Init(n, points, obs, code);
    return *m;
}

} // namespace

TEST_F(EqConcaveTest, OneWedgePerEdgeAcrossTheSweep) {
    Arene arene(4096);
    EqConcave& m = Masque(arene, 4, kCarre);
    EXPECT_EQ(m.GetDefaut(), kCA);
    EXPECT_EQ(m.GetDecisif(), kVI);
    // The bottom and top edges; the two sides lie along the sweep direction.
    ASSERT_EQ(m.GetNb(), 2);
    EXPECT_EQ(m.GetTaille(), EqConcave::EvalueTaille() + 2 * EqConcave::EvalueTailleFace());
    auto* haut = static_cast<EqFaceC*>(m.GetMembre(1));
    EXPECT_EQ(haut->GetNb(), 3);
    EXPECT_EQ(haut->GetReference(), XPoint3(5000, 10000, 0));
    // Sight plane y = 10000 facing -y; bounds x >= 0 and x <= 10000 (origins at the edge's ends).
    EXPECT_EQ(haut->GetPlan(0).GetNormal(), XVecteur3(0, -1000, 0));
    EXPECT_EQ(haut->GetPlan(1).GetNormal(), XVecteur3(-1000, 0, 0));
    EXPECT_EQ(haut->GetPlan(1).GetOrigine(), XPoint3(10000, 10000, 0));
    EXPECT_EQ(haut->GetPlan(2).GetNormal(), XVecteur3(1000, 0, 0));
    EXPECT_EQ(haut->GetPlan(2).GetOrigine(), XPoint3(0, 10000, 0));

    // Repeated points add no wedge.
    const XPoint3 double_[6] = {kCarre[0], kCarre[1], kCarre[1], kCarre[2], kCarre[3], kCarre[3]};
    EXPECT_EQ(Masque(arene, 6, double_).GetNb(), 2);
    EXPECT_EQ(Masque(arene, 8, kU).GetNb(), 4);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqConcaveTest, PointsOfASquareByParity) {
    Arene arene(4096);
    EqConcave& m = Masque(arene, 4, kCarre);
    struct Cas {
        const char* nom;
        XPoint3 p;
        int32_t code;
    };
    const Cas cas[] = {
        // Inside: behind the bottom edge's sight plane only.
        {"inside", XPoint3(5000, 5000, 0), kVI},
        {"inside, near a corner", XPoint3(100, 9900, 0), kVI},
        {"above the square", XPoint3(5000, 15000, 0), kCA},  // behind both
        {"below the square", XPoint3(5000, -5000, 0), kCA},  // in front of both
        {"beside the square", XPoint3(15000, 5000, 0), kCA}, // in no band
        {"on the top edge", XPoint3(5000, 10000, 0), kPA},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(m.VoirP(c.p), c.code) << c.nom;
    EXPECT_EQ(m.ExactVoirP(XPoint3(5000, 5000, 0)), kVI);

    // Boxes by parity too.
    Envelope b;
    b.Init(XPoint3(4000, 4000, -10), XPoint3(6000, 6000, 10));
    EXPECT_EQ(m.Voir(b), kVI);
    EXPECT_EQ(m.ExactVoir(b), kVI);
    b.Init(XPoint3(4000, 14000, -10), XPoint3(6000, 16000, 10));
    EXPECT_EQ(m.Voir(b), kCA);
    b.Init(XPoint3(4000, 9000, -10), XPoint3(6000, 11000, 10));
    EXPECT_EQ(m.Voir(b), kPA);

    // A default '__VI' gives the opposite answers.
    Arene autre(4096);
    EqConcave& inverse = Masque(autre, 4, kCarre, kVI);
    EXPECT_EQ(inverse.GetDecisif(), kCA);
    EXPECT_EQ(inverse.VoirP(XPoint3(5000, 5000, 0)), kCA);
    EXPECT_EQ(inverse.VoirP(XPoint3(5000, 15000, 0)), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqConcaveTest, OtherTestsByAgreement) {
    Arene arene(4096);
    EqConcave& m = Masque(arene, 4, kCarre);
    const XPoint3 dedans[4] = {XPoint3(1000, 1000, 0), XPoint3(9000, 1000, 0),
                               XPoint3(1000, 9000, 0), XPoint3(9000, 9000, 0)};
    const XPoint3 dessus[4] = {XPoint3(1000, 11000, 0), XPoint3(9000, 11000, 0),
                               XPoint3(1000, 19000, 0), XPoint3(9000, 19000, 0)};
    const XPoint3 dessous[4] = {XPoint3(1000, -1000, 0), XPoint3(9000, -1000, 0),
                                XPoint3(1000, -9000, 0), XPoint3(9000, -9000, 0)};
    const XPoint3 cote[4] = {XPoint3(11000, 1000, 0), XPoint3(19000, 1000, 0),
                             XPoint3(11000, 9000, 0), XPoint3(19000, 9000, 0)};
    // Inside, one wedge sees the points hidden and the other visible: the answers disagree.
    EXPECT_EQ(m.Voir4P(dedans), kPA);
    EXPECT_EQ(m.VoirNP(3, dedans), kPA);
    EXPECT_EQ(m.Voir4P(dessus), kCA);
    EXPECT_EQ(m.Voir4P(dessous), kVI);
    EXPECT_EQ(m.Voir4P(cote), kVI); // no wedge decides
    EXPECT_EQ(m.ExactVoir4P(dessus), kCA);

    // Segments: crossing an edge's sight plane within its band is partial.
    const XPoint3 traverse[2] = {XPoint3(5000, 5000, 0), XPoint3(5000, 15000, 0)};
    const XPoint3 loin[2] = {XPoint3(5000, 12000, 0), XPoint3(5000, 15000, 0)};
    EXPECT_EQ(m.VoirB(traverse), kPA);
    EXPECT_EQ(m.VoirB(loin), kCA);
    EXPECT_EQ(m.VoirB(dessous), kVI);

    // Circles.
    PCercle c;
    c.Init(XPoint3(5000, 15000, 0), XVecteur3(0, 0, 1), 2000);
    EXPECT_EQ(m.VoirC(c), kCA);
    c.Init(XPoint3(5000, 10000, 0), XVecteur3(0, 0, 1), 2000);
    EXPECT_EQ(m.VoirC(c), kPA);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqConcaveTest, WedgeSegmentTest) {
    Arene arene(4096);
    EqConcave& m = Masque(arene, 4, kCarre);
    // The top wedge: sight plane y = 10000 facing -y, band 0 <= x <= 10000.
    const EqPers& haut = *m.GetMembre(1);
    struct Cas {
        const char* nom;
        XPoint3 a, b;
        int32_t code;
    };
    const Cas cas[] = {
        {"crossing within the band", XPoint3(5000, 5000, 0), XPoint3(5000, 15000, 0), kPA},
        {"parallel to the sight plane", XPoint3(2000, 5000, 0), XPoint3(8000, 5000, 0), kND},
        {"crossing beside the band", XPoint3(15000, 5000, 0), XPoint3(15000, 15000, 0), kND},
        // The line crosses within the band beyond the segment: the first end decides.
        {"short of the plane", XPoint3(5000, 2000, 0), XPoint3(5000, 8000, 0), kVI},
        {"beyond the plane", XPoint3(5000, 12000, 0), XPoint3(5000, 18000, 0), kCA},
        // First end on the plane: the second end decides.
        {"from the plane", XPoint3(5000, 10000, 0), XPoint3(5000, 15000, 0), kCA},
    };
    for (const Cas& c : cas) {
        const XPoint3 s[2] = {c.a, c.b};
        EXPECT_EQ(haut.VoirB(s), c.code) << c.nom;
        EXPECT_EQ(haut.ExactVoirB(s), c.code) << c.nom;
    }

    // Points and boxes against the wedge.
    EXPECT_EQ(haut.VoirP(XPoint3(5000, 5000, 0)), kVI);
    EXPECT_EQ(haut.VoirP(XPoint3(5000, 15000, 0)), kCA);
    EXPECT_EQ(haut.VoirP(XPoint3(15000, 5000, 0)), kND);
    Envelope b;
    b.Init(XPoint3(4000, 4000, -10), XPoint3(6000, 6000, 10));
    EXPECT_EQ(haut.Voir(b), kVI);
    b.Init(XPoint3(15000, 4000, -10), XPoint3(17000, 6000, 10)); // beside the band
    EXPECT_EQ(haut.Voir(b), kND);
    // Centre beside the band, box reaching into it and across the sight plane.
    b.Init(XPoint3(9000, 9000, -10), XPoint3(13000, 11000, 10));
    EXPECT_EQ(haut.Voir(b), kPA);
    // Centre beside the band, box reaching into it but wholly in front of the sight plane.
    b.Init(XPoint3(9000, 4000, -10), XPoint3(13000, 6000, 10));
    EXPECT_EQ(haut.Voir(b), kND);
    // Centre on a bounding plane.
    b.Init(XPoint3(9000, 4000, -10), XPoint3(11000, 6000, 10));
    EXPECT_EQ(haut.Voir(b), kPA);

    // A wedge does not hide objects by itself and its fixed answer is '__CA'.
    SegmentTemoin s(XPoint3(5000, 5000, 0), XPoint3(5000, 15000, 0));
    m.GetMembre(1)->PartVisible(s);
    EXPECT_EQ(s.fCoupe.VisibleGlobal(), kVI);
    CoupSeg cs;
    EXPECT_EQ(haut.Coupe(s.fPoints.data(), cs), kCA);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqConcaveTest, ASegmentCrossingTheOutlineIsVisibleBetweenItsCrossings) {
    Arene arene(8192);
    // Square: the segment from (-10000, 2000) to (20000, 8000) crosses x = 0 at 1/3 and x = 10000
    // at 2/3 of its length, inside the square between them.
    EqConcave& m = Masque(arene, 4, kCarre);
    const XPoint3 s[2] = {XPoint3(-10000, 2000, 0), XPoint3(20000, 8000, 0)};
    CoupSeg c;
    m.Couper(s, c);
    // 1048576000 / 3 = 349525333.3 and 2 x 1048576000 / 3 = 699050666.7, rounded.
    EXPECT_EQ(Lire(c), (Positions{349525333, 699050667, END}));
    // Default '__VI': the segment is hidden exactly there.
    Arene autre(8192);
    EqConcave& inverse = Masque(autre, 4, kCarre, kVI);
    inverse.Couper(s, c);
    EXPECT_EQ(Lire(c), (Positions{0, 349525333, 699050667, END}));
    // Wholly outside or wholly inside.
    const XPoint3 dehors[2] = {XPoint3(-10000, 12000, 0), XPoint3(20000, 18000, 0)};
    m.Couper(dehors, c);
    EXPECT_EQ(c.VisibleGlobal(), kCA);
    const XPoint3 dedans[2] = {XPoint3(1000, 2000, 0), XPoint3(9000, 8000, 0)};
    m.Couper(dedans, c);
    EXPECT_EQ(c.VisibleGlobal(), kVI);

    // U: the segment at y = 15000 from x -10000 to 40000 crosses both arms: visible for x in
    // 0..10000 and 20000..30000, positions 0.2, 0.4, 0.6 and 0.8.
    EqConcave& u = Masque(arene, 8, kU);
    const XPoint3 t[2] = {XPoint3(-10000, 15000, 0), XPoint3(40000, 15000, 0)};
    CoupSegE ce;
    u.Couper(t, ce);
    EXPECT_EQ(Lire(ce), (Positions{209715200, 419430400, 629145600, 838860800, END}));
    EXPECT_EQ(u.VoirP(XPoint3(5000, 15000, 0)), kVI);
    EXPECT_EQ(u.VoirP(XPoint3(15000, 15000, 0)), kCA); // in the notch
    EXPECT_EQ(u.VoirP(XPoint3(25000, 15000, 0)), kVI);
    EXPECT_EQ(u.VoirP(XPoint3(15000, 5000, 0)), kVI);

    // A facet over the whole U: visible inside the outline.
    const XPoint3 coins[4] = {XPoint3(-10000, -10000, 0), XPoint3(40000, -10000, 0),
                              XPoint3(-10000, 30000, 0), XPoint3(40000, 30000, 0)};
    CoupFac f;
    u.Couper(coins, f);
    Partition p(LireEntrees(f));
    ASSERT_TRUE(p.valide);
    // (x, y) -> (u, v) = ((x + 10000) / 50000, (y + 10000) / 40000) of the range.
    auto code = [&](double x, double y) {
        return p.Code((x + 10000) / 50000 * FIN, (y + 10000) / 40000 * FIN);
    };
    EXPECT_EQ(code(5000, 15000), kVI);
    EXPECT_EQ(code(15000, 15000), kCA);
    EXPECT_EQ(code(25000, 15000), kVI);
    EXPECT_EQ(code(15000, 5000), kVI);
    EXPECT_EQ(code(35000, 5000), kCA);
    EXPECT_EQ(code(15000, 25000), kCA);

    // A circle inside the notch and one around a corner of the square.
    PCercle cercle;
    cercle.Init(XPoint3(15000, 15000, 0), XVecteur3(0, 0, 1), 2000);
    u.Couper(cercle, ce);
    EXPECT_EQ(ce.VisibleGlobal(), kCA);
    cercle.Init(XPoint3(5000, 5000, 0), XVecteur3(0, 0, 1), 2000);
    u.Couper(cercle, ce);
    EXPECT_EQ(ce.VisibleGlobal(), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqConcaveTest, SeenFromADirectionOrFromAPoint) {
    Arene arene(4096);
    // Along the normal: as without observer.
    PVec3 axe;
    axe.Init(XVecteur3(0, 0, 1000));
    EqConcave& m = Masque(arene, 4, kCarre, kCA, axe);
    EXPECT_EQ(m.VoirP(XPoint3(5000, 5000, 0)), kVI);
    EXPECT_EQ(m.VoirP(XPoint3(15000, 5000, 0)), kCA);

    // Along (1, 0, 1): the point (-2000, 5000, -5000) is seen at (3000, 5000, 0), inside;
    // straight down it would be outside.
    const XPoint3 p(-2000, 5000, -5000);
    PVec3 oblique;
    oblique.Init(XVecteur3(1, 0, 1));
    EXPECT_EQ(Masque(arene, 4, kCarre, kCA, oblique).VoirP(p), kVI);
    EXPECT_EQ(Masque(arene, 4, kCarre).VoirP(p), kCA);

    // From the point (5000, 5000, 100000): (5000, 5000, 50000) is seen at the square's centre,
    // (9000, 5000, 50000) at (13000, 5000, 0), outside, though straight below it is inside.
    PVec3 oeil;
    oeil.Init(XPoint3(5000, 5000, 100000));
    EqConcave& conique = Masque(arene, 4, kCarre, kCA, oeil);
    EXPECT_EQ(conique.GetNb(), 2);
    EXPECT_EQ(conique.VoirP(XPoint3(5000, 5000, 50000)), kVI);
    EXPECT_EQ(conique.VoirP(XPoint3(9000, 5000, 50000)), kCA);
    EXPECT_EQ(conique.VoirP(XPoint3(1000, 9000, 0)), kVI);
    EXPECT_EQ(Masque(arene, 4, kCarre).VoirP(XPoint3(9000, 5000, 50000)), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqConcaveTest, FailuresLeaveAnEmptyMask) {
    // Less room than one wedge per edge (four edges, though only two would be built).
    const uint32_t w = EqConcave::EvalueTailleFace();
    Arene arene(EqConcave::EvalueTaille() + 4 * w);
    auto* m = new (arene.Debut()) EqConcave();
    m->SetTaille(EqConcave::EvalueTaille() + 4 * w - 8);
    m->Init(4, kCarre, kCA);
    EXPECT_EQ(m->GetNb(), 0);
    EXPECT_EQ(TallyCount(0, "EqConcave", kSource), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
    m->SetTaille(EqConcave::EvalueTaille() + 4 * w);
    m->Init(4, kCarre, kCA);
    EXPECT_EQ(m->GetNb(), 2);

    // An empty mask: its default by parity, '__VI' by agreement, cuts to its default.
    gBilanPers.RAZGenerale();
    const XPoint3 aligne[3] = {XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(2, 0, 0)};
    m->Init(3, aligne, kCA); // no polygon normal
    EXPECT_EQ(m->GetNb(), 0);
    EXPECT_EQ(TallyCount(0, "EqConcave", kSource), 1);
    EXPECT_TRUE(m->EstVide());
    EXPECT_EQ(m->VoirP(XPoint3(5, 5, 5)), kCA);
    EXPECT_EQ(m->Voir4P(kCarre), kVI);
    const XPoint3 s[2] = {XPoint3(0, 0, 0), XPoint3(1, 1, 1)};
    EXPECT_EQ(m->VoirB(s), kVI);
    CoupSeg c;
    m->Couper(s, c);
    EXPECT_EQ(c.VisibleGlobal(), kCA);
    EXPECT_EQ(m->GetFirst(), nullptr);
    EXPECT_EQ(TallyCount(51, "EqConcave", kSource), 1);

    // Appending: an empty object at the end, a wedge without room.
    gBilanPers.RAZGenerale();
    m->Init(4, kCarre, kCA);
    m->SetTaille(m->GetTaille() + w - 8);
    auto* face = ConstruitAuBout<EqFaceC>(*m);
    face->Init(XPoint3(), 0, nullptr);
    EXPECT_FALSE(m->AjouteLeSuivant());
    EXPECT_EQ(TallyCount(55, "EqConcave", kSource), 1);
    EXPECT_FALSE(m->AjouteEqFaceC(XPoint3(), 3, &static_cast<EqFaceC*>(m->GetFirst())->GetPlan(0)));
    EXPECT_EQ(TallyCount(628, "EqConcave", kSource), 1);
    EXPECT_EQ(m->GetNb(), 2);

    // A wedge without planes answers '__ND', recording its test's anomaly (none for a box).
    gBilanPers.RAZGenerale();
    EXPECT_EQ(face->VoirP(XPoint3()), kND);
    EXPECT_EQ(face->Voir4P(kCarre), kND);
    EXPECT_EQ(face->VoirNP(3, kCarre), kND);
    PCercle cercle;
    cercle.Init(XPoint3(), XVecteur3(0, 0, 1), 1);
    EXPECT_EQ(face->VoirC(cercle), kND);
    Envelope b;
    b.Init(XPoint3(), 1);
    EXPECT_EQ(face->Voir(b), kND);
    EXPECT_EQ(face->VoirB(s), kND);
    for (int32_t code : {86, 87, 525, 88})
        EXPECT_EQ(TallyCount(code, "EqFaceC", kSourceFace), 1) << code;
    EXPECT_EQ(gBilanPers.GetTotal(), 4);
}

TEST_F(EqConcaveTest, CopiesAndSizes) {
    Arene arene(8192);
    EqListe& l = arene.Liste(8192, kVI);
    ASSERT_TRUE(l.AjouteFixe(kPA));
    ASSERT_TRUE(l.AjouteClipConcave(8, kU));
    auto* u = static_cast<EqConcave*>(l.GetFirst());
    EXPECT_EQ(u->GetNb(), 4);
    EXPECT_EQ(u->GetTailleMax(), u->GetTaille());
    EXPECT_EQ(u->GetDefaut(), kCA);

    // A copy in the list: same wedges, same answers.
    ASSERT_TRUE(l.Ajoute(u));
    auto* copie = static_cast<EqConcave*>(l.GetMembre(2));
    EXPECT_EQ(copie->GetNb(), 4);
    EXPECT_EQ(copie->GetTaille(), u->GetTaille());
    EXPECT_EQ(copie->GetDefaut(), kCA);
    const XPoint3 t[2] = {XPoint3(-10000, 15000, 0), XPoint3(40000, 15000, 0)};
    CoupSegE a, b;
    u->Couper(t, a);
    copie->Couper(t, b);
    EXPECT_EQ(Lire(a), Lire(b));

    // Through a clip list whose global entry is '__PA': visible in either arm.
    l.Couper(t, b);
    EXPECT_EQ(Lire(b), Lire(a));
    EXPECT_EQ(l.ExactVoirP(XPoint3(5000, 15000, 0)), kVI);
    EXPECT_EQ(l.ExactVoirP(XPoint3(15000, 15000, 0)), kCA);

    // A wedge copied into the mask; refusals of copies.
    Arene petite(4096);
    auto* m = new (petite.Debut()) EqConcave();
    m->SetTaille(EqConcave::EvalueTaille() + EqConcave::EvalueTailleFace());
    m->SetVue(kVI, kCA);
    ASSERT_TRUE(m->Ajoute(u->GetFirst()));
    EXPECT_EQ(m->GetNb(), 1);
    EXPECT_FALSE(m->Ajoute(u->GetFirst()));
    EXPECT_EQ(TallyCount(52, "EqConcave", kSource), 1);
    Arene vide(1024);
    auto* rien = new (vide.Debut()) EqFaceC();
    rien->SetTaille(1024);
    m->SetTaille(4096);
    EXPECT_FALSE(m->Ajoute(rien));
    EXPECT_EQ(TallyCount(53, "EqConcave", kSource), 1);

    // A size beyond the capacity.
    m->SetTaille(EqConcave::EvalueTaille());
    EXPECT_EQ(m->GetTaille(), 0u);
    EXPECT_EQ(TallyCount(870, "EqConcave", kSource), 1);
}
