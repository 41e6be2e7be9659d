// Pieces of work spread over threads: every piece runs once, a section inside a section runs on
// the asking thread, and Escape seen by the calling thread's poll stops the pieces under way on
// the other threads and leaves out those not begun.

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

TEST_F(ParalleleTest, EveryPieceRunsOnceAndSectionsInsideRunOnTheAskingThread) {
    constexpr int32_t kPieces = 200;
    std::vector<std::atomic<int32_t>> fois(kPieces);
    std::vector<std::thread::id> fil(kPieces);
    std::atomic<int32_t> interieures{0};
    std::atomic<bool> autreFil{false};
    const std::thread::id appelant = std::this_thread::get_id();
    KbArretStart(0);
    const bool fini = parallele::Executer(kPieces, [&](int32_t k) {
        ++fois[size_t(k)];
        fil[size_t(k)] = std::this_thread::get_id();
        if (fil[size_t(k)] != appelant) autreFil = true;
        EXPECT_TRUE(parallele::EnSection());
        // A section asked for inside a piece: its pieces on this thread, one after the other.
        const std::thread::id ici = std::this_thread::get_id();
        EXPECT_TRUE(parallele::Executer(3, [&](int32_t) {
            EXPECT_EQ(std::this_thread::get_id(), ici);
            ++interieures;
        }));
        // Long enough pieces that the other threads take some.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    KbArretEnd();
    EXPECT_TRUE(fini);
    EXPECT_FALSE(parallele::EnSection());
    for (int32_t k = 0; k < kPieces; ++k)
        EXPECT_EQ(fois[size_t(k)].load(), 1) << k;
    EXPECT_EQ(interieures.load(), 3 * kPieces);
    EXPECT_TRUE(autreFil.load());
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

} // namespace
