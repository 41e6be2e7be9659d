#pragma once
// A helper thread that makes ready the pages ahead of memory being filled from its start.
//
// On some virtual machines the program's first touch of a page it never used costs several
// microseconds even once the system made the page present, and a touch by any thread of the
// process spares it to the others. A computation that fills fresh memory front to back (the
// hidden-line arena, the records of a document being read) thus gains when another processor
// touches the pages a little ahead of it: the helper makes the pages a few megabytes ahead of
// each zone's content present and reads one byte of each. On machines where that touch costs a
// few hundredths of a microsecond, the helper would only add its own work to the process's: by
// default it runs where the touch, measured once per process, costs a microsecond or more.
//
// The writer announces how far it writes (Annoncer) before it writes there; the helper touches
// only pages beyond the announced end and a margin, and a writer that announces room the helper
// is touching at that moment waits until the helper has left it: the helper never touches a byte
// the writer writes. A zone's memory may move (a block that grows) only while the helper is
// stopped: Arreter joins the thread, Rebaser gives the new address, Demarrer starts it again.
//
// The writer's functions (Ajouter, Rebaser, Demarrer, Arreter, Annoncer) are called from one
// thread; the destructor stops the helper.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class AidePages {
public:
    struct Reglage {
        uint64_t avance = 8u << 20;    // how far beyond a zone's content the helper goes
        uint64_t marge = 1u << 20;     // from how far beyond it
        uint64_t tranche = 256u << 10; // bytes touched at a time
        uint64_t signal = 256u << 10;  // the writer wakes the helper every so many bytes announced
        // A writer that announces many small pieces (records) announces this much more at a
        // time, so that most announces cost nothing.
        uint64_t pasAnnonce = 0;
    };
    static constexpr int kMaxZones = 3;

    AidePages();
    explicit AidePages(const Reglage& reglage);
    ~AidePages();
    AidePages(const AidePages&) = delete;
    AidePages& operator=(const AidePages&) = delete;

    // When helpers run: never; where they are worth it (more than one processor, a first touch
    // of a page made present costing kToucheCouteuse microseconds or more, and for a reader only
    // over fresh memory: the default); wherever one is offered (tests).
    enum class Mode { Jamais, Auto, Toujours };
    static constexpr double kToucheCouteuse = 1.0;
    static void FixerMode(Mode mode);
    static Mode LeMode();
    // Whether Demarrer starts a helper.
    static bool Utile();
    // How many helper threads the process started (tests and benchmarks).
    static uint64_t Demarrages();

    // A zone of `capacite` bytes from `debut`; answers its number, -1 when there is no more room
    // for one. Only while the helper is stopped.
    int Ajouter(void* debut, uint64_t capacite);
    // The zone's memory moved or grew; what was touched stays touched. Only while stopped.
    void Rebaser(int zone, void* debut, uint64_t capacite);
    // Starts the helper (when Utile() and not running already).
    void Demarrer();
    // Stops the helper and waits until it has ended; nothing is touched afterwards.
    void Arreter();
    bool EnMarche() const { return fFil.joinable(); }

    // The writer is about to write the zone's bytes below `fin`: the helper stays away from them.
    // Returns at once when no page there is being touched, otherwise once the helper has left it.
    // (Inline: a reading announces each record, most of them within what it announced last.)
    void Annoncer(int zone, uint64_t fin) {
        if (fin > fZones[zone].annonce) AnnoncerPlus(zone, fin);
    }
    // How far the helper has made the zone's pages present and touched.
    uint64_t Touche(int zone) const { return fZones[zone].touche.load(std::memory_order_acquire); }

private:
    static constexpr uint64_t kLibre = UINT64_MAX;
    struct Zone {
        char* debut = nullptr;
        uint64_t capacite = 0;
        uint64_t annonce = 0;                   // the writer's own copy of tenu
        uint64_t signale = 0;                   // tenu when the helper was last woken
        std::atomic<uint64_t> tenu{0};          // the writer writes below it
        std::atomic<uint64_t> chantier{kLibre}; // the helper is touching from there
        std::atomic<uint64_t> touche{0};        // made present and touched up to there
    };
    void Aider();
    bool Pas(Zone& z);
    // Annoncer beyond what was announced.
    void AnnoncerPlus(int zone, uint64_t fin);

    const Reglage fReglage;
    Zone fZones[kMaxZones];
    int fNb = 0;
    std::thread fFil;
    std::mutex fVerrou;
    std::condition_variable fReveil;
    bool fFin = false;
    uint32_t fSomme = 0; // what the touches read, kept so that they are made
};
