// The helper that touches pages ahead of a writer: it goes as far ahead as it is set to and no
// further, never touches what the writer announced once the announce has returned (the writer's
// pages are made unreadable as soon as they are announced: a touch there would end the test),
// follows a zone that moved once it is given the new address, and starts only where it is allowed
// and worth it.

#include "foundation/AidePages.h"
#include "foundation/Parallele.h"
#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include <sys/mman.h>

namespace {

constexpr uint64_t kPage = 4096;
constexpr uint64_t kMo = 1u << 20;

// Waits for what the helper brings about, with a deadline far beyond what it takes.
template <class F> bool Attendre(F condition) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::yield();
    }
    return true;
}

char* Mapper(uint64_t octets) {
    void* p = ::mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<char*>(p);
}

class AidePagesTest : public testing::Test {
protected:
    void SetUp() override { AidePages::FixerMode(AidePages::Mode::Toujours); }
    void TearDown() override {
        AidePages::FixerMode(AidePages::Mode::Auto);
        parallele::FixerNbFils(0);
    }
};

TEST_F(AidePagesTest, TheHelperGoesAsFarAheadAsItIsSetToAndNoFurther) {
    AidePages::Reglage reglage;
    reglage.avance = kMo;
    reglage.marge = 64u << 10;
    reglage.tranche = 64u << 10;
    char* zone = Mapper(4 * kMo);
    ASSERT_NE(zone, nullptr);
    {
        AidePages aide(reglage);
        const int z = aide.Ajouter(zone, 4 * kMo);
        ASSERT_EQ(z, 0);
        aide.Annoncer(z, 100);
        const uint64_t avant = AidePages::Demarrages();
        aide.Demarrer();
        ASSERT_TRUE(aide.EnMarche());
        EXPECT_EQ(AidePages::Demarrages(), avant + 1);
        ASSERT_TRUE(Attendre([&] { return aide.Touche(z) >= 100 + kMo; }));
        EXPECT_EQ(aide.Touche(z), 100 + kMo) << "the helper went beyond its reach";
        // Nearer the end of the zone than its reach: up to the zone's end.
        aide.Annoncer(z, 3 * kMo + 1000);
        ASSERT_TRUE(Attendre([&] { return aide.Touche(z) >= 4 * kMo; }));
        EXPECT_EQ(aide.Touche(z), 4 * kMo);
        aide.Arreter();
        EXPECT_FALSE(aide.EnMarche());
    }
    ::munmap(zone, 4 * kMo);
}

TEST_F(AidePagesTest, NoPageIsTouchedOnceTheWriterAnnouncedIt) {
    // No margin and small steps, so that the helper works right at the writer's heels; every
    // announced page is made unreadable at once.
    AidePages::Reglage reglage;
    reglage.avance = 512u << 10;
    reglage.marge = 0;
    reglage.tranche = 16u << 10;
    reglage.signal = 16u << 10;
    constexpr uint64_t kTaille = 48 * kMo;
    char* zone = Mapper(kTaille);
    ASSERT_NE(zone, nullptr);
    std::mt19937 hasard(83);
    for (int passe = 0; passe < 3; ++passe) {
        ASSERT_EQ(::mprotect(zone, kTaille, PROT_READ | PROT_WRITE), 0);
        ::madvise(zone, kTaille, MADV_DONTNEED);
        AidePages aide(reglage);
        const int z = aide.Ajouter(zone, kTaille);
        aide.Demarrer();
        uint64_t fin = 0;
        uint64_t protege = 0;
        while (fin < kTaille) {
            // Pieces from a few bytes to beyond the helper's reach.
            const uint64_t piece = hasard() % 4 == 0 ? hasard() % (768u << 10) : hasard() % 8192;
            fin = std::min(kTaille, fin + piece + 1);
            aide.Annoncer(z, fin);
            const uint64_t jusque = fin / kPage * kPage;
            if (jusque > protege) {
                ASSERT_EQ(::mprotect(zone + protege, jusque - protege, PROT_NONE), 0);
                protege = jusque;
            }
        }
        aide.Arreter();
    }
    ::munmap(zone, kTaille);
}

TEST_F(AidePagesTest, AZoneThatMovedIsFollowedOnceRebased) {
    AidePages::Reglage reglage;
    reglage.avance = 8 * kMo;
    reglage.marge = 0;
    char* ancienne = Mapper(kMo);
    char* nouvelle = Mapper(3 * kMo);
    ASSERT_NE(ancienne, nullptr);
    ASSERT_NE(nouvelle, nullptr);
    AidePages aide(reglage);
    const int z = aide.Ajouter(ancienne, kMo);
    aide.Demarrer();
    ASSERT_TRUE(Attendre([&] { return aide.Touche(z) >= kMo; }));
    aide.Arreter();
    // The old place is given back: a helper still working there would end the test.
    ::munmap(ancienne, kMo);
    aide.Rebaser(z, nouvelle, 3 * kMo);
    aide.Demarrer();
    ASSERT_TRUE(Attendre([&] { return aide.Touche(z) >= 3 * kMo; }));
    EXPECT_EQ(aide.Touche(z), 3 * kMo);
    aide.Arreter();
    ::munmap(nouvelle, 3 * kMo);
}

TEST_F(AidePagesTest, TheHelperStartsOnlyWhereItIsAllowed) {
    struct Cas {
        AidePages::Mode mode;
        int32_t fils;
        bool demarre;
    };
    // By default the helper runs only where its touches spare the writer something: a first
    // touch of a page made present that costs this machine a microsecond or more.
    const bool touchesCouteuses =
        platform::memory::FirstTouchMicros() >= AidePages::kToucheCouteuse;
    const Cas cas[] = {
        {AidePages::Mode::Jamais, 4, false},
        {AidePages::Mode::Auto, 1, false},
        {AidePages::Mode::Auto, 4, touchesCouteuses},
        {AidePages::Mode::Toujours, 1, true},
    };
    char zone[64];
    for (const Cas& c : cas) {
        AidePages::FixerMode(c.mode);
        parallele::FixerNbFils(c.fils);
        AidePages aide;
        aide.Ajouter(zone, sizeof zone);
        aide.Demarrer();
        EXPECT_EQ(aide.EnMarche(), c.demarre) << int(c.mode) << " on " << c.fils;
    }
    // Without a zone there is nothing to do.
    AidePages::FixerMode(AidePages::Mode::Toujours);
    AidePages vide;
    vide.Demarrer();
    EXPECT_FALSE(vide.EnMarche());
}

} // namespace
