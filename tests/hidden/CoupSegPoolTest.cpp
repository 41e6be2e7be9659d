#include "CutTestSupport.h"

#include <memory>
#include <thread>

namespace {

class CoupSegPoolTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override {
        CoupSeg::ResetSurplu();
        gBilanPers.RAZGenerale();
    }
};

// Ten positions: five visible intervals.
const Positions kDix{10, 20, 30, 40, 50, 60, 70, 80, 90, END};

} // namespace

TEST_F(CoupSegPoolTest, TableSizes) {
    std::vector<uint64_t> area(15000 / 8);
    CoupSeg::InitSurplu(area.data(), 15000);
    ASSERT_NE(CoupSeg::fSurplu, nullptr);
    CoupSegM& t = *CoupSeg::fSurplu;
    EXPECT_EQ(t.GetNbElement(), int32_t((15000 - TableM::kTailleEntete) / 412));
    EXPECT_EQ(t.GetTailleElt(), 100);
    EXPECT_EQ(t.GetNbTab(TableM::kTailleEntete + 411), 0);
    EXPECT_EQ(t.GetNbTab(TableM::kTailleEntete + 412), 1);
    EXPECT_EQ(t.EvalueTaille(0), TableM::kTailleEntete + 412);
    EXPECT_EQ(t.EvalueTaille(3), TableM::kTailleEntete + 3 * 412);
    for (int32_t i = 0; i < t.GetNbElement(); ++i)
        EXPECT_TRUE(t.IsDisponible(i));
    // An area too small for the header leaves no pool.
    CoupSeg::InitSurplu(area.data(), TableM::kTailleEntete - 1);
    EXPECT_EQ(CoupSeg::fSurplu, nullptr);
    CoupSeg::InitSurplu(nullptr, 15000);
    EXPECT_EQ(CoupSeg::fSurplu, nullptr);
}

TEST_F(CoupSegPoolTest, ElementsAreBuiltWhenFirstReached) {
    // An area filled with a pattern that no built element holds: the set-up leaves it as it is.
    std::vector<uint64_t> area(15000 / 8, 0xABABABABABABABABu);
    const auto* octets = reinterpret_cast<const unsigned char*>(area.data());
    // The first byte of element i's count word (-1 when built free).
    auto compte = [&](int32_t i) { return octets[TableM::kTailleEntete + 412 * size_t(i) + 8]; };
    CoupSeg::InitSurplu(area.data(), 15000);
    CoupSegM& t = *CoupSeg::fSurplu;
    ASSERT_EQ(t.GetNbElement(), 36);
    EXPECT_EQ(t.GetNbConstruit(), 0);
    EXPECT_EQ(compte(0), 0xAB);
    EXPECT_EQ(compte(35), 0xAB);

    // Handing out an index builds nothing; reaching the element builds it, free.
    EXPECT_EQ(t.Cherche(), 0);
    EXPECT_EQ(t.GetNbConstruit(), 0);
    ASSERT_NE(t.Get(0), nullptr);
    EXPECT_EQ(t.GetNbConstruit(), 1);
    EXPECT_EQ(compte(0), 0xFF);
    EXPECT_EQ(compte(1), 0xAB);
    // Reaching element 5 builds the ones below it too, and no further.
    EXPECT_TRUE(t.IsDisponible(5));
    EXPECT_EQ(t.GetNbConstruit(), 6);
    EXPECT_EQ(compte(3), 0xFF);
    EXPECT_EQ(compte(6), 0xAB);
    EXPECT_FALSE(t.IsDisponible(36));
    EXPECT_EQ(t.GetNbConstruit(), 6);

    // A fresh set-up over used elements makes them free again.
    CoupSegE grand;
    Remplir(grand, kDix);
    t.UnSetAll();
    ASSERT_EQ(t.Set(grand), 0);
    EXPECT_FALSE(t.IsDisponible(0));
    CoupSeg::InitSurplu(area.data(), 15000);
    EXPECT_EQ(CoupSeg::fSurplu->GetNbConstruit(), 0);
    EXPECT_TRUE(CoupSeg::fSurplu->IsDisponible(0));
}

