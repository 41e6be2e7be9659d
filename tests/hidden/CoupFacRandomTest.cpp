// Union and exclusive or of facet cuts checked by point sampling of the parameter square: the
// merged ribbons must give, at every sample point, the code that the two operands give there
// combined point by point, except within a unit of a boundary of the encodings. The operands are
// built from random plane cuts, whose own encodings are checked against the planes themselves.

#include "FacetTestSupport.h"

#include "foundation/XPlan.h"

#include <cmath>
#include <random>

namespace {

constexpr double E = FIN;
const XPoint3 kCoins[4] = {{0, 0, 0}, {E, 0, 0}, {0, E, 0}, {E, E, 0}};

// Points closer than this to a boundary of the encodings may take either side.
constexpr double kTolerance = 1.0;

enum Operation { kUnionCA, kUnionVI, kOuExclusif };

int32_t Combine(Operation op, int32_t a, int32_t b) {
    switch (op) {
    case kUnionCA:
        return a == CA || b == CA ? CA : VI;
    case kUnionVI:
        return a == VI || b == VI ? VI : CA;
    default:
        return (a == VI) != (b == VI) ? VI : CA;
    }
}

void Applique(CoupFac& c, const CoupFac& autre, Operation op) {
    if (op == kUnionCA)
        c.AjouterPA(autre, kCA);
    else if (op == kUnionVI)
        c.AjouterPA(autre, kVI);
    else
        c.AjouterConcave(autre);
}

// A cut made of random vertical planes combined one after the other, with its exact visibility.
struct Forme {
    std::vector<XPlan> plans;
    std::vector<Operation> ops;

    int32_t Code(double u, double v) const {
        XPoint3 p(u, v, 0);
        int32_t code = plans[0] * p > 0 ? VI : CA;
        for (size_t k = 1; k < plans.size(); ++k)
            code = Combine(ops[k - 1], code, plans[k] * p > 0 ? VI : CA);
        return code;
    }
    // The encoding against the planes: the trace positions are rounded, and every merge that
    // built it cuts lines again at new heights, truncating their positions there.
    double Tolerance() const { return double(plans.size()); } // a unit per merge, and one
    // Distance to the nearest plane trace (the normals are 1000 long).
    double Distance(double u, double v) const {
        double d = 1e30;
        for (const XPlan& p : plans)
            d = std::min(d, std::fabs(p * XPoint3(u, v, 0)) / 1000);
        return d;
    }
    void Construit(CoupFac& c) const {
        c.InitCoup(kCoins, plans[0]);
        for (size_t k = 1; k < plans.size(); ++k) {
            CoupFac t;
            t.InitCoup(kCoins, plans[k]);
            Applique(c, t, ops[k - 1]);
        }
    }
};

Forme Tirer(std::mt19937& gen) {
    std::uniform_real_distribution<double> pos(-0.1 * E, 1.1 * E);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    std::uniform_int_distribution<int> nb(1, 10), op(0, 2);
    Forme f;
    int n = nb(gen);
    for (int k = 0; k < n; ++k) {
        double a = angle(gen);
        f.plans.emplace_back(XPoint3(pos(gen), pos(gen), 0),
                             XVecteur3(std::cos(a), std::sin(a), 0));
        if (k > 0) f.ops.push_back(Operation(op(gen)));
    }
    return f;
}

// Sample points: uniform ones, and pairs just either side of every line of the given partitions.
std::vector<std::pair<double, double>> Echantillons(std::mt19937& gen,
                                                    const std::vector<const Partition*>& parts) {
    std::vector<std::pair<double, double>> pts;
    std::uniform_real_distribution<double> pos(0, E);
    std::uniform_real_distribution<double> t(0.05, 0.95);
    for (int i = 0; i < 300; ++i)
        pts.emplace_back(pos(gen), pos(gen));
    for (const Partition* p : parts) {
        for (const Partition::Ruban& r : p->rubans) {
            for (const Partition::Cellule& c : r.cellules) {
                if (c.uBas == FIN && c.uHaut == FIN) continue;
                double dx = double(c.uHaut) - c.uBas, dy = double(r.haut) - r.bas;
                double l = std::hypot(dx, dy);
                if (l == 0) continue;
                for (int k = 0; k < 3; ++k) {
                    double s = t(gen);
                    double x = c.uBas + s * dx, y = r.bas + s * dy;
                    for (double d : {-3.0, -1.5, 1.5, 3.0}) {
                        double px = x - d * dy / l, py = y + d * dx / l;
                        if (px > 0 && px < E && py > 0 && py < E) pts.emplace_back(px, py);
                    }
                }
            }
        }
    }
    return pts;
}

class CoupFacRandomTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override {
        gBilanPers.RAZGenerale();
        DecoupFac::RAZSousRubans();
    }
};

} // namespace

