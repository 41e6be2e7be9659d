// The hiding volume of a block with the holes of its openings, an opening's outlines, edges and
// wire box, and what the building launch installs with them: the automatic room that blocks
// bound, and the consistency repair's checks (a block face that is not planar is moved onto its
// plane and reported, an opening that lies wholly outside its block is killed and reported, an
// opening that reaches into its block stays).
//
// The wall: the box from (0, 0, 0) to (10000, 200, 3000) (Bloc(a, b): bottom 0 (0, 0), 1 (0,
// 200), 2 (10000, 200), 3 (10000, 0), the top 3000 above).

#include "BuildingTestSupport.h"

#include "elements/building/Ouv.h"
#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/EqListe.h"
#include "hidden/PFace4.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolBloc.h"
#include "hidden/VolTrou.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

class BlocVolume : public BatimentLance {
protected:
    uint32_t AjouteBloc(const XPoint3& a, const XPoint3& b) {
        void* place = base.GetNouveau(sizeof(Bloc));
        auto* e = ::new (place) Bloc(a, b);
        e->IBloc(&base, nullptr);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    // An opening of the block from x0 to x1 and z0 to z1, its front on y = 0, its back on y =
    // 200.
    uint32_t AjouteOuv(uint32_t pere, double x0, double x1, double z0, double z1) {
        const XPoint3 bas[4] = {P(x0, 0, z0), P(x1, 0, z0), P(x1, 200, z0), P(x0, 200, z0)};
        const XPoint3 haut[4] = {P(x0, 0, z1), P(x1, 0, z1), P(x1, 200, z1), P(x0, 200, z1)};
        void* place = base.GetNouveau(sizeof(Ouv));
        auto* o = ::new (place) Ouv;
        o->IOuv(bas, haut, &base, nullptr, 0, pere);
        EXPECT_EQ(base.AjouterElement(o, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.GetElem(pere)->MiseAJourFamille(1);
        base.Unlock();
        return id;
    }
    // The wall with its window from x = 4000 to 5000 and z = 1000 to 2000, shown.
    uint32_t MurFenetreMontree() {
        const uint32_t mur = AjouteBloc(P(0, 0, 0), P(10000, 200, 3000));
        const uint32_t fenetre = AjouteOuv(mur, 4000, 5000, 1000, 2000);
        O(fenetre).FlagON(ElemBase::kTrace);
        base.Unlock();
        return mur;
    }
    Bloc& B(uint32_t id) { return *static_cast<Bloc*>(base.GetElem(id)); }
    Ouv& O(uint32_t id) { return *static_cast<Ouv*>(base.GetElem(id)); }
    std::string Rapport() const { return ReadFileBytes(home.Preferences() / "CleanUp.txt"); }

    ScopedXdgHome home;
};

} // namespace

TEST_F(BlocVolume, AnOpeningGivesItsOutlinesEdgesAndWireBox) {
    const uint32_t mur = AjouteBloc(P(0, 0, 0), P(10000, 200, 3000));
    const uint32_t ouv = AjouteOuv(mur, 4000, 5000, 1000, 2000);
    XPoint3 front[4];
    XPoint3 back[4];
    O(ouv).PointsAvAr(front, back);
    const XPoint3 avant[4] = {P(4000, 0, 1000), P(5000, 0, 1000), P(5000, 0, 2000),
                              P(4000, 0, 2000)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(front[i], avant[i]) << i;
        EXPECT_EQ(back[i], avant[i] + XVecteur3(0, 200, 0)) << i;
    }
    BipO edges[4];
    EXPECT_EQ(O(ouv).GetTableau(edges), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(edges[i].GetDeb(), front[i]) << i;
        EXPECT_EQ(edges[i].GetFin(), back[i]) << i;
        EXPECT_TRUE(edges[i].EstUtile());
    }
    XPoint3 segments[12][2];
    ASSERT_EQ(O(ouv).GetReticule(segments), 12);
    // For corner 1: across the wall, along the front, along the back.
    EXPECT_EQ(segments[3][0], front[1]);
    EXPECT_EQ(segments[3][1], back[1]);
    EXPECT_EQ(segments[4][1], front[2]);
    EXPECT_EQ(segments[5][0], back[1]);
    EXPECT_EQ(segments[5][1], back[2]);
    // The last pair closes back to corner 0.
    EXPECT_EQ(segments[10][1], front[0]);
    EXPECT_EQ(segments[11][1], back[0]);
    base.Unlock();
}

TEST_F(BlocVolume, TheBlocksVolumeHolesTheOpeningsThatTakePart) {
    const uint32_t mur = AjouteBloc(P(0, 0, 0), P(10000, 200, 3000));
    AjouteOuv(mur, 1000, 2000, 1000, 2000);
    AjouteOuv(mur, 6000, 7000, 1000, 2000);
    std::vector<uint64_t> zone(1024);
    auto* volume = ::new (zone.data()) VolBloc();
    volume->SetTaille(uint32_t(zone.size() * 8));
    B(mur).CreeVolOuvBis(*volume, nullptr, 1);
    EXPECT_EQ(volume->GetNb(), 2);
    EXPECT_EQ(volume->IsInStone(P(1500, 100, 1500)), kVI) << "in the first opening";
    EXPECT_EQ(volume->IsInStone(P(6500, 100, 1500)), kVI) << "in the second";

    // A clip that hides the box of the second opening leaves it out.
    std::vector<uint64_t> zoneClip(512);
    auto* clip = ::new (zoneClip.data()) EqListe();
    clip->Init(uint32_t(zoneClip.size() * 8), kCA);
    ASSERT_TRUE(clip->AjouteFixe(kPA));
    const XPlan gauche[1] = {XPlan(P(5000, 0, 0), XVecteur3(-1, 0, 0))};
    ASSERT_TRUE(clip->AjouteClip(1, gauche));
    auto* autre = ::new (zone.data()) VolBloc();
    autre->SetTaille(uint32_t(zone.size() * 8));
    B(mur).CreeVolOuvBis(*autre, clip, 1);
    EXPECT_EQ(autre->GetNb(), 1);
    EXPECT_EQ(autre->IsInStone(P(1500, 100, 1500)), kVI);
    base.Unlock();
}

TEST_F(BlocVolume, BlocksBoundTheAutomaticRoomOnceTheBuildingIsLaunched) {
    // The room 4000 by 3000 inside walls 200 thick: x from 200 to 4200, y from 200 to 3200.
    AjouteBloc(P(0, 0, 0), P(4400, 200, 3000));
    AjouteBloc(P(0, 3200, 0), P(4400, 3400, 3000));
    AjouteBloc(P(0, 200, 0), P(200, 3200, 3000));
    AjouteBloc(P(4200, 200, 0), P(4400, 3200, 3000));
    XPoint3 out[40];
    int32_t n = 0;
    double aire = 0;
    // Without the building's launch no block cuts anything: the whole rectangle.
    ResetBuildingServices();
    ASSERT_EQ(GenererSurface(base, P(2000, 1500, 1000), XVecteur3(0, 0, 1000),
                             XVecteur3(5000, 5000, 0), 40, out, n, aire),
              0);
    EXPECT_NEAR(aire, 10000.0 * 10000.0, 1.0);

    ASSERT_EQ(LaunchBuilding(), 0);
    // The room's outline: each wall's interior is hidden 0.01 beyond its faces.
    auto salle = [&](const char* cas) {
        SCOPED_TRACE(cas);
        ASSERT_EQ(GenererSurface(base, P(2000, 1500, 1000), XVecteur3(0, 0, 1000),
                                 XVecteur3(5000, 5000, 0), 40, out, n, aire),
                  0);
        EXPECT_NEAR(aire, (4000.0 - 0.02) * (3000.0 - 0.02), 1.0);
        ASSERT_EQ(n, 5);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(std::fabs(out[i].x - 2200), 2000 - 0.01, 1e-4) << i;
            EXPECT_NEAR(std::fabs(out[i].y - 1700), 1500 - 0.01, 1e-4) << i;
        }
    };
    salle("four walls");
    // A door through the south wall at the height of the click does not open the room.
    AjouteOuv(1, 1000, 2000, 0, 2000);
    salle("a door in the south wall");
}

// ---- The consistency repair

TEST_F(BlocVolume, AnOpeningWhollyOutsideItsBlockIsKilledTheOthersStay) {
    AjouteBloc(P(0, 0, 0), P(10000, 200, 3000));
    struct Cas {
        const char* nom;
        double x0, x1, z0, z1;
        bool dehors;
    };
    const Cas cas[] = {
        {"inside the wall", 4000, 5000, 1000, 2000, false},
        {"beyond the wall's end", 20000, 21000, 1000, 2000, true},
        {"across the wall's end", 9500, 10500, 1000, 2000, false},
        {"above the wall", 4000, 5000, 4000, 5000, true},
        {"touching the wall's end from outside, 1 beyond", 10001, 11000, 1000, 2000, true},
    };
    for (const Cas& c : cas)
        AjouteOuv(1, c.x0, c.x1, c.z0, c.z1);

    base.CleanUp();

    // The killed openings leave the base with its compaction; the others stay, in order.
    const std::string rapport = Rapport();
    std::vector<double> restent;
    for (uint32_t id = 2; id <= base.GetNbElem(); ++id) {
        XPoint3 coin;
        static_cast<Ouv*>(base.GetElem(id))->GetPtBas(&coin, 0);
        restent.push_back(coin.x);
    }
    base.Unlock();
    std::vector<double> attendus;
    for (uint32_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].nom);
        if (!cas[i].dehors) attendus.push_back(cas[i].x0);
        const std::string ligne = "Opening out of bloc (" + std::to_string(i + 2) + ")\n";
        EXPECT_EQ(rapport.find(ligne) != std::string::npos, cas[i].dehors) << rapport;
    }
    EXPECT_EQ(restent, attendus);
    EXPECT_EQ(base.GetElem(1)->GetType(), Bloc::kType);
    base.Unlock();
}

