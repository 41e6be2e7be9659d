// A block without openings adds its edges without making the masks of its own volume when those
// would cut none of them (a block plainly convex and not thin, outside a section). Runs over
// random blocks of every shape (boxes, slopes, twists, wedges, thin slabs, turned in plan), some
// with openings, seen from outside, along a direction, from close by and from inside a block,
// give every segment's ends, visible pieces and pen, and the anomalies, to the bit as the runs
// that make those masks and cut the edges by them.

#include "MurTestSupport.h"

#include "foundation/BilanPers.h"
#include "hidden/VolumeTestSupport.h"

#include <cmath>
#include <random>

namespace perspective_tests {
namespace {

struct Resultat {
    TraceSegments segments;
    int32_t anomalies = 0;
};

class AretesPropresTest : public BlocsTest {
protected:
    // A block of those corners.
    uint32_t AjouteCoins(const XPoint3* bas, const XPoint3* haut) {
        const uint32_t id = AjouteBloc(bas[0], haut[2]);
        auto* bloc = static_cast<Bloc*>(base.GetElem(id));
        bloc->SetPtBasHaut(bas, haut);
        base.Unlock();
        Montre(id);
        return id;
    }

    // A random block near (x, y): a box of random size (down to a hundredth of a unit thick),
    // turned in plan, its top sloped or not, its corners moved at random by up to `bouge` (none,
    // within the plane thickness, or far beyond: twisted faces), or narrowed to a wedge.
    uint32_t BlocAuHasard(std::mt19937& alea, double x, double y) {
        std::uniform_real_distribution<double> u(0, 1);
        const double l = 200 + 3000 * u(alea);
        const double epais = u(alea) < 0.15 ? 0.01 + 0.5 * u(alea) : 20 + 400 * u(alea);
        const double h = u(alea) < 0.15 ? 0.01 + 0.5 * u(alea) : 100 + 3000 * u(alea);
        const double angle = u(alea) < 0.5 ? 0 : 6.283185307 * u(alea);
        const double c = std::cos(angle), s = std::sin(angle);
        const double pts[4][2] = {{0, 0}, {l, 0}, {l, epais}, {0, epais}};
        XPoint3 bas[4], haut[4];
        const double pente = u(alea) < 0.3 ? 0.5 * u(alea) : 0;
        const int forme = int(u(alea) * 4);
        const double bouge = forme == 0 ? 0 : forme == 1 ? 0.02 * u(alea) : 300 * u(alea);
        for (int i = 0; i < 4; ++i) {
            const double px = x + c * pts[i][0] - s * pts[i][1];
            const double py = y + s * pts[i][0] + c * pts[i][1];
            bas[i] = XPoint3(px, py, 0);
            haut[i] = XPoint3(px, py, h + pente * pts[i][0]);
        }
        if (forme == 3 && u(alea) < 0.5) {
            // A wedge: the top's long sides brought together.
            haut[3] = haut[0] + (haut[3] - haut[0]) * 0.001;
            haut[2] = haut[1] + (haut[2] - haut[1]) * 0.001;
        } else if (bouge > 0) {
            for (int i = 0; i < 4; ++i) {
                bas[i] = bas[i] + XVecteur3(bouge * (u(alea) - 0.5), bouge * (u(alea) - 0.5),
                                            bouge * (u(alea) - 0.5));
                haut[i] = haut[i] + XVecteur3(bouge * (u(alea) - 0.5), bouge * (u(alea) - 0.5),
                                              bouge * (u(alea) - 0.5));
            }
        }
        return AjouteCoins(bas, haut);
    }

    Resultat Run(const PVec3& obs, const XPoint3& cible, bool sans) {
        ValeurPourUnTemps<bool> mode(Bloc::fAretesSansMasquesPropres, sans);
        gBilanPers.Init();
        Resultat r;
        PersGroupe* groupe = Lance(obs, cible);
        r.anomalies = gBilanPers.GetTotal();
        if (groupe) r.segments = Tracer(*groupe);
        return r;
    }
};

class AretesPropresScenes : public AretesPropresTest, public ::testing::WithParamInterface<int> {};

// Each scene: a row of three to six random blocks, every third with an opening, and a plain
// thick box among them; four views each run with the edges added without the masks where they
// may be and with every block's edges cut by its masks.
TEST_P(AretesPropresScenes, EdgesAddedWithoutTheOwnMasksAreThoseTheMasksLeave) {
    std::mt19937 alea(uint32_t(20261217 + GetParam()));
    std::uniform_real_distribution<double> u(0, 1);
    const int n = 3 + int(u(alea) * 4);
    for (int k = 0; k < n; ++k) {
        uint32_t id = 0;
        if (k == 1) {
            id = AjouteBloc(XPoint3(4000.0 * k, 0, 0), XPoint3(4000.0 * k + 2000, 200, 2500));
        } else {
            id = BlocAuHasard(alea, 4000.0 * k, 2000 * u(alea));
        }
        // Some with an opening through their first 200 units: those keep their masks.
        if (k % 3 == 2) AjouteOuv(id, 4000.0 * k + 50, 4000.0 * k + 150, 20, 80);
    }
    const XPoint3 cible(2000.0 * n, 1000, 500);
    const struct {
        const char* nom;
        PVec3 obs;
    } vues[] = {
        {"outside, conical", Oeil(2000.0 * n, -15000, 4000)},
        {"parallel", Direction(1, -2, 0.7)},
        {"close by", Oeil(100, -300, 200)},
        {"inside the box", Oeil(5000, 100, 1000)},
    };
    for (const auto& vue : vues) {
        SCOPED_TRACE(vue.nom);
        const uint32_t avant = Bloc::fNbAretesSansMasques;
        const Resultat sans = Run(vue.obs, cible, true);
        const uint32_t sansMasques = Bloc::fNbAretesSansMasques - avant;
        const Resultat avec = Run(vue.obs, cible, false);
        EXPECT_EQ(Bloc::fNbAretesSansMasques - avant, sansMasques);
        EXPECT_FALSE(avec.segments.empty());
        EXPECT_TRUE(sans.segments == avec.segments);
        EXPECT_EQ(sans.anomalies, avec.anomalies);
        // The plain box at least added its edges so, the block with an opening did not.
        EXPECT_GE(sansMasques, 1u);
        EXPECT_LT(sansMasques, uint32_t(n));
    }
}

INSTANTIATE_TEST_SUITE_P(Graines, AretesPropresScenes, ::testing::Range(0, 40));

} // namespace
} // namespace perspective_tests
