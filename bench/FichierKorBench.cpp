// A document of 100,000 elements (27.6 MB) and one of 400,000 (110 MB) saved and opened in the
// native format. Beside each figure, measured in the same run on the same bytes: the plain write
// (the same number of bytes written to a new file of the same folder with the system's calls in
// pieces of the program's file buffer, then, as the safe save does, flushed to the disk and
// renamed over the old one) and the plain read (the document's file read back whole in pieces of
// the same size), so that a figure can be judged on any machine.
//
// Rates in MB/s (10^6 bytes) from the best of the iterations (the figures after _cpu from the
// process's CPU time, those after _reel from the clock); the aims: saving at least half the plain
// write, every open at least 1.5 GB/s of CPU time, the first open of a process within 1.5 times a
// later one.
//
// The elements are what a drawing holds: walls with their construction histories, segments,
// circles and closed contours, in equal numbers.
//
// The first open of a process reads into fresh memory, whose pages a helper thread touches ahead
// of the reader; KOR_BENCH_SANS_AIDE=1 in the environment runs every open without it, for a
// comparison in the same binary.

#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "files/FichierKor.h"
#include "files/KorDocData.h"
#include "foundation/AidePages.h"
#include "foundation/TKorFile.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/GenresModele.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/memory/Memory.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr double kObjectifLectureMBs = 1500;
constexpr double kObjectifPartEcriture = 0.5;              // of the plain write's rate
constexpr double kObjectifPremiere = 1.5;                  // times a later open's CPU time
constexpr size_t kMorceau = size_t(TKorFile::kBufferSize); // the pieces the program moves
constexpr int kEssaisBruts = 5;

class DocBench : public KorDocData {
public:
    DocBench() {
        base->IBaseDD(nullptr, 0, 1);
        prefs->InitPreference(nullptr);
    }
    // The launch's end releases the base before the work buffers go: nothing is left to unlock.
    ~DocBench() override {
        if (base) base->Unlock();
    }
    TKorDoc* GetDoc() override { return nullptr; }
    BaseDD* GetBase() override { return base.get(); }
    PreferenceDoc* GetPreferences() override { return prefs.get(); }
    bool IsLayout() override { return false; }
    void RemplacerBase(std::unique_ptr<BaseDD> lue) override { base = std::move(lue); }
    void PostAlerte(int16_t) override {}

    std::unique_ptr<BaseDD> base = std::make_unique<BaseDD>();
    std::unique_ptr<PreferenceDoc> prefs = std::make_unique<PreferenceDoc>();
};

// A wall from (x, y) along x with the history of a two-click wall, not run.
void Mur(BaseDD& base, double x, double y) {
    const uint32_t size = uint32_t(sizeof(Bloc) + Historique::Taille(3, 7));
    void* place = base.GetNouveau(size);
    if (!place) return;
    auto* b = ::new (place) Bloc(XPoint3(x, y, 0), XPoint3(x + 1000, y + 200, 3000));
    b->SetTaille(size);
    b->IBloc(&base, nullptr);
    Historique* h = nullptr;
    b->GetNewHistorique(&h, 1000, 3, 7);
    PntC p[3];
    XPoint3 a(x, y, 0), e(x + 1000, y, 0);
    XVecteur3 n(0, 0, 1000);
    p[0].Init(&a);
    p[1].Init(&e);
    p[2].Init(&n);
    for (uint32_t i = 0; i < 3; ++i)
        h->SetPntC(p[i], i + 1);
    const double params[7] = {200, 0, 3000, 3, 0, 0, 0};
    for (uint32_t i = 0; i < 7; ++i)
        h->SetParam(params[i], i + 1);
    base.AjouterElement(b, 1, 0);
    base.Unlock();
}

