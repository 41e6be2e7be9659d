// The hidden-line run over box buildings of R x R rooms per storey and S storeys: rooms of 4 m x
// 4 m on the wall centre lines, walls 20 cm thick and 2.5 m high standing on a 20 cm slab per
// storey, each wall and each slab one block that hides by its box and shows its twelve edges.
// The eye stands 1.5 bounding-box diagonals from the centre along (1, 1, 1): a conical view from
// there, and the axonometric view along that direction. For each size the run prints the blocks,
// the seconds of the whole run (sizing, creation, sight pyramid, hidden-line pass), the visible
// and hidden line lengths (metres) and the growth exponent against the previous size (the aim:
// 5,000 blocks in under a second, growing no faster than N log N).
//
// Each view is run twice: the blocks side by side at the top of the database, and the blocks of
// each storey made one group. Ungrouped, the mask list is flat and every still-visible block's
// objects meet every block's mask, so the run grows nearly as N squared. Grouped, a storey's
// masks form one sub-list headed by the storey box's mask and its objects one sub-group, so a
// storey whose box hides nothing of another's box settles all their pairs in one test. Both
// give the same line lengths.
//
// The blocks here are boxes; the walls, openings and slabs of the building elements take their
// place once their hooks hide with their own volumes.

#include "foundation/Envelope.h"
#include "foundation/TMemo.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDPers.h"
#include "hidden/Faclip.h"
#include "hidden/PersApel.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Element3D.h"
#include "model/settings/PersParam.h"
#include "perspective/Perspective.h"

#include "LancementPers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr uint32_t kTypeBloc = 0xF6;
constexpr double kPiece = 400000;   // 4 m between wall centre lines (0.01 mm units)
constexpr double kDemiMur = 10000;  // half of 20 cm
constexpr double kHauteur = 250000; // 2.5 m
constexpr double kDalle = 20000;    // 20 cm

// A block: hides by its box, shows the twelve edges of its box.
class Bloc : public Element3D {
public:
    Bloc() { SetTaille(sizeof(Bloc)); }
    uint32_t GetType() const override { return kTypeBloc; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override {
        SetEncombrement(min, max);
        return 1;
    }
    uint32_t GetTailleSeg() const override { return 12 * PersSeg::EvalueTaille(); }
    uint32_t GetTailleMasque() const override { return 2 * Faclip::EvalueTaille(16); }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return GetTailleMasque(); }
    // The box's hiding mask is widened by a margin of 10: the mask is made of the box shrunk by
    // a little more, so that the block's own edges stay outside it.
    void CreeMasque(PrmPers& prm) const override {
        constexpr double kRetrait = 11;
        Envelope e;
        e.InitMinMax(XPoint3(min.x + kRetrait, min.y + kRetrait, min.z + kRetrait),
                     XPoint3(max.x - kRetrait, max.y - kRetrait, max.z - kRetrait));
        e.CalculMasque(prm);
    }
    void CreeSeg(PrmPers& prm) const override {
        Attribut attribut;
        attribut.Init();
        const double x[2] = {min.x, max.x}, y[2] = {min.y, max.y}, z[2] = {min.z, max.z};
        PersGroupe* g = prm.GetObjet();
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b) {
                g->AjouteSeg(XPoint3(x[0], y[a], z[b]), XPoint3(x[1], y[a], z[b]), attribut);
                g->AjouteSeg(XPoint3(x[a], y[0], z[b]), XPoint3(x[a], y[1], z[b]), attribut);
                g->AjouteSeg(XPoint3(x[a], y[b], z[0]), XPoint3(x[a], y[b], z[1]), attribut);
            }
    }

    XPoint3 min, max;
};

// The engine's zone made once the set-up is done.
struct Lancement : LancementPers {
    Lancement() : LancementPers("kor-bench-batiment-", ElemTypeTable::GenreDe<Bloc>(kTypeBloc)) {
        InitPers();
    }
};

void AjouteBloc(BaseDD& base, const XPoint3& min, const XPoint3& max, bool groupable) {
    void* place = base.GetNouveau(sizeof(Bloc));
    if (!place) return;
    Bloc* bloc = ::new (place) Bloc;
    bloc->IElemBase(&base, nullptr);
    bloc->min = min;
    bloc->max = max;
    bloc->CalculEncombrement();
    base.AjouterElement(bloc, 1, 0);
    base.GetElem(base.GetNbElem())->FlagON(ElemBase::kTrace);
    if (groupable) base.GetElem(base.GetNbElem())->FlagON(ElemBase::kPickable);
    base.Unlock();
}

