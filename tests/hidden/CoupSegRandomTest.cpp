// The visible set of merged cuts checked point by point against an independent model: a position
// is visible when an odd number of a cut's bounds lie at or before it.

#include "CutTestSupport.h"

#include "foundation/GeoFonctions.h"
#include "foundation/XPlan.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace {

// A cut as its sorted bounds (no terminator).
struct Modele {
    std::vector<int32_t> bornes;

    bool Visible(int32_t x) const {
        auto n = std::upper_bound(bornes.begin(), bornes.end(), x) - bornes.begin();
        return n % 2 == 1;
    }
    Positions EnPositions() const {
        Positions p(bornes);
        p.push_back(END);
        return p;
    }
};

Modele Tirer(std::mt19937& gen, int32_t maxBornes) {
    std::uniform_int_distribution<int32_t> nb(0, maxBornes);
    std::uniform_int_distribution<int32_t> pos(0, END - 1);
    std::set<int32_t> s;
    int32_t n = nb(gen);
    // Now and then a bound at 0, so that some cuts are visible from the start.
    if (n > 0 && gen() % 4 == 0) s.insert(0);
    while (int32_t(s.size()) < n)
        s.insert(pos(gen));
    return Modele{std::vector<int32_t>(s.begin(), s.end())};
}

// Sample positions away from every bound of the given models (the state at a bound itself is a
// matter of convention): random ones and the neighbours of each bound.
std::vector<int32_t> Echantillons(std::mt19937& gen, const std::vector<const Modele*>& modeles) {
    std::set<int32_t> bornes;
    for (const Modele* m : modeles)
        bornes.insert(m->bornes.begin(), m->bornes.end());
    std::vector<int32_t> x;
    std::uniform_int_distribution<int32_t> pos(0, END - 1);
    for (int i = 0; i < 200; ++i)
        x.push_back(pos(gen));
    for (int32_t b : bornes) {
        x.push_back(b - 1);
        x.push_back(b + 1);
    }
    std::erase_if(x, [&](int32_t v) { return v < 0 || v >= END || bornes.count(v) != 0; });
    return x;
}

bool Visible(const CoupSeg& c, int32_t x) {
    for (int32_t i = 0; i < c.GetNbSousSegment(); ++i)
        if (c.GetDebutSousSegment(i) <= x && x <= c.GetFinSousSegment(i)) return true;
    return false;
}

class CoupSegRandomTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

} // namespace

TEST_F(CoupSegRandomTest, MergesAgreeWithTheModel) {
    // Plain records of 4 positions with a pool: most contents live in pool elements.
    PoolCoupSeg pool(16);
    std::mt19937 gen(20261214);
    int32_t dansLePool = 0;
    for (int essai = 0; essai < 400; ++essai) {
        SCOPED_TRACE(essai);
        Modele ma = Tirer(gen, 24);
        Modele mb = Tirer(gen, 24);
        CoupSegE ea, eb;
        Remplir(ea, ma.EnPositions());
        Remplir(eb, mb.EnPositions());
        CoupSeg a, b;
        a.Init(ea);
        b.Init(eb);
        dansLePool += a.GetEtat() == kRF;

        CoupSeg ou, et, xou, inv, ajoutCA, ajoutVI;
        ou.AjouterPA(a, b, kVI);
        et.AjouterPA(a, b, kCA);
        xou.FusionConcave(a, b);
        inv.Init(a);
        inv.Inverser();
        ajoutCA.Init(a);
        ajoutCA.AjouterPA(b, kCA);
        ajoutVI.Init(b);
        ajoutVI.AjouterPA(a, kVI);
        CoupSegE ajoute;
        ajoute.Ajouter(a, b, 1);

        for (int32_t x : Echantillons(gen, {&ma, &mb})) {
            bool va = ma.Visible(x), vb = mb.Visible(x);
            ASSERT_EQ(Visible(a, x), va) << x;
            ASSERT_EQ(Visible(ou, x), va || vb) << x;
            ASSERT_EQ(Visible(ajoute, x), va || vb) << x;
            ASSERT_EQ(Visible(ajoutVI, x), va || vb) << x;
            ASSERT_EQ(Visible(et, x), va && vb) << x;
            ASSERT_EQ(Visible(ajoutCA, x), va && vb) << x;
            ASSERT_EQ(Visible(xou, x), va != vb) << x;
            ASSERT_EQ(Visible(inv, x), !va) << x;
        }
        // Small-piece removal: the model keeps the intervals longer than the threshold.
        Modele petit;
        const int32_t seuil = 20000000;
        for (size_t i = 0; i < ma.bornes.size(); i += 2) {
            int32_t fin = i + 1 < ma.bornes.size() ? ma.bornes[i + 1] : END;
            if (fin - ma.bornes[i] > seuil) {
                petit.bornes.push_back(ma.bornes[i]);
                if (fin != END) petit.bornes.push_back(fin);
            }
        }
        CoupSeg k;
        k.Init(a);
        k.KillPetitSeg(seuil);
        for (int32_t x : Echantillons(gen, {&ma}))
            ASSERT_EQ(Visible(k, x), petit.Visible(x)) << x;
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    EXPECT_GT(dansLePool, 300);
    // Every element went back to the pool with the cuts.
    EXPECT_EQ(pool.Table().GetMaxUtilise(), 0);
}

TEST_F(CoupSegRandomTest, SegmentCutByPlanesAgreesWithSampledPoints) {
    // A segment cut by random planes, their hidden parts merged into one cut (a point is visible
    // when every plane sees it) and their visible parts into another (visible when any plane
    // does); each is compared with the side of sampled points of the segment.
    PoolCoupSeg pool(8);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> coord(-1000, 1000);
    auto point = [&] { return XPoint3(coord(gen), coord(gen), coord(gen)); };
    for (int essai = 0; essai < 200; ++essai) {
        SCOPED_TRACE(essai);
        XPoint3 p0 = point(), p1 = point();
        int nbPlans = 1 + int(gen() % 6);
        std::vector<XPlan> plans;
        std::vector<int32_t> croisements;
        CoupSeg tous, un;
        tous.Init(kVI);
        un.Init(kCA);
        for (int i = 0; i < nbPlans; ++i) {
            // Planes through a point near the segment so that most of them cross it.
            XPoint3 o = Coupe(p0, p1, int32_t(gen() % END));
            XPlan plan(o, XVecteur3(coord(gen), coord(gen), coord(gen)));
            plans.push_back(plan);
            CoupSeg c;
            c.InitCoup(p0, p1, plan);
            for (int32_t k = 0; k < c.GetNbCoupure(); ++k)
                croisements.push_back(c.GetCoupure(k));
            tous.AjouterPA(c, kCA);
            un.AjouterPA(c, kVI);
        }
        std::uniform_int_distribution<int32_t> pos(0, END);
        for (int s = 0; s < 300; ++s) {
            int32_t x = pos(gen);
            // Skip samples within two positions of a crossing: there the side depends on
            // rounding.
            bool pres = std::any_of(croisements.begin(), croisements.end(),
                                    [&](int32_t b) { return std::abs(int64_t(b) - x) <= 2; });
            if (pres) continue;
            XPoint3 p = Coupe(p0, p1, x);
            bool partout = true, quelque = false;
            for (const XPlan& plan : plans) {
                bool vu = plan * p > 0;
                partout = partout && vu;
                quelque = quelque || vu;
            }
            ASSERT_EQ(Visible(tous, x), partout) << x;
            ASSERT_EQ(Visible(un, x), quelque) << x;
        }
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}
