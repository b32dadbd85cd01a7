// The shield and magnet pick-ups in the shipped levels that teach them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "hero/ShieldPlayer.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/ConfirmAdPanel.h"
#include "support/HeadlessGame.h"

namespace tovarra::test {
namespace {

// The fixture drives a full headless game through JSON commands sent with game.Ask, then inspects
// the live objects below CurrentRun::MapContent(). Play has to come first in a test, because
// Content, and with it Named and Hero, throws while no level is in play. Objects belong to the
// loaded level, so the tests look them up again after a second Play.
class PowerUpPickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.loaded());
        // Sent events are kept statically, so one left over from an earlier test could satisfy
        // WasSent here.
        AnalyticsManager::ClearSentEvents();
    }
    // PaidMagnetTest changes this static setting. Restoring it in TearDown also covers a test body
    // that a failed ASSERT ended early.
    void TearDown() override { Config::adConfirmPanel = true; }

    void Play(int level) {
        // Doubled braces are fmt's escape for literal ones, so Play(41) sends
        // {"cmd":"play","mode":"Block","level":41}.
        game.Ask(fmt::format(R"({{"cmd":"play","mode":"Block","level":{}}})", level));
        // These 30 frames are about half a second of play and count against running timers, which
        // the countdown test allows for.
        Frames(30);
    }
    void Frames(int count) { game.Ask(fmt::format(R"({{"cmd":"advance","frames":{}}})", count)); }
    void Seconds(float seconds) {
        game.Ask(fmt::format(R"({{"cmd":"advance","seconds":{}}})", seconds));
    }
    static eng::GameObject& Content() {
        eng::GameObject* content = CurrentRun::MapContent();
        if (content == nullptr) {
            throw std::runtime_error("no level in play");
        }
        return *content;
    }
    // Depth-first search that tests the root before its children, so with duplicate names the
    // first in child order wins. Activity is not checked, which lets a test find a pick-up that
    // has been switched off.
    static eng::GameObject* FindPowerUpNamed(eng::GameObject& root, const std::string& name) {
        if (root.name == name) {
            return &root;
        }
        for (std::size_t index = 0; index < root.childCount(); ++index) {
            if (eng::GameObject* found = FindPowerUpNamed(*root.child(index), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Throws instead of returning null, so a renamed level object fails the test with its name in
    // the message.
    static eng::GameObject& Named(const std::string& name) {
        eng::GameObject* found = FindPowerUpNamed(Content(), name);
        if (found == nullptr) {
            throw std::runtime_error("no object named " + name);
        }
        return *found;
    }
    static PlayerController& Hero(int id) {
        for (PlayerController* hero : Content().GetComponentsInChildren<PlayerController>()) {
            if (hero->id == id) {
                return *hero;
            }
        }
        throw std::runtime_error("no hero " + std::to_string(id));
    }
    // Hero `id` is put down on `where` and stays a few frames.
    void Touch(eng::Vec2 where, int id = 0) {
        // The hero is teleported slightly above the point, and its speed is cleared so that motion
        // from before the jump does not carry it away.
        Hero(id).GetRB()->SetPosition(where + eng::Vec2{0.0f, 0.1f});
        Hero(id).GetRB()->SetVelocity({0.0f, 0.0f});
        // Loops that call Touch advance their frame counter by this same 4, so the two must change
        // together.
        Frames(4);
    }
    // isShield is just the flag on the hero; this checks the bubble object itself. It must exist,
    // be active along with its parents, carry a ShieldPlayer and not be down. The null tests come
    // first because the later operands dereference the pointers.
    static bool BubbleUp(PlayerController& hero) {
        eng::GameObject* bubble = hero.shieldObj.Get();
        const ShieldPlayer* shield =
            bubble != nullptr ? bubble->GetComponent<ShieldPlayer>() : nullptr;
        return bubble != nullptr && bubble->activeInHierarchy() && shield != nullptr &&
               !shield->isDown;
    }
    // A missing key yields the default instead of an error, so an empty text or a false can also
    // mean that the HUD did not report the value.
    std::string MagnetText() { return game.State()["hud"].value("magnetText", std::string()); }
    bool MagnetShown() { return game.State()["hud"].value("magnetShown", false); }

    HeadlessGame game;
};

TEST_F(PowerUpPickupTest, EitherHeroTakingTheShieldRaisesItOnBoth) {
    Play(41);
    ASSERT_FALSE(Hero(0).isShield);
    eng::GameObject& pickup = Named("Shield Pickup");
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    // Hero 1 takes the pick-up while hero 0 is left where it is, so a shield on hero 0 can't come
    // from its own touch.
    Touch(pickup.position(), 1);
    EXPECT_FALSE(pickup.activeSelf()) << "the pick-up is used up";
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Hero(id).isShield);
        EXPECT_TRUE(BubbleUp(Hero(id))) << "even the hero far from the pick-up";
    }
    Seconds(20.0f);
    EXPECT_TRUE(Hero(0).isShield && Hero(1).isShield) << "for the rest of the level";
    EXPECT_TRUE(BubbleUp(Hero(0)));
}

// One row of the threat table: which hero state meets which object, and whether hero 0 is expected
// to die.
struct ShieldThreatCase {
    const char* name;
    int level;
    const char* threat;  // the object the hero is put beside
    eng::Vec2 offset;    // from that object
    bool shielded;
    bool dies;
};

class ShieldThreatTest : public PowerUpPickupTest,
                         public ::testing::WithParamInterface<ShieldThreatCase> {};

TEST_P(ShieldThreatTest, TheShieldStopsImpostorsAndBulletsButNotSaws) {
    const ShieldThreatCase& c = GetParam();
    Play(c.level);
    if (c.shielded) {
        // Hero 1 fetches the shield for hero 0, relying on the pick-up raising it on both.
        Touch(Named("Shield Pickup").position(), 1);
        ASSERT_TRUE(Hero(0).isShield);
    }
    // Read once before the loop, so the hero is held at this spot even if the threat moves off.
    const eng::Vec2 at = Named(c.threat).position() + c.offset;
    bool died = false;
    // At most 60 placements of 4 frames each. Putting the hero back each time stops it from
    // falling or being pushed out of range, and a survivor has to last all 240 frames.
    for (int frame = 0; frame < 240 && !died; frame += 4) {
        Touch(at);
        died = Hero(0).isDead;
    }
    EXPECT_EQ(died, c.dies);
}

// The gun and the gunner each run bare and shielded with the same offset. The bare row proves that
// the spot is deadly, without which surviving there with a shield would mean nothing.
INSTANTIATE_TEST_SUITE_P(
    Threats, ShieldThreatTest,
    ::testing::Values(
        ShieldThreatCase{"GunBareHero", 41, "Green Gun", {0.0f, -2.4f}, false, true},
        ShieldThreatCase{"GunShieldedHero", 41, "Green Gun", {0.0f, -2.4f}, true, false},
        ShieldThreatCase{"ImpostorBareHero", 45, "Ledge Gunner", {-0.8f, 0.0f}, false, true},
        ShieldThreatCase{"ImpostorShieldedHero", 45, "Ledge Gunner", {-0.8f, 0.0f}, true, false},
        ShieldThreatCase{"SawShieldedHero", 43, "Saw", {0.0f, 0.0f}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpPickupTest, TheShieldIsRaisedAgainOnARevive) {
    Play(43);
    Touch(Named("Shield Pickup").position(), 1);
    for (int frame = 0; frame < 240 && !Hero(0).isDead; frame += 4) {
        // The saw's position is read again on each pass, so the hero is put on it wherever it has
        // got to.
        Touch(Named("Saw").position());
    }
    ASSERT_TRUE(Hero(0).isDead) << "a saw kills through the shield";
    // Nothing but time is sent here, so the death and the revive both have to play out within
    // these six seconds.
    Seconds(6.0f);
    ASSERT_FALSE(Hero(0).isDead) << "revived on a heart";
    EXPECT_TRUE(Hero(0).isShield);
    EXPECT_TRUE(BubbleUp(Hero(0)));
    EXPECT_TRUE(Hero(1).isShield);
}

TEST_F(PowerUpPickupTest, TheFreeMagnetIsGivenOncePerPlayer) {
    Play(42);
    eng::GameObject& magnet = Named("Free Magnet");
    ASSERT_TRUE(magnet.activeSelf());
    EXPECT_FALSE(MagnetShown());
    Touch(magnet.position());
    EXPECT_FALSE(magnet.activeSelf());
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kFreeMagnetCollect, 0), 1);
    EXPECT_TRUE(Hero(0).isUsingMagnet && Hero(1).isUsingMagnet);
    EXPECT_TRUE(MagnetShown());
    // The magnet starts at about 90 seconds. Touch has used 4 frames of it, leaving roughly 89.9,
    // and the HUD drops the fraction: 01:29.
    EXPECT_EQ(MagnetText(), "01:29");
    EXPECT_TRUE(AnalyticsManager::WasSent("MAGNETCOLLECT_042"));
    Play(42);
    // The object is still in the level but inactive, which is why Named finds it instead of
    // throwing.
    EXPECT_FALSE(Named("Free Magnet").activeSelf()) << "taken once, gone from every later run";
}

// One video scenario. When asksFirst is false no confirmation opens, so watches has no effect on
// that row.
struct PaidMagnetCase {
    const char* name;
    bool asksFirst;
    bool watches;  // on the confirmation: watch rather than close it
    bool pays;
};

class PaidMagnetTest : public PowerUpPickupTest,
                       public ::testing::WithParamInterface<PaidMagnetCase> {};

TEST_P(PaidMagnetTest, AMagnetForAVideoIsGivenOnlyWhenTheVideoPays) {
    const PaidMagnetCase& c = GetParam();
    Config::adConfirmPanel = c.asksFirst;
    // The outcome of the rewarded video is fixed before the level starts, so the touch below
    // already meets it.
    game.Ask(fmt::format(R"({{"cmd":"ads","rewarded":"{}","interstitial":"none"}})",
                         c.pays ? "pay" : "fail"));
    Play(44);
    eng::GameObject& magnet = Named("Video Magnet");
    Touch(magnet.position());
    ConfirmAdPanel* confirm = ConfirmAdPanel::Instance();
    // The panel instance must exist even in the direct rows, where it is expected to stay closed.
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->isOpen(), c.asksFirst);
    EXPECT_EQ(confirm->isMagnet, c.asksFirst) << "the confirmation shows the magnet";
    EXPECT_FALSE(MagnetShown()) << "nothing before the video";
    if (c.asksFirst) {
        if (c.watches) {
            confirm->WatchAd();
        } else {
            confirm->Close();
        }
    }
    Seconds(10.0f);
    // AskedAndDeclined has pays true, but watches is false and asksFirst is true, so nothing is
    // granted. DirectAndPaid is granted because !asksFirst stands in for the watching.
    const bool granted = c.pays && (c.watches || !c.asksFirst);
    EXPECT_EQ(MagnetShown(), granted);
    EXPECT_EQ(Hero(0).isUsingMagnet, granted);
    EXPECT_EQ(magnet.activeSelf(), !granted) << "an unpaid magnet stays to be tried again";
    EXPECT_EQ(AnalyticsManager::WasSent("REWARDAD_MAGNETCOLLECT"), granted);
    // A video magnet leaves the free magnet's once-per-player mark unset, whether it was granted
    // or not.
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kFreeMagnetCollect, 0), 0);
    if (!granted && c.asksFirst) {
        // The hero is moved three units aside first, so that the second Touch is a new contact and
        // not the old one continuing.
        Touch(magnet.position() + eng::Vec2{3.0f, 0.0f});
        Touch(magnet.position());
        EXPECT_TRUE(confirm->isOpen()) << "touching it again asks again";
        confirm->Close();
    }
}

