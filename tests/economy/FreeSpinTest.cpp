// The daily free spin on the device's wall clock.
#include <gtest/gtest.h>

#include <memory>

#include "core/common/PrefInfo.h"
#include "economy/FreeSpin.h"
#include "engine/KeyValueStore.h"
#include "engine/WallClock.h"

namespace tovarra {
namespace {

// Each test gets an empty in-memory store and a clock that moves only when told to, so a day can
// pass without waiting.
class FreeSpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = eng::KeyValueStore::OpenInMemory();
        ASSERT_NE(store, nullptr);
        PrefInfo::SetStore(store.get());
        PrefInfo::SetClock(&clock);
    }
    void TearDown() override {
        // PrefInfo is handed plain pointers to the fixture's members, so they are taken back
        // before the store and the clock are destroyed.
        PrefInfo::SetClock(nullptr);
        PrefInfo::SetStore(nullptr);
    }

    std::unique_ptr<eng::KeyValueStore> store;
    eng::ManualWallClock clock{{2026, 3, 10, 10, 0, 0}};
};

TEST_F(FreeSpinTest, AFreshProfileHasItsFreeSpinAtOnce) {
    EXPECT_TRUE(FreeSpin::IsReady());
    EXPECT_EQ(FreeSpin::SecondsLeft(), 0);
    EXPECT_FALSE(FreeSpin::IsFirstSpinMade());
}

TEST_F(FreeSpinTest, AFreeSpinUsedAtTenReturnsAtTenTheNextDayAndNotASecondEarlier) {
    FreeSpin::Use();
    EXPECT_FALSE(FreeSpin::IsReady());
    EXPECT_EQ(FreeSpin::Countdown(FreeSpin::SecondsLeft()), "24:00:00");
    // One second short of the full 86400 the spin is still locked and the countdown reads one
    // second; the next second opens it.
    clock.AddSeconds(FreeSpin::kPeriodSeconds - 1);
    EXPECT_FALSE(FreeSpin::IsReady());
    EXPECT_EQ(FreeSpin::Countdown(FreeSpin::SecondsLeft()), "00:00:01");
    clock.AddSeconds(1);
    EXPECT_TRUE(FreeSpin::IsReady());
    EXPECT_EQ(PrefInfo::Now().hour, 10);
}

TEST_F(FreeSpinTest, TheCountdownShowsTwoDigitsForEachPart) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // 3661 seconds are one hour, one minute and one second. A full day shows as 24 hours instead
    // of wrapping to zero, and a time already past is held at zero.
    for (const Case& c : {Case{86400, "24:00:00"}, Case{36000, "10:00:00"}, Case{35999, "09:59:59"},
                          Case{3661, "01:01:01"}, Case{59, "00:00:59"}, Case{0, "00:00:00"},
                          Case{-5, "00:00:00"}}) {
        EXPECT_EQ(FreeSpin::Countdown(c.seconds), c.shown) << c.seconds << " seconds";
    }
}

TEST_F(FreeSpinTest, TheFirstSpinIsRememberedInTheProfile) {
    FreeSpin::MarkFirstSpin();
    EXPECT_TRUE(FreeSpin::IsFirstSpinMade());
    // Read back by key, so the test also fixes the name under which the flag is stored.
    EXPECT_EQ(PrefInfo::GetInt("FirstSpin", 0), 1);
}

}  // namespace
}  // namespace tovarra
