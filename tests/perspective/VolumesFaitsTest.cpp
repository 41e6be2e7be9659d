// A block's volume made once per run: the run's masks and the masks that cut the block's own
// edges derive from the volume the run made, instead of a volume made again in the scratch group
// for each. Whole runs over walls with openings, a slab, a transparent wall and a line behind,
// seen from outside (conical and parallel), from a doorway and from inside a wall's material,
// the walls side by side or grouped, give every segment's visible pieces, colours and the
// anomalies to the bit as the runs that make the volume again; a scratch group too small for a
// wall's holes drops the same holes either way.

#include "MurTestSupport.h"

#include "hidden/VolBloc.h"
#include "hidden/VolGroupe.h"
#include "hidden/VolTrou.h"
#include "hidden/VolumesFaits.h"

namespace perspective_tests {
namespace {

// The switch of the volumes made once, put back at the end of a test.
class VolumesUniques {
public:
    explicit VolumesUniques(bool actif) { VolumesFaits::fActif = actif; }
    ~VolumesUniques() { VolumesFaits::fActif = true; }
    VolumesUniques(const VolumesUniques&) = delete;
    VolumesUniques& operator=(const VolumesUniques&) = delete;
};

struct Resultat {
    TraceSegments segments;
    int32_t anomalies = 0;
    uint32_t reprises = 0; // volumes taken again during the run
};

class VolumesFaitsTest : public BlocsTest {
protected:
    // Wall A, x 0 to 10000, with two doors and two windows; wall B, x 12000 to 20000, with a
    // window; a cross wall without opening; a slab under them; a transparent wall at y = 3000;
    // the line behind at y = 5000. With groupe, every element made one group.
    void Scene(bool groupe) {
        const uint32_t a = AjouteBloc(XPoint3(0, 0, 0), XPoint3(10000, 200, 3000));
        AjouteOuv(a, 1000, 2000, 0, 2000);
        AjouteOuv(a, 4000, 5000, 1000, 2000);
        AjouteOuv(a, 7000, 8000, 1000, 2000);
        AjouteOuv(a, 8500, 9500, 0, 2000);
        const uint32_t b = AjouteBloc(XPoint3(12000, 0, 0), XPoint3(20000, 200, 3000));
        AjouteOuv(b, 14000, 15000, 1000, 2500);
        AjouteBloc(XPoint3(21000, -5000, 0), XPoint3(21200, 5000, 3000));
        AjouteBloc(XPoint3(-1000, -6000, -200), XPoint3(22000, 6000, 0));
        const uint32_t t = AjouteBloc(XPoint3(0, 3000, 0), XPoint3(10000, 3200, 3000));
        base.GetElem(t)->FlagON(ElemBase::kTransparent);
        base.Unlock();
        AjouteLigne();
        E<KindLigne>(ligne)->Place(XPoint3(-2000, 5000, 1000), XPoint3(22000, 5000, 1000));
        if (!groupe) return;
        base.Unlock();
        const uint32_t g = base.Grouper(nullptr, 0, 1, 1, 1);
        ASSERT_NE(g, 0u);
        base.GetElem(g)->CalculEncombrement();
        Montre(g);
    }

    Resultat Run(const PVec3& obs, const XPoint3& cible, bool unique) {
        VolumesUniques mode(unique);
        gBilanPers.Init();
        Resultat r;
        const uint32_t avant = VolumesFaits::fNbReprises;
        // A greyscale colour that no element has: a run marked with the eye in the material
        // shows it.
        PersParam reglages;
        reglages.fCouleur2.Set(uint32_t(0x123456));
        PersGroupe* groupe = Lance(obs, cible, nullptr, &reglages);
        r.reprises = VolumesFaits::fNbReprises - avant;
        r.anomalies = gBilanPers.GetTotal();
        if (!groupe) {
            ADD_FAILURE() << "no result";
            return r;
        }
        r.segments = Tracer(*groupe);
        return r;
    }

    // The run with the volumes made once gives what the run that makes them again gives; it
    // took volumes again, the other none. Answers the first run's result.
    Resultat Compare(const PVec3& obs, const XPoint3& cible) {
        const Resultat une = Run(obs, cible, true);
        const Resultat refaits = Run(obs, cible, false);
        EXPECT_GT(une.reprises, 0u);
        EXPECT_EQ(refaits.reprises, 0u);
        EXPECT_FALSE(refaits.segments.empty());
        EXPECT_TRUE(une.segments == refaits.segments);
        EXPECT_EQ(une.anomalies, refaits.anomalies);
        return une;
    }

    // The views: outside conical and parallel, from wall A's first doorway, from inside wall A's
    // material (the run marked: the greyscale colours).
    void CompareVues() {
        {
            SCOPED_TRACE("outside, conical");
            Compare(Oeil(6000, -8000, 1500), XPoint3(6000, 0, 1500));
        }
        {
            SCOPED_TRACE("parallel");
            Compare(Direction(1, -2, 0.5), XPoint3(10000, 0, 1500));
        }
        {
            SCOPED_TRACE("doorway");
            Compare(Oeil(1500, 100, 1000), XPoint3(1500, 5000, 1000));
        }
        {
            SCOPED_TRACE("inside the material");
            const Resultat r = Compare(Oeil(3000, 100, 1500), XPoint3(3000, 5000, 1500));
            EXPECT_GT(r.anomalies, 0);
            ASSERT_FALSE(r.segments.empty());
            EXPECT_EQ(std::get<1>(r.segments.front())[0], 0x123456);
        }
    }
};

TEST_F(VolumesFaitsTest, MasksFromTheRunsVolumeAreThoseOfAVolumeMadeAgain) {
    Scene(false);
    CompareVues();
}

TEST_F(VolumesFaitsTest, MasksFromTheRunsVolumeAreThoseOfAVolumeMadeAgainInAGroup) {
    Scene(true);
    CompareVues();
}

TEST_F(VolumesFaitsTest, AScratchGroupTooSmallForTheHolesDropsTheSameHoles) {
    Scene(false);
    // Room for a wall and two of its holes: wall A's masks lose two holes (anomaly), wall B's
    // volume fits and is taken again.
    Arene petite{VolGroupe::EvalueTaille() + VolBloc::EvalueTaille() + 2 * VolTrou::EvalueTaille() +
                 8};
    VolPers::InitAuxil(petite.Debut(), petite.Octets());
    const Resultat r = Compare(Oeil(6000, -8000, 1500), XPoint3(6000, 0, 1500));
    EXPECT_GT(r.anomalies, 0);
    VolPers::InitAuxil(auxVolumes.Debut(), auxVolumes.Octets());
}

} // namespace
} // namespace perspective_tests