TEST_F(CoupFacRandomTest, UnionAndExclusiveOrAgreeWithPointSampling) {
    // Plain 48-entry records with a pool: larger results live in pool elements.
    PoolCoupFac pool(400000);
    std::mt19937 gen(20260115);
    int32_t verifies = 0, dansLePool = 0, partiels = 0;
    double pireEcart = 0;     // the farthest from every boundary a disagreement was seen
    double pireGeometrie = 0; // the operands against their planes, in parts of their tolerance
    for (int essai = 0; essai < 300; ++essai) {
        SCOPED_TRACE(testing::Message() << "trial " << essai);
        const Forme fa = Tirer(gen), fb = Tirer(gen);
        CoupFac a, b;
        fa.Construit(a);
        fb.Construit(b);
        const Operation op = Operation(essai % 3);
        CoupFac r;
        r.Init(a);
        Applique(r, b, op);
        if (r.GetEtat() == kRF) ++dansLePool;

        // Whole cuts read as one ribbon of their code.
        auto entrees = [](const CoupFac& c) {
            int32_t etat = c.VisibleGlobal();
            return etat == kPA || c.GetNbCoupure() > 0 ? LireEntrees(c)
                                                       : Entrees{etat, FIN, FIN, FIN};
        };
        const Partition pa(entrees(a)), pb(entrees(b)), pr(entrees(r));
        ASSERT_TRUE(pa.valide) << Texte(entrees(a));
        ASSERT_TRUE(pb.valide) << Texte(entrees(b));
        ASSERT_TRUE(pr.valide) << Texte(entrees(r));
        if (r.VisibleGlobal() == kPA) ++partiels;

        for (const auto& [u, v] : Echantillons(gen, {&pa, &pb, &pr})) {
            // The operands' encodings against their planes.
            if (fa.Distance(u, v) > fa.Tolerance()) {
                ASSERT_EQ(pa.Code(u, v), fa.Code(u, v)) << u << ", " << v;
            }
            if (fb.Distance(u, v) > fb.Tolerance()) {
                ASSERT_EQ(pb.Code(u, v), fb.Code(u, v)) << u << ", " << v;
            }
            if (pa.Code(u, v) != fa.Code(u, v))
                pireGeometrie = std::max(pireGeometrie, fa.Distance(u, v) / fa.Tolerance());
            if (pb.Code(u, v) != fb.Code(u, v))
                pireGeometrie = std::max(pireGeometrie, fb.Distance(u, v) / fb.Tolerance());
            // The merge against the operands sampled point by point.
            const int32_t attendu = Combine(op, pa.Code(u, v), pb.Code(u, v));
            const double bord = std::min({pa.Distance(u, v), pb.Distance(u, v), pr.Distance(u, v)});
            if (pr.Code(u, v) != attendu) pireEcart = std::max(pireEcart, bord);
            if (bord <= kTolerance) continue;
            ++verifies;
            ASSERT_EQ(pr.Code(u, v), attendu)
                << "at " << u << ", " << v << " (" << bord << " from a boundary)\nA "
                << Texte(entrees(a)) << "\nB " << Texte(entrees(b)) << "\nR " << Texte(entrees(r));
        }
    }
    // Every disagreement lies within a unit of a boundary (a few tenths in practice), and no merge
    // ran out of room or met lines crossing inside a band.
    EXPECT_LE(pireEcart, kTolerance);
    EXPECT_LE(pireGeometrie, 1.0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    EXPECT_GT(verifies, 100000);
    EXPECT_GT(dansLePool, 10);
    EXPECT_GT(partiels, 100);
}