TEST_F(BlocVolume, ASkewTopFaceIsMovedOntoItsPlaneAndReported) {
    AjouteBloc(P(0, 0, 0), P(10000, 200, 3000));
    // Top corner 2 raised by 50: the top face and the two side faces through that corner are no
    // longer planar, the bottom and the two other sides are.
    Bloc& mur = *static_cast<Bloc*>(base.GetElem(1));
    mur.SetPtHaut(P(10000, 200, 3050), 2);
    base.Unlock();
    XPoint3 bas[4];
    XPoint3 haut[4];
    mur.GetPtBasHaut(bas, haut);
    PFace4 dessus;
    dessus.Init(haut);
    ASSERT_FALSE(dessus.EstCoplanaire());

    base.CleanUp();

    const std::string rapport = Rapport();
    // Once the top is planar again the side faces, whose corners are fetched again, are too.
    EXPECT_NE(rapport.find("Bloc (1) face 5 not coplanaire\n"), std::string::npos) << rapport;
    size_t n = 0;
    for (size_t i = rapport.find("not coplanaire"); i != std::string::npos;
         i = rapport.find("not coplanaire", i + 1))
        ++n;
    EXPECT_EQ(n, 1u) << rapport;
    Bloc& repare = *static_cast<Bloc*>(base.GetElem(1));
    repare.GetPtBasHaut(bas, haut);
    base.Unlock();
    dessus.Init(haut);
    EXPECT_TRUE(dessus.EstCoplanaire());
}