// The building: per storey one slab, then the walls of each room side between centre lines.
// With parEtage each storey's blocks are made one group (the group heads a family whose masks
// form one sub-list headed by the storey's box). Answers the number of blocks.
uint32_t Construire(BaseDD& base, int r, int s, bool parEtage) {
    const double cote = r * kPiece;
    uint32_t blocs = 0;
    for (int etage = 0; etage < s; ++etage) {
        const uint32_t premier = base.GetNbElem() + 1;
        const double z0 = etage * (kDalle + kHauteur);
        AjouteBloc(base, XPoint3(-kDemiMur, -kDemiMur, z0),
                   XPoint3(cote + kDemiMur, cote + kDemiMur, z0 + kDalle), parEtage);
        const double z1 = z0 + kDalle, z2 = z1 + kHauteur;
        for (int ligne = 0; ligne <= r; ++ligne)
            for (int i = 0; i < r; ++i) {
                const double c = ligne * kPiece, a = i * kPiece, b = a + kPiece;
                AjouteBloc(base, XPoint3(a - kDemiMur, c - kDemiMur, z1),
                           XPoint3(b + kDemiMur, c + kDemiMur, z2), parEtage);
                AjouteBloc(base, XPoint3(c - kDemiMur, a - kDemiMur, z1),
                           XPoint3(c + kDemiMur, b + kDemiMur, z2), parEtage);
            }
        blocs += base.GetNbElem() + 1 - premier;
        if (!parEtage) continue;
        const uint32_t groupe = base.Grouper(nullptr, 0, premier, 1, 1);
        if (groupe) base.GetElem(groupe)->CalculEncombrement();
        base.Unlock();
    }
    return blocs;
}

struct Longueurs {
    double visible = 0;
    double cachee = 0;
};

void Mesurer(const PersObj& o, Longueurs& l) {
    if (o.GetType() == PersObj::kTypeSeg) {
        const auto& s = static_cast<const PersSeg&>(o);
        double v = 0;
        for (int32_t i = 0; i < s.GetNbSousElement(); ++i) {
            const XPoint3 a = s.GetDebutSousElement(i), b = s.GetFinSousElement(i);
            v += std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
        }
        l.visible += v;
        l.cachee += s.GetLongueur() - v;
    }
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Mesurer(*m, l);
}

// One run on a building in the view kind; seconds and line lengths.
struct Resultat {
    uint32_t blocs = 0;
    double secondes = 0;
    Longueurs longueurs;
    int16_t code = 0;
};

Resultat Calculer(int r, int s, bool conique, bool parEtage) {
    Resultat res;
    BaseDD base;
    if (base.IBaseDD(nullptr, 0, 0) != 0) return res;
    res.blocs = Construire(base, r, s, parEtage);
    const double cote = r * kPiece, haut = s * (kDalle + kHauteur);
    const XPoint3 centre(cote / 2, cote / 2, haut / 2);
    const double diagonale = std::sqrt(cote * cote * 2 + haut * haut);
    const double d = 1.5 * diagonale / std::sqrt(3.0);
    VuePers vue;
    if (conique)
        vue.obs.Init(XPoint3(centre.x + d, centre.y + d, centre.z + d));
    else
        vue.obs.Init(XVecteur3(1, 1, 1));
    vue.cible = centre;
    vue.planTravail.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
    PersParam reglages;
    PrmPers prm;
    prm.Init(&base, vue, nullptr, &reglages, nullptr);
    TMemo memo;
    int32_t count = 0;
    const auto debut = std::chrono::steady_clock::now();
    res.code = CalculPers(base, &prm, &memo, &count, 1);
    const auto fin = std::chrono::steady_clock::now();
    res.secondes = std::chrono::duration<double>(fin - debut).count();
    if (res.code == 0 && prm.GetObjet()) Mesurer(*prm.GetObjet(), res.longueurs);
    memo.UnlockAll();
    prm.Init();
    return res;
}

void Batiments(benchmark::State& state) {
    static Lancement lancement;
    const bool conique = state.range(0) != 0;
    const bool parEtage = state.range(1) != 0;
    const std::vector<std::pair<int, int>> tailles = {
        {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 4}, {8, 6}, {10, 8}, {10, 12}, {10, 23}, {12, 30}};
    for (auto _ : state) {
        std::printf("\n%s view%s\n%8s %6s %10s %14s %14s %9s\n",
                    conique ? "Conical" : "Axonometric", parEtage ? ", each storey a group" : "",
                    "R x S", "blocks", "seconds", "visible (m)", "hidden (m)", "exponent");
        double tPrecedent = 0, nPrecedent = 0;
        for (const auto& [r, s] : tailles) {
            const Resultat res = Calculer(r, s, conique, parEtage);
            std::string exposant = "-";
            if (nPrecedent > 0 && tPrecedent > 0 && res.secondes > 0)
                exposant = std::to_string(std::log(res.secondes / tPrecedent) /
                                          std::log(res.blocs / nPrecedent));
            std::printf("%4d x %-3d %6u %10.4f %14.1f %14.1f %9s%s\n", r, s, res.blocs,
                        res.secondes, res.longueurs.visible / 100000, res.longueurs.cachee / 100000,
                        exposant.c_str(), res.code ? " (run failed)" : "");
            std::fflush(stdout);
            tPrecedent = res.secondes;
            nPrecedent = res.blocs;
        }
    }
}

BENCHMARK(Batiments)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Iterations(1)->Unit(
    benchmark::kSecond);

} // namespace