INSTANTIATE_TEST_SUITE_P(Videos, PaidMagnetTest,
                         ::testing::Values(PaidMagnetCase{"AskedAndPaid", true, true, true},
                                           PaidMagnetCase{"AskedAndDeclined", true, false, true},
                                           PaidMagnetCase{"AskedAndFailed", true, true, false},
                                           PaidMagnetCase{"DirectAndPaid", false, true, true},
                                           PaidMagnetCase{"DirectAndFailed", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpPickupTest, TheMagnetCountsDownOverLevelsToTimeOut) {
    Play(42);
    Touch(Named("Free Magnet").position());
    Seconds(30.0f);
    const float leftInFirst = PlayerManager::Instance()->magnetTime;
    // About 90 seconds less the 4 frames of Touch and the 30 played. The rest of the test
    // subtracts from this value, hence an ASSERT.
    ASSERT_NEAR(leftInFirst, 59.9f, 0.1f);
    EXPECT_EQ(MagnetText(), "00:59");

    Play(44);
    EXPECT_TRUE(MagnetShown());
    EXPECT_TRUE(Hero(0).isUsingMagnet) << "the next level resumes the magnet";
    // Only the frames played in this level have gone: the fraction of a second kept too.
    EXPECT_NEAR(PlayerManager::Instance()->magnetTime, leftInFirst - 0.5f, 0.15f);
    // Roughly 59.9 - 0.5 - 58 leaves 1.4 seconds, shown as 00:01. The two seconds after that take
    // it past zero.
    Seconds(58.0f);
    EXPECT_EQ(MagnetText(), "00:01");
    Seconds(2.0f);
    EXPECT_EQ(MagnetText(), "Time Out");
    EXPECT_FALSE(Hero(0).isUsingMagnet);
    // The default of -1 tells a stored zero apart from a time that was never saved.
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kMagnetTime, -1), 0);
}

}  // namespace
}  // namespace tovarra::test
