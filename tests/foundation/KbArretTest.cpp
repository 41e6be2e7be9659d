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
