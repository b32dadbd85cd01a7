/*
 * Runs the static PrefInfo accessors against a fresh in-memory store, a hand-set clock and an
 * observer that notes the keys being read. PrefInfo keeps what it is given between tests, so the
 * fixture installs these before each body and detaches them afterwards. The tests then compare
 * getter results with raw store entries, which pins both the defaults and the exact key and value
 * formats that existing profiles depend on. One test swaps in file-backed stores, and has to hand
 * the in-memory one back before those go out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/common/PrefInfo.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "support/ScratchFolder.h"

namespace tovarra::test {
namespace {

using Entry = eng::KeyValueStore::Entry;

class PrefInfoTest : public ::testing::Test {
protected:
    // The store is asserted before it is installed, since a failed ASSERT leaves SetUp. The log is
    // cleared last so that a test sees only lines written after its own set-up.
    void SetUp() override {
        store = eng::KeyValueStore::OpenInMemory();
        ASSERT_NE(store, nullptr);
        PrefInfo::SetStore(store.get());
        PrefInfo::SetClock(&clock);
        PrefInfo::SetReadObserver([this](std::string_view key) { reads.emplace_back(key); });
        eng::Log::ClearCaptured();
    }
    // The observer captures this fixture, and the clock and store are its members. All three are
    // taken out of PrefInfo here, before the fixture is destroyed, or the next access through
    // PrefInfo would reach dead objects.
    void TearDown() override {
        PrefInfo::SetReadObserver({});
        PrefInfo::SetClock(nullptr);
        PrefInfo::SetStore(nullptr);
    }

    // Owned here; PrefInfo is handed only the raw pointer.
    std::unique_ptr<eng::KeyValueStore> store;
    // Stands still unless a test advances it, so "one day ago" is exactly 2026-03-09 14:05:30 in
    // the expectations below.
    eng::ManualWallClock clock{{2026, 3, 10, 14, 5, 30}};
    // Keys in the order they were read, repeats included.
    std::vector<std::string> reads;
};

TEST_F(PrefInfoTest, FreshProfileReadsTheDefaultsAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<std::string()> read;
        std::string expected;
    };
    // Turns a getter for a number or a flag into one that returns text, so that one table can hold
    // them all. A false flag becomes "0". The getter is captured by value because the wrapper
    // outlives the call that made it.
    auto number = [](auto getter) { return [getter] { return std::to_string(getter()); }; };
    // In the stats text the second digit is the unlocked flag: level 1 starts as "01" and level 2
    // as "00". The two time getters are not in this table because their first read does write.
    const Case cases[] = {
        {"unlocked normal level",
         number([] { return PrefInfo::GetTotalUnlockedLevel(GameMode::Block); }), "1"},
        {"unlocked challenge level",
         number([] { return PrefInfo::GetTotalUnlockedLevel(GameMode::Dungeon); }), "1"},
        {"stats of level 1", [] { return PrefInfo::GetLevelStats(1, GameMode::Block); }, "01"},
        {"stats of level 2", [] { return PrefInfo::GetLevelStats(2, GameMode::Block); }, "00"},
        {"hearts", number(PrefInfo::GetHeart), "1"},
        {"coins", number(PrefInfo::GetCoin), "0"},
        {"gems", number(PrefInfo::GetGem), "0"},
        {"trial skin", number(PrefInfo::GetTrialSkin), "-1"},
        {"pet", number(PrefInfo::GetCurrentPet), "-1"},
        {"skin", number([] { return PrefInfo::GetCurrentSkin(0); }), "0"},
        {"gift progress", number(PrefInfo::GetRewardProgress), "0"},
        {"skin before trial", number(PrefInfo::GetBeforeTrialSkin), "0"},
        {"daily streak", number(PrefInfo::GetDailyStreak), "0"},
        {"pet 0 unlocked", number([] { return PrefInfo::IsUnlocked(0, PrefInfo::kPetType); }), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }
    // Checked after the whole table has been read, so a getter that stored its default along the
    // way would show up here.
    EXPECT_TRUE(store->All().empty()) << "defaults apply until a first write";
}

TEST_F(PrefInfoTest, WritesUseTheSavedKeyFormats) {
    struct Case {
        const char* what;
        std::function<void()> write;
        Entry expected;
    };
    // The expected entries are the saved format itself: changing one means that values already
    // stored under the old key are no longer found. Modes appear by name in the Stats and
    // TotalUnlockedLevel keys but by number in Round, so reordering the enum would move saved
    // rounds. Lock keys hold the type first and then the id, as in Lock_10_3 for pet 3.
    const Case cases[] = {
        {"level stats by mode name",
         [] { PrefInfo::SetLevelStats(7, GameMode::Block, 3, true); },
         {"Stats_7_Block", std::string("31")}},
        {"stats of a locked level",
         [] { PrefInfo::SetLevelStats(12, GameMode::Dig, 0, false); },
         {"Stats_12_Dig", std::string("00")}},
        {"round by mode number",
         [] { PrefInfo::SetRound(12, GameMode::Block, 0); },
         {"Round_12_0", 0}},
        {"round of a challenge mode",
         [] { PrefInfo::SetRound(3, GameMode::Tower, 2); },
         {"Round_3_3", 2}},
        {"unlocked level by mode name",
         [] { PrefInfo::SetTotalUnlockedLevel(9, GameMode::Goblin); },
         {"TotalUnlockedLevel_Goblin", 9}},
        {"skin of any type", [] { PrefInfo::SetCurrentSkin(4, 5); }, {"Skin0", 4}},
        {"pet lock", [] { PrefInfo::SetUnlocked(3, true, PrefInfo::kPetType); }, {"Lock_10_3", 1}},
        {"skin lock",
         [] { PrefInfo::SetUnlocked(8, false, PrefInfo::kSkinType); },
         {"Lock_0_8", 0}},
        {"ad count", [] { PrefInfo::SetAdCount(2, 1, 4); }, {"AdCount2_1", 4}},
        {"achievement tier", [] { PrefInfo::SetAchivementLevel(3, 2); }, {"AchievementLevel3", 2}},
        {"achievement progress",
         [] { PrefInfo::SetAchivementProgress(5, 40); },
         {"AchievementProgress5", 40}},
        {"daily streak, stored spelling", [] { PrefInfo::SetDailyStreak(6); }, {"DailyStreek", 6}},
        {"gift progress", [] { PrefInfo::SetRewardProgress(2); }, {"GiftProgress", 2}},
        {"crate key", [] { PrefInfo::SetKey(0); }, {"Key", 0}},
    };
    for (const Case& c : cases) {
        // Emptying the store for each row lets the comparison cover its whole content, so a setter
        // that writes a second key fails as well as one that writes the wrong key.
        ASSERT_TRUE(store->DeleteAll());
        c.write();
        EXPECT_EQ(store->All(), std::vector<Entry>{c.expected}) << c.what;
    }
}

TEST_F(PrefInfoTest, StoredAchievementProgressIsAnnouncedAfterItIsWritten) {
    std::vector<std::pair<int, int>> heard;
    // The listener reads the value back through the getter instead of trusting the announcement.
    // It can only record 40 if the store was written before listeners were called.
    const auto token = PrefInfo::onAchievementProgress().Add(
        [&heard](int id) { heard.emplace_back(id, PrefInfo::GetAchivementProgress(id)); });
    PrefInfo::SetAchivementProgress(5, 40);
    // Neither the tier change nor the progress set after Remove may be heard, which leaves the
    // single pair {5, 40}. Removing the listener also matters because it refers to a local vector.
    PrefInfo::SetAchivementLevel(5, 2);
    PrefInfo::onAchievementProgress().Remove(token);
    PrefInfo::SetAchivementProgress(5, 41);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{5, 40}}));
}

TEST_F(PrefInfoTest, EverySkinTypeReadsSkin0) {
    PrefInfo::SetCurrentSkin(6, 0);
    // Drops whatever the setter may have read, so that only the two getter calls are compared.
    reads.clear();
    EXPECT_EQ(PrefInfo::GetCurrentSkin(5), 6);
    EXPECT_EQ(PrefInfo::GetCurrentSkin(0), 6);
    EXPECT_EQ(reads, (std::vector<std::string>{"Skin0", "Skin0"}));
}

TEST_F(PrefInfoTest, StarterSkinIsUnlockedWithoutReadingTheStore) {
    ASSERT_TRUE(store->SetInt("Lock_0_0", 0));  // even a stored "locked" cannot take it away
    EXPECT_TRUE(PrefInfo::IsUnlocked(0, PrefInfo::kSkinType));
    EXPECT_TRUE(reads.empty());

    // The exception is for the skin type only: id 0 of the pet type goes to the store like other
    // ids and is locked while nothing is stored.
    EXPECT_FALSE(PrefInfo::IsUnlocked(0, PrefInfo::kPetType));
    EXPECT_EQ(reads, std::vector<std::string>{"Lock_10_0"});

    PrefInfo::SetUnlocked(0, true, PrefInfo::kPetType);
    EXPECT_TRUE(PrefInfo::IsUnlocked(0, PrefInfo::kPetType));
}

// The default is the current time minus one day, with the time of day kept, and the getter itself
// writes it.
TEST_F(PrefInfoTest, FirstSpinTimeReadStoresOneDayAgo) {
    eng::LocalDateTime first = PrefInfo::GetLastSpinTime();
    EXPECT_EQ(first, (eng::LocalDateTime{2026, 3, 9, 14, 5, 30}));
    EXPECT_EQ(store->GetString("LastSpinTime", ""), "2026-03-09T14:05:30");

    // With the clock an hour further on, a default worked out again would give 15:05:30. Getting
    // 14:05:30 shows that the stored text was used.
    clock.AddSeconds(3600.5);
    EXPECT_EQ(PrefInfo::GetLastSpinTime(), first) << "later reads return the stored time";
}

// Unlike the spin time, this default is cut to the date: 10 March less two days is stored as
// "2026-03-08" and read back as midnight.
TEST_F(PrefInfoTest, FirstRewardTimeReadStoresTheDateTwoDaysAgo) {
    EXPECT_EQ(PrefInfo::GetLastRewardTime(), (eng::LocalDateTime{2026, 3, 8, 0, 0, 0}));
    EXPECT_EQ(store->GetString("LastRewardTime", ""), "2026-03-08");
}

// The setter writes the same LastRewardTime key that the getter reads, and 23:59:59 is lost on the
// way.
TEST_F(PrefInfoTest, NextRewardTimeKeepsOnlyTheDate) {
    PrefInfo::SetNextRewardTime({2026, 5, 1, 23, 59, 59});
    EXPECT_EQ(store->GetString("LastRewardTime", ""), "2026-05-01");
    EXPECT_EQ(PrefInfo::GetLastRewardTime(), (eng::LocalDateTime{2026, 5, 1, 0, 0, 0}));
}

TEST_F(PrefInfoTest, UnreadableDateTimeFallsBackToTheDefaultWithALogLine) {
    // A day-first date is not the stored format. The getter answers as if nothing were stored, and
    // the log line quotes the text it could not read.
    ASSERT_TRUE(store->SetString("LastSpinTime", "10.03.2026 14:05"));
    EXPECT_EQ(PrefInfo::GetLastSpinTime(), (eng::LocalDateTime{2026, 3, 9, 14, 5, 30}));
    EXPECT_TRUE(eng::Log::Contains("10.03.2026 14:05"));
}

TEST_F(PrefInfoTest, AReadOnlyProfileShowsItsProgressAndEveryGetterStillAnswers) {
    test_support::ScratchFolder folder{"tovarra-prefs"};
    const std::filesystem::path file = folder / "profile.db";
    {
        // The inner scope closes the writable store before the file is opened again. PrefInfo goes
        // back to the in-memory store first, so it never points at a closed one.
        auto writable = eng::KeyValueStore::Open(file);
        PrefInfo::SetStore(writable.get());
        PrefInfo::SetTotalUnlockedLevel(6, GameMode::Block);
        PrefInfo::SetLevelStats(5, GameMode::Block, 3, true);
        PrefInfo::SetCoin(120);
        PrefInfo::SetStore(store.get());
    }
    // The file is made read-only just for the moment of opening, which is when the store settles
    // whether it can write. Full rights come back at once, and the assertion confirms that the
    // store stays read-only regardless.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    auto readOnly = eng::KeyValueStore::Open(file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    ASSERT_TRUE(readOnly->IsReadOnly());
    PrefInfo::SetStore(readOnly.get());
    eng::Log::ClearCaptured();

    EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 6);
    EXPECT_EQ(PrefInfo::GetLevelStats(5, GameMode::Block), "31");
    EXPECT_EQ(PrefInfo::GetCoin(), 120);
    // Writes to a read-only store are dropped quietly: coins stay at the stored 120, and hearts,
    // which were never stored, stay at their default of 1.
    PrefInfo::SetCoin(500);
    PrefInfo::SetHeart(0);
    EXPECT_EQ(PrefInfo::GetCoin(), 120);
    EXPECT_EQ(PrefInfo::GetHeart(), 1);
    // The getters that store their default first get nothing back, and answer the default.
    EXPECT_EQ(PrefInfo::GetLastSpinTime(), (eng::LocalDateTime{2026, 3, 9, 14, 5, 30}));
    EXPECT_EQ(PrefInfo::GetLastRewardTime(), (eng::LocalDateTime{2026, 3, 8, 0, 0, 0}));

    int warnings = 0;
    for (const auto& line : eng::Log::Captured()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        // Adds 1 for a warning and 0 for other levels. Two setters and two time getters tried to
        // write above, yet a single warning is expected, so refused writes must not fill the log.
        warnings += line.level == eng::LogLevel::Warning;
    }
    EXPECT_EQ(warnings, 1);
    // The read-only store is a local and is gone before TearDown runs, so PrefInfo must let go of
    // it here.
    PrefInfo::SetStore(store.get());
}

}  // namespace
}  // namespace tovarra::test
