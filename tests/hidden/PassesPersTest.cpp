// The two passes of a computation over a database and their driver: the elements that take part
// (family heads, displayable, alive, selected when asked, not clipped away), their estimates
// raised by a tenth, the creation of volumes, masks and objects in hidden-line and section runs,
// an element that outgrows its estimate, a facet element hiding a segment element in a whole
// run, the interrupt key stopping the creation pass, and a run without memory for its arena.

#include "VolumeTestSupport.h"

#include "model/ElemTestKinds.h"

#include "foundation/TMemo.h"
#include "hidden/BaseDDPers.h"
#include "hidden/EqFixe.h"
#include "hidden/PersGroupe.h"
#include "hidden/VolFac4.h"
#include "hidden/VolGroupe.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

namespace ev = platform::events;

constexpr const char* kSource = "hidden/BaseDDPers";

// What the elements' perspective operations were asked, in order: "V3" volume of element 3,
// "M3" masks, "C3" section masks, "O3" objects.
std::vector<std::string> gJournal;
// The clock the elements move on when they create their objects (null: they leave it).
ev::FakeClock* gHorloge = nullptr;

// An element whose perspective operations are the test's: a segment (its objects: one segment
// object from corner 0 to corner 1) or a facet (its volume: the quadrilateral of its corners).
class KindPers : public Element3D {
public:
    KindPers() { SetTaille(sizeof(KindPers)); }
    uint32_t GetType() const override { return 0xFA; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override {
        XPoint3 min = coins[0];
        XPoint3 max = coins[0];
        for (int i = 1; i < (facette ? 4 : 2); ++i) {
            min = XPoint3(std::min(min.x, coins[i].x), std::min(min.y, coins[i].y),
                          std::min(min.z, coins[i].z));
            max = XPoint3(std::max(max.x, coins[i].x), std::max(max.y, coins[i].y),
                          std::max(max.z, coins[i].z));
        }
        SetEncombrement(min, max);
        return 1;
    }

    uint32_t GetTailleVolume() const override { return volume; }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return masque; }
    uint32_t GetTailleObj(PrmPers&) override { return objet; }
    uint32_t GetTailleObjCoupe(PrmPers&) override { return objetCoupe; }
    uint32_t GetTailleSeg() const override { return objet; }

    void CreeVolume(PrmPers& prm) const override {
        if (prm.GetVolume() == VolPers::fAuxil) {
            if (facette) prm.GetVolume()->AjouteFac4(coins);
            return;
        }
        gJournal.push_back("V" + std::to_string(GetID()));
        if (facette) prm.GetVolume()->AjouteFac4(coins);
    }
    // The element's masks from its volume, built in the scratch volume group.
    void CreeMasque(PrmPers& prm) const override {
        gJournal.push_back("M" + std::to_string(GetID()));
        PrmPers copie;
        copie.Init(prm);
        copie.SetVolume(VolPers::fAuxil);
        CreeVolume(copie);
        copie.CalculMasque();
        VolPers::fAuxil->Init();
        if (pierre) copie.SetObsInStone();
        prm.SetObsInStone(copie);
    }
    void CreeMasqueCoupe(PrmPers&) const override {
        gJournal.push_back("C" + std::to_string(GetID()));
    }
    void CreeObjCoupe(PrmPers&) const override {
        gJournal.push_back("K" + std::to_string(GetID()));
    }
    void CreeObj(PrmPers& prm) const override {
        gJournal.push_back("O" + std::to_string(GetID()));
        if (gHorloge) gHorloge->Advance(6);
        if (facette) return;
        PersGroupe* g = prm.GetObjet();
        new (g->GetSuivant()) SegTemoin(coins[0], coins[1]);
        g->AjouteLeSuivant();
    }

    bool facette = false;
    bool pierre = false;
    XPoint3 coins[4];
    uint32_t volume = 300;
    uint32_t masque = 50;
    uint32_t objet = 1000;
    uint32_t objetCoupe = 400;
};

