// The tree of the members' boxes through which a long hiding list meets a group (ArbreObjets):
// on a building of many independent walls, where every wall's objects would meet every wall's
// masks, a run through the tree cuts every segment exactly as the run without it, in conical and
// parallel views, with the walls side by side or each storey grouped; on several processors it
// cuts every segment as on one; and the interrupt key still stops it, on one processor or several.

#include "MurTestSupport.h"

#include "foundation/KbArret.h"
#include "foundation/Parallele.h"
#include "hidden/ArbreObjets.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"

#include <cmath>
#include <map>

namespace perspective_tests {
namespace {

// The switch of the tree, put back at the end of a test.
class AvecArbre {
public:
    explicit AvecArbre(bool actif) { ArbreObjets::fActif = actif; }
    ~AvecArbre() { ArbreObjets::fActif = true; }
    AvecArbre(const AvecArbre&) = delete;
    AvecArbre& operator=(const AvecArbre&) = delete;
};

// Parallel walks from small trees on, on four threads; put back at the end of a test.
class EnParallele {
public:
    EnParallele() {
        ArbreObjets::fSeuilParallele = 8;
        parallele::FixerNbFils(4);
    }
    ~EnParallele() {
        ArbreObjets::fSeuilParallele = ArbreObjets::kSeuilParallele;
        parallele::FixerNbFils(0);
    }
    EnParallele(const EnParallele&) = delete;
    EnParallele& operator=(const EnParallele&) = delete;
};

struct Resultat {
    // The visible pieces of each segment, by element and by the segment's ends.
    std::map<std::tuple<uint32_t, double, double, double, double, double, double>, Pieces> pieces;
    double visible = 0;
    double cachee = 0;
};

class ArbreObjetsTest : public BlocsTest {
protected:
    // Rooms of 4 m on r x r centre lines, walls 20 cm thick and 2.5 m high overlapping at the
    // crossings, on a 20 cm slab, s storeys; with parEtage each storey one group.
    void Batiment(int r, int s, bool parEtage) {
        constexpr double kPiece = 400000, kDemi = 10000, kHaut = 250000, kDalle = 20000;
        const double cote = r * kPiece;
        for (int etage = 0; etage < s; ++etage) {
            const uint32_t premier = base.GetNbElem() + 1;
            const double z0 = etage * (kDalle + kHaut), z1 = z0 + kDalle, z2 = z1 + kHaut;
            AjouteBloc(XPoint3(-kDemi, -kDemi, z0), XPoint3(cote + kDemi, cote + kDemi, z1));
            for (int ligne = 0; ligne <= r; ++ligne)
                for (int i = 0; i < r; ++i) {
                    const double c = ligne * kPiece, a = i * kPiece;
                    AjouteBloc(XPoint3(a - kDemi, c - kDemi, z1),
                               XPoint3(a + kPiece + kDemi, c + kDemi, z2));
                    AjouteBloc(XPoint3(c - kDemi, a - kDemi, z1),
                               XPoint3(c + kDemi, a + kPiece + kDemi, z2));
                }
            if (!parEtage) continue;
            base.Unlock();
            const uint32_t groupe = base.Grouper(nullptr, 0, premier, 1, 1);
            ASSERT_NE(groupe, 0u);
            base.GetElem(groupe)->CalculEncombrement();
            Montre(groupe);
        }
        base.Unlock();
        centre = XPoint3(cote / 2, cote / 2, s * (kDalle + kHaut) / 2);
        recul = 1.5 * std::sqrt(2 * cote * cote) / std::sqrt(3.0);
    }

