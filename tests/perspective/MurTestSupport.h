#pragma once
// Shared fixture of the tests of walls in whole runs: blocks and openings added to the database
// of the perspective fixture as the tools leave them, a line element whose one segment the run
// hides, and the run of a view over the database.

#include "PerspectiveTestSupport.h"
#include "hidden/PiecesTestSupport.h"

#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/building/Ouv.h"
#include "foundation/TMemo.h"
#include "hidden/BaseDDPers.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmCoupe.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/PersParam.h"
#include "perspective/ServicesPers.h"

#include <memory>
#include <new>
#include <tuple>
#include <vector>

namespace perspective_tests {

// An element with one segment, its box that of the segment.
class KindLigne : public Element3D {
public:
    static constexpr uint32_t kType = 0xF7;
    KindLigne() { SetTaille(sizeof(KindLigne)); }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override { return 1; }
    uint32_t GetTailleSeg() const override { return PersSeg::EvalueTaille(); }
    void CreeSeg(PrmPers& prm) const override {
        prm.GetObjet()->AjouteSeg(a, b, GetAttributPers(*this, prm));
    }
    void Place(const XPoint3& debut, const XPoint3& fin) {
        a = debut;
        b = fin;
        SetEncombrement(XPoint3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                        XPoint3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
    }
    XPoint3 a, b;
};

inline void Segments(const PersObj& o, std::vector<const PersSeg*>& segs) {
    if (o.GetType() == PersObj::kTypeSeg) segs.push_back(static_cast<const PersSeg*>(&o));
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Segments(*m, segs);
}

// Per segment of a run's result: the element, its pen (colour, texture, thickness, brush,
// layer), its ends and its visible pieces, in the run's order: two runs that give the same
// drew the same.
using TraceSegments = std::vector<std::tuple<uint32_t, std::vector<int64_t>, std::vector<double>>>;

inline TraceSegments Tracer(const PersGroupe& groupe) {
    TraceSegments trace;
    std::vector<const PersSeg*> segs;
    Segments(groupe, segs);
    for (const PersSeg* s : segs) {
        const XPoint3 p = s->GetDebut(), q = s->GetFin();
        std::vector<double> v = {p.x, p.y, p.z, q.x, q.y, q.z};
        for (int32_t i = 0; i < s->GetNbSousElement(); ++i) {
            const XPoint3 d = s->GetDebutSousElement(i), f = s->GetFinSousElement(i);
            v.insert(v.end(), {d.x, d.y, d.z, f.x, f.y, f.z});
        }
        const Attribut& at = s->GetAttribut();
        trace.emplace_back(at.GetId(),
                           std::vector<int64_t>{at.GetCouleurSeg(), at.GetTextureSeg(),
                                                at.GetEpaisSeg(), at.GetBrosseSeg(), at.GetLayer()},
                           std::move(v));
    }
    return trace;
}

// A setting given a value for the life of the object, put back as it was at its end.
template <class T> class ValeurPourUnTemps {
public:
    ValeurPourUnTemps(T& reglage, T valeur) : fReglage(reglage), fAvant(reglage) {
        fReglage = valeur;
    }
    ~ValeurPourUnTemps() { fReglage = fAvant; }
    ValeurPourUnTemps(const ValeurPourUnTemps&) = delete;
    ValeurPourUnTemps& operator=(const ValeurPourUnTemps&) = delete;

private:
    T& fReglage;
    T fAvant;
};

// Blocks, openings and the line in a database launched with the building kinds.
class BlocsTest : public PersTest {
protected:
    void SetUp() override {
        PersTest::SetUp();
        ASSERT_EQ(LaunchBuilding(), 0);
        ScopedTestKinds::Add<KindLigne>(KindLigne::kType);
        CoupSeg::InitSurplu(pool.Debut(), pool.Octets());
        CoupFac::InitSurplu(poolFacettes.Debut(), poolFacettes.Octets());
    }
    // Shown, selected, its box computed as a tool leaves it.
    void Montre(uint32_t id) {
        ElemBase* e = base.GetElem(id);
        e->FlagON(ElemBase::kTrace | ElemBase::kSelection | ElemBase::kPickable |
                  ElemBase::kSelectionnable);
        e->FlagOFF(ElemBase::kMort);
        XPoint3 min, max;
        e->GetEncombrement(&min, &max);
        base.Unlock();
    }
    // The box from a to b as a block.
    uint32_t AjouteBloc(const XPoint3& a, const XPoint3& b) {
        base.Unlock();
        auto* bloc = ::new (base.GetNouveau(sizeof(Bloc))) Bloc(a, b);
        bloc->IBloc(&base, nullptr);
        EXPECT_EQ(base.AjouterElement(bloc, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        Montre(id);
        return id;
    }
    // An opening of the block from x0 to x1 and z0 to z1 through y = 0 to 200.
    uint32_t AjouteOuv(uint32_t pere, double x0, double x1, double z0, double z1) {
        const XPoint3 bas[4] = {XPoint3(x0, 0, z0), XPoint3(x1, 0, z0), XPoint3(x1, 200, z0),
                                XPoint3(x0, 200, z0)};
        const XPoint3 haut[4] = {XPoint3(x0, 0, z1), XPoint3(x1, 0, z1), XPoint3(x1, 200, z1),
                                 XPoint3(x0, 200, z1)};
        return AjouteOuv(pere, bas, haut);
    }
    // An opening of the block, the prism of those corners.
    uint32_t AjouteOuv(uint32_t pere, const XPoint3* bas, const XPoint3* haut) {
        auto* ouv = ::new (base.GetNouveau(sizeof(Ouv))) Ouv;
        ouv->IOuv(bas, haut, &base, nullptr, 0, pere);
        EXPECT_EQ(base.AjouterElement(ouv, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.GetElem(pere)->MiseAJourFamille(1);
        Montre(id);
        return id;
    }
    void AjouteLigne() { ligne = Add<KindLigne>()->GetID(); }

    void TearDown() override {
        CoupSeg::ResetSurplu();
        CoupFac::ResetSurplu();
        if (memo) memo->Unlock();
        memo.reset();
        ResetBuildingServices();
        PersTest::TearDown();
    }

    // The run of the view over the database (with the section settings when given); the run's
    // object group, which lives in the run's arena until the next run.
    PersGroupe* Lance(const PVec3& obs, const XPoint3& cible, CoupeParam* coupe = nullptr,
                      PersParam* reglagesDonnes = nullptr) {
        base.Unlock();
        PersParam reglagesDefaut;
        PersParam& reglages = reglagesDonnes ? *reglagesDonnes : reglagesDefaut;
        PrmPers p;
        const VueTemoin vue{obs, cible};
        p.Init(&base, &vue, nullptr, &reglages, coupe);
        if (memo) memo->Unlock(); // the previous run's arena
        memo = std::make_unique<TMemo>();
        EXPECT_EQ(CalculPers(base, &p, memo.get(), nullptr, 1), 0);
        return p.GetObjet();
    }

    // The run of the view over the database; the segment's visible pieces.
    Pieces Calcule(const PVec3& obs, const XPoint3& cible, const XPoint3& a, const XPoint3& b) {
        E<KindLigne>(ligne)->Place(a, b);
        PersGroupe* groupe = Lance(obs, cible);
        std::vector<const PersSeg*> segs;
        if (groupe) Segments(*groupe, segs);
        for (const PersSeg* s : segs)
            if (s->GetAttribut().GetId() == ligne) return Visibles(s->GetCoupe());
        ADD_FAILURE() << "no segment of the line";
        return {};
    }

    Arene pool{200000};
    Arene poolFacettes{400000};
    uint32_t ligne = 0;
    std::unique_ptr<TMemo> memo;
};

} // namespace perspective_tests
