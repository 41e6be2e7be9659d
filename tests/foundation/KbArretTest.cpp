#include "foundation/KbArret.h"

#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"

#include <gtest/gtest.h>

namespace ev = platform::events;

class KbArretTest : public testing::Test {
protected:
    void SetUp() override {
        clock.ticks = 1000;
        ev::InstallClock(&clock);
        ev::ReleaseAllKeys();
        ResetKbArret();
    }
    void TearDown() override {
        ev::InstallClock(nullptr);
        ev::ReleaseAllKeys();
        ResetKbArret();
        SetKbArretDelayProvider(nullptr);
    }
    ev::FakeClock clock;
};

TEST_F(KbArretTest, KeyboardIsReadOncePerInterval) {
    KbArretStart(0);
    ev::SetKeyDown(ev::kKeyEscape, true);
    clock.Advance(5); // 6 ticks at the default 0.1 second
    EXPECT_FALSE(KbArret());
    clock.Advance(1);
    EXPECT_TRUE(KbArret());
    KbArretEnd();
}

TEST_F(KbArretTest, StopIsLatchedUntilTheNextOutermostStart) {
    KbArretStart(0);
    ev::SetKeyDown(ev::kKeyEscape, true);
    clock.Advance(6);
    EXPECT_TRUE(KbArret());
    ev::ReleaseAllKeys();
    EXPECT_TRUE(KbArret()); // no poll: latched
    clock.Advance(60);
    KbArretStart(1); // nested: keeps the stop
    EXPECT_TRUE(KbArret());
    KbArretEnd();
    KbArretEnd();
    EXPECT_TRUE(gKbArretStop); // the end keeps the flag
    EXPECT_EQ(gKbArretFlecheStop, 0);
    KbArretStart(0);
    EXPECT_FALSE(gKbArretStop);
    clock.Advance(6);
    EXPECT_FALSE(KbArret());
    KbArretEnd();
}

TEST_F(KbArretTest, EscapeCountsOnlyAloneInItsByte) {
    for (int other : {ev::kKeyTab, ev::kKeySpace, ev::kKeyDelete, ev::kKeyCommand}) {
        ResetKbArret();
        ev::ReleaseAllKeys();
        KbArretStart(0);
        ev::SetKeyDown(ev::kKeyEscape, true);
        ev::SetKeyDown(other, true);
        clock.Advance(6);
        EXPECT_FALSE(KbArret()) << other;
        KbArretEnd();
    }
    // A key of another byte does not hide Escape.
    ResetKbArret();
    ev::ReleaseAllKeys();
    KbArretStart(0);
    ev::SetKeyDown(ev::kKeyEscape, true);
    ev::SetKeyDown(ev::kKeyShift, true);
    clock.Advance(6);
    EXPECT_TRUE(KbArret());
    EXPECT_FALSE(gKbDown);
    KbArretEnd();
}

TEST_F(KbArretTest, ArrowsStopOnlyWhenAsked) {
    KbArretStart(0);
    ev::SetKeyDown(ev::kKeyUpArrow, true);
    clock.Advance(6);
    EXPECT_FALSE(KbArret());
    KbArretEnd();

    KbArretStart(1);
    clock.Advance(6);
    EXPECT_TRUE(KbArret());
    EXPECT_TRUE(gKbDown);
    KbArretEnd();

    ResetKbArret();
    KbArretStart(1);
    ev::SetKeyDown(ev::kKeyLeftArrow, true); // two arrows together: no stop
    clock.Advance(6);
    EXPECT_FALSE(KbArret());
    EXPECT_FALSE(gKbDown);
    KbArretEnd();
}

TEST_F(KbArretTest, IntervalComesFromTheInstalledDelay) {
    SetKbArretDelayProvider([] { return 1.0; });
    KbArretStart(0);
    ev::SetKeyDown(ev::kKeyEscape, true);
    clock.Advance(59);
    EXPECT_FALSE(KbArret());
    clock.Advance(1);
    EXPECT_TRUE(KbArret());
    KbArretEnd();
}

// A clock that counts the looks at it.
class HorlogeComptee : public ev::FakeClock {
public:
    uint32_t Ticks() override {
        ++lectures;
        return FakeClock::Ticks();
    }
    int lectures = 0;
};

class KbArretPasTest : public testing::Test {
protected:
    void SetUp() override {
        clock.ticks = 1000;
        ev::InstallClock(&clock);
        ev::ReleaseAllKeys();
        ResetKbArret();
    }
    void TearDown() override {
        ev::InstallClock(nullptr);
        ev::ReleaseAllKeys();
        ResetKbArret();
        SetKbArretDelayProvider(nullptr);
    }
    // Calls KbArret n times; the looks at the clock they made.
    int Appels(int n) {
        const int avant = clock.lectures;
        for (int i = 0; i < n; ++i)
            EXPECT_FALSE(KbArret());
        return clock.lectures - avant;
    }
    HorlogeComptee clock;
};

// Until a tick has passed each of the first 64 calls looks at the clock, then the stride doubles
// at each look (looks at calls 66, 70, 78 ... 574: never more calls between two looks than since
// the start), up to 256; once a tick is seen, one call in (calls per tick) / 8, at most one in
// 256; the stride is measured again at every tick seen to pass.
TEST_F(KbArretPasTest, TheClockIsReadEverySoManyCallsMeasuredOnTheRun) {
    KbArretStart(0);
    EXPECT_GE(clock.lectures, 1); // the start's (the long work it opens may read it too)
    EXPECT_EQ(Appels(64), 64);
    EXPECT_EQ(Appels(1), 0);
    EXPECT_EQ(Appels(1), 1); // call 66
    EXPECT_EQ(Appels(3), 0);
    EXPECT_EQ(Appels(1), 1); // call 70
    EXPECT_EQ(Appels(7), 0);
    EXPECT_EQ(Appels(1), 1);       // call 78
    EXPECT_EQ(Appels(496), 5);     // calls 94, 126, 190, 318, 574
    EXPECT_EQ(Appels(256 * 3), 3); // calls 830, 1086, 1342
    clock.Advance(1);
    EXPECT_EQ(Appels(256), 1); // call 1598 sees the tick: 1598 calls in it, a stride of 199
    EXPECT_EQ(Appels(198), 0);
    EXPECT_EQ(Appels(1), 1);
    EXPECT_EQ(Appels(199 * 10), 10);
    // 100000 calls in the next tick: the stride stops at 256.
    for (int i = 0; i < 1000; ++i)
        KbArret();
    clock.Advance(1);
    Appels(100000);
    const int avant = clock.lectures;
    Appels(256 * 10);
    EXPECT_EQ(clock.lectures - avant, 10);
    KbArretEnd();
}

// Escape held after a long run is still seen within one stride of the interval's end.
TEST_F(KbArretPasTest, EscapeStopsWithinOneStride) {
    KbArretStart(0);
    Appels(1342);
    clock.Advance(1);
    Appels(256); // stride 199
    ev::SetKeyDown(ev::kKeyEscape, true);
    clock.Advance(6);
    int appels = 0;
    while (!KbArret() && appels < 1000)
        ++appels;
    EXPECT_LT(appels, 199);
    KbArretEnd();
}

// With an interval of 0 (the key polled at every look) every call reads the clock.
TEST_F(KbArretPasTest, AnIntervalOfZeroReadsAtEveryCall) {
    SetKbArretDelayProvider([] { return 0.0; });
    KbArretStart(0);
    Appels(800);
    clock.Advance(1);
    EXPECT_EQ(Appels(500), 500);
    KbArretEnd();
}