    Resultat Run(const PVec3& obs, bool arbre) {
        AvecArbre avec(arbre);
        Resultat r;
        PersGroupe* groupe = Lance(obs, centre);
        if (!groupe) {
            ADD_FAILURE() << "no result";
            return r;
        }
        std::vector<const PersSeg*> segs;
        Segments(*groupe, segs);
        for (const PersSeg* s : segs) {
            const XPoint3 a = s->GetDebut(), b = s->GetFin();
            r.pieces[{s->GetAttribut().GetId(), a.x, a.y, a.z, b.x, b.y, b.z}] =
                Visibles(s->GetCoupe());
            double v = 0;
            for (int32_t i = 0; i < s->GetNbSousElement(); ++i) {
                const XPoint3 p = s->GetDebutSousElement(i), q = s->GetFinSousElement(i);
                v += std::hypot(q.x - p.x, q.y - p.y, q.z - p.z);
            }
            r.visible += v;
            r.cachee += s->GetLongueur() - v;
        }
        return r;
    }

    // The run with the tree cuts every segment as the run without it.
    void Compare(const PVec3& obs) {
        const uint32_t avant = ArbreObjets::fNbParcours;
        const Resultat avec = Run(obs, true);
        EXPECT_GT(ArbreObjets::fNbParcours, avant) << "the tree was not used";
        const Resultat sans = Run(obs, false);
        ASSERT_FALSE(sans.pieces.empty());
        EXPECT_EQ(avec.pieces.size(), sans.pieces.size());
        EXPECT_TRUE(avec.pieces == sans.pieces);
        EXPECT_GT(sans.visible, 0);
        EXPECT_GT(sans.cachee, 0);
        EXPECT_NEAR(avec.visible, sans.visible, 1e-9 * sans.visible);
        EXPECT_NEAR(avec.cachee, sans.cachee, 1e-9 * sans.cachee);
    }

    // On four threads every segment is cut to the bit as on one.
    void CompareFils(const PVec3& obs, bool groupes = false) {
        EnParallele parallele;
        parallele::FixerNbFils(1);
        const Resultat un = Run(obs, true);
        parallele::FixerNbFils(4);
        const uint32_t avant = ArbreObjets::fNbParalleles;
        const uint32_t groupesAvant = ArbreObjets::fNbGroupesParalleles;
        const Resultat quatre = Run(obs, true);
        if (groupes) {
            EXPECT_GT(ArbreObjets::fNbGroupesParalleles, groupesAvant)
                << "no group's members cut on several threads";
        } else {
            EXPECT_GT(ArbreObjets::fNbParalleles, avant) << "no walk on several threads";
        }
        ASSERT_FALSE(un.pieces.empty());
        EXPECT_TRUE(un.pieces == quatre.pieces);
        EXPECT_EQ(un.visible, quatre.visible);
        EXPECT_EQ(un.cachee, quatre.cachee);
        EXPECT_GT(un.cachee, 0);
    }

    PVec3 Conique() const {
        PVec3 obs;
        obs.Init(XPoint3(centre.x + recul, centre.y + recul, centre.z + recul));
        return obs;
    }
    PVec3 Parallele() const {
        PVec3 obs;
        obs.Init(XVecteur3(1, 1, 1));
        return obs;
    }