void Remplir(BaseDD& base, uint32_t nbElements) {
    base.AgrandirTable(nbElements);
    Attribut attribut;
    ElemParam param;
    for (uint32_t i = 0; i < nbElements; ++i) {
        const double x = 100.0 * (i % 1000);
        const double y = 100.0 * (i / 1000);
        switch (i % 4) {
        case 0:
            Mur(base, x, y);
            break;
        case 1: {
            const XPoint3 a(x, y, 0), b(x + 50, y + 50, 0);
            AjouteSeg(base, &a, &b, attribut, &param);
            break;
        }
        case 2: {
            const XPoint3 p[3] = {XPoint3(x + 30, y, 0), XPoint3(x - 30, y, 0),
                                  XPoint3(x, y + 30, 0)};
            AjouteCercle(base, p, 1, attribut, param);
            break;
        }
        default: {
            const XPoint3 p[4] = {XPoint3(x, y, 0), XPoint3(x + 80, y, 0),
                                  XPoint3(x + 80, y + 60, 0), XPoint3(x, y + 60, 0)};
            AjouterContourN(base, p, 4, attribut, 1);
            break;
        }
        }
    }
    base.Unlock();
}

std::filesystem::path Chemin(const char* quoi) {
    return std::filesystem::temp_directory_path() /
           ("kor-bench-" + std::to_string(::getpid()) + "-" + quoi);
}

// The document written as the application saves it: to a temporary file of the same folder,
// flushed to the disk and renamed over the old file (SaveThrough).
OSErr Enregistrer(KorDocData& doc, const std::filesystem::path& chemin) {
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(chemin);
    return platform::files::SaveThrough(
        file, [&]() -> int16_t { return fichier_kor::WriteDocument(doc, &file); });
}

OSErr Ouvrir(KorDocData& doc, const std::filesystem::path& chemin) {
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(chemin);
    OSErr err = file.OpenDataFork(platform::files::kPermRead);
    if (!err) err = fichier_kor::ReadDocument(doc, &file);
    file.CloseDataFork();
    return err;
}

// The launch the application makes, the document built and saved once; undone at the end.
struct Lancement {
    explicit Lancement(uint32_t n) : nbElements(n) {
        if (const char* sans = std::getenv("KOR_BENCH_SANS_AIDE"); sans && *sans == '1')
            AidePages::FixerMode(AidePages::Mode::Jamais);
        EnregistrerGenresModele();
        LaunchBuilding();
        LaunchDrafting();
        BaseDD::AtLaunch();
        Remplir(*doc.base, nbElements);
        Enregistrer(doc, Chemin("doc"));
        taille = int64_t(std::filesystem::file_size(Chemin("doc")));
    }
    ~Lancement() {
        doc.base.reset();
        BaseDD::AtExit();
        ResetDrafting();
        ResetBuildingServices();
        ElemTypeTable::Reset();
        std::error_code ignored;
        std::filesystem::remove(Chemin("doc"), ignored);
        std::filesystem::remove(Chemin("copie"), ignored);
        std::filesystem::remove(Chemin("brut"), ignored);
    }
    const uint32_t nbElements;
    DocBench doc;
    int64_t taille = 0;
};

// The document of n elements, the one of another size released first.
Lancement& LeLancement(uint32_t n) {
    static std::unique_ptr<Lancement> lancement;
    if (!lancement || lancement->nbElements != n) {
        lancement.reset();
        lancement = std::make_unique<Lancement>(n);
    }
    return *lancement;
}

// CPU time of the process and time of the clock, in ms.
struct Duree {
    double cpu = std::numeric_limits<double>::infinity();
    double reel = std::numeric_limits<double>::infinity();
    void Garder(const Duree& d) {
        cpu = std::min(cpu, d.cpu);
        reel = std::min(reel, d.reel);
    }
};

Duree Mesurer(const std::function<void()>& fn) {
    auto cpu = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    const double c0 = cpu();
    const auto r0 = std::chrono::steady_clock::now();
    fn();
    const auto r1 = std::chrono::steady_clock::now();
    const double c1 = cpu();
    return {c1 - c0, std::chrono::duration<double, std::milli>(r1 - r0).count()};
}

// The plain write of n bytes as the safe save makes it (a new file of the folder written in pieces
// of the program's file buffer, flushed to the disk, renamed over the old one, the folder flushed)
// and the plain read of the document's file: the best of a few of each.
struct Bruts {
    Duree ecriture, lecture;
};

