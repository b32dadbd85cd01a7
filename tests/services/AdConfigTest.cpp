// The pacing lists are checked when read; a bad stored list falls back and is replaced.
#include "services/AdConfig.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/common/PrefInfo.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace tovarra {
namespace {

constexpr std::string_view kKey = "AdSetting_level";

// Gives each test its own empty in-memory store and an empty log capture, so neither stored values
// nor warnings carry over.
class AdConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = eng::KeyValueStore::OpenInMemory();
        PrefInfo::SetStore(store_.get());
        eng::Log::ClearCaptured();
    }
    // PrefInfo holds only a raw pointer, so it is detached before the fixture destroys store_.
    void TearDown() override { PrefInfo::SetStore(nullptr); }
    // Matches the key anywhere in the text, so a key that is the beginning of a longer one would
    // also count the longer one's warnings.
    static int WarningsNaming(std::string_view key) {
        int count = 0;
        for (const auto& line : eng::Log::Captured()) {
            count +=
                line.level == eng::LogLevel::Warning && line.text.find(key) != std::string::npos;
        }
        return count;
    }

    std::unique_ptr<eng::KeyValueStore> store_;
};

// A case marked bad expects one warning and the default text written over the stored one; the
// others expect no warning and the text left as it was.
struct ListCase {
    const char* name;
    const char* stored;
    AdConfig::List expected;
    bool bad;
};

class StoredLists : public AdConfigTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(StoredLists, AreCheckedWhenRead) {
    PrefInfo::SetString(kKey, GetParam().stored);
    EXPECT_EQ(AdConfig::ReadList(kKey, AdConfig::kDefaultLevel), GetParam().expected);
    EXPECT_EQ(WarningsNaming(kKey), GetParam().bad ? 1 : 0);
    const std::string now = PrefInfo::GetString(kKey, "");
    // A good text is kept exactly, including the spaces of "1, 2, 3, 4" and the unused fifth entry
    // of "3,10,35,60,100". The explicit std::string gives both branches a common type, so strings
    // and not pointers are compared.
    EXPECT_EQ(now, GetParam().bad ? std::string(AdConfig::kDefaultLevel) : GetParam().stored);
    // Read again: the bad text is gone, so nothing more is logged.
    EXPECT_EQ(AdConfig::ReadList(kKey, AdConfig::kDefaultLevel), GetParam().expected);
    EXPECT_EQ(WarningsNaming(kKey), GetParam().bad ? 1 : 0);
}

// The parsed form of AdConfig::kDefaultLevel; the two must change together, or the bad and absent
// cases fail.
constexpr AdConfig::List kDefaults{3, 15, 35, 60};

// Four entries are needed and a fifth is ignored, but a much longer list is refused. The
// OutOfRange entry is made only of digits yet does not fit in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLists,
    ::testing::Values(ListCase{"RemoteDefault", "3,10,35,60,100", {3, 10, 35, 60}, false},
                      ListCase{"FourEntries", "1, 2, 3, 4", {1, 2, 3, 4}, false},
                      ListCase{"TooShort", "3,15,35", kDefaults, true},
                      ListCase{"Empty", "", kDefaults, true},
                      ListCase{"NotANumber", "3,x,35,60", kDefaults, true},
                      ListCase{"Fraction", "3,1.5,35,60", kDefaults, true},
                      ListCase{"Negative", "3,-1,35,60", kDefaults, true},
                      ListCase{"EmptyEntry", "3,,35,60", kDefaults, true},
                      ListCase{"TooLong", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", kDefaults, true},
                      ListCase{"OutOfRange", "3,99999999999,35,60", kDefaults, true}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// Absent differs from empty: an empty text is bad and gets replaced with a warning, while a
// missing key yields the default without writing or logging anything.
TEST_F(AdConfigTest, AnAbsentListIsTheDefaultAndStaysAbsent) {
    EXPECT_EQ(AdConfig::ReadList(kKey, AdConfig::kDefaultLevel), kDefaults);
    EXPECT_FALSE(PrefInfo::HasKey(kKey));
    EXPECT_EQ(WarningsNaming(kKey), 0);
}

// "20" is taken as it is, while "soon" gives 15 again, is overwritten by "15" and logs one
// warning.
TEST_F(AdConfigTest, TheRewardTimeIsCheckedLikeTheLists) {
    constexpr std::string_view key = "AdSetting_time_reward";
    EXPECT_EQ(AdConfig::ReadTimeReward(), 15);
    PrefInfo::SetString(key, "20");
    EXPECT_EQ(AdConfig::ReadTimeReward(), 20);
    PrefInfo::SetString(key, "soon");
    EXPECT_EQ(AdConfig::ReadTimeReward(), 15);
    EXPECT_EQ(PrefInfo::GetString(key, ""), "15");
    EXPECT_EQ(WarningsNaming(key), 1);
}

// The level list left out of the JSON is stored as "3,10,35,60,100", which differs from the
// default used for an absent key. The reward time 7 is a number and not a string, so 15 is stored
// instead. An array is refused as a whole and leaves the earlier values standing.
TEST_F(AdConfigTest, ARemoteValueStoresEveryMemberAndFillsInTheMissingOnes) {
    ASSERT_TRUE(
        AdConfig::StoreRemote(R"({"AdSetting_play":"4,3,3,3,3","AdSetting_time_reward":7})"));
    EXPECT_EQ(PrefInfo::GetString("AdSetting_play", ""), "4,3,3,3,3");
    EXPECT_EQ(PrefInfo::GetString("AdSetting_level", ""), "3,10,35,60,100");
    EXPECT_EQ(PrefInfo::GetString("AdSetting_time_normal", ""), "60,60,60,60,60");
    EXPECT_EQ(PrefInfo::GetString("AdSetting_time_reward", ""), "15") << "not a text";
    EXPECT_EQ(AdConfig::ReadList("AdSetting_level", AdConfig::kDefaultLevel),
              (AdConfig::List{3, 10, 35, 60}));
    EXPECT_FALSE(AdConfig::StoreRemote("[1,2]"));
    EXPECT_EQ(PrefInfo::GetString("AdSetting_play", ""), "4,3,3,3,3");
}

}  // namespace
}  // namespace tovarra
