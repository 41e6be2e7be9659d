// The snap search at one mouse move over a plan of walls: the time per move, against the aims of
// 0.2 ms at 10,000 walls and 0.5 ms at 50,000, through the database's spatial index and, beside
// it, by the walk of every element (the index switched off). The walls stand in a grid, each 4 m
// long and 20 cm thick, 5 m apart; the cursor moves over the grid, near a wall's corner or
// between walls, with the snaps a drawing usually has on (extremity, nearest point,
// intersection, numbered point in the view). BM_SnapPremiere times the first search after the
// model is made: the index built from nothing.

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/database/IndexSpatial.h"
#include "model/elements/PntC.h"
#include "model/settings/PrefSnap.h"
#include "tools/commun/ChercherPntC.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <new>

namespace {

constexpr double kPas = 500000; // 5 m between walls

void Creer(BaseDD& base, int nx, int ny) {
    base.AgrandirTable(uint32_t(nx * ny));
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const double x = i * kPas;
            const double y = j * kPas;
            const XPoint3 bas[4] = {XPoint3(x, y, 0), XPoint3(x + 400000, y, 0),
                                    XPoint3(x + 400000, y + 20000, 0), XPoint3(x, y + 20000, 0)};
            const XPoint3 haut[4] = {XPoint3(x, y, 250000), XPoint3(x + 400000, y, 250000),
                                     XPoint3(x + 400000, y + 20000, 250000),
                                     XPoint3(x, y + 20000, 250000)};
            void* place = base.GetNouveau(sizeof(Bloc));
            if (!place) return;
            auto* b = ::new (place) Bloc;
            b->SetTaille(sizeof(Bloc));
            b->IBloc(bas, haut, &base, nullptr, 0);
            base.AjouterElement(b, 1, 0);
            base.Unlock();
        }
    }
}

PrefSnap Reglages() {
    PrefSnap snap;
    for (uint8_t& s : snap.fSwitch)
        s = 0;
    snap.fSwitch[PrefSnap::kSnap] = 1;
    snap.fSwitch[PrefSnap::kSnapX] = 1;
    snap.fSwitch[PrefSnap::kSnapO] = 1;
    snap.fSwitch[PrefSnap::kSnapExtremite] = 1;
    snap.fSwitch[PrefSnap::kSnapP] = 1;
    return snap;
}

constexpr double kRayon = 20 * 500; // 20 pixels at 1 / 500

// The k-th cursor position: alternately near a corner and between the walls, over the plan.
XPoint3 Curseur(int k, int nx, int ny) {
    const int i = (k * 37) % nx;
    const int j = (k * 61) % ny;
    const double d = k % 2 ? 3000 : 200000;
    return XPoint3(i * kPas + d, j * kPas + d, 0);
}

// range(0) x range(1) walls; range(2) 1 through the index, 0 by the walk.
void BM_SnapSearch(benchmark::State& state) {
    const int nx = int(state.range(0)), ny = int(state.range(1));
    BaseDD base;
    base.IBaseDD(nullptr, 0, 0);
    Creer(base, nx, ny);
    IndexSpatial::fActif = state.range(2) != 0;
    TDessin dessin;
    PrefSnap snap = Reglages();
    // The index is built by the first search (BM_SnapPremiere times that): the moves after it
    // are the ones timed.
    {
        XPoint3 curseur = Curseur(0, nx, ny);
        PntC r;
        ChercherPntC(base, &dessin, &curseur, &r, &snap, kRayon, 0x7E0, 0);
    }
    int k = 0;
    int trouves = 0;
    for (auto _ : state) {
        XPoint3 curseur = Curseur(k, nx, ny);
        PntC r;
        trouves += ChercherPntC(base, &dessin, &curseur, &r, &snap, kRayon, 0x7E0, 0);
        ++k;
    }
    IndexSpatial::fActif = true;
    benchmark::DoNotOptimize(trouves);
    state.counters["walls"] = double(nx * ny);
    state.counters["found"] = double(trouves) / double(k);
    state.counters["aim_ms"] = nx * ny > 10000 ? 0.5 : 0.2;
    base.Unlock();
}
BENCHMARK(BM_SnapSearch)
    ->Args({100, 100, 1})
    ->Args({100, 100, 0})
    ->Args({250, 200, 1})
    ->Args({250, 200, 0})
    ->Unit(benchmark::kMillisecond);

// The first search after the model is made (each iteration makes it anew, untimed).
void BM_SnapPremiere(benchmark::State& state) {
    const int nx = int(state.range(0)), ny = int(state.range(1));
    TDessin dessin;
    PrefSnap snap = Reglages();
    for (auto _ : state) {
        state.PauseTiming();
        auto base = std::make_unique<BaseDD>();
        base->IBaseDD(nullptr, 0, 0);
        Creer(*base, nx, ny);
        XPoint3 curseur = Curseur(1, nx, ny);
        state.ResumeTiming();
        PntC r;
        benchmark::DoNotOptimize(
            ChercherPntC(*base, &dessin, &curseur, &r, &snap, kRayon, 0x7E0, 0));
        state.PauseTiming();
        base->Unlock();
        base.reset();
        state.ResumeTiming();
    }
    state.counters["walls"] = double(nx * ny);
}
BENCHMARK(BM_SnapPremiere)->Args({100, 100})->Args({250, 200})->Unit(benchmark::kMillisecond);

} // namespace