    XPoint3 centre;
    double recul = 0;
};

TEST_F(ArbreObjetsTest, TheTreeCutsAsThePlainWalkInBothViews) {
    Batiment(3, 2, false); // 50 blocks, every one meeting the 50 masks
    for (const PVec3& obs : {Conique(), Parallele()}) {
        SCOPED_TRACE(obs.IsPoint() ? "conical" : "parallel");
        Compare(obs);
    }
}

TEST_F(ArbreObjetsTest, TheTreeCutsAsThePlainWalkWithEachStoreyAGroup) {
    Batiment(3, 2, true); // each storey's 25 blocks meet its 25 masks through the tree
    Compare(Conique());
}

TEST_F(ArbreObjetsTest, SeveralThreadsCutAsOne) {
    Batiment(3, 2, false);
    for (const PVec3& obs : {Conique(), Parallele()}) {
        SCOPED_TRACE(obs.IsPoint() ? "conical" : "parallel");
        CompareFils(obs);
    }
}

TEST_F(ArbreObjetsTest, SeveralThreadsCutAsOneWithEachStoreyAGroup) {
    Batiment(3, 2, true);
    CompareFils(Conique());
}

// Buildings with each storey a group: the storeys meet the lists of the storeys in front on
// several threads at once, each storey's tree itself shared out, and every segment is cut to the
// bit as on one thread.
struct CasGroupes {
    int pieces;
    int etages;
    bool conique;
};

class ArbreObjetsGroupesTest : public ArbreObjetsTest,
                               public testing::WithParamInterface<CasGroupes> {};

TEST_P(ArbreObjetsGroupesTest, SeveralThreadsCutTheStoreysAsOne) {
    const CasGroupes cas = GetParam();
    Batiment(cas.pieces, cas.etages, true);
    CompareFils(cas.conique ? Conique() : Parallele(), true);
}

INSTANTIATE_TEST_SUITE_P(Batiments, ArbreObjetsGroupesTest,
                         testing::Values(CasGroupes{3, 3, true}, CasGroupes{3, 3, false},
                                         CasGroupes{4, 2, true}, CasGroupes{2, 5, true},
                                         CasGroupes{2, 5, false}));

// Escape pressed once the walk on several threads is under way: the run stops, with the blocks
// side by side and with each storey a group (the storeys cut at once, each storey's tree shared
// out).
class ArbreObjetsArretTest : public ArbreObjetsTest, public testing::WithParamInterface<bool> {};

TEST_P(ArbreObjetsArretTest, TheInterruptKeyStopsTheWalkOnSeveralThreads) {
    const bool parEtage = GetParam();
    Batiment(3, 3, parEtage);
    EnParallele parallele;
    namespace ev = platform::events;
    // The clock presses Escape the first time the polling looks at it during a parallel walk.
    struct Horloge : ev::FakeClock {
        uint32_t Ticks() override {
            if (parallele::EnSection() && !presse) {
                ev::SetKeyDown(ev::kKeyEscape, true);
                presse = true;
            }
            return ++ticks;
        }
        bool presse = false;
    } horloge;
    horloge.ticks = 1000;
    ev::InstallClock(&horloge);
    ResetKbArret();
    SetKbArretDelayProvider([] { return 0.0; });
    base.Unlock();
    PersParam reglages;
    PrmPers p;
    const VueTemoin vue{Conique(), centre};
    p.Init(&base, &vue, nullptr, &reglages, nullptr);
    TMemo arene;
    const uint32_t avant = ArbreObjets::fNbParalleles + ArbreObjets::fNbGroupesParalleles;
    EXPECT_EQ(CalculPers(base, &p, &arene, nullptr, 1), 1);
    EXPECT_TRUE(horloge.presse);
    EXPECT_GT(ArbreObjets::fNbParalleles + ArbreObjets::fNbGroupesParalleles, avant);
    arene.UnlockAll();
    ev::ReleaseAllKeys();
    SetKbArretDelayProvider(nullptr);
    ResetKbArret();
    ev::InstallClock(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Groupement, ArbreObjetsArretTest, testing::Bool());

// The interrupt key held when the run begins: the run stops, through the tree as without it.
TEST_F(ArbreObjetsTest, TheInterruptKeyStopsTheRun) {
    Batiment(3, 1, false);
    namespace ev = platform::events;
    ev::FakeClock horloge;
    horloge.ticks = 1000;
    ev::InstallClock(&horloge);
    ResetKbArret();
    SetKbArretDelayProvider([] { return 0.0; });
    ev::SetKeyDown(ev::kKeyEscape, true);
    base.Unlock();
    PersParam reglages;
    PrmPers p;
    const VueTemoin vue{Conique(), centre};
    p.Init(&base, &vue, nullptr, &reglages, nullptr);
    TMemo arene;
    EXPECT_EQ(CalculPers(base, &p, &arene, nullptr, 1), 1);
    arene.UnlockAll();
    ev::ReleaseAllKeys();
    SetKbArretDelayProvider(nullptr);
    ResetKbArret();
    ev::InstallClock(nullptr);
}

} // namespace
} // namespace perspective_tests
