// The overflow pools of facet cuts: the chain of three tables laid out in one area, requests
// routed by the size they need, the high-water rule, releases and exhaustion.

#include "FacetTestSupport.h"

#include <memory>
#include <new>
#include <thread>

namespace {

class CoupFacPoolTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override {
        CoupFac::ResetSurplu();
        gBilanPers.RAZGenerale();
    }
};

// n whole ribbons of alternating codes: 4 n entries.
Entrees Bandes(int32_t n) {
    Entrees e;
    for (int32_t k = 0; k < n; ++k)
        e.insert(e.end(), {k % 2 ? CA : VI, FIN, FIN, k + 1 == n ? FIN : 100 * (k + 1)});
    return e;
}

// With 100000 bytes: M1 gets (33333 - 48) / 816 = 40 elements and a footprint of 48 + 40 * 816 =
// 32688 bytes; M2 gets ((100000 - 32688) / 2 - 48) / 2016 = 16 elements (32304 bytes); M3 gets
// (100000 - 32688 - 32304 - 32 - 48) / 16016 = 2 elements. Global indices: M1 0-39, M2 40-55,
// M3 56-57.
constexpr uint32_t kAire = 100000;

} // namespace

TEST_F(CoupFacPoolTest, ChainLayout) {
    PoolCoupFac pool(kAire);
    ASSERT_NE(CoupFac::fSurplu, nullptr);
    TabFacM& m1 = pool.Table(0);
    TabFacM& m2 = pool.Table(1);
    TabFacM& m3 = pool.Table(2);
    EXPECT_EQ(m3.GetSuivant(), nullptr);
    EXPECT_EQ(m1.GetNbElement(), 40);
    EXPECT_EQ(m2.GetNbElement(), 16);
    EXPECT_EQ(m3.GetNbElement(), 2);
    EXPECT_EQ(m1.GetIndexBase(), 0);
    EXPECT_EQ(m2.GetIndexBase(), 40);
    EXPECT_EQ(m3.GetIndexBase(), 56);
    EXPECT_EQ(m1.GetTailleElt(), 200);
    EXPECT_EQ(m2.GetTailleElt(), 500);
    EXPECT_EQ(m3.GetTailleElt(), 4000);
    EXPECT_EQ(m1.EvalueTaille(40), 32688u);
    EXPECT_EQ(m1.EvalueTaille(0), TableM::kTailleEntete + 816);
    EXPECT_EQ(m2.EvalueTaille(2), TableM::kTailleEntete + 2 * 2016);
    EXPECT_EQ(m3.EvalueTaille(1), TableM::kTailleEntete + 16016);
    EXPECT_EQ(m1.GetNbTab(TableM::kTailleEntete + 815), 0);
    EXPECT_EQ(m1.GetNbTab(TableM::kTailleEntete + 816), 1);
    EXPECT_EQ(m3.GetNbTab(TableM::kTailleEntete + 3 * 16016 + 7), 3);
    // The tables lie one after the other in the area.
    EXPECT_EQ(reinterpret_cast<char*>(&m2) - reinterpret_cast<char*>(&m1), 32688);
    EXPECT_EQ(reinterpret_cast<char*>(&m3) - reinterpret_cast<char*>(&m2), 32304);
    for (int32_t i = 0; i < 58; ++i) {
        ASSERT_NE(m1.Get(i), nullptr);
        EXPECT_EQ(m1.Get(i)->GetEtat(), kDI);
        EXPECT_EQ(m1.Get(i)->GetMaxCoupure(), i < 40 ? 200 : i < 56 ? 500 : 4000);
    }
    EXPECT_EQ(m1.Get(58), nullptr);

    // Areas too small: no pool at all, or tables without elements.
    std::vector<uint64_t> petite(400);
    CoupFac::InitSurplu(petite.data(), TableM::kTailleEntete - 1);
    EXPECT_EQ(CoupFac::fSurplu, nullptr);
    CoupFac::InitSurplu(nullptr, kAire);
    EXPECT_EQ(CoupFac::fSurplu, nullptr);
    CoupFac::InitSurplu(petite.data(), 2496); // M1 and M2 without elements, no room for M3
    ASSERT_NE(CoupFac::fSurplu, nullptr);
    EXPECT_EQ(CoupFac::fSurplu->GetNbElement(), 0);
    ASSERT_NE(CoupFac::fSurplu->GetSuivant(), nullptr);
    EXPECT_EQ(CoupFac::fSurplu->GetSuivant()->GetNbElement(), 0);
    EXPECT_EQ(CoupFac::fSurplu->GetSuivant()->GetSuivant(), nullptr);
}