// ---- Crossings with the stone

TEST_F(BlocVolume, ASegmentCrossesTheStoneButNotTheHolesOfShownOpenings) {
    const uint32_t mur = MurFenetreMontree();
    struct Cas {
        const char* nom;
        XPoint3 a, b;
        bool sansOuvertures;
        std::vector<double> positions;
    };
    const Cas cas[] = {
        // Across the wall at x = 2000: the stone from y = 0 to 200, 1000 to 1200 from a.
        {"across the stone", P(2000, -1000, 1500), P(2000, 1000, 1500), false, {1000, 1200}},
        {"across the window", P(4500, -1000, 1500), P(4500, 1000, 1500), false, {}},
        {"across the window, openings ignored",
         P(4500, -1000, 1500),
         P(4500, 1000, 1500),
         true,
         {1000, 1200}},
        // Along the wall in its middle: stone from x = 0 to 4000 and 5000 to 10000.
        {"along the wall",
         P(-1000, 100, 1500),
         P(11000, 100, 1500),
         false,
         {1000, 5000, 6000, 11000}},
        {"beside the wall", P(-1000, 500, 1500), P(11000, 500, 1500), false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        XPoint3 a = c.a;
        XPoint3 b = c.b;
        double out[8] = {};
        const int32_t n =
            c.sansOuvertures ? B(mur).InterBipSO(a, b, out, 8) : B(mur).InterBip(a, b, out, 8);
        base.Unlock();
        ASSERT_EQ(n, int32_t(c.positions.size()));
        for (int32_t i = 0; i < n; ++i)
            EXPECT_NEAR(out[i], c.positions[size_t(i)], 0.05) << i;
    }
    // The capacity bounds what is written.
    XPoint3 a = P(-1000, 100, 1500);
    XPoint3 b = P(11000, 100, 1500);
    double out[3] = {};
    EXPECT_EQ(B(mur).InterBip(a, b, out, 3), 3);
    base.Unlock();
}

TEST_F(BlocVolume, APointIsInTheStoneUnlessInAHoleOrOutside) {
    const uint32_t mur = MurFenetreMontree();
    struct Cas {
        const char* nom;
        XPoint3 p;
        int32_t code;
    };
    const Cas cas[] = {
        {"in the stone", P(2000, 100, 1500), kCA},
        {"in the window's hole", P(4500, 100, 1500), kVI},
        {"on the front surface", P(2000, 0, 1500), kPA},
        {"in front of the wall", P(2000, -100, 1500), kVI},
        {"on the window's jamb", P(4000, 100, 1500), kPA},
    };
    gBilanPers.Init();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(B(mur).IsInStone(c.p), c.code);
        base.Unlock();
    }
    // Every call is tallied.
    EXPECT_EQ(gBilanPers.GetTotal(), 5);
    gBilanPers.Init();
}

