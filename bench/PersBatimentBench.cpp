// The hidden-line run over box buildings of R x R rooms per storey and S storeys (6 unless told):
// rooms of 4 m x 4 m on the wall centre lines, walls 20 cm thick and 2.5 m high standing on a
// 20 cm slab per storey. The walls are made as the wall tool makes them (a block with history
// 1000 from two points of a centre line, each end carried 10 cm past the crossing so that the
// walls overlap there as joined walls would), the slabs as the four-point tool makes them
// (history 1003), each regenerated and added to the database; the run regenerates them again.
//
// The eye stands 1.5 bounding-box diagonals from the centre along (1, 1, 1): a conical view from
// there, the axonometric view along that direction, and the section of the conical view by the
// horizontal plane 1.2 m above the middle storey's floor (the standard section: what lies below
// the plane shown, the cut filled, what lies above left out). For each size the run prints the
// blocks, the wall-clock and CPU seconds of the whole run (regeneration, sizing, creation, sight
// pyramid, hidden-line pass) beside the aim (5,046 blocks under 0.07 s, 20,670 under 0.28 s of
// CPU on one processor, --threads=1), the visible and hidden line lengths (metres), the growth
// exponent of the CPU time against the previous size (the aim: no worse than N log N, an
// exponent a little above 1), and the longest stretch between two looks of the interrupt polling
// at the clock, that is between two chances to see Escape (the aim: under 20 ms), in real time
// ("poll ms") and in CPU time ("cpu ms"). Up to --plain blocks (3,000 unless told) the same run
// is made with the members' tree of boxes switched off (ArbreObjets.h), and its CPU time and the
// largest relative difference of the two runs' line lengths are printed beside. The CPU times are
// the whole process's, every thread of the hidden-line pass included; the pass's time by the clock
// is printed beside its CPU time.
//
// Each view is run twice: the blocks side by side at the top of the database, and the blocks of
// each storey made one group (the group heads a family whose masks form one sub-list headed by
// the storey's box, its objects one sub-group).
//
// Arguments (before Google Benchmark's own): --rooms=R[,R...] the sizes (2,5,10,20,30,41 unless
// told), --storeys=S, --plain=N, --repeat=K (each size run K times, the run of least time by the
// clock printed: on a shared machine the others' work slows some runs down), --threads=N (the
// hidden-line pass on N threads, 1 for one processor; the processors' count unless told, at
// most 8), --fingerprint (after each
// size a line with the lengths to the micrometre and a hash of the result: every segment's ends
// and the positions of its visible pieces, the kind, state and box of every other object and the
// entries of every face's cut, in order; two builds that give the same line gave the same result),
// --faces (the result shows the blocks' faces as well as their edges, as the perspective
// settings' faces switch does: the faces are cut by the masks too), --eye-height=F (the eye of
// the conical view and its section F times as high above the centre as it stands off it along
// each horizontal axis: 0.1 a low view, 0 level with the centre; the axonometric view keeps its
// direction), --no-avx2 (the box tests of
// the tree walk without the processor's 256-bit operations, as on a processor without them: the
// same result, compared by the fingerprint). KOR_BENCH_SANS_AIDE=1 in the environment runs
// without the helper thread that touches the arena's pages ahead of the making.

#include "drawing/Drawing.h"
#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "foundation/AidePages.h"
#include "foundation/Envelope.h"
#include "foundation/KbArret.h"
#include "foundation/Parallele.h"
#include "foundation/TMemo.h"
#include "foundation/XPoint3.h"
#include "hidden/ArbreObjets.h"
#include "hidden/BaseDDPers.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersApel.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/GenresModele.h"
#include "model/elements/Historique.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/PersParam.h"
#include "perspective/Perspective.h"
#include "platform/events/Clock.h"
#include "tools/commun/OutilsBloc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kPiece = 400000;   // 4 m between wall centre lines (0.01 mm units)
constexpr double kDemiMur = 10000;  // half of 20 cm
constexpr double kHauteur = 250000; // 2.5 m
constexpr double kDalle = 20000;    // 20 cm

