#include "foundation/AidePages.h"

#include "foundation/Parallele.h"
#include "platform/memory/Memory.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr uint64_t kPage = 4096;
// The pages the helper claims at a time within a step.
constexpr uint64_t kPrise = 8 * kPage;
std::atomic<AidePages::Mode> gMode{AidePages::Mode::Auto};
std::atomic<uint64_t> gDemarrages{0};

} // namespace

AidePages::AidePages() : AidePages(Reglage{}) {}

AidePages::AidePages(const Reglage& reglage) : fReglage(reglage) {}

AidePages::~AidePages() {
    Arreter();
}

void AidePages::FixerMode(Mode mode) {
    gMode.store(mode, std::memory_order_relaxed);
}

AidePages::Mode AidePages::LeMode() {
    return gMode.load(std::memory_order_relaxed);
}

uint64_t AidePages::Demarrages() {
    return gDemarrages.load(std::memory_order_relaxed);
}

bool AidePages::Utile() {
    switch (LeMode()) {
    case Mode::Jamais:
        return false;
    case Mode::Toujours:
        return true;
    case Mode::Auto:
        break;
    }
    // The helper's touches only spare the writer where a first touch costs it something once
    // the page is present; elsewhere they are the helper's own work, counted with the process's.
    return parallele::NbFils() > 1 && platform::memory::FirstTouchMicros() >= kToucheCouteuse;
}

int AidePages::Ajouter(void* debut, uint64_t capacite) {
    if (EnMarche() || fNb >= kMaxZones) return -1;
    const int n = fNb++;
    Rebaser(n, debut, capacite);
    return n;
}

void AidePages::Rebaser(int zone, void* debut, uint64_t capacite) {
    if (EnMarche() || zone < 0 || zone >= fNb) return;
    fZones[zone].debut = static_cast<char*>(debut);
    fZones[zone].capacite = debut ? capacite : 0;
}

void AidePages::Demarrer() {
    if (EnMarche() || fNb == 0 || !Utile()) return;
    fFin = false;
    for (int i = 0; i < fNb; ++i)
        fZones[i].tenu.store(fZones[i].annonce, std::memory_order_relaxed);
    fFil = std::thread([this] { Aider(); });
    gDemarrages.fetch_add(1, std::memory_order_relaxed);
}

void AidePages::Arreter() {
    if (!EnMarche()) return;
    {
        std::lock_guard<std::mutex> verrou(fVerrou);
        fFin = true;
    }
    fReveil.notify_one();
    fFil.join();
}

void AidePages::AnnoncerPlus(int zone, uint64_t fin) {
    Zone& z = fZones[zone];
    z.annonce = fin + fReglage.pasAnnonce;
    if (!EnMarche()) return;
    // Published before the look at the helper's work, which publishes its own before it looks at
    // this: of the two, one at least sees the other's, so either the helper leaves the room alone
    // or the writer waits for the helper to end its step there.
    z.tenu.store(z.annonce, std::memory_order_seq_cst);
    while (z.chantier.load(std::memory_order_seq_cst) < z.annonce)
        std::this_thread::yield();
    if (z.annonce >= z.signale + fReglage.signal) {
        z.signale = z.annonce;
        fReveil.notify_one();
    }
}

// One step on zone z: answers whether there was work. The step's pages are touched a few at a
// time, each few claimed first (chantier) and given up as soon as the writer has announced them:
// a writer that catches the helper up waits for a few pages at most, then touches the rest
// itself.
bool AidePages::Pas(Zone& z) {
    const uint64_t tenu = z.tenu.load(std::memory_order_seq_cst);
    const uint64_t fin = std::min<uint64_t>(z.capacite, tenu + fReglage.avance);
    // Never at or just beyond what the writer announced, where it writes.
    uint64_t debut = std::max(z.touche.load(std::memory_order_relaxed), tenu + fReglage.marge);
    debut = (debut + kPage - 1) & ~(kPage - 1);
    if (debut >= fin) return false;
    const uint64_t jusque = std::min(fin, debut + fReglage.tranche);
    bool prete = false;
    uint8_t somme = 0;
    for (uint64_t o = debut; o < jusque; o += kPrise) {
        z.chantier.store(o, std::memory_order_seq_cst);
        // The writer announced room there in the meantime.
        if (z.tenu.load(std::memory_order_seq_cst) > o) break;
        if (!prete) {
            platform::memory::PrepareRange(z.debut + o, jusque - o);
            prete = true;
        }
        const uint64_t fait = std::min(jusque, o + kPrise);
        for (uint64_t p = o; p < fait; p += kPage)
            somme += *reinterpret_cast<const volatile uint8_t*>(z.debut + p);
        z.touche.store(fait, std::memory_order_release);
    }
    fSomme += somme;
    z.chantier.store(kLibre, std::memory_order_release);
    return true;
}

// A step at a time on the zone that needs it, asleep when none does.
void AidePages::Aider() {
    for (;;) {
        bool travail = false;
        for (int i = 0; i < fNb; ++i)
            if (fZones[i].debut && Pas(fZones[i])) travail = true;
        std::unique_lock<std::mutex> verrou(fVerrou);
        if (fFin) return;
        if (!travail) fReveil.wait_for(verrou, std::chrono::milliseconds(2));
    }
}
