// Pieces of work spread over threads: every piece runs once, a section inside a piece is shared
// with the threads that are free, and Escape seen by the calling thread's poll stops the pieces
// under way on the other threads (in sections inside pieces too) and leaves out those not begun.

#include "foundation/Parallele.h"
#include "foundation/KbArret.h"

#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace ev = platform::events;

namespace {

class ParalleleTest : public testing::Test {
protected:
    void SetUp() override {
        clock.ticks = 1000;
        ev::InstallClock(&clock);
        ev::ReleaseAllKeys();
        ResetKbArret();
        parallele::FixerNbFils(4);
    }
    void TearDown() override {
        parallele::FixerNbFils(0);
        ev::InstallClock(nullptr);
        ev::ReleaseAllKeys();
        ResetKbArret();
        SetKbArretDelayProvider(nullptr);
    }
    ev::FakeClock clock;
};

TEST_F(ParalleleTest, EveryPieceRunsOnce) {
    constexpr int32_t kPieces = 200;
    std::vector<std::atomic<int32_t>> fois(kPieces);
    std::atomic<bool> autreFil{false};
    const std::thread::id appelant = std::this_thread::get_id();
    KbArretStart(0);
    const bool fini = parallele::Executer(kPieces, [&](int32_t k) {
        ++fois[size_t(k)];
        if (std::this_thread::get_id() != appelant) autreFil = true;
        EXPECT_TRUE(parallele::EnSection());
        // Long enough pieces that the other threads take some.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    KbArretEnd();
    EXPECT_TRUE(fini);
    EXPECT_FALSE(parallele::EnSection());
    for (int32_t k = 0; k < kPieces; ++k)
        EXPECT_EQ(fois[size_t(k)].load(), 1) << k;
    EXPECT_TRUE(autreFil.load());
}

// Two long pieces on four threads, each asking for a section of its own: the two threads left free
// (and the first to finish) share the inner pieces, and every inner piece runs once.
TEST_F(ParalleleTest, ASectionInsideAPieceIsSharedWithTheFreeThreads) {
    constexpr int32_t kExterieures = 2;
    constexpr int32_t kInterieures = 60;
    std::vector<std::atomic<int32_t>> fois(kExterieures * kInterieures);
    std::atomic<int32_t> aidees{0};
    KbArretStart(0);
    const bool fini = parallele::Executer(kExterieures, [&](int32_t e) {
        const std::thread::id demandeur = std::this_thread::get_id();
        EXPECT_TRUE(parallele::Executer(kInterieures, [&](int32_t i) {
            ++fois[size_t(e * kInterieures + i)];
            if (std::this_thread::get_id() != demandeur) ++aidees;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }));
    });
    KbArretEnd();
    EXPECT_TRUE(fini);
    EXPECT_FALSE(parallele::EnSection());
    for (size_t k = 0; k < fois.size(); ++k)
        EXPECT_EQ(fois[k].load(), 1) << k;
    EXPECT_GT(aidees.load(), 0) << "no inner piece ran on a thread other than its asker";
}

TEST_F(ParalleleTest, OneThreadRunsEveryPieceOnTheCallingThreadInOrder) {
    parallele::FixerNbFils(1);
    EXPECT_EQ(parallele::NbFils(), 1);
    std::vector<int32_t> ordre;
    EXPECT_TRUE(parallele::Executer(5, [&](int32_t k) {
        EXPECT_FALSE(parallele::EnSection());
        ordre.push_back(k);
    }));
    EXPECT_EQ(ordre, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    parallele::FixerNbFils(0);
    EXPECT_GE(parallele::NbFils(), 1);
    EXPECT_LE(parallele::NbFils(), parallele::kMaxFils);
}

// Escape pressed while the other threads work: the calling thread's poll sees it, the pieces under
// way stop at their next KbArret and the pieces not begun are left out.
TEST_F(ParalleleTest, EscapeSeenByTheCallingThreadStopsEveryThread) {
    SetKbArretDelayProvider([] { return 0.0; });
    KbArretStart(0);
    constexpr int32_t kPieces = 64;
    std::atomic<int32_t> commencees{0};
    std::atomic<int32_t> arretees{0};
    const std::thread::id appelant = std::this_thread::get_id();
    const bool fini = parallele::Executer(kPieces, [&](int32_t) {
        ++commencees;
        if (std::this_thread::get_id() == appelant) {
            // The calling thread presses the key and stops at its own poll.
            ev::SetKeyDown(ev::kKeyEscape, true);
            clock.Advance(1);
            EXPECT_TRUE(KbArret());
            return;
        }
        // The other threads work until their poll answers the stop (bounded, so that a fault
        // fails the test instead of hanging it).
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!KbArret() && std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        if (KbArret()) ++arretees;
    });
    KbArretEnd();
    EXPECT_FALSE(fini);
    EXPECT_LT(commencees.load(), kPieces);
    EXPECT_EQ(arretees.load(), commencees.load() - 1);
    // The thread that polls the keys again once the section is over.
    EXPECT_TRUE(gKbArretStop);
}

// Escape pressed while sections asked for inside pieces are under way on several threads: the
// calling thread's poll stops the pieces of the inner sections too, wherever they run, and the
// sections answer the stop.
TEST_F(ParalleleTest, EscapeStopsTheSectionsInsidePieces) {
    // The key goes down at the calling thread's first look at the clock once two pieces work.
    struct Horloge : ev::FakeClock {
        uint32_t Ticks() override {
            if (pret && !presse) {
                ev::SetKeyDown(ev::kKeyEscape, true);
                presse = true;
            }
            return ++ticks;
        }
        std::atomic<bool> pret{false};
        bool presse = false;
    } horloge;
    horloge.ticks = 1000;
    ev::InstallClock(&horloge);
    SetKbArretDelayProvider([] { return 0.0; });
    KbArretStart(0);
    constexpr int32_t kExterieures = 4;
    constexpr int32_t kInterieures = 32;
    std::atomic<int32_t> commencees{0};
    std::atomic<int32_t> arretees{0};
    std::atomic<int32_t> sectionsArretees{0};
    const bool fini = parallele::Executer(kExterieures, [&](int32_t) {
        const bool suite = parallele::Executer(kInterieures, [&](int32_t) {
            if (++commencees >= 2) horloge.pret = true;
            // Work until the poll answers the stop (bounded, so that a fault fails the test
            // instead of hanging it).
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!KbArret() && std::chrono::steady_clock::now() < limite)
                std::this_thread::yield();
            if (KbArret()) ++arretees;
        });
        if (!suite) ++sectionsArretees;
    });
    KbArretEnd();
    EXPECT_TRUE(horloge.presse);
    EXPECT_FALSE(fini);
    EXPECT_GE(commencees.load(), 2);
    EXPECT_LT(commencees.load(), kExterieures * kInterieures);
    EXPECT_EQ(arretees.load(), commencees.load());
    EXPECT_GE(sectionsArretees.load(), 1);
    EXPECT_TRUE(gKbArretStop);
}

} // namespace