std::vector<int> gPieces = {2, 5, 10, 20, 30, 41};
int gEtages = 6;
uint32_t gPlain = 3000;
int gRepetitions = 1;
bool gEmpreinte = false;
// The result shows the blocks' faces (--faces).
bool gFaces = false;
// The conical eye's height above the buildings' centre, in times its offset along each
// horizontal axis (--eye-height).
double gHauteurOeil = 1;

// The launch the application makes for a computation; the engine's report goes to a temporary
// preferences folder, removed at the end.
struct Lancement {
    Lancement()
        : dossier(std::filesystem::temp_directory_path() /
                  ("kor-bench-batiment-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dossier);
        ::setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
        ElemBase::AtLaunch();
        EnregistrerGenresModele();
        LaunchDrawing();
        LaunchBuilding();
        LaunchDrafting();
        LaunchPerspective();
        BaseDD::AtLaunch();
        InitPers();
    }
    ~Lancement() {
        if (gZoneBufPers) DeleteBufPers();
        ResetPerspective();
        BaseDD::AtExit();
        ResetDrafting();
        ResetBuildingServices();
        ResetDrawing();
        ElemBase::AtExit();
        std::error_code ignored;
        std::filesystem::remove_all(dossier, ignored);
    }
    Lancement(const Lancement&) = delete;
    Lancement& operator=(const Lancement&) = delete;
    std::filesystem::path dossier;
};

// The system's ticks, with the longest stretch between two looks at them, in real time and in the
// thread's CPU time (on a busy machine the real stretches grow with the time the thread waits for
// a processor, which the polling cannot shorten): the interrupt polling is the only reader of the
// clock during a run.
//
// The thread's CPU time is a system call (1.3 microseconds here, against 30 nanoseconds for the
// clock), and the polls look at the clock thousands of times a run (at every call until a first
// tick has passed): read at each look, it made about a twentieth of the CPU time of a run of 5,046
// blocks, which the program's own clock does not cost. It is read at a look only when kPasCpu has
// gone by since it was last read: the CPU time between those two reads bounds that of every
// stretch between them, and exceeds the largest by less than kPasCpu (the stretches before the
// last one last less than kPasCpu together), so the largest stretch is given to within kPasCpu
// above.
class HorlogeMesuree : public platform::events::Clock {
public:
    using Horloge = std::chrono::steady_clock;
    static constexpr Horloge::duration kPasCpu = std::chrono::microseconds(200);
    uint32_t Ticks() override {
        const Horloge::time_point t = Horloge::now();
        if (fLectures++ == 0) {
            fDerniereCpu = CpuFil();
            fLectureCpu = t;
        } else {
            fEcartMax = std::max(fEcartMax, t - fDerniere);
            if (t - fLectureCpu >= kPasCpu) {
                const double cpu = CpuFil();
                fEcartCpuMax = std::max(fEcartCpuMax, cpu - fDerniereCpu);
                fDerniereCpu = cpu;
                fLectureCpu = t;
            }
        }
        fDerniere = t;
        return uint32_t(std::chrono::duration<double>(t - fDebut).count() * 60);
    }
    platform::events::DateTime Now() override { return {}; }
    double EcartMaxMs() const {
        return std::chrono::duration<double, std::milli>(fEcartMax).count();
    }
    double EcartCpuMaxMs() const { return fEcartCpuMax * 1000; }
    uint64_t Lectures() const { return fLectures; }

private:
    static double CpuFil() {
        timespec c{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c);
        return double(c.tv_sec) + double(c.tv_nsec) * 1e-9;
    }

