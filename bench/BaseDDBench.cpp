// A document database of 100,000 elements: created, regenerated in its four passes and written as
// its element chunk, each step alone and the three together, against the limit of one second for
// the whole; and the chunk read back, whose bytes per second compare with the writing's.
//
// Each element is a segment whose history holds two constrained points: the end of the element
// before it and a free point, as a chain of walls drawn end to end would be.

#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Element3D.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include "platform/files/TFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <unistd.h>

namespace {

constexpr uint32_t kNbElements = 100000;
constexpr double kLimiteMs = 1000;
constexpr uint32_t kTypeMur = 0xF7;

class Mur : public ElementTE {
public:
    Mur() { SetTaille(sizeof(Mur)); }
    uint32_t GetType() const override { return kTypeMur; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t GetPt(XPoint3* out, uint32_t n) override {
        if (n > 1) return -1;
        *out = n == 0 ? a : b;
        return 0;
    }
    int16_t ExecuteHisto(Historique* h) override {
        h->GetPt(&a, 1, GetBase());
        h->GetPt(&b, 2, GetBase());
        return 0;
    }

    XPoint3 a;
    XPoint3 b;
};

// The elements, each added as one operation, as a tool adds them.
void Creer(BaseDD& base) {
    base.AgrandirTable(kNbElements);
    const uint32_t size = uint32_t(sizeof(Mur) + Historique::Taille(2, 0));
    for (uint32_t i = 1; i <= kNbElements; ++i) {
        void* place = base.GetNouveau(size);
        if (!place) break;
        Mur* mur = ::new (place) Mur;
        mur->SetTaille(size);
        mur->IElemBase(&base, nullptr);
        Historique* h = nullptr;
        mur->GetNewHistorique(&h, 1, 2, 0);
        PntC debut;
        XPoint3 origine(100.0 * i, 0, 0);
        if (i > 1)
            debut.Init(eExtremite, &origine, i - 1, 1, 0, 0, nullptr, 0, 0);
        else
            debut.Init(&origine);
        PntC fin;
        XPoint3 bout(100.0 * i + 100, 50, 0);
        fin.Init(&bout);
        h->SetPntC(debut, 1);
        h->SetPntC(fin, 2);
        base.AjouterElement(mur, 1, 0);
        base.Unlock(); // the base stays locked after an addition: the block must be free to grow
    }
}

std::filesystem::path Chemin() {
    return std::filesystem::temp_directory_path() / ("kor-bench-" + std::to_string(::getpid()));
}

OSErr Ecrire(BaseDD& base) {
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(Chemin());
    file.CreateFile();
    OSErr err = file.OpenDataFork(platform::files::kPermReadWrite);
    if (!err) err = base.WriteListe(&file, BaseDD::kTagElements);
    file.CloseDataFork();
    return err;
}

struct Lancement {
    Lancement() {
        BaseDD::AtLaunch();
        ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Mur>(kTypeMur));
    }
    ~Lancement() {
        BaseDD::AtExit();
        std::error_code ignored;
        std::filesystem::remove(Chemin(), ignored);
    }
};

void Rapporter(benchmark::State& state) {
    state.counters["elements"] = kNbElements;
    state.counters["limite_ms"] = kLimiteMs;
}

void BM_Creer(benchmark::State& state) {
    Lancement lancement;
    for (auto _ : state) {
        BaseDD base;
        base.IBaseDD(nullptr, 0, 0);
        Creer(base);
        benchmark::DoNotOptimize(base.GetNbElem());
    }
    Rapporter(state);
}

void BM_Regenerer(benchmark::State& state) {
    Lancement lancement;
    BaseDD base;
    base.IBaseDD(nullptr, 0, 0);
    Creer(base);
    for (auto _ : state)
        benchmark::DoNotOptimize(base.ExecuteAllHistorique(1));
    Rapporter(state);
}

void BM_Ecrire(benchmark::State& state) {
    Lancement lancement;
    BaseDD base;
    base.IBaseDD(nullptr, 0, 0);
    Creer(base);
    for (auto _ : state)
        benchmark::DoNotOptimize(Ecrire(base));
    int32_t taille = 0;
    base.DoNeedDataDiskSpace(taille);
    state.counters["octets"] = taille;
    state.SetBytesProcessed(int64_t(state.iterations()) * taille);
    Rapporter(state);
}

// The three together, the figure the limit is about.
void BM_CreerRegenererEcrire(benchmark::State& state) {
    Lancement lancement;
    for (auto _ : state) {
        BaseDD base;
        base.IBaseDD(nullptr, 0, 0);
        Creer(base);
        benchmark::DoNotOptimize(base.ExecuteAllHistorique(1));
        benchmark::DoNotOptimize(Ecrire(base));
    }
    Rapporter(state);
}

// Reading the chunk BM_Ecrire writes, into a new base; making the base and destroying it with its
// elements are not part of the reading and are left out of the time.
void BM_Lire(benchmark::State& state) {
    Lancement lancement;
    {
        BaseDD base;
        base.IBaseDD(nullptr, 0, 0);
        Creer(base);
        Ecrire(base);
    }
    auto base = std::make_unique<BaseDD>();
    for (auto _ : state) {
        state.PauseTiming();
        base = std::make_unique<BaseDD>();
        base->IBaseDD(nullptr, 0, 0);
        state.ResumeTiming();
        TKorFile file(0, 0);
        file.Specify(Chemin());
        file.OpenDataFork(platform::files::kPermRead);
        uint32_t tag = 0;
        file.Read(&tag);
        benchmark::DoNotOptimize(base->ReadListe(&file));
        file.CloseDataFork();
        if (base->GetNbElem() != kNbElements) state.SkipWithError("the chunk did not read whole");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(Chemin())));
    Rapporter(state);
}

} // namespace

BENCHMARK(BM_Creer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Regenerer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ecrire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreerRegenererEcrire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lire)->Unit(benchmark::kMillisecond);