TEST_F(CoupFacPoolTest, EachTableBuildsItsElementsWhenFirstReached) {
    PoolCoupFac pool(kAire);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(pool.Table(k).GetNbConstruit(), 0) << k;
    // M3's second element, by its global index: only M3 builds, and only up to it.
    ASSERT_NE(pool.Tete().Get(57), nullptr);
    EXPECT_EQ(pool.Tete().Get(57)->GetEtat(), kDI);
    EXPECT_EQ(pool.Table(0).GetNbConstruit(), 0);
    EXPECT_EQ(pool.Table(1).GetNbConstruit(), 0);
    EXPECT_EQ(pool.Table(2).GetNbConstruit(), 2);
    // A request served by M2 builds its first element when the cut is copied in.
    const int32_t i = pool.Tete().Cherche(300);
    EXPECT_EQ(i, 40);
    EXPECT_EQ(pool.Table(1).GetNbConstruit(), 0);
    EXPECT_TRUE(pool.Tete().IsDisponible(0));
    EXPECT_EQ(pool.Table(0).GetNbConstruit(), 1);
    ASSERT_NE(pool.Tete().Get(i), nullptr);
    EXPECT_EQ(pool.Table(1).GetNbConstruit(), 1);
}

TEST_F(CoupFacPoolTest, RequestsRoutedBySize) {
    PoolCoupFac pool(kAire);
    CoupFacE4 source;

    // 300 entries: M1's elements are too small, the content goes to M2 whole.
    const Entrees trois = Bandes(75);
    Remplir(source, trois);
    CoupFac c300;
    c300.Init(source);
    EXPECT_EQ(c300.GetEtat(), kRF);
    EXPECT_EQ(c300.GetIndexSurplu(), 40);
    EXPECT_EQ(c300.GetNbCoupure(), 300);
    EXPECT_EQ(LireEntrees(c300), trois);
    EXPECT_EQ(c300.VisibleGlobal(), kPA);
    EXPECT_EQ(c300.GetNbSousFacetteVI(), 38);
    EXPECT_EQ(c300.GetTaille(), 208u); // the record keeps only the reference

    // 3000 entries go to M3 while it has room, then fall back on M2, truncated there.
    const Entrees mille = Bandes(750);
    Remplir(source, mille);
    CoupFac a, b, c;
    a.Init(source);
    b.Init(source);
    EXPECT_EQ(a.GetIndexSurplu(), 56);
    EXPECT_EQ(b.GetIndexSurplu(), 57);
    EXPECT_EQ(LireEntrees(b), mille);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    c.Init(source);
    EXPECT_EQ(c.GetIndexSurplu(), 41);
    EXPECT_EQ(TallyCount(229, "TableM", "hidden/TableM"), 1);
    EXPECT_EQ(TallyCount(761, "DecoupFac", "hidden/DecoupFac"), 1);
    Entrees tronque = LireEntrees(c);
    EXPECT_EQ(tronque.size(), 500u);
    EXPECT_EQ(Entrees(tronque.begin(), tronque.begin() + 496),
              Entrees(mille.begin(), mille.begin() + 496));
    EXPECT_EQ(Entrees(tronque.end() - 3, tronque.end()), (Entrees{FIN, FIN, FIN}));
    EXPECT_TRUE(Partition(tronque).valide);

    // With M3 left out of the chain, a large request goes straight to M2.
    pool.Table(0).SuprimeChainageSuivant(&pool.Table(2));
    CoupFac d;
    d.Init(source);
    EXPECT_EQ(d.GetIndexSurplu(), 42);
}

