// The snap search at one mouse move over a plan of 10,000 walls: the time per move, against one
// frame (16 ms). The walls stand in a 100 x 100 grid, each 4 m long and 20 cm thick; the cursor
// moves over the grid, near a wall's corner or between walls, with the snaps a drawing usually
// has on (extremity, nearest point, intersection, numbered point in the view).

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/elements/PntC.h"
#include "model/settings/PrefSnap.h"
#include "tools/ChercherPntC.h"

#include <benchmark/benchmark.h>

#include <new>

namespace {

constexpr int kCote = 100;      // walls per side
constexpr double kPas = 500000; // 5 m between walls
constexpr double kLimiteMs = 16;

void Creer(BaseDD& base) {
    base.AgrandirTable(kCote * kCote);
    for (int i = 0; i < kCote; ++i) {
        for (int j = 0; j < kCote; ++j) {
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

void BM_SnapSearch(benchmark::State& state) {
    BaseDD base;
    base.IBaseDD(nullptr, 0, 0);
    Creer(base);
    TDessin dessin;
    PrefSnap snap;
    for (uint8_t& s : snap.fSwitch)
        s = 0;
    snap.fSwitch[PrefSnap::kSnap] = 1;
    snap.fSwitch[PrefSnap::kSnapX] = 1;
    snap.fSwitch[PrefSnap::kSnapO] = 1;
    snap.fSwitch[PrefSnap::kSnapExtremite] = 1;
    snap.fSwitch[PrefSnap::kSnapP] = 1;
    const double rayon = 20 * 500; // 20 pixels at 1 / 500
    int k = 0;
    int trouves = 0;
    for (auto _ : state) {
        // Alternately near a corner and between the walls, over the whole plan.
        const int i = (k * 37) % kCote;
        const int j = (k * 61) % kCote;
        const double d = k % 2 ? 3000 : 200000;
        XPoint3 curseur(i * kPas + d, j * kPas + d, 0);
        PntC r;
        trouves += ChercherPntC(base, &dessin, &curseur, &r, &snap, rayon, 0x7E0, 0);
        ++k;
    }
    benchmark::DoNotOptimize(trouves);
    state.counters["found"] = double(trouves) / double(k);
    state.counters["limit_ms"] = kLimiteMs;
    base.Unlock();
}
BENCHMARK(BM_SnapSearch)->Unit(benchmark::kMillisecond);

} // namespace