Bruts MesurerBruts(int64_t n) {
    Bruts bruts;
    std::vector<char> octets(size_t(n), 'k');
    const std::filesystem::path cible = Chemin("brut");
    const std::filesystem::path temporaire = Chemin("brut-temporaire");
    for (int essai = 0; essai < kEssaisBruts; ++essai) {
        bruts.ecriture.Garder(Mesurer([&] {
            int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            for (size_t fait = 0; fd >= 0 && fait < octets.size();) {
                const ssize_t k =
                    ::write(fd, octets.data() + fait, std::min(kMorceau, octets.size() - fait));
                if (k <= 0) break;
                fait += size_t(k);
            }
            if (fd < 0) return;
            ::fsync(fd);
            ::close(fd);
            ::rename(temporaire.c_str(), cible.c_str());
            const int dossier = ::open(cible.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
            if (dossier >= 0) {
                ::fsync(dossier);
                ::close(dossier);
            }
        }));
    }
    for (int essai = 0; essai < kEssaisBruts; ++essai) {
        bruts.lecture.Garder(Mesurer([&] {
            int fd = ::open(Chemin("doc").c_str(), O_RDONLY | O_CLOEXEC);
            for (size_t fait = 0; fd >= 0 && fait < octets.size();) {
                const ssize_t k =
                    ::read(fd, octets.data() + fait, std::min(kMorceau, octets.size() - fait));
                if (k <= 0) break;
                fait += size_t(k);
            }
            if (fd >= 0) ::close(fd);
            benchmark::DoNotOptimize(octets.data());
        }));
    }
    return bruts;
}

double MBs(int64_t octets, double ms) {
    return ms > 0 ? double(octets) / 1e3 / ms : 0;
}

// The figures of a benchmark (its best iteration) beside the plain write and read of its bytes,
// which it answers.
Bruts Rapporter(benchmark::State& state, const Lancement& l, const Duree& meilleure) {
    const Bruts bruts = MesurerBruts(l.taille);
    state.SetBytesProcessed(int64_t(state.iterations()) * l.taille);
    state.counters["octets"] = double(l.taille);
    state.counters["elements"] = l.nbElements;
    if (meilleure.cpu < std::numeric_limits<double>::infinity()) {
        state.counters["MB_s_cpu"] = MBs(l.taille, meilleure.cpu);
        state.counters["MB_s_reel"] = MBs(l.taille, meilleure.reel);
    }
    state.counters["brut_ecr_MB_s_cpu"] = MBs(l.taille, bruts.ecriture.cpu);
    state.counters["brut_ecr_MB_s_reel"] = MBs(l.taille, bruts.ecriture.reel);
    state.counters["brut_lec_MB_s_cpu"] = MBs(l.taille, bruts.lecture.cpu);
    state.counters["brut_lec_MB_s_reel"] = MBs(l.taille, bruts.lecture.reel);
    return bruts;
}

void BM_Enregistrer(benchmark::State& state) {
    Lancement& l = LeLancement(uint32_t(state.range(0)));
    Duree meilleure;
    for (auto _ : state) {
        OSErr err = 0;
        meilleure.Garder(Mesurer([&] { err = Enregistrer(l.doc, Chemin("copie")); }));
        if (err != 0) state.SkipWithError("the save failed");
    }
    const Bruts bruts = Rapporter(state, l, meilleure);
    // The save's rate as a share of the plain write's, in CPU time, beside its aim.
    if (meilleure.cpu > 0 && meilleure.cpu < std::numeric_limits<double>::infinity())
        state.counters["part_brut_ecr"] = bruts.ecriture.cpu / meilleure.cpu;
    state.counters["objectif_part"] = kObjectifPartEcriture;
}

void BM_Ouvrir(benchmark::State& state) {
    Lancement& l = LeLancement(uint32_t(state.range(0)));
    Duree meilleure;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<DocBench>();
        state.ResumeTiming();
        OSErr err = 0;
        meilleure.Garder(Mesurer([&] { err = Ouvrir(*doc, Chemin("doc")); }));
        if (err != 0 || doc->base->GetNbElem() != l.nbElements)
            state.SkipWithError("the document did not read whole");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["objectif_MB_s"] = kObjectifLectureMBs;
    Rapporter(state, l, meilleure);
}

// The first opens of the process one by one: CPU time (of the process, and of the reading thread
// alone), clock time, rate, minor page faults and helper threads started of each, so that what the
// first open pays and the next ones do not shows (run it alone, before any other open:
// --benchmark_filter=BM_PremieresOuvertures/100000).
void PremieresOuvertures(benchmark::State& state, bool annoncee) {
    Lancement& l = LeLancement(uint32_t(state.range(0)));
    Duree meilleure;
    double premiere = 0; // the first open's CPU time
    if (annoncee) {
        // As the Open dialog does when the user selects the file; the user confirms once the
        // memory is ready (the clock time it took is printed beside).
        const auto r0 = std::chrono::steady_clock::now();
        fichier_kor::AnnoncerOuverture(Chemin("doc"));
        state.counters["chauffe_cpu_ms"] = platform::memory::WaitWarmUp();
        state.counters["chauffe_reel_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - r0)
                .count();
        state.counters["chauffe_MB"] = double(platform::memory::WarmUpBytes()) / 1048576.0;
    }
    for (auto _ : state) {
        for (int i = 1; i <= 3; ++i) {
            auto doc = std::make_unique<DocBench>();
            rusage avant{}, apres{};
            ::getrusage(RUSAGE_SELF, &avant);
            const uint64_t aides = AidePages::Demarrages();
            OSErr err = 0;
            timespec lecteur0{}, lecteur1{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &lecteur0);
            const Duree d = Mesurer([&] { err = Ouvrir(*doc, Chemin("doc")); });
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &lecteur1);
            ::getrusage(RUSAGE_SELF, &apres);
            if (err != 0) state.SkipWithError("the document did not read");
            if (i == 1)
                premiere = d.cpu;
            else
                meilleure.Garder(d);
            auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
            const std::string n = std::to_string(i);
            state.counters["cpu_ms_" + n] = d.cpu;
            state.counters["reel_ms_" + n] = d.reel;
            // The reading thread's own CPU time, without the helper's.
            state.counters["cpu_lecteur_ms_" + n] = (lecteur1.tv_sec - lecteur0.tv_sec) * 1e3 +
                                                    (lecteur1.tv_nsec - lecteur0.tv_nsec) / 1e6;
            state.counters["aides_" + n] = double(AidePages::Demarrages() - aides);
            state.counters["MB_s_cpu_" + n] = MBs(l.taille, d.cpu);
            state.counters["sys_ms_" + n] = ms(apres.ru_stime) - ms(avant.ru_stime);
            state.counters["fautes_" + n] = double(apres.ru_minflt - avant.ru_minflt);
        }
    }
    Rapporter(state, l, meilleure);
    // The first open's CPU time in times the best later one's, beside its aim.
    if (meilleure.cpu > 0 && meilleure.cpu < std::numeric_limits<double>::infinity())
        state.counters["fois_premiere"] = premiere / meilleure.cpu;
    state.counters["objectif_fois"] = kObjectifPremiere;
}

void BM_PremieresOuvertures(benchmark::State& state) {
    PremieresOuvertures(state, false);
}

// The same after the file was announced as about to open: the first open finds its records'
// room made ready (fichier_kor::AnnoncerOuverture).
void BM_PremieresOuverturesAnnoncees(benchmark::State& state) {
    PremieresOuvertures(state, true);
}

} // namespace

// The argument: the document's element count.
BENCHMARK(BM_PremieresOuvertures)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enregistrer)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ouvrir)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PremieresOuvertures)->Arg(400000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PremieresOuverturesAnnoncees)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PremieresOuverturesAnnoncees)
    ->Arg(400000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enregistrer)->Arg(400000)->Unit(benchmark::kMillisecond);
// Several opens, so that the later ones find the record room the earlier ones released.
BENCHMARK(BM_Ouvrir)->Arg(400000)->Iterations(4)->Unit(benchmark::kMillisecond);