TEST_F(CoupFacPoolTest, HighWaterMarkAndReset) {
    PoolCoupFac pool(kAire);
    TabFacM& m1 = pool.Table(0);
    CoupFacE1 source;
    const Entrees quatreVingts = Bandes(20);
    Remplir(source, quatreVingts);

    {
        CoupFac c0, c1, c2;
        c0.Init(source);
        c1.Init(source);
        c2.Init(source);
        EXPECT_EQ(c2.GetIndexSurplu(), 2);
        EXPECT_EQ(m1.GetMaxUtilise(), 3);
        c2.Vider(); // the highest element: the mark goes down
        EXPECT_EQ(m1.GetMaxUtilise(), 2);
        c0.Init(kCA); // below the mark: only the scan start moves
        EXPECT_EQ(m1.GetMaxUtilise(), 2);
        EXPECT_EQ(m1.GetDebutRecherche(), 0);
        CoupFac c3;
        c3.Init(source); // handed out at the mark, not from the free element 0
        EXPECT_EQ(c3.GetIndexSurplu(), 2);
        c3.Vider();
        c1.Vider(); // the mark goes down past every free element below
        EXPECT_EQ(m1.GetMaxUtilise(), 0);
    }

    // After a reset elements are handed out again from index 0, old contents notwithstanding.
    alignas(CoupFac) unsigned char place[sizeof(CoupFac)];
    CoupFac* ancien = new (place) CoupFac(); // a cut of the previous computation, never released
    ancien->Init(source);
    EXPECT_EQ(ancien->GetIndexSurplu(), 0);
    CoupFac::RAZSurplu();
    EXPECT_EQ(m1.GetMaxUtilise(), 0);
    EXPECT_EQ(m1.Get(0)->GetEtat(), kPA);
    CoupFac nouveau;
    Remplir(source, Bandes(30));
    nouveau.Init(source);
    EXPECT_EQ(nouveau.GetIndexSurplu(), 0);
    EXPECT_EQ(LireEntrees(nouveau), Bandes(30));
}

