// Level data a mechanism indexes or depends on: a gap is a named error, and never a crash.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../hazards/HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/audio/AudioSource.h"
#include "level/AirFan.h"
#include "level/Elevator.h"
#include "level/MechanismDataCheck.h"
#include "level/TeleportPortal.h"
#include "services/SettingPanel.h"
#include "support/SoundLog.h"

namespace tovarra::test {
namespace {

// Breaks the level data of mechanisms one field at a time, checks the error text, then plays the
// broken piece; further tests check that hums follow the sound-effects setting. Each gap case is
// built twice from the same JSON: an inactive copy goes to MechanismDataCheck, an active one runs
// with a hero on it. The hum tests flip a static switch in SettingPanel that outlives a test, so
// they have to set it before they start or restore it afterwards.
struct MechanismGapCase {
    const char* name;
    const char* prefab;
    // Kept as text and parsed anew by each Build, so both copies of a case start from the same
    // data.
    const char* overrides;  // JSON
    // Matched as a substring, so the rest of the message can change without breaking the case.
    const char* fragment;
};

class MechanismCheckTest : public HazardFixture,
                           public ::testing::WithParamInterface<MechanismGapCase> {
public:
    // Every object is called "Thing" and read as part of "Level 99.tmj", because the test looks
    // for both names in the error message.
    eng::GameObject& Build(const char* prefab, const char* overrides, bool active) {
        eng::Json node = {{"name", "Thing"},
                          {"prefab", prefab},
                          {"position", {0.0f, 1.0f}},
                          {"active", active},
                          {"overrides", eng::Json::parse(overrides)}};
        eng::GameObject* object = eng::SceneIO::ReadTree(*world, node, nullptr, "Level 99.tmj");
        if (object == nullptr) {
            throw std::runtime_error(std::string("the prefab ") + prefab + " did not load");
        }
        return *object;
    }
};

TEST_P(MechanismCheckTest, NamesTheFileObjectAndFieldAndThePieceStillRuns) {
    const MechanismGapCase& broken = GetParam();
    std::vector<std::string> errors;
    // The copy for the check is inactive, which keeps it out of play while the second, active copy
    // is tested.
    MechanismDataCheck::Check(Build(broken.prefab, broken.overrides, false), "Level 99.tmj",
                              errors);
    // Has to be fatal: the lines below read errors[0], which does not exist when the check found
    // nothing.
    ASSERT_EQ(errors.size(), 1u) << eng::Json(errors).dump();
    EXPECT_NE(errors[0].find("Level 99.tmj: object 'Thing'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(broken.fragment), std::string::npos) << errors[0];
    // Played anyway, it does nothing worse than stand still.
    eng::GameObject& live = Build(broken.prefab, broken.overrides, true);
    // The hero spawns right at the piece, so the broken data is exercised by a visitor and not
    // only by the piece's own updates.
    SpawnHero(0, live.position());
    Seconds(3.0f);
    // Getting this far is the result: a crash or an exception during the three seconds would have
    // ended the test earlier.
    SUCCEED();
}

// The cart case has one waypoint rather than none, which shows that a path needs at least two. The
// portal and lift cases override nothing, because a prefab placed alone has no partner yet.
INSTANTIATE_TEST_SUITE_P(
    Gaps, MechanismCheckTest,
    ::testing::Values(MechanismGapCase{"CartWithoutPath", "RailCart",
                                       R"({"RailCart.points": [[0, 0]]})",
                                       "RailCart field 'points' has 1 waypoints"},
                      MechanismGapCase{"FanWithoutBlades", "AirFan", R"({"AirFan.fanSprites": []})",
                                       "AirFan field 'fanSprites' is empty"},
                      MechanismGapCase{"PortalWithoutPartner", "TeleportPortal", "{}",
                                       "TeleportPortal field 'other' names no partner"},
                      MechanismGapCase{"LiftWithoutPartner", "Elevator", "{}",
                                       "Elevator field 'other' names no partner"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts with a proper pair, where a names b and b names a, then points b at itself. Checking a
// again must now fail, although a's own field has not changed: the check follows the link to the
// partner and looks for the way back.
TEST_F(HazardFixture, APortalPairNamingEachOtherPassesTheCheck) {
    eng::GameObject& a = *eng::SceneIO::InstantiatePrefab(*world, "TeleportPortal", nullptr);
    eng::GameObject& b = *eng::SceneIO::InstantiatePrefab(*world, "TeleportPortal", nullptr);
    a.GetComponent<TeleportPortal>()->other = b.GetComponent<TeleportPortal>();
    b.GetComponent<TeleportPortal>()->other = a.GetComponent<TeleportPortal>();
    std::vector<std::string> errors;
    MechanismDataCheck::Check(a, "Level 99.tmj", errors);
    EXPECT_TRUE(errors.empty()) << eng::Json(errors).dump();
    b.GetComponent<TeleportPortal>()->other = b.GetComponent<TeleportPortal>();
    MechanismDataCheck::Check(a, "Level 99.tmj", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("does not name this one back"), std::string::npos) << errors[0];
}

// --- Hums ---------------------------------------------------------------------------------

struct MechanismHumCase {
    const char* prefab;
    const char* clip;
};

class MechanismHumTest : public HazardFixture,
                         public ::testing::WithParamInterface<MechanismHumCase> {
public:
    // Turns sound on again even when an assertion ended the test early; otherwise the static
    // switch would leave later tests muted. It runs before the base class tears the fixture down.
    void TearDown() override {
        SoundTo(true);
        HazardFixture::TearDown();
    }
    // SettingPanel is changed here through a toggle, so the current value is compared first.
    // Asking for the state it already has does nothing.
    static void SoundTo(bool on) {
        if (SettingPanel::isSFXEnabled != on) {
            SettingPanel::SFXToggle();
        }
    }
    // Each mechanism keeps its audio source in a field of its own, so the component found decides
    // which one is read. An object that is neither fan nor portal is taken for a lift and must
    // have an Elevator.
    static eng::AudioSource& Hum(eng::GameObject& object) {
        if (auto* fan = object.GetComponent<AirFan>()) {
            return *fan->audioSource;
        }
        if (auto* portal = object.GetComponent<TeleportPortal>()) {
            return *portal->audio;
        }
        return *object.GetComponent<Elevator>()->audio;
    }
};

TEST_P(MechanismHumTest, StopsWhenSoundGoesOffMidLevelAndStartsAgainWhenItComesBack) {
    test_support::SoundLog sounds(*world);
    eng::GameObject& thing = Place(GetParam().prefab, {0.0f, 1.0f}, "Thing");
    Steps(2);
    ASSERT_TRUE(Hum(thing).isPlaying()) << "it hums from the start with sound on";
    SoundTo(false);
    // The setting is changed from outside the mechanism, so one step runs before the hum is
    // checked.
    Steps(1);
    EXPECT_FALSE(Hum(thing).isPlaying());
    sounds.Clear();
    SoundTo(true);
    Steps(1);
    EXPECT_TRUE(Hum(thing).isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Hums, MechanismHumTest,
                         ::testing::Values(MechanismHumCase{"AirFan", "fan_hum"},
                                           MechanismHumCase{"TeleportPortal", "portal_hum"},
                                           MechanismHumCase{"Elevator", "lift_hum"}));

TEST_F(HazardFixture, AFanSwitchedOffStaysSilentWhenSoundComesBack) {
    // Sound must be on at the start: the two toggles further down are meant to go off and then on,
    // and would do the reverse from a muted state.
    if (!SettingPanel::isSFXEnabled) {
        SettingPanel::SFXToggle();
    }
    // Two different switches: "active" keeps the object itself running in the world, while
    // AirFan.isActive turns only the fan off.
    eng::Json node = {{"name", "Fan"},
                      {"prefab", "AirFan"},
                      {"position", {0.0f, 0.0f}},
                      {"active", true},
                      {"overrides", {{"AirFan.isActive", false}}}};
    AirFan& fan = *eng::SceneIO::ReadTree(*world, node, nullptr, "test")->GetComponent<AirFan>();
    Steps(2);
    SettingPanel::SFXToggle();
    Steps(1);
    // Sound coming back is the critical moment, since that is when a running fan would take up its
    // hum again.
    SettingPanel::SFXToggle();
    Steps(1);
    EXPECT_FALSE(fan.audioSource->isPlaying()) << "a stopped fan does not hum";
}

}  // namespace
}  // namespace tovarra::test