// A clip mask that lets everything through and counts the box questions of the clip step.
class ClipCompteur : public EqFixe {
public:
    ClipCompteur() {
        Init(kVI);
        SetTaille(Aligne(sizeof(ClipCompteur)));
    }
    int32_t Voir(const Envelope& boite) const override {
        ++fBoites;
        return EqFixe::Voir(boite);
    }
    uint32_t CalculTaille() const override { return StockeTaille(sizeof(ClipCompteur)); }
    mutable int32_t fBoites = 0;
};

class PassesPersTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        gJournal.clear();
        ev::ReleaseAllKeys();
        ResetKbArret();
        horloge.ticks = 1000;
        ev::InstallClock(&horloge);
        VolPers::InitAuxil(auxil.Debut(), auxil.Octets());
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        gHorloge = nullptr;
        VolPers::ResetAuxil();
        ev::ReleaseAllKeys();
        ev::InstallClock(nullptr);
        ResetKbArret();
        base.Unlock();
        gBilanPers.RAZGenerale();
    }

    // A segment element from a to b; its box computed.
    KindPers* Segment(const XPoint3& a, const XPoint3& b) {
        KindPers* e = NouvelElement<KindPers>(base);
        e->coins[0] = a;
        e->coins[1] = b;
        return e;
    }
    KindPers* Facette(const std::array<XPoint3, 4>& coins) {
        KindPers* e = NouvelElement<KindPers>(base);
        e->facette = true;
        for (int i = 0; i < 4; ++i)
            e->coins[i] = coins[i];
        return e;
    }
    uint32_t Enregistre(KindPers* e) {
        XPoint3 min, max;
        e->GetEncombrement(&min, &max);
        return Ajoute(base, e);
    }
    KindPers* Elem(uint32_t id) { return static_cast<KindPers*>(base.GetElem(id)); }

    // The base of the first tests: 1 a plain element, 2 its child, 3 far away (clipped), 4 dead,
    // 5 hidden by the user, 6 selected.
    void Peuple() {
        for (int i = 0; i < 6; ++i) {
            double x = i == 2 ? 100000 : 100.0 * i;
            Enregistre(Segment(XPoint3(x, 0, 0), XPoint3(x + 50, 0, 0)));
        }
        Elem(2)->SetIDPere(1);
        Elem(4)->FlagON(ElemBase::kMort);
        Elem(5)->FlagOFF(ElemBase::kAffUtilisateur);
        Elem(6)->FlagON(ElemBase::kSelection);
        base.Unlock();
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    ScopedTestKinds kinds;
    ev::FakeClock horloge;
    Arene auxil{10000};
    BaseDD base;
};

// A clip that hides whatever lies beyond x = 50000.
class ClipLoin {
public:
    ClipLoin() {
        XPlan plan(XPoint3(50000, 0, 0), XVecteur3(-1, 0, 0));
        masque.InitClip(1, &plan);
    }
    FaclipTaille<1> masque;
};