TEST_F(CoupFacPoolTest, ElementsFollowedAndReleased) {
    PoolCoupFac pool(kAire);
    TabFacM& tete = pool.Tete();
    CoupFacE1 source;
    Remplir(source, Bandes(30));

    {
        CoupFac c;
        c.Init(source);
        ASSERT_EQ(c.GetIndexSurplu(), 0);
        // Copying its own element back: too long for the record, nothing changes.
        c.Init(*tete.Get(0));
        EXPECT_EQ(c.GetIndexSurplu(), 0);
        // A merge whose result fits the record brings it back and frees the element.
        CoupFac bas;
        Remplir(bas, {VI, FIN, FIN, 150, CA, FIN, FIN, FIN});
        c.AjouterPA(bas, kCA);
        EXPECT_EQ(c.GetEtat(), kPA);
        EXPECT_EQ(Texte(LireEntrees(c)), Texte({VI, FIN, FIN, 100, CA, FIN, FIN, FIN}));
        EXPECT_TRUE(tete.IsDisponible(0));
        c.Init(source);
        EXPECT_EQ(c.GetIndexSurplu(), 0);
        c.Inverser(); // the element itself is inverted
        EXPECT_EQ(tete.Get(0)->GetEntree(0), CA);
        c.Inverser();
    } // the destructor gives the element back
    EXPECT_TRUE(tete.IsDisponible(0));

    // An element whose own content outgrew it refers to a larger one: both go together.
    CoupFacE2 grand;
    Remplir(grand, Bandes(75));
    int32_t i = tete.Set(grand);
    EXPECT_EQ(i, 0);
    ASSERT_EQ(tete.Get(0)->GetEtat(), kRF);
    EXPECT_EQ(tete.Get(0)->GetIndexSurplu(), 40);
    EXPECT_EQ(LireEntrees(*tete.Get(0)), Bandes(75));
    CoupFac copie;
    copie.Init(*tete.Get(0)); // the references are followed to the content
    EXPECT_EQ(copie.GetIndexSurplu(), 41);
    EXPECT_EQ(LireEntrees(copie), Bandes(75));
    tete.UnSet(0);
    EXPECT_TRUE(tete.IsDisponible(0));
    EXPECT_TRUE(pool.Table(1).IsDisponible(0));
    tete.Affecte(grand, -1); // nothing for -1
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(CoupFacPoolTest, ErrorsAndExhaustion) {
    PoolCoupFac pool(kAire);
    TabFacM& tete = pool.Tete();
    EXPECT_EQ(tete.Get(-1), nullptr);
    EXPECT_EQ(TallyCount(247, "CoupFacM1", "hidden/TabFacM"), 1);
    tete.UnSet(58);
    EXPECT_EQ(TallyCount(0, "CoupFacM3", "hidden/TabFacM"), 1);

    // The state of a free element is no content: its copy stays undetermined.
    CoupFac c;
    c.Init(kVI);
    c.Init(*tete.Get(5));
    EXPECT_EQ(c.GetEtat(), kND);
    EXPECT_EQ(TallyCount(766, "CoupFac", "hidden/CoupFac"), 1);

    // Without a pool a long content is truncated into the record, closed by its end marks.
    CoupFac::ResetSurplu();
    CoupFacE1 source;
    const Entrees bandes = Bandes(20);
    Remplir(source, bandes);
    c.Init(source);
    EXPECT_EQ(c.GetEtat(), kPA);
    EXPECT_EQ(TallyCount(765, "CoupFac", "hidden/CoupFac"), 1);
    Entrees e = LireEntrees(c);
    EXPECT_EQ(e.size(), 48u);
    EXPECT_EQ(Entrees(e.begin(), e.begin() + 44), Entrees(bandes.begin(), bandes.begin() + 44));
    EXPECT_EQ(Entrees(e.end() - 3, e.end()), (Entrees{FIN, FIN, FIN}));

    // A chain with no element at all behaves the same, reporting its exhaustion.
    gBilanPers.RAZGenerale();
    std::vector<uint64_t> petite(400);
    CoupFac::InitSurplu(petite.data(), 2496);
    CoupFac d;
    d.Init(source);
    EXPECT_EQ(d.GetEtat(), kPA);
    EXPECT_EQ(TallyCount(229, "TableM", "hidden/TableM"), 1);
    EXPECT_EQ(TallyCount(765, "CoupFac", "hidden/CoupFac"), 1);
}

// Shared by the threads of a parallel pass: each thread's cuts overflow into elements of their
// own, of the table their size asks for, and give them back, and its merges (through its own
// sub-ribbon buffers) give what they give on one thread; the elements in use before keep their
// content, and once the sharing ends the elements freed during it are found again by the tables'
// own scans.
TEST_F(CoupFacPoolTest, SharedBetweenThreads) {
    PoolCoupFac pool(kAire);
    TabFacM& tete = pool.Tete();
    constexpr int32_t kFils = 4;
    // Each thread's merge: horizontal bands under a slanted line of its own, worked out first on
    // this thread.
    CoupFacE1 bandes;
    Remplir(bandes, Bandes(10));
    std::vector<Entrees> obliques, attendus;
    for (int32_t f = 0; f < kFils; ++f) {
        obliques.push_back({VI, 100000000 * (f + 1), 900000000, CA, FIN, FIN, FIN});
        CoupFacE1 oblique;
        Remplir(oblique, obliques.back());
        CoupFacE1 r;
        r.Init(bandes);
        r.AjouterPA(oblique, kCA);
        attendus.push_back(LireEntrees(r));
        ASSERT_GT(attendus.back().size(), 48u); // the merge overflows its record
    }
    CoupFacE1 source;
    Remplir(source, Bandes(20));
    CoupFac avant;
    avant.Init(source);
    auto libre = std::make_unique<CoupFac>();
    libre->Init(source);
    CoupFac apres;
    apres.Init(source);
    ASSERT_EQ(apres.GetIndexSurplu(), 2);
    libre.reset(); // element 1 freed before the sharing
    tete.OuvrirPartage();
    std::vector<std::thread> fils;
    std::vector<int32_t> erreurs(kFils, 0);
    for (int32_t f = 0; f < kFils; ++f)
        fils.emplace_back([f, &erreurs, &obliques, &attendus] {
            // Contents of this thread's own, one for M1 and one for M2, and up to four cuts held
            // at a time, two of each.
            const Entrees petit = Bandes(20 + f), moyen = Bandes(75 + f);
            CoupFacE2 sources[2];
            Remplir(sources[0], petit);
            Remplir(sources[1], moyen);
            CoupFacE1 oblique;
            Remplir(oblique, obliques[size_t(f)]);
            CoupFacE1 bandesIci;
            Remplir(bandesIci, Bandes(10));
            std::vector<CoupFac> tenues(4);
            for (int32_t tour = 0; tour < 300; ++tour) {
                const int32_t k = tour % 2;
                CoupFac& c = tenues[size_t(tour % 4)];
                c.Init(sources[k]);
                const int32_t i = c.GetIndexSurplu();
                const bool table = k == 0 ? i >= 0 && i < 40 : i >= 40 && i < 56;
                if (c.GetEtat() != kRF || !table || LireEntrees(c) != (k == 0 ? petit : moyen))
                    ++erreurs[size_t(f)];
                if (tour % 3 == 0) c.Init(kCA); // given back at once
                CoupFac r;
                r.Init(bandesIci);
                r.AjouterPA(oblique, kCA);
                if (LireEntrees(r) != attendus[size_t(f)]) ++erreurs[size_t(f)];
            }
            for (size_t k = 0; k < tenues.size(); ++k)
                if (tenues[k].GetEtat() == kRF && LireEntrees(tenues[k]) != (k % 2 ? moyen : petit))
                    ++erreurs[size_t(f)];
        });
    for (std::thread& f : fils)
        f.join();
    tete.FermerPartage();
    EXPECT_EQ(erreurs, std::vector<int32_t>(kFils, 0));
    EXPECT_EQ(LireEntrees(avant), Bandes(20));
    EXPECT_EQ(LireEntrees(apres), Bandes(20));
    // Every element the threads held is free again, and so is element 1: a full round of
    // requests finds them all through the scans.
    TabFacM& m1 = pool.Table(0);
    TabFacM& m2 = pool.Table(1);
    for (int32_t i = 0; i < m1.GetMaxUtilise(); ++i)
        EXPECT_EQ(m1.IsDisponible(i), i != 0 && i != 2) << i;
    for (int32_t i = 0; i < m2.GetMaxUtilise(); ++i)
        EXPECT_TRUE(m2.IsDisponible(i)) << i;
    std::vector<CoupFac> toutes(38);
    for (CoupFac& c : toutes) {
        c.Init(source);
        EXPECT_EQ(c.GetEtat(), kRF);
        EXPECT_LT(c.GetIndexSurplu(), 40);
    }
    CoupFacE2 moyen;
    Remplir(moyen, Bandes(75));
    std::vector<CoupFac> moyennes(16);
    for (CoupFac& c : moyennes) {
        c.Init(moyen);
        EXPECT_GE(c.GetIndexSurplu(), 40);
        EXPECT_LT(c.GetIndexSurplu(), 56);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}