TEST_F(BlocVolume, ALineMeetsTheStoneInPiecesFromItsUpperEnd) {
    const uint32_t mur = MurFenetreMontree();
    // Along the wall in its middle, walked from its upper end x = 11000: the stone from x =
    // 10000 to 5000, then from 4000 to 0; positions measured from the lower end x = -1000.
    XDroite ligne;
    ligne.InitFini(P(-1000, 100, 1500), P(11000, 100, 1500));
    double out[6] = {};
    ASSERT_EQ(B(mur).InterBip2(ligne, out, 6), 4);
    base.Unlock();
    const double attendu[4] = {11000, 6000, 5000, 1000};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i], attendu[i], 0.05) << i;
    // A capacity of 5 holds two pieces; of 1, none; a line through the window none.
    double court[5] = {};
    EXPECT_EQ(B(mur).InterBip2(ligne, court, 5), 4);
    EXPECT_EQ(B(mur).InterBip2(ligne, court, 1), 0);
    XDroite travers;
    travers.InitFini(P(4500, -1000, 1500), P(4500, 1000, 1500));
    EXPECT_EQ(B(mur).InterBip2(travers, court, 5), 0);
    base.Unlock();
}

// ---- Masks of the block's own drawing and filters

TEST_F(BlocVolume, TheBlocksOwnMasksAndFiltersHideWhatTheirDrawingLeavesOut) {
    gBilanPers.Init();
    const uint32_t mur = AjouteBloc(P(0, 0, 0), P(10000, 200, 3000));
    AjouteOuv(mur, 4000, 5000, 1000, 2000);
    struct Masque {
        const char* nom;
        void (*construit)(const Bloc&, EqListe&);
        std::vector<std::pair<XPoint3, int32_t>> points;
    };
    const XPoint3 pierre = P(2000, 100, 1500);
    const XPoint3 dehors = P(2000, -500, 1500);
    const XPoint3 fenetre = P(4500, 100, 1500);
    const Masque masques[] = {
        {"outside",
         [](const Bloc& b, EqListe& l) { b.CreeMasqueExt(l); },
         {{pierre, kVI}, {dehors, kCA}, {fenetre, kCA}, {P(2000, 0, 1500), kVI}}},
        // Shrunk by 0.01 and the tolerance 0.1 inside every face.
        {"faces",
         [](const Bloc& b, EqListe& l) { b.CreeMasqueFace(l); },
         {{pierre, kVI}, {P(2000, 0.05, 1500), kCA}, {P(2000, 0.2, 1500), kVI}, {dehors, kCA}}},
        // Near two faces at once: along an edge.
        {"edges",
         [](const Bloc& b, EqListe& l) { b.CreeMasqueArete(l); },
         {{pierre, kVI}, {P(2000, 0.05, 1500), kVI}, {P(2000, 0.05, 0.05), kCA}}},
        // The tube of the sides, open along z, less the window's prism.
        {"mesh filter",
         [](const Bloc& b, EqListe& l) { b.CalculFiltre(l, 4); },
         {{pierre, kCA}, {P(2000, 100, 3500), kCA}, {fenetre, kVI}, {dehors, kVI}}},
    };
    for (const Masque& m : masques) {
        SCOPED_TRACE(m.nom);
        std::vector<uint64_t> zone(1024);
        auto* liste = ::new (zone.data()) EqListe();
        liste->Init(uint32_t(zone.size() * 8), kCA);
        ASSERT_TRUE(liste->AjouteFixe(kPA));
        m.construit(B(mur), *liste);
        base.Unlock();
        ASSERT_EQ(liste->GetNb(), 2);
        for (const auto& [p, code] : m.points)
            EXPECT_EQ(liste->ExactVoirP(p), code) << Texte(p);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(BlocVolume, AnOpeningTakesPartOnlyThroughItsBlock) {
    const uint32_t mur = AjouteBloc(P(0, 0, 0), P(10000, 200, 3000));
    const uint32_t ouv = AjouteOuv(mur, 4000, 5000, 1000, 2000);
    PrmPers prm;
    EXPECT_EQ(O(ouv).GetTailleObj(prm), 0u);
    EXPECT_FALSE(O(ouv).IsMasqueCoupe(prm));
    EXPECT_FALSE(O(ouv).IsObjCoupe(prm));
    // Its hole in a block volume with its sill edge (0) marked not useful: the sill is no
    // longer a face of the hole.
    std::vector<uint64_t> zone(512);
    auto* volume = ::new (zone.data()) VolBloc();
    volume->SetTaille(uint32_t(zone.size() * 8));
    B(mur).CreeVol(*volume);
    XPlan planes[6];
    volume->FaceTestTableaux(planes);
    O(ouv).CreeVol(planes, *volume, 0);
    base.Unlock();
    ASSERT_EQ(volume->GetNb(), 1);
    const VolTrou& trou = *volume->GetTrou(0);
    EXPECT_FALSE(trou.GetArete(0).EstUtile());
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(trou.GetArete(i).EstUtile()) << i;
        EXPECT_TRUE(trou.GetArete(i).EstTableau()) << i;
    }
    // On its own, every edge of the hole is useful and a reveal.
    VolTrou seul;
    O(ouv).CreeVol(seul);
    base.Unlock();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(seul.GetArete(i).EstUtile() && seul.GetArete(i).EstTableau()) << i;
}

TEST_F(BlocVolume, ALineThroughTheWallMeetsItsStoneWhereTheEyeWouldPickIt) {
    const uint32_t mur = MurFenetreMontree();
    struct Cas {
        const char* nom;
        XPoint3 a, b;
        std::vector<double> positions;
    };
    const Cas cas[] = {
        // From y = -5000 along +y: the wall's faces at 5000 and 5200 from a.
        {"towards the wall", P(2000, -5000, 1500), P(2000, -4000, 1500), {5000, 5200}},
        // The same line taken the other way: behind a.
        {"away from the wall", P(2000, -5000, 1500), P(2000, -6000, 1500), {-5200, -5000}},
        {"through the window", P(4500, -5000, 1500), P(4500, -4000, 1500), {}},
        {"far from the wall", P(2000, -5000, 50000), P(2000, -4000, 50000), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        XPoint3 a = c.a;
        XPoint3 b = c.b;
        double out[8] = {};
        const int32_t n = B(mur).InterDroite(a, b, out, 8);
        base.Unlock();
        ASSERT_EQ(n, int32_t(c.positions.size()));
        for (int32_t i = 0; i < n; ++i)
            EXPECT_NEAR(out[i], c.positions[size_t(i)], 0.05) << i;
    }
}

// A block with no height (its top corners on its bottom ones) has no stone: a line in its plane,
// through its corner or across it, meets nothing. The stretch of the line searched reaches past
// the block, and the whole stretch lay on the flat block: its two cut ends came back as crossings,
// symmetric about the corner, which a segment joined in T to the block took as where to end, one
// and then the other at each regeneration.
TEST_F(BlocVolume, ALineInTheFlatBlocksPlaneMeetsNoStone) {
    const uint32_t plat = AjouteBloc(P(0, 0, 0), P(10000, 200, 0));
    struct Cas {
        const char* nom;
        XPoint3 a, b;
    };
    const Cas cas[] = {{"through its corner", P(0, 0, 0), P(-6000, 3000, 0)},
                       {"across it", P(5000, -5000, 0), P(5000, -4000, 0)},
                       {"along its edge", P(-100, 0, 0), P(-50, 0, 0)}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        XPoint3 a = c.a;
        XPoint3 b = c.b;
        double out[8] = {};
        EXPECT_EQ(B(plat).InterDroite(a, b, out, 8), 0);
        base.Unlock();
    }
}

TEST_F(BlocVolume, InASectionViewALineMeetsOnlyTheShownStone) {
    // The section plane x = 3000 (normal +x) shows what lies beyond it.
    const uint32_t mur = MurFenetreMontree();
    PrmCoupe coupe;
    coupe.InitCoupe(XPlan(P(3000, 0, 0), XVecteur3(1, 0, 0)));
    struct Cas {
        const char* nom;
        double x;
        std::vector<double> positions;
    };
    const Cas cas[] = {{"in the shown part", 6000, {5000, 5200}},
                       {"in the part cut away", 2000, {}},
                       {"through the window", 4500, {}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        XPoint3 a = P(c.x, -5000, 1500);
        XPoint3 b = P(c.x, -4000, 1500);
        double out[8] = {};
        const int32_t n = B(mur).InterDroiteCoupe(a, b, out, 8, coupe);
        base.Unlock();
        ASSERT_EQ(n, int32_t(c.positions.size()));
        for (int32_t i = 0; i < n; ++i)
            EXPECT_NEAR(out[i], c.positions[size_t(i)], 0.05) << i;
    }
}