TEST_F(PassesPersTest, TheSizingPassTakesOnlyTheElementsThatTakePart) {
    Peuple();
    ClipLoin clip;
    const uint32_t H = PersGroupe::EvalueTaille();
    const uint32_t G = VolGroupe::EvalueTaille();
    const uint32_t LF = EqListe::EvalueTaille() + EqFixe::EvalueTaille();
    struct Cas {
        const char* nom;
        bool clip, seulement, rien;
        uint32_t nb;
    };
    const Cas cas[] = {
        {"all, clipped", true, false, false, 2},  // 1 and 6
        {"all, no clip", false, false, false, 3}, // 1, 3 and 6
        {"selection only", true, true, false, 1}, // 6
        {"no primitive kind", true, false, true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PrmPers pers;
        pers.SetCumulVolumes(1);
        pers.SetClip(c.clip ? &clip.masque : nullptr);
        pers.SetOnlySelect(c.seulement);
        if (c.rien) pers.SetFiltre(0, 0, 0, 0);
        EXPECT_EQ(GetTaillePers(base, pers), c.nb);
        EXPECT_FALSE(base.IsLocked());
        // Each element: volume 300, section masks 50, objects max(1000, 400), each + 10 %.
        EXPECT_EQ(pers.GetTailleVolumes(), G + c.nb * 330);
        EXPECT_EQ(pers.GetTailleMasques(), LF + c.nb * 55);
        EXPECT_EQ(pers.GetTailleObjets(), 100000u); // 2 H + 1100 n raised to the floor
        (void)H;
    }
    // Large objects: a fifth more than their sum.
    Elem(1)->objet = 200000;
    base.Unlock();
    PrmPers pers;
    pers.SetOnlySelect(0);
    GetTaillePers(base, pers);
    const uint32_t objets = 2 * H + 220000 + 1100 + 1100; // 1, 3 and 6
    EXPECT_EQ(pers.GetTailleObjets(), objets + objets / 5);
}

TEST_F(PassesPersTest, TheCreationPassMakesVolumesMasksAndObjectsOfTheSameElements) {
    Peuple();
    ClipLoin clip;
    Elem(6)->FlagON(ElemBase::kTransparent); // takes part, hides nothing
    base.Unlock();
    PrmPers pers;
    pers.SetCumulVolumes(1);
    pers.SetClip(&clip.masque);
    GetTaillePers(base, pers);
    TMemo memo;
    ASSERT_EQ(memo.Init(pers.GetTaillePlace()), 0);
    void* place = nullptr;
    ASSERT_EQ(memo.Lock(&place), 0);
    pers.SetPlace(place, pers.GetTaillePlace());
    GetEltPers(base, &pers);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"V1", "M1", "O1", "O6"}));
    EXPECT_EQ(pers.GetObjet()->GetNb(), 2); // one sub-group of one segment each
    EXPECT_FALSE(base.IsLocked());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // A sectioned hidden-line run: volumes, section masks and section objects.
    gJournal.clear();
    pers.SetPlace(place, pers.GetTaillePlace());
    pers.GetCoupe()->SetMode(2);
    pers.SetCacheCoupe(1);
    GetEltPers(base, &pers);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"V1", "C1", "K1", "K6"}));

    // No primitive kind: nothing; no object group: anomaly 692.
    gJournal.clear();
    pers.SetFiltre(0, 0, 0, 0);
    GetEltPers(base, &pers);
    PrmPers sansGroupe;
    GetEltPers(base, &sansGroupe);
    EXPECT_TRUE(gJournal.empty());
    EXPECT_EQ(TallyCount(692, "BaseDD", kSource), 1);
    memo.UnlockAll();
}

TEST_F(PassesPersTest, AnElementThatOutgrowsItsEstimateIsReportedAndTheWalkGoesOn) {
    uint32_t a = Enregistre(Segment(XPoint3(0, 0, 0), XPoint3(100, 0, 0)));
    uint32_t b = Enregistre(Segment(XPoint3(0, 10, 0), XPoint3(100, 10, 0)));
    Elem(a)->objet = 0; // its segment object does not fit its estimate
    Elem(a)->volume = 0;
    base.Unlock();
    PrmPers pers;
    GetTaillePers(base, pers);
    TMemo memo;
    ASSERT_EQ(memo.Init(pers.GetTaillePlace()), 0);
    void* place = nullptr;
    ASSERT_EQ(memo.Lock(&place), 0);
    pers.SetPlace(place, pers.GetTaillePlace());
    GetEltPers(base, &pers);
    EXPECT_EQ(TallyCount(691, "BaseDD", kSource), 1);
    EXPECT_EQ(gJournal.back(), "O" + std::to_string(b));
    EXPECT_EQ(pers.GetObjet()->GetNb(), 2);
    memo.UnlockAll();
}

TEST_F(PassesPersTest, AFacetInFrontHidesASegmentBehindItInAWholeRun) {
    // The square [0, 1000]^2 at z = 0 seen from (500, 500, 10000); the segment x = -1000 ..
    // 2000 at y = 500, z = -1000 is hidden over t = 950 / 3000 .. 2050 / 3000.
    KindPers* facette = Facette(Carre(1000));
    facette->masque = 1000; // room for its mask of five planes
    Enregistre(facette);
    Enregistre(Segment(XPoint3(-1000, 500, -1000), XPoint3(2000, 500, -1000)));
    PrmPers pers;
    pers.SetCumulVolumes(1);
    pers.SetObs(Oeil(500, 500, 10000));
    TMemo memo;
    int32_t nb = 0;
    ASSERT_EQ(CalculPers(base, &pers, &memo, &nb, 1), 0);
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(pers.GetVolume()->GetNb(), 1); // the facet
    EXPECT_EQ(pers.GetMasque()->GetNb(), 2); // the first entry and the facet's mask
    ASSERT_EQ(pers.GetObjet()->GetNb(), 1);  // the facet makes no object
    const auto* sous = static_cast<const PersGroupe*>(pers.GetObjet()->GetFirst());
    ASSERT_EQ(sous->GetNb(), 1);
    const auto* seg = static_cast<const SegTemoin*>(sous->GetFirst());
    EXPECT_TRUE(CacheSur(seg->fCoupe, 950.0 / 3000, 2050.0 / 3000, 1e-6));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    memo.UnlockAll();
}

