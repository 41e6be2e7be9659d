// The tree of the members' boxes through which a long hiding list meets a group (ArbreObjets):
// on a building of many independent walls, where every wall's objects would meet every wall's
// masks, a run through the tree cuts every segment exactly as the run without it, in conical and
// parallel views, with the walls side by side or each storey grouped; on several processors it
// cuts every segment as on one, and in a section every segment and face; and the interrupt key
// still stops it, on one processor or several.

#include "MurTestSupport.h"

#include "foundation/KbArret.h"
#include "foundation/Parallele.h"
#include "hidden/ArbreObjets.h"
#include "hidden/CoupFac.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <ostream>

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
        ArbreObjets::fSeuilObjets = 8;
        parallele::FixerNbFils(4);
    }
    ~EnParallele() {
        ArbreObjets::fSeuilParallele = ArbreObjets::kSeuilParallele;
        ArbreObjets::fSeuilObjets = ArbreObjets::kSeuilObjets;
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
    // The box of the run's objects, and of each element's.
    std::vector<XPoint3> boites;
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
        const Envelope boite = groupe->GetVolume();
        r.boites = {boite.GetMin(), boite.GetMax()};
        const PersObj* membre = groupe->GetFirst();
        for (int32_t i = 0; i < groupe->GetNb(); ++i, membre = PersGroupe::Suivant(membre)) {
            const Envelope b = membre->GetVolume();
            r.boites.push_back(b.GetMin());
            r.boites.push_back(b.GetMax());
        }
        AjouteSegments(*groupe, r);
        return r;
    }

    // Every segment of the run's objects: its visible pieces and lengths.
    static void AjouteSegments(const PersGroupe& groupe, Resultat& r) {
        std::vector<const PersSeg*> segs;
        Segments(groupe, segs);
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
        // The boxes, made on several threads before the pass, to the bit.
        ASSERT_EQ(un.boites.size(), quatre.boites.size());
        EXPECT_EQ(
            std::memcmp(un.boites.data(), quatre.boites.data(), un.boites.size() * sizeof(XPoint3)),
            0);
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

    // A conical run stopped by Escape during a parallel section of the kind `sections` counts,
    // with the faces shown or not.
    void ArretePendant(const std::atomic<uint32_t>& sections, bool faces = false);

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

TEST_F(ArbreObjetsTest, TheTreeCutsAsThePlainWalkWhenMembersAreLargerThanTheirSpread) {
    // A stack of 24 slabs 1 m apart, each 2 m wider than the one below: the widest slabs' boxes
    // exceed the spread of the centres, at the root and in the branches below, so the tree gives
    // them leaves of their own (as many as it allows on a way down) before it splits the others.
    constexpr double kDalle = 20000, kPas = 100000;
    for (int i = 0; i < 24; ++i) {
        const double demi = 200000 + i * kPas, z = i * kPas;
        AjouteBloc(XPoint3(-demi, -demi, z), XPoint3(demi, demi, z + kDalle));
    }
    base.Unlock();
    centre = XPoint3(0, 0, 12 * kPas);
    recul = 3000000;
    for (const PVec3& obs : {Conique(), Parallele()}) {
        SCOPED_TRACE(obs.IsPoint() ? "conical" : "parallel");
        Compare(obs);
    }
}

TEST_F(ArbreObjetsTest, TheTreeCutsAsThePlainWalkWithEachStoreyAGroup) {
    Batiment(3, 2, true); // each storey's 25 blocks meet its 25 masks through the tree
    Compare(Conique());
}

// Four storeys, each a group: the storeys meet the storeys' lists nearest the eye first (the
// plain walk takes them in the list's order, the lowest storey's first) and every segment is cut
// as in the list's order, in both views.
TEST_F(ArbreObjetsTest, TheStoreysListsComeNearestFirstWithTheSameCuts) {
    Batiment(3, 4, true);
    for (const PVec3& obs : {Conique(), Parallele()}) {
        SCOPED_TRACE(obs.IsPoint() ? "conical" : "parallel");
        const uint32_t avant = ArbreObjets::fNbListesTriees;
        Compare(obs);
        EXPECT_GT(ArbreObjets::fNbListesTriees, avant) << "no list met nearest first";
    }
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

// Printed by its fields (the default prints the struct's bytes, padding included).
void PrintTo(const CasGroupes& c, std::ostream* os) {
    *os << c.pieces << " x " << c.pieces << " rooms, " << c.etages << " storeys, "
        << (c.conique ? "conical" : "parallel");
}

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

// The eye inside the building, in a corner room: the sight pyramid cuts the objects of most
// walls, element after element, on several threads as on one.
TEST_F(ArbreObjetsTest, ThePyramidCutsOnSeveralThreadsAsOnOne) {
    Batiment(3, 2, false);
    PVec3 dedans;
    dedans.Init(XPoint3(200000, 150000, 150000));
    EnParallele parallele;
    parallele::FixerNbFils(1);
    const Resultat un = Run(dedans, true);
    parallele::FixerNbFils(4);
    const uint32_t avant = ArbreObjets::fNbParMembres;
    const Resultat quatre = Run(dedans, true);
    EXPECT_GT(ArbreObjets::fNbParMembres, avant) << "the pyramid did not cut on several threads";
    ASSERT_FALSE(un.pieces.empty());
    // The boxes, made on several threads before the cut, to the bit.
    ASSERT_EQ(un.boites.size(), quatre.boites.size());
    EXPECT_EQ(
        std::memcmp(un.boites.data(), quatre.boites.data(), un.boites.size() * sizeof(XPoint3)), 0);
    EXPECT_TRUE(un.pieces == quatre.pieces);
    EXPECT_EQ(un.visible, quatre.visible);
    EXPECT_EQ(un.cachee, quatre.cachee);
    // The pyramid left some segments out wholly: they are outside the view, not merely hidden.
    size_t sansPiece = 0;
    for (const auto& [cle, pieces] : un.pieces)
        sansPiece += pieces.empty() ? 1 : 0;
    EXPECT_GT(sansPiece, 0u);
}

// The faces of a run: for each facet and face, in the objects' order, its corners and its cut's
// state and entries.
struct Faces {
    std::vector<double> coins;
    std::vector<int32_t> coupes;
    int32_t nb = 0;
    int32_t partielles = 0; // faces partly hidden

    void Ajoute(const PersObj& o) {
        if (o.GetType() == PersObj::kTypeGroupe) {
            const auto& g = static_cast<const PersGroupe&>(o);
            const PersObj* m = g.GetFirst();
            for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
                Ajoute(*m);
            return;
        }
        const CoupFac* coupe = nullptr;
        if (o.GetType() == PersObj::kTypeFac)
            coupe = &static_cast<const PersFac&>(o).Coupe();
        else if (o.GetType() == PersObj::kTypeFace)
            coupe = &static_cast<const PersFace&>(o).Coupe();
        if (!coupe) return;
        ++nb;
        const auto& sur = static_cast<const PersSur&>(o);
        for (int32_t k = 0; k < 4; ++k) {
            const XPoint3& c = sur.GetCoin(k);
            coins.insert(coins.end(), {c.x, c.y, c.z});
        }
        const int32_t global = coupe->VisibleGlobal();
        const int32_t n = coupe->GetNbCoupure();
        coupes.push_back(global);
        coupes.push_back(n);
        for (int32_t i = 0; i < n; ++i)
            coupes.push_back(coupe->GetEntree(i));
        if (global != kVI && global != kCA) ++partielles;
    }
};

// Runs that make faces: the building cut by a horizontal plane through the upper storey's walls
// (the walls' cut faces), and the building shown with its faces; seen from above at an angle. On
// four threads every segment and every face is cut to the bit as on one.
TEST_F(ArbreObjetsTest, FacesAreCutOnSeveralThreadsAsOnOne) {
    Batiment(3, 2, false);
    EnParallele parallele;
    struct Cas {
        const char* nom;
        bool section;
        bool partielles; // some faces are partly hidden
    };
    const Cas cas[] = {{"a section", true, false}, {"the faces shown", false, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto lance = [&](int32_t fils, Resultat& r, Faces& faces) {
            parallele::FixerNbFils(fils);
            base.Unlock();
            PersParam reglages;
            reglages.fModeVuePers = c.section ? 1 : 0;
            reglages.fFaces = c.section ? 0 : 1;
            CoupeParam section;
            PrmPers p;
            VueTemoin vue{Conique(), centre};
            if (c.section) vue.plan = XPlan(XPoint3(0, 0, 410000), XVecteur3(0, 0, 1));
            p.Init(&base, &vue, nullptr, &reglages, &section);
            if (memo) memo->Unlock();
            memo = std::make_unique<TMemo>();
            ASSERT_EQ(CalculPers(base, &p, memo.get(), nullptr, 1), 0);
            ASSERT_NE(p.GetObjet(), nullptr);
            AjouteSegments(*p.GetObjet(), r);
            faces.Ajoute(*p.GetObjet());
        };
        Resultat un, quatre;
        Faces facesUn, facesQuatre;
        lance(1, un, facesUn);
        const uint32_t avant = ArbreObjets::fNbParalleles;
        lance(4, quatre, facesQuatre);
        EXPECT_GT(ArbreObjets::fNbParalleles, avant) << "no walk on several threads";
        EXPECT_TRUE(un.pieces == quatre.pieces);
        EXPECT_GT(facesUn.nb, 0);
        if (c.partielles) {
            EXPECT_GT(facesUn.partielles, 0) << "no face partly hidden";
        }
        EXPECT_EQ(facesUn.nb, facesQuatre.nb);
        EXPECT_EQ(facesUn.partielles, facesQuatre.partielles);
        EXPECT_TRUE(facesUn.coins == facesQuatre.coins);
        EXPECT_TRUE(facesUn.coupes == facesQuatre.coupes);
    }
}

// The clock presses Escape the first time the polling looks at it during a parallel section of
// the kind watched (its count has moved: it is counted as it starts).
struct HorlogeArret : platform::events::FakeClock {
    uint32_t Ticks() override {
        if (parallele::EnSection() && *sections > avant && !presse) {
            platform::events::SetKeyDown(platform::events::kKeyEscape, true);
            presse = true;
        }
        return ++ticks;
    }
    const std::atomic<uint32_t>* sections = nullptr;
    uint32_t avant = 0;
    bool presse = false;
};

// A conical run of the building in which Escape is pressed during the first parallel section of
// the kind counted by `sections`: the run stops.
void ArbreObjetsTest::ArretePendant(const std::atomic<uint32_t>& sections, bool faces) {
    namespace ev = platform::events;
    HorlogeArret horloge;
    horloge.ticks = 1000;
    horloge.sections = &sections;
    horloge.avant = sections;
    ev::InstallClock(&horloge);
    ResetKbArret();
    SetKbArretDelayProvider([] { return 0.0; });
    base.Unlock();
    PersParam reglages;
    reglages.fFaces = faces ? 1 : 0;
    PrmPers p;
    const VueTemoin vue{Conique(), centre};
    p.Init(&base, &vue, nullptr, &reglages, nullptr);
    TMemo arene;
    EXPECT_EQ(CalculPers(base, &p, &arene, nullptr, 1), 1);
    EXPECT_TRUE(horloge.presse);
    arene.UnlockAll();
    ev::ReleaseAllKeys();
    SetKbArretDelayProvider(nullptr);
    ResetKbArret();
    ev::InstallClock(nullptr);
}

// Escape pressed once a section on several threads is under way: the run stops, whether the
// section is the hidden-line walk (with the faces shown or not) or the sight pyramid's cut of the
// elements' objects.
TEST_F(ArbreObjetsTest, TheInterruptKeyStopsTheWalkOnSeveralThreads) {
    Batiment(3, 2, false);
    EnParallele parallele;
    struct Cas {
        const char* nom;
        const std::atomic<uint32_t>* sections;
        bool faces;
    };
    const Cas cas[] = {{"the hidden-line walk", &ArbreObjets::fNbParalleles, false},
                       {"the sight pyramid", &ArbreObjets::fNbParMembres, false},
                       {"the hidden-line walk with the faces", &ArbreObjets::fNbParalleles, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ArretePendant(*c.sections, c.faces);
    }
}

// With each storey a group, Escape pressed while the storeys are cut at once (each storey's tree
// shared out in sections inside): the run stops.
TEST_F(ArbreObjetsTest, TheInterruptKeyStopsTheStoreysCutAtOnce) {
    Batiment(3, 3, true);
    EnParallele parallele;
    ArretePendant(ArbreObjets::fNbGroupesParalleles);
}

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
