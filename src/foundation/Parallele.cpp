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
std::atomic<bool> gEnSection{false};

// The threads kept for the sections, made as a section first needs them; each joins a section
// at most once, while the section still invites threads.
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
        {
            std::unique_lock<std::mutex> verrou(fVerrou);
            while (int32_t(fFils.size()) < fils - 1)
                fFils.emplace_back([this] { Boucle(); });
            fPiece = &piece;
            fN = n;
            fProchain.store(0, std::memory_order_relaxed);
            fArret.store(false, std::memory_order_relaxed);
            fInvites = fils - 1;
            ++fGeneration;
            gEnSection.store(true);
        }
        fReveil.notify_all();
        // The calling thread takes pieces too, polling the key between them as inside them.
        for (;;) {
            if (KbArret()) {
                fArret.store(true, std::memory_order_relaxed);
                break;
            }
            const int32_t k = fProchain.fetch_add(1, std::memory_order_relaxed);
            if (k >= n) break;
            piece(k);
        }
        // Then waits for the others, looking at the key every millisecond.
        {
            std::unique_lock<std::mutex> verrou(fVerrou);
            fInvites = 0;
            while (fActifs > 0) {
                fFin.wait_for(verrou, std::chrono::milliseconds(1));
                if (fActifs == 0) break;
                verrou.unlock();
                if (KbArretRelu()) fArret.store(true, std::memory_order_relaxed);
                verrou.lock();
            }
            fPiece = nullptr;
            gEnSection.store(false);
        }
        return !fArret.load(std::memory_order_relaxed);
    }

private:
    Equipe() = default;

    void Boucle() {
        std::unique_lock<std::mutex> verrou(fVerrou);
        uint64_t vue = 0;
        for (;;) {
            fReveil.wait(verrou, [&] { return fQuitter || (fGeneration != vue && fInvites > 0); });
            if (fQuitter) return;
            vue = fGeneration;
            --fInvites;
            ++fActifs;
            const std::function<void(int32_t)>* piece = fPiece;
            const int32_t n = fN;
            verrou.unlock();
            KbArretFil(&fArret);
            while (!fArret.load(std::memory_order_relaxed)) {
                const int32_t k = fProchain.fetch_add(1, std::memory_order_relaxed);
                if (k >= n) break;
                (*piece)(k);
            }
            KbArretFil(nullptr);
            verrou.lock();
            if (--fActifs == 0) fFin.notify_all();
        }
    }

    std::mutex fVerrou;
    std::condition_variable fReveil;
    std::condition_variable fFin;
    std::vector<std::thread> fFils;
    const std::function<void(int32_t)>* fPiece = nullptr;
    int32_t fN = 0;
    std::atomic<int32_t> fProchain{0};
    std::atomic<bool> fArret{false};
    int32_t fInvites = 0;
    int32_t fActifs = 0;
    uint64_t fGeneration = 0;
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
    return gEnSection.load(std::memory_order_relaxed);
}

bool Executer(int32_t n, const std::function<void(int32_t)>& piece) {
    if (n <= 0) return !KbArret();
    const int32_t fils = std::min(NbFils(), n);
    if (fils <= 1 || EnSection()) {
        for (int32_t k = 0; k < n; ++k) {
            if (KbArret()) return false;
            piece(k);
        }
        return !KbArret();
    }
    return Equipe::Commune().Executer(n, piece, fils);
}

} // namespace parallele