TEST_F(CoupSegPoolTest, OverflowIntoThePoolAndBack) {
    PoolCoupSeg pool(4);
    CoupSegE grand;
    Remplir(grand, kDix);
    {
        CoupSeg c; // room for 4 positions
        c.Init(grand);
        EXPECT_EQ(c.GetEtat(), kRF);
        EXPECT_EQ(c.GetIndexSurplu(), 0);
        EXPECT_EQ(c.VisibleGlobal(), kPA);
        EXPECT_EQ(c.GetTaille(), 28u); // the record itself keeps only the reference
        c.SetVraieTaille();
        EXPECT_EQ(c.GetMaxCoupure(), 4);
        EXPECT_EQ(Lire(c), kDix);
        EXPECT_EQ(LireIntervalles(c),
                  (Intervalles{{10, 20}, {30, 40}, {50, 60}, {70, 80}, {90, END}}));
        EXPECT_FALSE(pool.Table().IsDisponible(0));
        c.Init(*pool.Table().Get(0)); // its own element: nothing to do
        EXPECT_EQ(c.GetIndexSurplu(), 0);
        EXPECT_EQ(Lire(c), kDix);

        // Back into a working cut: the same intervals, held in its own record.
        CoupSegE retour;
        retour.Init(c);
        EXPECT_EQ(retour.GetEtat(), kPA);
        EXPECT_EQ(Lire(retour), kDix);

        // A reference inverted in place.
        c.Inverser();
        EXPECT_EQ(Lire(c), (Positions{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, END}));
        c.Inverser();
        EXPECT_EQ(Lire(c), kDix);

        // A merge whose result fits the record brings the content back and frees the element.
        CoupSeg masque;
        masque.Init(15, 25, END);
        c.AjouterPA(masque, kCA);
        EXPECT_EQ(c.GetEtat(), kPA);
        EXPECT_EQ(Lire(c), (Positions{15, 20, END}));
        EXPECT_TRUE(pool.Table().IsDisponible(0));
        EXPECT_EQ(pool.Table().GetMaxUtilise(), 0);

        // Overflow again; then a whole state releases the element.
        c.Init(grand);
        EXPECT_EQ(c.GetEtat(), kRF);
        c.Init(kCA);
        EXPECT_EQ(pool.Table().GetMaxUtilise(), 0);
        c.Init(grand);
    }
    // The destructor gave the element back.
    EXPECT_EQ(pool.Table().GetMaxUtilise(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(CoupSegPoolTest, MergeResultsOverflowIntoThePool) {
    PoolCoupSeg pool(2);
    CoupSeg c;
    c.Init(100, 200, END);
    CoupSeg o;
    o.Init(300, 400, END);
    c.AjouterPA(o, kVI); // five positions: more than the record holds
    EXPECT_EQ(c.GetEtat(), kRF);
    EXPECT_EQ(Lire(c), (Positions{100, 200, 300, 400, END}));
    // A further merge keeps using the same element.
    o.Init(500, 600, END);
    c.AjouterPA(o, kVI);
    EXPECT_EQ(c.GetIndexSurplu(), 0);
    EXPECT_EQ(Lire(c), (Positions{100, 200, 300, 400, 500, 600, END}));
    // The two-source form with its own record too small.
    CoupSeg d;
    d.AjouterPA(c, o, kVI);
    EXPECT_EQ(d.GetEtat(), kRF);
    EXPECT_EQ(d.GetIndexSurplu(), 1);
    EXPECT_EQ(Lire(d), Lire(c));
    // Exclusive or and small-piece removal through references.
    d.FusionConcave(c, c);
    EXPECT_EQ(d.GetEtat(), kCA);
    EXPECT_TRUE(pool.Table().IsDisponible(1));
    c.KillPetitSeg(100);
    EXPECT_EQ(c.GetEtat(), kCA);
    EXPECT_EQ(pool.Table().GetMaxUtilise(), 0);
    // A full record that needs a leading 0 to be inverted moves to the pool.
    c.Init(10, 20, 30, END);
    c.Inverser();
    EXPECT_EQ(c.GetEtat(), kRF);
    EXPECT_EQ(Lire(c), (Positions{0, 10, 20, 30, END}));
    c.Inverser();
    EXPECT_EQ(Lire(c), (Positions{10, 20, 30, END}));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(CoupSegPoolTest, FullPoolTruncatesIntoTheRecord) {
    PoolCoupSeg pool(1);
    CoupSegE grand;
    Remplir(grand, kDix);
    CoupSeg a, b;
    a.Init(grand);
    EXPECT_EQ(a.GetEtat(), kRF);
    // No element left: anomaly 229, and the first bounds and the last one are kept (visible at
    // the end, as the source is).
    b.Init(grand);
    EXPECT_EQ(b.GetEtat(), kPA);
    EXPECT_EQ(Lire(b), (Positions{10, 20, 90, END}));
    EXPECT_EQ(TallyCount(229, "TableM", "hidden/TableM"), 1);
    // Without any pool, the same truncation.
    CoupSeg::ResetSurplu();
    CoupSeg c;
    c.Init(grand);
    EXPECT_EQ(Lire(c), (Positions{10, 20, 90, END}));
    // The reference of a is stale now: reading it records anomaly 230 and finds nothing.
    EXPECT_EQ(a.VisibleGlobal(), kCA);
    EXPECT_GE(TallyCount(230, "CoupSegM", "hidden/CoupSeg"), 1);
}

TEST_F(CoupSegPoolTest, HighWaterMarkAndScan) {
    PoolCoupSeg pool(4);
    CoupSegM& t = pool.Table();
    CoupSegE grand;
    Remplir(grand, kDix);
    auto c0 = std::make_unique<CoupSeg>();
    auto c1 = std::make_unique<CoupSeg>();
    auto c2 = std::make_unique<CoupSeg>();
    c0->Init(grand);
    c1->Init(grand);
    c2->Init(grand);
    EXPECT_EQ(c2->GetIndexSurplu(), 2);
    EXPECT_EQ(t.GetMaxUtilise(), 3);
    // Freeing an element below the top leaves the mark and lowers the scan start.
    c0.reset();
    EXPECT_EQ(t.GetMaxUtilise(), 3);
    EXPECT_EQ(t.GetDebutRecherche(), 0);
    // Freeing the top lowers the mark past every free element below it.
    c1.reset();
    EXPECT_EQ(t.GetMaxUtilise(), 3);
    c2.reset();
    EXPECT_EQ(t.GetMaxUtilise(), 0);

    // Fresh elements first, then the freed ones found by the scan.
    CoupSeg d[4];
    for (CoupSeg& c : d)
        c.Init(grand);
    EXPECT_EQ(d[3].GetIndexSurplu(), 3);
    d[1].Vider();
    CoupSeg e;
    e.Init(grand);
    EXPECT_EQ(e.GetIndexSurplu(), 1);
    EXPECT_EQ(t.GetDebutRecherche(), 2);

    // After a reset the first request gets element 0 again, though it still holds a content.
    CoupSeg::RAZSurplu();
    EXPECT_EQ(t.GetMaxUtilise(), 0);
    EXPECT_EQ(t.Cherche(), 0);
    EXPECT_FALSE(t.IsDisponible(0));
    // Give the cuts' references up without touching the pool again.
    CoupSeg::ResetSurplu();
}

TEST_F(CoupSegPoolTest, ChainedTables) {
    // Two tables chained: indices beyond the first table's elements belong to the second.
    std::vector<uint64_t> a1(200), a2(200);
    auto* t1 = new (a1.data()) CoupSegM();
    t1->SetNbElement(t1->GetNbTab(2 * 412 + TableM::kTailleEntete));
    t1->Init();
    auto* t2 = new (a2.data()) CoupSegM();
    t2->SetNbElement(1);
    t2->Init();
    t1->SetChainageSuivant(t2);
    EXPECT_EQ(t1->GetNbElement(), 2);
    EXPECT_EQ(t2->GetIndexBase(), 2);
    // Takes an element by global index and fills it, so that the scan sees it in use.
    auto prendre = [&](int32_t n) {
        int32_t i = n ? t1->Cherche(n) : t1->Cherche();
        CoupSegE* e = i < 2 ? t1->Get(i) : t2->Get(i - 2);
        if (e) Remplir(*e, kDix);
        return i;
    };
    EXPECT_EQ(prendre(0), 0);
    EXPECT_EQ(prendre(0), 1);
    EXPECT_EQ(prendre(0), 2); // the second table's element 0
    EXPECT_EQ(prendre(0), -1);
    EXPECT_EQ(TallyCount(229, "TableM", "hidden/TableM"), 1); // at the end of the chain
    EXPECT_EQ(TallyCount(0, "TableM", "hidden/TableM"), 1);   // passed back
    // A request for more values than an element holds asks the next table first, and falls back
    // on this table's own elements when the next one is full.
    t1->UnSetAll();
    EXPECT_EQ(t2->GetMaxUtilise(), 0);
    EXPECT_EQ(prendre(101), 2);
    EXPECT_EQ(prendre(101), 0);
    EXPECT_EQ(TallyCount(229, "TableM", "hidden/TableM"), 2);
    // Removing the second table from the chain.
    t1->SuprimeChainageSuivant(t2);
    EXPECT_EQ(t1->GetSuivant(), nullptr);
    EXPECT_EQ(prendre(101), 1);
}

// Shared by the threads of a parallel pass: each thread's cuts overflow into elements of their
// own and give them back; the elements in use before keep their content, and once the sharing
// ends the elements freed during it are found again by the table's own scan.
TEST_F(CoupSegPoolTest, SharedBetweenThreads) {
    PoolCoupSeg pool(64);
    CoupSegM& t = pool.Table();
    CoupSegE grand;
    Remplir(grand, kDix);
    CoupSeg avant;
    avant.Init(grand);
    auto libre = std::make_unique<CoupSeg>();
    libre->Init(grand);
    CoupSeg apres;
    apres.Init(grand);
    ASSERT_EQ(apres.GetIndexSurplu(), 2);
    libre.reset(); // element 1 freed before the sharing
    t.OuvrirPartage();
    constexpr int32_t kFils = 4;
    std::vector<std::thread> fils;
    std::vector<int32_t> erreurs(kFils, 0);
    for (int32_t f = 0; f < kFils; ++f)
        fils.emplace_back([f, &erreurs] {
            // Ten positions of this thread's own, and up to ten cuts held at a time.
            Positions p{10 + f, 20, 30, 40, 50, 60, 70, 80, 90, END};
            CoupSegE source;
            Remplir(source, p);
            std::vector<CoupSeg> tenues(10);
            for (int32_t tour = 0; tour < 300; ++tour) {
                CoupSeg& c = tenues[size_t(tour % 10)];
                c.Init(source);
                if (c.GetEtat() != kRF || Lire(c) != p) ++erreurs[size_t(f)];
                if (tour % 3 == 0) c.Init(kCA); // given back at once
            }
            for (const CoupSeg& c : tenues)
                if (c.GetEtat() == kRF && Lire(c) != p) ++erreurs[size_t(f)];
        });
    for (std::thread& f : fils)
        f.join();
    t.FermerPartage();
    EXPECT_EQ(erreurs, std::vector<int32_t>(kFils, 0));
    EXPECT_EQ(Lire(avant), kDix);
    EXPECT_EQ(Lire(apres), kDix);
    // Every element the threads held is free again, and so is element 1: a full round of
    // overflows finds them all through the scan.
    for (int32_t i = 0; i < t.GetMaxUtilise(); ++i)
        EXPECT_EQ(t.IsDisponible(i), i != 0 && i != 2) << i;
    std::vector<CoupSeg> toutes(size_t(t.GetNbElement() - 2));
    for (CoupSeg& c : toutes) {
        c.Init(grand);
        EXPECT_EQ(c.GetEtat(), kRF);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}
