#include "foundation/Parallele.h"

#include "foundation/KbArret.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace parallele {
namespace {

std::atomic<int32_t> gNbFixe{0};
std::atomic<int32_t> gSections{0};

// The stop flag of the outermost section the thread works in (as its caller or as a helper);
// null outside any section.
thread_local std::atomic<bool>* tArret = nullptr;

// A section under way: its pieces, the next one to take, and the helpers it may still take in
// and has at work.
struct Section {
    const std::function<void(int32_t)>* piece = nullptr;
    int32_t n = 0;
    std::atomic<int32_t> prochain{0};
    std::atomic<bool>* arret = nullptr;
    int32_t places = 0; // under the team's lock
    int32_t actifs = 0; // under the team's lock

    bool Invite() const {
        return places > 0 && prochain.load(std::memory_order_relaxed) < n &&
               !arret->load(std::memory_order_relaxed);
    }
};

// The threads kept for the sections, made as a section first needs them. A free thread joins the
// section opened last among those that still have pieces to hand out and room for a helper: the
// innermost ones, which a piece of an outer section waits for.
class Equipe {
public:
    static Equipe& Commune() {
        static Equipe equipe;
        return equipe;
    }

    ~Equipe() {
        {
            std::lock_guard<std::mutex> verrou(fVerrou);
            fQuitter = true;
        }
        fReveil.notify_all();
        for (std::thread& f : fFils)
            f.join();
    }

    bool Executer(int32_t n, const std::function<void(int32_t)>& piece, int32_t fils) {
        const bool exterieure = tArret == nullptr;
        std::atomic<bool> arretPropre{false};
        Section section;
        section.piece = &piece;
        section.n = n;
        section.arret = exterieure ? &arretPropre : tArret;
        section.places = fils - 1;
        {
            std::lock_guard<std::mutex> verrou(fVerrou);
            while (int32_t(fFils.size()) < fils - 1)
                fFils.emplace_back([this] { Boucle(); });
            fOuvertes.push_back(&section);
            if (exterieure) gSections.fetch_add(1);
        }
        fReveil.notify_all();
        if (exterieure) tArret = section.arret;
        // The asking thread takes pieces too, polling between them as inside them: the key in
        // the thread that began the outermost section, the stop flag in the others.
        for (;;) {
            if (KbArret()) {
                section.arret->store(true, std::memory_order_relaxed);
                break;
            }
            const int32_t k = section.prochain.fetch_add(1, std::memory_order_relaxed);
            if (k >= n) break;
            piece(k);
        }
        // Then takes no more helpers and waits for those at work, looking at the key every
        // millisecond.
        {
            std::unique_lock<std::mutex> verrou(fVerrou);
            fOuvertes.erase(std::find(fOuvertes.begin(), fOuvertes.end(), &section));
            while (section.actifs > 0) {
                fFin.wait_for(verrou, std::chrono::milliseconds(1));
                if (section.actifs == 0) break;
                verrou.unlock();
                if (KbArretRelu()) section.arret->store(true, std::memory_order_relaxed);
                verrou.lock();
            }
            if (exterieure) gSections.fetch_sub(1);
        }
        if (exterieure) tArret = nullptr;
        return !section.arret->load(std::memory_order_relaxed);
    }

private:
    Equipe() = default;

    // The section a free thread joins; null when none invites one.
    Section* Choisir() const {
        for (auto s = fOuvertes.rbegin(); s != fOuvertes.rend(); ++s)
            if ((*s)->Invite()) return *s;
        return nullptr;
    }

    void Boucle() {
        std::unique_lock<std::mutex> verrou(fVerrou);
        for (;;) {
            Section* section = nullptr;
            fReveil.wait(verrou, [&] {
                if (fQuitter) return true;
                section = Choisir();
                return section != nullptr;
            });
            if (fQuitter) return;
            --section->places;
            ++section->actifs;
            verrou.unlock();
            tArret = section->arret;
            KbArretFil(section->arret);
            while (!section->arret->load(std::memory_order_relaxed)) {
                const int32_t k = section->prochain.fetch_add(1, std::memory_order_relaxed);
                if (k >= section->n) break;
                (*section->piece)(k);
            }
            KbArretFil(nullptr);
            tArret = nullptr;
            verrou.lock();
            // Several sections' callers may be waiting: each looks at its own count.
            if (--section->actifs == 0) fFin.notify_all();
        }
    }

    std::mutex fVerrou;
    std::condition_variable fReveil;
    std::condition_variable fFin;
    std::vector<std::thread> fFils;
    std::vector<Section*> fOuvertes; // in the order they were opened
    bool fQuitter = false;
};

} // namespace

int32_t NbFils() {
    if (const int32_t n = gNbFixe.load(std::memory_order_relaxed); n > 0)
        return std::min(n, kMaxFils);
    const unsigned processeurs = std::thread::hardware_concurrency();
    return std::clamp<int32_t>(int32_t(processeurs), 1, kMaxFils);
}

void FixerNbFils(int32_t n) {
    gNbFixe.store(std::max(n, 0), std::memory_order_relaxed);
}

bool EnSection() {
    return gSections.load(std::memory_order_relaxed) > 0;
}

bool Executer(int32_t n, const std::function<void(int32_t)>& piece) {
    if (n <= 0) return !KbArret();
    const int32_t fils = std::min(NbFils(), n);
    if (fils <= 1) {
        for (int32_t k = 0; k < n; ++k) {
            if (KbArret()) return false;
            piece(k);
        }
        return !KbArret();
    }
    return Equipe::Commune().Executer(n, piece, fils);
}

} // namespace parallele