TEST_F(PassesPersTest, EscapeStopsTheCreationPassBeforeTheNextElement) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "no key");
        gJournal.clear();
        BaseDD locale;
        ASSERT_EQ(locale.IBaseDD(nullptr, 0, 0), 0);
        for (int i = 0; i < 3; ++i) {
            KindPers* e = NouvelElement<KindPers>(locale);
            e->coins[0] = XPoint3(0, 100.0 * i, 0);
            e->coins[1] = XPoint3(100, 100.0 * i, 0);
            e->pierre = true; // the observer stands inside it: the greyscale step applies
            XPoint3 min, max;
            e->GetEncombrement(&min, &max);
            Ajoute(locale, e);
        }
        locale.Unlock();
        ClipCompteur clip;
        PrmPers pers;
        pers.SetClip(&clip);
        ev::SetKeyDown(ev::kKeyEscape, escape);
        gHorloge = &horloge; // each creation lets a polling interval go by
        TMemo memo;
        EXPECT_EQ(CalculPers(locale, &pers, &memo, nullptr, 1), escape ? 1 : 0);
        gHorloge = nullptr;
        ev::ReleaseAllKeys();
        // Stopped before the second element; the clip step ran, the greyscale step did not.
        EXPECT_EQ(gJournal.size(), escape ? 3u : 9u); // "V", "M" and "O" per element
        EXPECT_EQ(clip.fBoites, 1);
        const PersGroupe& objets = *pers.GetObjet();
        ASSERT_EQ(objets.GetNb(), escape ? 1 : 3);
        const auto* sous = static_cast<const PersGroupe*>(objets.GetFirst());
        EXPECT_EQ(static_cast<const SegTemoin*>(sous->GetFirst())->fModifs, escape ? 0 : 1);
        EXPECT_FALSE(locale.IsLocked());
        memo.UnlockAll();
    }
}

TEST_F(PassesPersTest, ARunWithoutMemoryForItsArenaAnswers2) {
    Enregistre(Segment(XPoint3(0, 0, 0), XPoint3(100, 0, 0)));
    base.Unlock();
    PrmPers pers;
    TMemo memo;
    platform::memory::SetAllocationLimit(platform::memory::BytesInUse() + 1000);
    int16_t resultat = CalculPers(base, &pers, &memo, nullptr, 1);
    platform::memory::SetAllocationLimit(0);
    EXPECT_EQ(resultat, 2);
    EXPECT_TRUE(gJournal.empty());
}

TEST_F(PassesPersTest, ARunWhoseEstimatesPassThe32BitRangeIsRefusedWithoutAllocating) {
    // Two elements of 2^31 object bytes each: with their tenth 4724464024 bytes for both, which
    // in 32 bits would have wrapped to an arena of about half a gigabyte.
    for (int i = 0; i < 2; ++i) {
        KindPers* e = Segment(XPoint3(0, 100.0 * i, 0), XPoint3(100, 100.0 * i, 0));
        e->objet = 1u << 31;
        Enregistre(e);
    }
    base.Unlock();
    PrmPers pers;
    TMemo memo;
    int32_t nb = 0;
    EXPECT_EQ(CalculPers(base, &pers, &memo, &nb, 1), 2);
    EXPECT_EQ(nb, 2);
    EXPECT_FALSE(memo.HasBlock());
    EXPECT_EQ(TallyCount(99, "PrmPers", "hidden/PrmPers"), 1);
    EXPECT_TRUE(gJournal.empty());
}

} // namespace