    Horloge::time_point fDebut = Horloge::now();
    Horloge::time_point fDerniere;
    Horloge::time_point fLectureCpu; // the last read of the thread's CPU time
    Horloge::duration fEcartMax{};
    double fDerniereCpu = 0;
    double fEcartCpuMax = 0;
    uint64_t fLectures = 0;
};

double SecondesCPU() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A wall along the centre line from a to b at height z, made as the wall tool makes it.
void Mur(BaseDD& base, BlocParam& param, const XPoint3& a, const XPoint3& b, double z) {
    Historique* h = nullptr;
    Bloc* bloc = NouveauBloc(&base, &param, Bloc::kHistoMur, 3, 7, &h);
    if (!bloc) return;
    RemplirHistoireMur(h, PointLibre(a), PointLibre(b), NormalePlanTravail(nullptr), &param);
    h->SetParam(2 * kDemiMur, 1);
    h->SetParam(z, 2);
    h->SetParam(kHauteur, 3);
    h->SetParam(BlocParam::kCentre, 4);
    if (!RegenereBloc(bloc, &base, true)) return;
    base.AjouterElement(bloc, 1, 0);
    base.Unlock();
}

// A slab of the outline at height z, made as the four-point tool makes it.
void Dalle(BaseDD& base, BlocParam& param, const XPoint3* coins, double z) {
    Historique* h = nullptr;
    Bloc* bloc = NouveauBloc(&base, &param, Bloc::kHisto4Pt, 5, 3, &h);
    if (!bloc) return;
    for (uint32_t i = 0; i < 4; ++i)
        h->SetPntC(PointLibre(coins[i]), i + 1);
    h->SetPntC(NormalePlanTravail(nullptr), 5);
    h->SetParam(z, 1);
    h->SetParam(kDalle, 2);
    h->SetParam(0, 3);
    if (!RegenereBloc(bloc, &base, true)) return;
    base.AjouterElement(bloc, 1, 0);
    base.Unlock();
}

// The building: per storey one slab, then the walls of each room side between centre lines.
// With parEtage each storey's blocks are made one group. Answers the number of blocks.
uint32_t Construire(BaseDD& base, int r, int s, bool parEtage) {
    BlocParam param;
    const double cote = r * kPiece;
    base.AgrandirTable(uint32_t(s * (1 + 2 * r * (r + 1)) + s));
    uint32_t blocs = 0;
    for (int etage = 0; etage < s; ++etage) {
        const uint32_t premier = base.GetNbElem() + 1;
        const double z0 = etage * (kDalle + kHauteur);
        const XPoint3 coins[4] = {
            XPoint3(-kDemiMur, -kDemiMur, 0), XPoint3(cote + kDemiMur, -kDemiMur, 0),
            XPoint3(cote + kDemiMur, cote + kDemiMur, 0), XPoint3(-kDemiMur, cote + kDemiMur, 0)};
        Dalle(base, param, coins, z0);
        const double z1 = z0 + kDalle;
        for (int ligne = 0; ligne <= r; ++ligne)
            for (int i = 0; i < r; ++i) {
                const double c = ligne * kPiece, a = i * kPiece - kDemiMur,
                             b = a + kPiece + 2 * kDemiMur;
                Mur(base, param, XPoint3(a, c, 0), XPoint3(b, c, 0), z1);
                Mur(base, param, XPoint3(c, a, 0), XPoint3(c, b, 0), z1);
            }
        blocs += base.GetNbElem() + 1 - premier;
        if (!parEtage) continue;
        for (uint32_t id = premier; id <= base.GetNbElem(); ++id)
            base.GetElem(id)->FlagON(ElemBase::kPickable);
        base.Unlock();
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

// FNV-1a over the bytes of values, in order.
class Empreinte {
public:
    template <class T> void Ajoute(const T& v) {
        const auto* octet = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) {
            fValeur ^= octet[i];
            fValeur *= 1099511628211ull;
        }
    }
    void Ajoute(const XPoint3& p) {
        Ajoute(p.x);
        Ajoute(p.y);
        Ajoute(p.z);
    }
    uint64_t Valeur() const { return fValeur; }

private:
    uint64_t fValeur = 14695981039346656037ull;
};

void Empreindre(const PersObj& o, Empreinte& e) {
    e.Ajoute(o.GetType());
    if (o.GetType() == PersObj::kTypeSeg) {
        const auto& s = static_cast<const PersSeg&>(o);
        e.Ajoute(s.GetDebut());
        e.Ajoute(s.GetFin());
        const CoupSeg& c = s.GetCoupe();
        e.Ajoute(c.GetNbSousSegment());
        for (int32_t i = 0; i < c.GetNbSousSegment(); ++i) {
            e.Ajoute(c.GetDebutSousSegment(i));
            e.Ajoute(c.GetFinSousSegment(i));
        }
        return;
    }
    if (o.GetType() != PersObj::kTypeGroupe) {
        e.Ajoute(o.VisibleGlobal());
        const Envelope b = o.GetVolume();
        e.Ajoute(b.GetMin());
        e.Ajoute(b.GetMax());
        // A face's cut, entry by entry.
        const CoupFac* coupe =
            o.GetType() == PersObj::kTypeFac    ? &static_cast<const PersFac&>(o).Coupe()
            : o.GetType() == PersObj::kTypeFace ? &static_cast<const PersFace&>(o).Coupe()
                                                : nullptr;
        if (coupe) {
            const int32_t n = coupe->GetNbCoupure();
            e.Ajoute(n);
            for (int32_t i = 0; i < n; ++i)
                e.Ajoute(coupe->GetEntree(i));
        }
        return;
    }
    const auto& g = static_cast<const PersGroupe&>(o);
    e.Ajoute(g.GetNb());
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Empreindre(*m, e);
}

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

// The CPU time (every thread's) and the clock at each phase of the run: 1 its start, 2 the
// objects made, 3 the hidden lines.
struct Phases : SuiviPers {
    void Phase(int32_t phase) override {
        if (phase < 1 || phase > 3) return;
        cpu[phase - 1] = SecondesCPU();
        reel[phase - 1] = std::chrono::steady_clock::now();
    }
    double cpu[3] = {};
    std::chrono::steady_clock::time_point reel[3];
};

struct Resultat {
    uint32_t blocs = 0;
    double secondes = 0;
    double cpu = 0;
    double faire = 0;      // CPU seconds making the objects, volumes and masks
    double cacher = 0;     // CPU seconds of the hidden-line pass
    double cacherReel = 0; // its seconds by the clock
    double faireReel = 0;  // the making's seconds by the clock
    double ecartMs = 0;
    double ecartCpuMs = 0;
    Longueurs longueurs;
    uint64_t empreinte = 0;
    int16_t code = 0;
};

// The views, as the benchmark's first argument.
enum Vue { kAxonometrique = 0, kConique = 1, kCoupe = 2 };

Resultat Calculer(int r, int s, Vue genre, bool parEtage, bool arbre) {
    Resultat res;
    BaseDD base;
    if (base.IBaseDD(nullptr, 0, 0) != 0) return res;
    res.blocs = Construire(base, r, s, parEtage);
    // The boxes, as the document's first redraw computes them.
    base.CalculEncombrement(0);
    base.Unlock();
    const double cote = r * kPiece, haut = s * (kDalle + kHauteur);
    const XPoint3 centre(cote / 2, cote / 2, haut / 2);
    const double diagonale = std::sqrt(cote * cote * 2 + haut * haut);
    const double d = 1.5 * diagonale / std::sqrt(3.0);
    VuePers vue;
    if (genre == kAxonometrique)
        vue.obs.Init(XVecteur3(1, 1, 1));
    else
        vue.obs.Init(XPoint3(centre.x + d, centre.y + d, centre.z + gHauteurOeil * d));
    vue.cible = centre;
    const double coupe = (s / 2) * (kDalle + kHauteur) + kDalle + 120000;
    vue.planTravail.Init(XPoint3(0, 0, genre == kCoupe ? coupe : 0), XVecteur3(0, 0, 1));
    PersParam reglages;
    reglages.fModeVuePers = genre == kCoupe ? 1 : 0;
    reglages.fFaces = gFaces ? 1 : 0;
    CoupeParam section;
    PrmPers prm;
    prm.Init(&base, vue, nullptr, &reglages, &section);
    TMemo memo;
    int32_t count = 0;
    ArbreObjets::fActif = arbre;
    HorlogeMesuree horloge;
    platform::events::InstallClock(&horloge);
    const auto debut = std::chrono::steady_clock::now();
    const double cpu0 = SecondesCPU();
    Phases phases;
    res.code = CalculPers(base, &prm, &memo, &count, &phases, 1);
    res.cpu = SecondesCPU() - cpu0;
    res.faire = phases.cpu[1] - phases.cpu[0];
    res.cacher = phases.cpu[2] - phases.cpu[1];
    res.cacherReel = std::chrono::duration<double>(phases.reel[2] - phases.reel[1]).count();
    res.faireReel = std::chrono::duration<double>(phases.reel[1] - phases.reel[0]).count();
    const auto fin = std::chrono::steady_clock::now();
    platform::events::InstallClock(nullptr);
    ArbreObjets::fActif = true;
    res.secondes = std::chrono::duration<double>(fin - debut).count();
    res.ecartMs = horloge.EcartMaxMs();
    res.ecartCpuMs = horloge.EcartCpuMaxMs();
    if (res.code == 0 && prm.GetObjet()) {
        Mesurer(*prm.GetObjet(), res.longueurs);
        Empreinte e;
        Empreindre(*prm.GetObjet(), e);
        res.empreinte = e.Valeur();
    }
    memo.UnlockAll();
    prm.Init();
    base.Unlock();
    return res;
}

double Ecart(double a, double b) {
    const double m = std::max(std::fabs(a), std::fabs(b));
    return m == 0 ? 0 : std::fabs(a - b) / m;
}

// The aim for that many blocks, in CPU seconds on one processor: 0.07 s at 5,046 blocks and less
// in proportion, 0.28 s at 20,670, a straight line between, N log N beyond.
double Objectif(uint32_t blocs) {
    if (blocs <= 5046) return 0.07 * blocs / 5046.0;
    if (blocs <= 20670) return 0.07 + (0.28 - 0.07) * (blocs - 5046.0) / (20670.0 - 5046.0);
    return 0.28 * blocs * std::log(double(blocs)) / (20670.0 * std::log(20670.0));
}

void Batiments(benchmark::State& state) {
    static Lancement lancement;
    const auto genre = Vue(state.range(0));
    const char* noms[] = {"Axonometric view", "Conical view", "Section"};
    const bool parEtage = state.range(1) != 0;
    for (auto _ : state) {
        std::printf("\n%s%s, %d storeys, %d threads\n%7s %6s %7s %7s %7s %7s %7s %7s %7s "
                    "%10s %10s %8s %7s %7s %7s %8s\n",
                    noms[genre], parEtage ? ", each storey a group" : "", gEtages,
                    int(parallele::NbFils()), "R x R", "blocks", "wall s", "CPU s", "make s",
                    "make wl", "hide s", "hide wl", "aim s", "visible m", "hidden m", "exponent",
                    "poll ms", "cpu ms", "plain s", "rel diff");
        double tPrecedent = 0, nPrecedent = 0;
        for (const int r : gPieces) {
            Resultat res = Calculer(r, gEtages, genre, parEtage, true);
            for (int k = 1; k < gRepetitions; ++k) {
                const Resultat autre = Calculer(r, gEtages, genre, parEtage, true);
                if (autre.secondes < res.secondes) res = autre;
            }
            char exposant[16] = "-";
            if (nPrecedent > 0 && tPrecedent > 0 && res.cpu > 0 && res.blocs > nPrecedent)
                std::snprintf(exposant, sizeof exposant, "%.2f",
                              std::log(res.cpu / tPrecedent) / std::log(res.blocs / nPrecedent));
            std::string plain = "-", diff = "-";
            if (res.blocs <= gPlain) {
                const Resultat p = Calculer(r, gEtages, genre, parEtage, false);
                char texte[32];
                std::snprintf(texte, sizeof texte, "%.1e",
                              std::max(Ecart(p.longueurs.visible, res.longueurs.visible),
                                       Ecart(p.longueurs.cachee, res.longueurs.cachee)));
                diff = texte;
                std::snprintf(texte, sizeof texte, "%.3f", p.cpu);
                plain = texte;
            }
            std::printf("%3d x %-3d %6u %7.3f %7.3f %7.3f %7.3f %7.3f %7.3f %7.3f %10.1f %10.1f "
                        "%8s %7.2f %7.2f %7s %8s%s\n",
                        r, r, res.blocs, res.secondes, res.cpu, res.faire, res.faireReel,
                        res.cacher, res.cacherReel, Objectif(res.blocs),
                        res.longueurs.visible / 100000, res.longueurs.cachee / 100000, exposant,
                        res.ecartMs, res.ecartCpuMs, plain.c_str(), diff.c_str(),
                        res.code ? " (run failed)" : "");
            if (gEmpreinte)
                std::printf("          visible %.9f m, hidden %.9f m, fingerprint %016llx\n",
                            res.longueurs.visible / 100000, res.longueurs.cachee / 100000,
                            static_cast<unsigned long long>(res.empreinte));
            std::fflush(stdout);
            tPrecedent = res.cpu;
            nPrecedent = res.blocs;
        }
    }
}

BENCHMARK(Batiments)
    ->Args({kConique, 0})
    ->Args({kAxonometrique, 0})
    ->Args({kCoupe, 0})
    ->Args({kConique, 1})
    ->Args({kAxonometrique, 1})
    ->Args({kCoupe, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Takes --rooms, --storeys and --plain off the command line; answers false on a bad value.
bool LireArguments(int& argc, char** argv) {
    int garde = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto valeur = [&](const char* nom) -> const char* {
            const size_t n = std::strlen(nom);
            return a.compare(0, n, nom) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = valeur("--rooms=")) {
            gPieces.clear();
            for (const char* p = v; *p;) {
                char* fin = nullptr;
                const long r = std::strtol(p, &fin, 10);
                if (fin == p || r < 1 || r > 200) return false;
                gPieces.push_back(int(r));
                p = *fin == ',' ? fin + 1 : fin;
                if (*fin && *fin != ',') return false;
            }
        } else if (const char* v = valeur("--storeys=")) {
            gEtages = std::atoi(v);
            if (gEtages < 1 || gEtages > 200) return false;
        } else if (const char* v = valeur("--repeat=")) {
            gRepetitions = std::max(1, std::atoi(v));
        } else if (const char* v = valeur("--threads=")) {
            parallele::FixerNbFils(std::max(1, std::atoi(v)));
        } else if (a == "--fingerprint") {
            gEmpreinte = true;
        } else if (a == "--faces") {
            gFaces = true;
        } else if (const char* v = valeur("--eye-height=")) {
            char* fin = nullptr;
            gHauteurOeil = std::strtod(v, &fin);
            if (fin == v || *fin || !std::isfinite(gHauteurOeil)) return false;
        } else if (a == "--no-avx2") {
            Envelope::SetTestPlansAvx2(false);
        } else if (const char* v = valeur("--plain=")) {
            gPlain = uint32_t(std::strtoul(v, nullptr, 10));
        } else {
            argv[garde++] = argv[i];
        }
    }
    argc = garde;
    return !gPieces.empty();
}

} // namespace

int main(int argc, char** argv) {
    if (!LireArguments(argc, argv)) {
        std::fprintf(stderr,
                     "usage: %s [--rooms=R[,R...]] [--storeys=S] [--plain=N] [--repeat=K] "
                     "[--threads=N] [--fingerprint] [--faces] [--eye-height=F] [--no-avx2]\n",
                     argv[0]);
        return 2;
    }
    // KOR_BENCH_SANS_AIDE=1: the runs without the helper thread that touches the arena's pages
    // ahead of the making, for a comparison in the same binary.
    if (const char* sans = std::getenv("KOR_BENCH_SANS_AIDE"); sans && *sans == '1')
        AidePages::FixerMode(AidePages::Mode::Jamais);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
