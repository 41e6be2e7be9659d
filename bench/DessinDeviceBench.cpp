// A plan of 10,000 walls redrawn as one frame: each wall's outline (four sides, one path)
// through the 2D device into its off-screen buffer, with a context (the screen's way) and by the
// pixel path, beside the same outlines drawn straight by QPainter on an image of the same size;
// and the same walls as blocks of a document database redrawn by the model redraw on the 3D
// device (culling through the spatial index, two passes, each block's edges projected and cut by
// the view's clip list), by both paths, for 10,000 walls and for 50,000 (a plan 2.5 times as
// wide and twice as high).
//
// Two framings (the last argument): 0, the plan at 1/25000 centred, the view's 1000 pixels
// showing its middle rows only (62.5% of the walls at 10,000, 25% at 50,000); 1, the plan
// framed whole (the scale that fits every wall in the 1600 x 1000 pixels), the figure the aims
// are about: 4 ms for 10,000 walls, 16 ms (one frame at 60 Hz) for 50,000. Each figure gives the
// share of walls wholly in the view's rectangle beside it (murs_vus_pct).

#include "drawing/Drawing.h"
#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "drawing/TraceBase.h"
#include "drawing/VueDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "model/database/BaseDD.h"

#include "foundation/XPoint2.h"

#include "platform/graphics/Image.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr int kLargeur = 1600;
constexpr int kHauteur = 1000;
constexpr int kNbMurs = 10000;

// A wall in plan: its four corners (model units), 20 cm thick.
struct Mur {
    XPoint2 coins[4];
};

// nx x ny walls of 3 m on a grid of 4 m (a model unit is 0.01 mm) centred on the origin,
// alternately along x and y, each slightly turned: with 100 x 100 a plan 400 m square, 1600
// pixels wide at 1/25000 (its top and bottom rows are clipped by the view's 1000 pixels). At a
// scale of 1/d a pixel is d model units.
constexpr int32_t kDenominateur = 25000;

std::vector<Mur> Plan(int nx = 100, int ny = 100) {
    std::vector<Mur> murs;
    murs.reserve(size_t(nx * ny));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const double x = -2e5 * nx + 4e5 * i, y = -2e5 * ny + 4e5 * j;
            const double angle = ((i + j) % 2 ? 0.0 : 1.5707963) + 0.01 * ((i * 7 + j) % 11);
            const double ux = std::cos(angle) * 3e5, uy = std::sin(angle) * 3e5;
            const double nx = -uy * 2e4 / 3e5, ny = ux * 2e4 / 3e5;
            murs.push_back(
                {{{x, y}, {x + ux, y + uy}, {x + ux + nx, y + uy + ny}, {x + nx, y + ny}}});
        }
    return murs;
}

// The scale denominator of a framing: 0, 1/25000; 1, the smallest round scale (a multiple of
// 1000) that shows every wall of the nx x ny plan inside the view.
int32_t Denominateur(int cadre, int nx, int ny) {
    if (cadre == 0) return kDenominateur;
    // The plan spans about [-2e5 n, 2e5 n] on each axis; a margin of 4e5 (more than a wall).
    const double x = (2e5 * nx + 4e5) / (kLargeur / 2.0), y = (2e5 * ny + 4e5) / (kHauteur / 2.0);
    return int32_t(std::ceil(std::max(x, y) / 1000) * 1000);
}

// The share of walls (%) whose four corners lie inside the view's rectangle at 1/d, centred.
double PartVue(const std::vector<Mur>& murs, int32_t d) {
    const double demiX = kLargeur / 2.0 * d, demiY = kHauteur / 2.0 * d;
    size_t vus = 0;
    for (const Mur& m : murs) {
        bool dedans = true;
        for (const XPoint2& c : m.coins)
            dedans = dedans && std::fabs(c.x) <= demiX && std::fabs(c.y) <= demiY;
        vus += dedans ? 1 : 0;
    }
    return murs.empty() ? 0 : 100.0 * double(vus) / double(murs.size());
}

// A view whose window takes the copies without showing them.
class VueMuette : public VueDessin {
public:
    platform::graphics::Port* Focus() override { return nullptr; }
    void AfficherTampon(const platform::graphics::Image*, const LongRect&) override {}
};

// The aims are the model redraw's (objectif_ms); the outlines drawn alone are its references.
void Rapporter(benchmark::State& state, const std::vector<Mur>& murs, int32_t denominateur,
               bool modele = false) {
    state.counters["murs"] = double(murs.size());
    state.counters["murs_vus_pct"] = PartVue(murs, denominateur);
    state.counters["echelle_1_sur"] = denominateur;
    if (modele) state.counters["objectif_ms"] = murs.size() > size_t(kNbMurs) ? 16 : 4;
}

void TracerParDevice(benchmark::State& state, uint8_t contexte) {
    const std::vector<Mur> murs = Plan();
    const int32_t denominateur = Denominateur(int(state.range(0)), 100, 100);
    gUseQuartz = contexte;
    TDessinDevice::InitDessinSystem();
    VueMuette vue;
    TDessin2D device;
    device.ITDessinDevice(&vue, 0, 0);
    device.SetDrawingMode(1);
    device.SetDrawArea(kLargeur, kHauteur);
    const XPoint2 centre(0, 0);
    device.SetScale(&centre, 1, denominateur, 0);
    for (auto _ : state) {
        device.BeginDrawing(1);
        device.SelectPen(0, 0, 0x000000);
        for (const Mur& m : murs) {
            device.StartPath();
            device.MoveTo2(m.coins[0].x, m.coins[0].y, 1);
            for (int k = 1; k <= 4; ++k)
                device.LineTo2(m.coins[k % 4].x, m.coins[k % 4].y);
            device.EndPath();
        }
        device.EndDrawing(nullptr);
    }
    TDessinDevice::ReleaseDessinSystem();
    Rapporter(state, murs, denominateur);
}

