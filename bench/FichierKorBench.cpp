// A document of 100,000 elements saved and opened in the native format, each direction beside the
// raw copy of the same bytes (written to a file and read back with the system's calls in 64 KB
// pieces), against the aims of 800 MB/s for saving and 500 MB/s for opening.
//
// The elements are what a drawing holds: walls with their construction histories, segments,
// circles and closed contours, in equal numbers.

#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "files/FichierKor.h"
#include "files/KorDocData.h"
#include "foundation/TKorFile.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/GenresModele.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/files/TFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kNbElements = 100000;
constexpr double kObjectifEcritureMBs = 800;
constexpr double kObjectifLectureMBs = 500;
constexpr size_t kMorceau = 65536;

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

void Remplir(BaseDD& base) {
    base.AgrandirTable(kNbElements);
    Attribut attribut;
    ElemParam param;
    for (uint32_t i = 0; i < kNbElements; ++i) {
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

OSErr Enregistrer(KorDocData& doc, const std::filesystem::path& chemin) {
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(chemin);
    file.CreateFile();
    OSErr err = file.OpenDataFork(platform::files::kPermReadWrite);
    if (!err) err = fichier_kor::WriteDocument(doc, &file);
    const OSErr close = file.CloseDataFork();
    return err ? err : close;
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
    Lancement() {
        EnregistrerGenresModele();
        LaunchBuilding();
        LaunchDrafting();
        BaseDD::AtLaunch();
        Remplir(*doc.base);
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
    }
    DocBench doc;
    int64_t taille = 0;
};

Lancement& LeLancement() {
    static Lancement lancement;
    return lancement;
}

void Rapporter(benchmark::State& state, int64_t octets, double objectif) {
    state.SetBytesProcessed(int64_t(state.iterations()) * octets);
    state.counters["octets"] = double(octets);
    state.counters["elements"] = kNbElements;
    state.counters["objectif_MB_s"] = objectif;
}

void BM_Enregistrer(benchmark::State& state) {
    Lancement& l = LeLancement();
    for (auto _ : state) {
        if (Enregistrer(l.doc, Chemin("copie")) != 0) state.SkipWithError("the save failed");
    }
    Rapporter(state, l.taille, kObjectifEcritureMBs);
}

void BM_Ouvrir(benchmark::State& state) {
    Lancement& l = LeLancement();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<DocBench>();
        state.ResumeTiming();
        if (Ouvrir(*doc, Chemin("doc")) != 0 || doc->base->GetNbElem() != kNbElements)
            state.SkipWithError("the document did not read whole");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    Rapporter(state, l.taille, kObjectifLectureMBs);
}

// The first opens of the process one by one: CPU time and minor page faults of each, so that what
// the first open pays and the next ones do not shows (run it alone, before any other open).
void BM_PremieresOuvertures(benchmark::State& state) {
    Lancement& l = LeLancement();
    for (auto _ : state) {
        for (int i = 1; i <= 3; ++i) {
            auto doc = std::make_unique<DocBench>();
            rusage avant{}, apres{};
            ::getrusage(RUSAGE_SELF, &avant);
            if (Ouvrir(*doc, Chemin("doc")) != 0) state.SkipWithError("the document did not read");
            ::getrusage(RUSAGE_SELF, &apres);
            auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
            const std::string n = std::to_string(i);
            state.counters["cpu_ms_" + n] =
                ms(apres.ru_utime) + ms(apres.ru_stime) - ms(avant.ru_utime) - ms(avant.ru_stime);
            state.counters["sys_ms_" + n] = ms(apres.ru_stime) - ms(avant.ru_stime);
            state.counters["fautes_" + n] = double(apres.ru_minflt - avant.ru_minflt);
        }
    }
    Rapporter(state, l.taille, kObjectifLectureMBs);
}

// The same bytes written to a file and read back in 64 KB pieces with the system's calls.
void BM_CopieBruteEcriture(benchmark::State& state) {
    Lancement& l = LeLancement();
    std::vector<char> octets(size_t(l.taille), 'k');
    for (auto _ : state) {
        int fd = ::open(Chemin("copie").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (size_t fait = 0; fd >= 0 && fait < octets.size();) {
            const ssize_t n =
                ::write(fd, octets.data() + fait, std::min(kMorceau, octets.size() - fait));
            if (n <= 0) break;
            fait += size_t(n);
        }
        if (fd >= 0) ::close(fd);
    }
    Rapporter(state, l.taille, kObjectifEcritureMBs);
}

void BM_CopieBruteLecture(benchmark::State& state) {
    Lancement& l = LeLancement();
    std::vector<char> octets(size_t(l.taille));
    for (auto _ : state) {
        int fd = ::open(Chemin("doc").c_str(), O_RDONLY);
        for (size_t fait = 0; fd >= 0 && fait < octets.size();) {
            const ssize_t n =
                ::read(fd, octets.data() + fait, std::min(kMorceau, octets.size() - fait));
            if (n <= 0) break;
            fait += size_t(n);
        }
        if (fd >= 0) ::close(fd);
        benchmark::DoNotOptimize(octets.data());
    }
    Rapporter(state, l.taille, kObjectifLectureMBs);
}

} // namespace

BENCHMARK(BM_Enregistrer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopieBruteEcriture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PremieresOuvertures)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ouvrir)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopieBruteLecture)->Unit(benchmark::kMillisecond)->UseRealTime();
