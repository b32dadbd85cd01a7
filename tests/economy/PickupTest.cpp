/*
 * Drops hero 0 onto the coins, hearts and gift box of two shipped levels and checks what each
 * pickup pays, stores and shows. The fixture drives a headless game by text commands, finds
 * objects by name in the running level and moves the hero's body there, then advances a few frames
 * so the game's own contact handling does the rest. A level has to be started with Play before
 * anything is looked up, and found objects belong to that run. One test needs no game: it writes a
 * damaged copy of a level and hands it to the validator.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/HeartManager.h"
#include "economy/SpecialGiftPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Label.h"
#include "hero/PlayerController.h"
#include "level/CoinSparkEffect.h"
#include "level/EffectManager.h"
#include "level/GiftBox.h"
#include "level/Heart.h"
#include "level/LevelValidator.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/ConfirmAdPanel.h"
#include "support/HeadlessGame.h"
#include "support/ScratchFolder.h"

namespace tovarra::test {
namespace {

// The shipped pickup levels in a headless game, with hero 0 put where a pickup lies.
class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.loaded());
        // The record of sent events is static, so an event left from an earlier test could
        // otherwise satisfy WasSent.
        AnalyticsManager::ClearSentEvents();
    }
    // PaidHeartTest changes this static setting, and later tests must find the confirm panel
    // switched on again.
    void TearDown() override { Config::adConfirmPanel = true; }

    void Play(int level) {
        // The doubled braces are fmt's way of writing literal ones; only the inner empty pair is
        // replaced by the level number.
        game.Ask(fmt::format(R"({{"cmd":"play","mode":"Block","level":{}}})", level));
        Frames(30);
    }
    void Frames(int count) { game.Ask(fmt::format(R"({{"cmd":"advance","frames":{}}})", count)); }
    void Seconds(float seconds) {
        game.Ask(fmt::format(R"({{"cmd":"advance","seconds":{}}})", seconds));
    }
    // Throws when no level is running, so callers can use a plain reference and the test fails
    // with a clear reason.
    eng::GameObject& Content() {
        eng::GameObject* content = CurrentRun::MapContent();
        if (content == nullptr) {
            throw std::runtime_error("no level in play");
        }
        return *content;
    }
    // Searches depth first and includes the root. When several objects share a name, the first one
    // in child order wins. Inactive objects are found too, which lets a test look up a pickup that
    // has already been taken.
    static eng::GameObject* FindNamed(eng::GameObject& root, const std::string& name) {
        if (root.name == name) {
            return &root;
        }
        for (std::size_t index = 0; index < root.childCount(); ++index) {
            if (eng::GameObject* found = FindNamed(*root.child(index), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The reference is good for the current run only. After another Play the object has to be
    // looked up again, as the free heart's test does.
    eng::GameObject& Named(const std::string& name) {
        eng::GameObject* found = FindNamed(Content(), name);
        if (found == nullptr) {
            throw std::runtime_error("no object named " + name);
        }
        return *found;
    }
    // Hero 0 drops onto `where` and stays a few frames.
    void Touch(eng::Vec2 where) {
        for (PlayerController* hero : Content().GetComponentsInChildren<PlayerController>()) {
            if (hero->id == 0) {
                // The hero starts slightly above the spot with no speed, so movement left from
                // before cannot carry it past the pickup during the four frames that follow.
                hero->GetRB()->SetPosition(where + eng::Vec2{0.0f, 0.1f});
                hero->GetRB()->SetVelocity({0.0f, 0.0f});
            }
        }
        Frames(4);
    }
    // An absent value gives -1, so it cannot pass for a run that has earned 0.
    int Earned() { return game.State()["earnings"].value("currentEarnedCoin", -1); }
    std::vector<std::string> BurstTexts() {
        std::vector<std::string> shown;
        EffectManager* effects = EffectManager::Instance();
        // The coin bursts are read from the list at index 3, so the size is checked before that
        // index is used.
        if (effects == nullptr || effects->list.size() <= 3) {
            return shown;
        }
        for (const auto& handle : effects->list[3]) {
            const auto* burst = dynamic_cast<const CoinSparkEffect*>(handle.Get());
            // Only effects in use count, which leaves out the text of idle ones.
            if (burst != nullptr && burst->IsUsing() && burst->text) {
                shown.push_back(burst->text->text);
            }
        }
        return shown;
    }

    HeadlessGame game;
};

struct CoinWorthCase {
    const char* name;
    bool isReplay;
    const char* burst;
};

class CoinWorthTest : public PickupTest, public ::testing::WithParamInterface<CoinWorthCase> {};

TEST_P(CoinWorthTest, ACoinCountsOneAndShowsWhatItWillBeWorth) {
    const CoinWorthCase& c = GetParam();
    if (c.isReplay) {
        // With level 31 unlocked, level 29 is already behind the player, so its coins are worth 1
        // instead of 100. This has to be stored before the level starts.
        PrefInfo::SetTotalUnlockedLevel(31, GameMode::Block);
    }
    Play(29);
    ASSERT_EQ(Earned(), 0);
    Touch(Named("Coin 1").position());
    EXPECT_EQ(Earned(), 1) << "the run's earnings count coins, not their worth";
    // Compares the whole list, so one coin must give exactly one burst with exactly this text.
    EXPECT_EQ(BurstTexts(), std::vector<std::string>{c.burst});
    Touch(Named("Coin 1").position());
    EXPECT_EQ(Earned(), 1) << "a coin is picked up once";
}

INSTANTIATE_TEST_SUITE_P(Plays, CoinWorthTest,
                         ::testing::Values(CoinWorthCase{"FirstPlay", false, "+100"},
                                           CoinWorthCase{"Replay", true, "+1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, TheFreeHeartIsGivenOncePerPlayer) {
    Play(29);
    eng::GameObject& heart = Named("Free Heart");
    ASSERT_TRUE(heart.activeSelf());
    const int before = HeartManager::currentHeart();
    Touch(heart.position());
    EXPECT_EQ(HeartManager::currentHeart(), before + 3);
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kFreeHeart, 0), 1);
    EXPECT_FALSE(heart.activeSelf());
    // The level number in the event name is padded to three digits, so level 29 becomes 029.
    EXPECT_TRUE(AnalyticsManager::WasSent("HEARTCOLLECT_029"));
    // Starts the level afresh. The new run builds its own heart, which must stay hidden because of
    // the stored mark and not because the old object was switched off.
    Play(29);
    EXPECT_FALSE(Named("Free Heart").activeSelf()) << "taken once, gone from every later run";
    EXPECT_EQ(HeartManager::currentHeart(), before + 3);
}

// The four cases cross the two switches, whether the player is asked first and whether the video
// pays, so payment is shown to depend on the second alone.
struct PaidHeartCase {
    const char* name;
    bool asksFirst;
    bool pays;
};

class PaidHeartTest : public PickupTest, public ::testing::WithParamInterface<PaidHeartCase> {};

TEST_P(PaidHeartTest, AHeartForAVideoIsGivenOnlyWhenTheVideoPays) {
    const PaidHeartCase& c = GetParam();
    Config::adConfirmPanel = c.asksFirst;
    game.Ask(fmt::format(R"({{"cmd":"ads","rewarded":"{}","interstitial":"none"}})",
                         c.pays ? "pay" : "fail"));
    Play(30);
    eng::GameObject& heart = Named("Video Heart");
    const int before = HeartManager::currentHeart();
    Touch(heart.position());
    ConfirmAdPanel* confirm = ConfirmAdPanel::Instance();
    ASSERT_NE(confirm, nullptr);
    // With asking switched off the panel stays closed and the video starts from the touch itself;
    // with it on, nothing starts until WatchAd is called.
    EXPECT_EQ(confirm->isOpen(), c.asksFirst);
    EXPECT_EQ(HeartManager::currentHeart(), before) << "nothing before the video";
    if (c.asksFirst) {
        confirm->WatchAd();
    }
    // Long enough for the video to end in both outcomes. From 5 hearts a paid one leads to 8 and a
    // failed one stays at 5.
    Seconds(10.0f);
    EXPECT_EQ(HeartManager::currentHeart(), before + (c.pays ? 3 : 0));
    EXPECT_EQ(PrefInfo::GetHeart(), before + (c.pays ? 3 : 0)) << "stored at once";
    EXPECT_EQ(heart.activeSelf(), !c.pays) << "an unpaid heart stays to be tried again";
    EXPECT_EQ(AnalyticsManager::WasSent("REWARDAD_HEARTCOLLECT"), c.pays);
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kFreeHeart, 0), 0) << "a paid heart is not the free one";
}

INSTANTIATE_TEST_SUITE_P(Videos, PaidHeartTest,
                         ::testing::Values(PaidHeartCase{"AskedAndPaid", true, true},
                                           PaidHeartCase{"AskedAndFailed", true, false},
                                           PaidHeartCase{"DirectAndPaid", false, true},
                                           PaidHeartCase{"DirectAndFailed", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AmountCase {
    const char* name;
    int amount;
};

class RefusedAmountTest : public PickupTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(RefusedAmountTest, AHeartAskingForANegativeOrAbsurdAmountGivesNothing) {
    Play(29);
    eng::GameObject& heart = Named("Free Heart");
    // Changed on the living object after the level has loaded, so it is the pickup itself that
    // must refuse the amount when touched.
    heart.GetComponent<Heart>()->amount = GetParam().amount;
    const int before = HeartManager::currentHeart();
    // Drops the lines logged while the level was loading, so a match can only come from the touch.
    eng::Log::ClearCaptured();
    Touch(heart.position());
    EXPECT_EQ(HeartManager::currentHeart(), before);
    bool named = false;
    for (const auto& line : eng::Log::Captured()) {
        // Both texts must stand in the same line; an object named in one line and a field in
        // another would not help to find the mistake.
        named = named || (line.text.find("Free Heart") != std::string::npos &&
                          line.text.find("field 'amount'") != std::string::npos);
    }
    EXPECT_TRUE(named) << "one log line names the object and the field";
}

INSTANTIATE_TEST_SUITE_P(Amounts, RefusedAmountTest,
                         ::testing::Values(AmountCase{"Negative", -3}, AmountCase{"None", 0},
                                           AmountCase{"Absurd", 2000000000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PickupValidationTest, TheValidatorNamesTheFileObjectAndFieldOfABadAmount) {
    test_support::ScratchFolder folder("tovarra-pickups");
    std::ifstream source(std::filesystem::path(TOVARRA_DEFAULT_ASSETS_DIR) /
                         "levels/Block/Level 30.tmj");
    nlohmann::json map = nlohmann::json::parse(source);
    // The pickups lie in a group nested inside the map's first layer, hence the two steps through
    // "layers".
    for (nlohmann::json& layer : map["layers"][0]["layers"]) {
        if (layer.value("name", "") != "Pickups") {
            continue;
        }
        for (nlohmann::json& object : layer["objects"]) {
            if (object["type"] == "Heart") {
                object["properties"].push_back(
                    {{"name", "Heart.amount"}, {"type", "int"}, {"value", -7}});
            }
        }
    }
    const std::filesystem::path file = folder / "Broken Hearts.tmj";
    // The stream is a temporary that closes at the end of this statement, so the file is
    // completely written before the validator opens it.
    std::ofstream(file) << map.dump();
    const LevelValidator::Report report = LevelValidator::ValidateFile(file);
    bool named = false;
    for (const std::string& error : report.errors) {
        // A single error has to carry the file, the object and the field together, enough to find
        // the bad value without opening other levels.
        named = named || (error.find("Broken Hearts.tmj") != std::string::npos &&
                          error.find("Video Heart") != std::string::npos &&
                          error.find("Heart field 'amount'") != std::string::npos);
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(report.errors);
}

TEST_F(PickupTest, AGiftBoxOpensTheSpecialGiftScreenAndStays) {
    Play(30);
    eng::GameObject& box = Named("Gift Box");
    Touch(box.position());
    SpecialGiftPanel* gifts = SpecialGiftPanel::Instance();
    ASSERT_NE(gifts, nullptr);
    EXPECT_TRUE(gifts->isOpen());
    // The panel must refer to the very box that was touched, not just be open. Unlike a heart that
    // has been given, the box stays active afterwards.
    EXPECT_EQ(gifts->giftBox.Get(), &box);
    EXPECT_TRUE(box.activeSelf());
}

}  // namespace
}  // namespace tovarra::test