void BM_MursDeviceContexte(benchmark::State& state) {
    TracerParDevice(state, 1);
}

void BM_MursDevicePixels(benchmark::State& state) {
    TracerParDevice(state, 0);
}

// The same outlines, already in device pixels, drawn straight on an image with a one-pixel pen.
void BM_MursQPainter(benchmark::State& state) {
    const std::vector<Mur> murs = Plan();
    const int32_t denominateur = Denominateur(int(state.range(0)), 100, 100);
    const double s = 1.0 / denominateur;
    std::vector<QPointF> points;
    for (const Mur& m : murs)
        for (int k = 0; k <= 4; ++k)
            points.emplace_back(m.coins[k % 4].x * s + kLargeur / 2.0,
                                kHauteur / 2.0 - m.coins[k % 4].y * s);
    QImage image(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(image.rect(), Qt::white);
        QPen pen(Qt::black);
        pen.setWidthF(1);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        for (size_t i = 0; i < points.size(); i += 5)
            painter.drawPolyline(&points[i], 5);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    Rapporter(state, murs, denominateur);
}

// One redraw of the model on the device, as a view redraws it.
[[gnu::noipa]] void Redessiner(BaseDD& base, TDessin& device) {
    device.BeginDrawing(1);
    device.SelectPen(0, 0, 0x000000);
    Trace(base, &device, nullptr, 1);
    device.EndDrawing(&base);
}

// The first redraw, a function of its own so that an instruction count (callgrind
// --toggle-collect=*Redessiner*) takes only the redraws timed.
[[gnu::noipa]] void Preparer(BaseDD& base, TDessin& device) {
    device.BeginDrawing(1);
    device.SelectPen(0, 0, 0x000000);
    Trace(base, &device, nullptr, 1);
    device.EndDrawing(&base);
}

// The walls as blocks 3 m high in a database, redrawn in the plan by the model redraw; with
// `deplacer`, the view's centre moves by a centimetre between two redraws (a pan), so that no
// block is drawn from what it kept.
void TracerParModele(benchmark::State& state, uint8_t contexte, bool deplacer = false) {
    const int nx = int(state.range(0)), ny = int(state.range(1));
    const std::vector<Mur> murs = Plan(nx, ny);
    const int32_t denominateur = Denominateur(int(state.range(2)), nx, ny);
    gUseQuartz = contexte;
    TDessinDevice::InitDessinSystem();
    LaunchDrawing();
    LaunchBuilding();
    BaseDD base;
    base.IBaseDD(nullptr, 0, 0);
    base.AgrandirTable(uint32_t(murs.size()));
    for (const Mur& m : murs) {
        void* place = base.GetNouveau(sizeof(Bloc));
        if (!place) break;
        Bloc* b = ::new (place) Bloc;
        XPoint3 bas[4], haut[4];
        for (int k = 0; k < 4; ++k) {
            bas[k] = XPoint3(m.coins[k].x, m.coins[k].y, 0);
            haut[k] = XPoint3(m.coins[k].x, m.coins[k].y, 300000);
        }
        b->IBloc(bas, haut, &base, nullptr, 0);
        base.AjouterElement(b, 1, 0);
        base.Unlock();
    }
    VueMuette vue;
    TDessin device;
    device.ITDessinDevice(&vue, 0, 0);
    device.SetDrawingMode(1);
    device.SetDrawArea(kLargeur, kHauteur);
    device.SelectPhoto(
        0, Photo(XPoint3(0, 0, 0), XPoint3(0, 0, 1000), 1, denominateur, XPoint2(0, 0)));
    // The first redraw marks which walls the view shows and builds the model's spatial index:
    // made once before the redraws timed.
    Preparer(base, device);
    bool ailleurs = false;
    for (auto _ : state) {
        if (deplacer) {
            ailleurs = !ailleurs;
            device.SelectPhoto(0, Photo(XPoint3(0, 0, 0), XPoint3(0, 0, 1000), 1, denominateur,
                                        XPoint2(ailleurs ? 1000 : 0, 0)));
        }
        Redessiner(base, device);
    }
    base.Unlock();
    ResetBuildingServices();
    ResetDrawing();
    TDessinDevice::ReleaseDessinSystem();
    Rapporter(state, murs, denominateur, !deplacer);
}

void BM_MursModeleContexte(benchmark::State& state) {
    TracerParModele(state, 1);
}

void BM_MursModelePixels(benchmark::State& state) {
    TracerParModele(state, 0);
}

// The redraw after a pan, which no kept block serves.
void BM_MursModeleDeplaceContexte(benchmark::State& state) {
    TracerParModele(state, 1, true);
}

void BM_MursModeleDeplacePixels(benchmark::State& state) {
    TracerParModele(state, 0, true);
}

} // namespace

// Arguments: the framing; for the model, the walls across, the walls up, the framing.
BENCHMARK(BM_MursDeviceContexte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MursDevicePixels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MursQPainter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MursModeleContexte)
    ->Args({100, 100, 0})
    ->Args({250, 200, 0})
    ->Args({100, 100, 1})
    ->Args({250, 200, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MursModelePixels)
    ->Args({100, 100, 0})
    ->Args({250, 200, 0})
    ->Args({100, 100, 1})
    ->Args({250, 200, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MursModeleDeplaceContexte)->Args({100, 100, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MursModeleDeplacePixels)->Args({100, 100, 1})->Unit(benchmark::kMillisecond);
