// The set-up of the hidden-line engine (InitPers: the engine zone with its overflow pools and
// scratch areas, the tolerances), against the limit of 50 ms, beside the same set-up preparing
// every element of its pools at once; then the set-up followed by a whole computation on a small
// model. Each reports the resident memory the set-up added.
//
// The small model: 20 square slabs side by side, each a facet that hides (its volume and its
// mask) with a point object under it, seen from above.

#include "foundation/TMemo.h"
#include "foundation/XPoint3.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDPers.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/CoupSegM.h"
#include "hidden/EqListe.h"
#include "hidden/PersApel.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersPnt.h"
#include "hidden/PrmPers.h"
#include "hidden/TabFacM.h"
#include "hidden/VolFac4.h"
#include "hidden/VolGroupe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Element3D.h"
#include "perspective/Perspective.h"

#include "LancementPers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

namespace {

constexpr double kLimiteMs = 50;
constexpr uint32_t kTypeDalle = 0xF6;
constexpr int kNbDalles = 20;

// The resident memory of the process in bytes.
uint64_t Resident() {
    unsigned long long total = 0;
    unsigned long long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu %llu", &total, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return uint64_t(resident) * uint64_t(::sysconf(_SC_PAGESIZE));
}

// A square of 1000 at z = 0 from x0 on, with a point 100 under its centre.
class Dalle : public Element3D {
public:
    Dalle() { SetTaille(sizeof(Dalle)); }
    uint32_t GetType() const override { return kTypeDalle; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override {
        SetEncombrement(XPoint3(x0, 0, -100), XPoint3(x0 + 1000, 1000, 0));
        return 1;
    }

    uint32_t GetTailleVolume() const override { return VolFac4::EvalueTaille(); }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return 1000; }
    uint32_t GetTailleObj(PrmPers&) override { return PersPnt::EvalueTaille(); }
    uint32_t GetTailleObjCoupe(PrmPers&) override { return 0; }

    void CreeVolume(PrmPers& prm) const override {
        const XPoint3 coins[4] = {XPoint3(x0, 0, 0), XPoint3(x0 + 1000, 0, 0),
                                  XPoint3(x0 + 1000, 1000, 0), XPoint3(x0, 1000, 0)};
        prm.GetVolume()->AjouteFac4(coins);
    }
    void CreeObj(PrmPers& prm) const override {
        Attribut attribut;
        attribut.Init();
        prm.GetObjet()->AjoutePnt(XPoint3(x0 + 500, 500, -100), attribut);
    }

    double x0 = 0;
};

// The element root's perspective answers: a slab's masks come from its volume.
struct Lancement : LancementPers {
    Lancement() : LancementPers("kor-bench-pers-", ElemTypeTable::GenreDe<Dalle>(kTypeDalle)) {}
};

void Peupler(BaseDD& base) {
    for (int i = 0; i < kNbDalles; ++i) {
        void* place = base.GetNouveau(sizeof(Dalle));
        if (!place) break;
        Dalle* dalle = ::new (place) Dalle;
        dalle->IElemBase(&base, nullptr);
        dalle->x0 = 1100.0 * i;
        dalle->CalculEncombrement();
        base.AjouterElement(dalle, 1, 0);
        // Shown in every respect, so that it takes part.
        base.GetElem(base.GetNbElem())->FlagON(ElemBase::kTrace);
        base.Unlock();
    }
}

// Every element of the pools made, as a set-up that prepares them all at once would.
void PreparerTout() {
    if (CoupSegM* seg = CoupSeg::fSurplu) seg->IsDisponible(seg->GetNbElement() - 1);
    for (TableM* t = CoupFac::fSurplu; t; t = t->GetSuivant())
        t->IsDisponible(t->GetNbElement() - 1);
}

// The set-up, false (the benchmark stopped) when it fails.
bool MettreEnPlace(benchmark::State& state) {
    if (InitPers() == 0) return true;
    state.SkipWithError("the engine zone cannot be made");
    return false;
}

// The release of the zone between two set-ups, out of the timing.
void Liberer(benchmark::State& state) {
    state.PauseTiming();
    DeleteBufPers();
    state.ResumeTiming();
}

// The figures of the last set-up: the resident memory it added and the size of its zone.
struct Mesure {
    uint64_t avant = 0;
    uint64_t resident = 0;
    uint32_t zone = 0;

    void Debut() { avant = Resident(); }
    void Fin() {
        const uint64_t apres = Resident();
        resident = apres > avant ? apres - avant : 0;
        if (gZoneBufPers) gZoneBufPers->GetSize(&zone);
    }
};

void Rapporter(benchmark::State& state, const Mesure& mesure) {
    state.counters["limite_ms"] = kLimiteMs;
    state.counters["resident_Mo"] = double(mesure.resident) / (1024 * 1024);
    state.counters["zone_Mo"] = double(mesure.zone) / (1024 * 1024);
}

// The set-up alone; with complet, every pool element prepared as well (the peer figure: what a
// set-up preparing its pools at once costs).
void BM_MiseEnPlace(benchmark::State& state, bool complet) {
    Lancement lancement;
    Mesure mesure;
    for (auto _ : state) {
        mesure.Debut();
        if (!MettreEnPlace(state)) break;
        if (complet) PreparerTout();
        mesure.Fin();
        Liberer(state);
    }
    Rapporter(state, mesure);
}

// The set-up, then one hidden-line computation on the small model.
void BM_MiseEnPlaceEtCalculPetit(benchmark::State& state) {
    Lancement lancement;
    BaseDD base;
    base.IBaseDD(nullptr, 0, 0);
    Peupler(base);
    Mesure mesure;
    for (auto _ : state) {
        mesure.Debut();
        if (!MettreEnPlace(state)) break;
        RAZBufPers();
        PrmPers pers;
        pers.SetCumulVolumes(1);
        PVec3 oeil;
        oeil.Init(XPoint3(11000, 500, 10000));
        pers.SetObs(oeil);
        TMemo memo;
        int32_t nb = 0;
        const int16_t resultat = CalculPers(base, &pers, &memo, &nb, 1);
        memo.UnlockAll();
        // Every slab took part and added its mask after the list's first entry.
        if (resultat != 0 || nb != kNbDalles || pers.GetMasque()->GetNb() != kNbDalles + 1) {
            state.SkipWithError("the computation did not run whole");
            break;
        }
        benchmark::DoNotOptimize(pers.GetObjet()->GetNb());
        mesure.Fin();
        Liberer(state);
    }
    Rapporter(state, mesure);
    state.counters["elements"] = kNbDalles;
}

} // namespace

BENCHMARK_CAPTURE(BM_MiseEnPlace, aLaDemande, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MiseEnPlace, complete, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiseEnPlaceEtCalculPetit)->Unit(benchmark::kMillisecond);
