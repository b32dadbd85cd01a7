// A profile the player may read but not write: progress shows, writes are refused quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "support/ScratchFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Without the owner's write bit the profile can be opened for reading but not changed.
constexpr fs::perms kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read;
// The execute bit lets files inside be reached by name. The missing write bit stops new files from
// being created there, including the companion files SQLite puts beside a database.
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

int WarningsContaining(const std::string& fragment) {
    int count = 0;
    for (const auto& line : Log::Captured()) {
        // The condition is a bool added to an int, so a matching line adds 1 and others add 0.
        // Only lines captured since the last clear are seen.
        count += line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos;
    }
    return count;
}

int Errors() {
    int count = 0;
    for (const auto& line : Log::Captured()) {
        count += line.level == LogLevel::Error;
    }
    return count;
}

// One way of locking a profile, with the fragment of text the resulting warning has to contain.
struct ReadOnlyCase {
    const char* name;
    // Makes the profile in `folder` read-only; the permissions are given back after the case.
    std::function<void(const fs::path& folder, const fs::path& file)> lock;
    const char* reason;
};

// GoogleTest finds this function by its name and uses it to show a parameter; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyValueStoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    // May run twice for one test, since KeepsTheFileAsItWasFound calls it by hand and GoogleTest
    // calls it again. Setting the same permissions again is harmless.
    void TearDown() override {
        std::error_code ignored;
        // The folder must be writable again before folder_ is destroyed, because removing files
        // needs write permission on the folder that holds them.
        fs::permissions(folder_.Path(), fs::perms::owner_all, ignored);
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write, ignored);
    }
    fs::path File() const { return folder_ / "profile.db"; }

    // A profile with some progress in it, closed and then locked.
    void WriteProgressAndLock() {
        {
            // The store lives in its own block, so it is closed before the lock is applied and the
            // test starts with no open connection.
            auto store = KeyValueStore::Open(File());
            ASSERT_TRUE(store->IsPersistent());
            ASSERT_TRUE(store->SetInt("TotalUnlockedLevel_Block", 7));
            ASSERT_TRUE(store->SetString("Language", "vi"));
        }
        GetParam().lock(folder_.Path(), File());
        // Drops what the setup logged, so the counts in the tests cover just the locked profile.
        Log::ClearCaptured();
    }

    test_support::ScratchFolder folder_{"tovarra-readonly"};
};

TEST_P(KeyValueStoreReadOnly, IsReadButRefusesEveryWriteWithOneWarning) {
    WriteProgressAndLock();
    auto store = KeyValueStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsPersistent());
    // Read-only is a state of its own: the store still counts as persistent and has not fallen
    // back to memory.
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block", 1), 7) << "progress is shown";
    EXPECT_EQ(store->GetString("Language", "en"), "vi");
    EXPECT_TRUE(store->HasKey("Language"));
    EXPECT_EQ(store->All().size(), 2u);

    EXPECT_FALSE(store->SetInt("TotalUnlockedLevel_Block", 8));
    EXPECT_FALSE(store->SetFloat("Volume", 0.5f));
    EXPECT_FALSE(store->SetString("Language", "kr"));
    EXPECT_FALSE(store->DeleteKey("Language"));
    EXPECT_FALSE(store->DeleteAll());
    // Together with the five refusals above this makes 55 refused writes, and the log checks below
    // still allow one warning for them.
    for (int coin = 0; coin < 50; ++coin) {
        EXPECT_FALSE(store->SetInt("Coin", coin));
    }
    EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block", 1), 7) << "a refused write changes nothing";
    EXPECT_EQ(store->GetString("Language", "en"), "vi");
    EXPECT_FALSE(store->HasKey("Coin"));

    EXPECT_EQ(WarningsContaining("read-only"), 1);
    EXPECT_EQ(WarningsContaining(GetParam().reason), 1);
    EXPECT_EQ(WarningsContaining(File().string()), 1) << "the warning names the profile";
    EXPECT_EQ(Errors(), 0);
}

TEST_P(KeyValueStoreReadOnly, KeepsTheFileAsItWasFound) {
    WriteProgressAndLock();
    {
        auto store = KeyValueStore::Open(File());
        store->SetInt("TotalUnlockedLevel_Block", 9);
    }
    // Unlocks the profile early, since the rest of the test has to write to it.
    TearDown();
    // Counts the folder's entries, and the one allowed is the profile. This has to come before the
    // reopening below, which may create companion files of its own.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1)
        << "no companion file was left beside the profile";
    auto reopened = KeyValueStore::Open(File());
    EXPECT_FALSE(reopened->IsReadOnly());
    // Reads 7 and not 9, so the refused write did not reach the file and was not kept to be
    // applied later.
    EXPECT_EQ(reopened->GetInt("TotalUnlockedLevel_Block", 1), 7);
    EXPECT_TRUE(reopened->SetInt("TotalUnlockedLevel_Block", 9)) << "writable again once unlocked";
}

INSTANTIATE_TEST_SUITE_P(
    Locks, KeyValueStoreReadOnly,
    ::testing::Values(ReadOnlyCase{"ReadOnlyFile",
                                   [](const fs::path&, const fs::path& file) {
                                       fs::permissions(file, kReadOnlyFile);
                                   },
                                   "the file is not writable"},
                      ReadOnlyCase{"ReadOnlyFolder",
                                   [](const fs::path& folder, const fs::path&) {
                                       // The file itself keeps its write permission here, yet the
                                       // store is still expected to be read-only.
                                       fs::permissions(folder, kReadOnlyFolder);
                                   },
                                   "is not writable"},
                      ReadOnlyCase{"BothReadOnly",
                                   [](const fs::path& folder, const fs::path& file) {
                                       fs::permissions(file, kReadOnlyFile);
                                       // With both locked, the expected reason is the one about
                                       // the file, so that reason takes precedence in the warning.
                                       fs::permissions(folder, kReadOnlyFolder);
                                   },
                                   "the file is not writable"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace eng
