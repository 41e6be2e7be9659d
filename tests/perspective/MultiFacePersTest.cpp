// A mesh in a whole run: its faces become hiding masks that hide a segment behind them, in a
// parallel and a conical view, against values worked out by hand; a mesh of segments only hides
// nothing; a null observer is told as the anomaly of the mesh's masks.
//
// The mesh: one quadrilateral in the plane y = 2500, x from 4000 to 6000, z from 0 to 2000. The
// segment: y = 5000, z = 1000, x from 0 to 10000.

#include "MurTestSupport.h"
#include "PerspectiveTestSupport.h"
#include "hidden/PiecesTestSupport.h"

#include "elements/building/Building.h"
#include "elements/building/MultiFace.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Segment3.h"
#include "foundation/TMemo.h"
#include "hidden/BaseDDPers.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersSeg.h"
#include "model/settings/PersParam.h"

#include <memory>
#include <new>
#include <vector>

namespace perspective_tests {
namespace {

const XPoint3 kA(0, 5000, 1000);
const XPoint3 kB(10000, 5000, 1000);

class MaillePers : public PersTest {
protected:
    void SetUp() override {
        PersTest::SetUp();
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(LaunchDrafting(), 0);
        CoupSeg::InitSurplu(pool.Debut(), pool.Octets());
        auto* s = NouvelElement<Segment3>(base);
        s->ISegment3(&kA, &kB, &base, nullptr);
        ligne = Ajoute(base, s);
        Montre(ligne);
    }
    void TearDown() override {
        CoupSeg::ResetSurplu();
        if (memo) memo->Unlock();
        memo.reset();
        ResetDrafting();
        ResetBuildingServices();
        PersTest::TearDown();
    }
    void Montre(uint32_t id) {
        ElemBase* e = base.GetElem(id);
        e->FlagON(ElemBase::kTrace | ElemBase::kSelection | ElemBase::kPickable |
                  ElemBase::kSelectionnable);
        e->FlagOFF(ElemBase::kMort);
        e->FlagON(ElemBase::kBoitePerimee);
        XPoint3 min, max;
        e->GetEncombrement(&min, &max);
        base.Unlock();
    }
    // The panel as a quadrilateral, or as its four edges only.
    void AjouteMaille(bool faces) {
        base.Unlock();
        const uint32_t taille = MultiFace::EvalueTaille(4, 4, 0, 1);
        auto* m = ::new (base.GetNouveau(taille)) MultiFace;
        m->SetTaille(taille);
        m->IMultiFace(&base, nullptr, 0, 0, 0, 0);
        const XPoint3 c[4] = {XPoint3(4000, 2500, 0), XPoint3(6000, 2500, 0),
                              XPoint3(6000, 2500, 2000), XPoint3(4000, 2500, 2000)};
        if (faces) {
            m->AjouterFacette4(c[0], c[1], c[2], c[3]);
        } else {
            for (int i = 0; i < 4; ++i)
                m->AjouterSegment(c[i], c[(i + 1) % 4]);
        }
        Montre(Ajoute(base, m));
    }
    // The run of the view; the segment's visible pieces.
    Pieces Calcule(const PVec3& obs, const XPoint3& cible) {
        PersParam reglages;
        PrmPers p;
        const VueTemoin vue{obs, cible};
        p.Init(&base, &vue, nullptr, &reglages, nullptr);
        if (memo) memo->Unlock();
        memo = std::make_unique<TMemo>();
        EXPECT_EQ(CalculPers(base, &p, memo.get(), nullptr, 1), 0);
        std::vector<const PersSeg*> segs;
        Segments(*p.GetObjet(), segs);
        for (const PersSeg* s : segs)
            if (s->GetAttribut().GetId() == ligne) return Visibles(s->GetCoupe());
        ADD_FAILURE() << "no segment of the line";
        return {};
    }

    Arene pool{200000};
    uint32_t ligne = 0;
    std::unique_ptr<TMemo> memo;
};

TEST_F(MaillePers, ItsFacesHideTheSegmentBehindThem) {
    AjouteMaille(true);
    // Parallel along y: the panel covers x from 4000 to 6000.
    EXPECT_TRUE(Egales(Calcule(Direction(0, -1, 0), XPoint3(5000, 0, 1000)),
                       {{0.0, 0.4}, {0.6, 1.0}}, 2e-4));
    // Conic from (5000, -5000, 1000): (x, 5000, 1000) is seen on the panel at
    // 5000 + 0.75 (x - 5000), within it for |x - 5000| <= 1333.33.
    EXPECT_TRUE(Egales(Calcule(Oeil(5000, -5000, 1000), XPoint3(5000, 0, 1000)),
                       {{0.0, 0.366667}, {0.633333, 1.0}}, 2e-4));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(MaillePers, AMeshOfSegmentsOnlyHidesNothingAndNeedsNoMask) {
    AjouteMaille(false);
    auto* m = E<MultiFace>(base.GetNbElem());
    EXPECT_EQ(m->GetTailleMasque(), 0u);
    EXPECT_EQ(m->GetTailleVolume(), 0u);
    EXPECT_EQ(m->GetTailleSeg(), 4 * PersSeg::EvalueTaille());
    base.Unlock();
    EXPECT_TRUE(Egales(Calcule(Direction(0, -1, 0), XPoint3(5000, 0, 1000)), {{0.0, 1.0}}, 2e-4));
}

TEST_F(MaillePers, WithoutObserverItsMaskIsAnAnomalyAndNothingIsAdded) {
    AjouteMaille(true);
    auto* m = E<MultiFace>(base.GetNbElem());
    ASSERT_NE(prm.GetMasque(), nullptr);
    const int32_t avant = prm.GetMasque()->GetNb();
    m->CreeMasque(prm);
    base.Unlock();
    EXPECT_EQ(prm.GetMasque()->GetNb(), avant);
    EXPECT_EQ(Anomalies(174, "MultiFace"), 1);
}

} // namespace
} // namespace perspective_tests
