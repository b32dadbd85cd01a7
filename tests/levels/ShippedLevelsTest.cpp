/*
 * Builds the shipped level maps in scratch worlds and checks that they can be played and still
 * hold the content they were laid out for. A map's resource path goes through TiledLevelLoader and
 * SceneIO into a BuiltLevel, whose queries feed both the rule tests run on each shipped map and a
 * set of small yes-or-no predicates. Lesson tables pair a mode and level number with one such
 * predicate, and the "at least two levels" tests count how many campaign levels satisfy one. A
 * BuiltLevel must report built() before anything else is asked of it, because its queries go
 * straight through the root object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ProjectSettings.h"
#include "core/LevelMap.h"
#include "core/TapLevelMap.h"
#include "enemies/Gun.h"
#include "enemies/Impostor_Gunner.h"
#include "enemies/Impostor_Toxic.h"
#include "enemies/OctopusTrap.h"
#include "enemies/Scorpion.h"
#include "enemies/SpawnPoint.h"
#include "enemies/Spider.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "hero/Button2D.h"
#include "hero/Button2D2.h"
#include "hero/CameraBounds.h"
#include "hero/CheckPoint.h"
#include "hero/HandMove.h"
#include "hero/HiddenLayer.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "hero/SafePointManager.h"
#include "hero/SelectionHandler.h"
#include "hero/TransformToMouseDirection.h"
#include "level/AirFan.h"
#include "level/ArrowTrap.h"
#include "level/BreakablePlatform.h"
#include "level/BreakableWall.h"
#include "level/Coin.h"
#include "level/CrystalReceiver.h"
#include "level/Door.h"
#include "level/ElectricTrap.h"
#include "level/Elevator.h"
#include "level/FlameThrower.h"
#include "level/FrostLaser.h"
#include "level/GiftBox.h"
#include "level/Grass.h"
#include "level/Heart.h"
#include "level/Key.h"
#include "level/LaserTrap.h"
#include "level/LavaEvents.h"
#include "level/LevelValidator.h"
#include "level/Lever.h"
#include "level/LeverButton.h"
#include "level/Magnet.h"
#include "level/MirrorControlBar.h"
#include "level/MoveablePlatform.h"
#include "level/Prison.h"
#include "level/RailCart.h"
#include "level/RockCube.h"
#include "level/RockPiece.h"
#include "level/RotateMirror.h"
#include "level/Saw.h"
#include "level/ScrollTexture.h"
#include "level/Shield.h"
#include "level/SpikeRock.h"
#include "level/SpikeTrap.h"
#include "level/SpringPad.h"
#include "level/TapSwitch.h"
#include "level/TeleportPortal.h"
#include "level/TiledLevelLoader.h"
#include "level/TriggerableObject.h"
#include "level/Water.h"
#include "support/ShippedMaps.h"

namespace tovarra {
namespace {

// How far from the left edge of its bounds a level may start its heroes (world units).
constexpr float kStartNearLeftUnits = 4.0f;

// Runs the game's own validator over the level maps and turns each report into one expectation, so
// a broken map does not hide the results of the maps after it.
TEST(ShippedLevels, PassTheLevelValidator) {
    ProjectSettings::Load();
    std::vector<LevelValidator::Report> reports = LevelValidator::ValidateAll();
    // Without this stop an empty report list would skip the loop below and the test would pass
    // having checked nothing.
    ASSERT_FALSE(reports.empty()) << "no level maps are shipped";
    for (const LevelValidator::Report& report : reports) {
        // Gathers a map's errors into one text, each on its own indented line, so a single failure
        // shows the file name followed by everything found in it.
        std::string errors;
        for (const std::string& line : report.errors) {
            errors += "\n  " + line;
        }
        EXPECT_TRUE(report.errors.empty()) << report.file << errors;
    }
}

// A shipped map built the way the level run builds it, kept asleep in a scratch world.
class BuiltLevel {
public:
    // A bare number means a level of the "Block" mode; other modes need the ShippedMap constructor
    // this one delegates to.
    explicit BuiltLevel(int level) : BuiltLevel(test::ShippedMap{"Block", level}) {}
    // A template that cannot be loaded leaves root_ null instead of throwing, so the caller learns
    // of it through built(). The path is kept even then, since failure messages print it.
    explicit BuiltLevel(const test::ShippedMap& map) : path_(map.ResourcePath()) {
        std::optional<eng::Json> tree = TiledLevelLoader::LoadTemplate(path_);
        if (!tree) {
            return;
        }
        (*tree)["active"] = false;
        // The root was marked inactive in the JSON before this call. Setting the flag on the
        // object afterwards would be too late to keep the level asleep while its tree is being
        // read.
        root_ = eng::SceneIO::ReadTree(world_, *tree, nullptr, path_);
    }

    // To be asserted first in a test: root(), content(), All(), Tagged() and Bounds() dereference
    // root_ without looking at it.
    bool built() const { return root_ != nullptr; }
    eng::GameObject& root() const { return *root_; }
    // The first child of the root is taken to be the level's content, whatever it is called. The
    // result is null for a root without children, so a caller has to check it before use.
    eng::GameObject* content() const { return root_->childCount() > 0 ? root_->child(0) : nullptr; }
    const std::string& path() const { return path_; }

    template <typename T>
    std::vector<T*> All() const {
        // The `true` makes the search include inactive objects. It is needed here because the root
        // is inactive, and a search of active objects alone would miss the level's components.
        return root_->GetComponentsInChildren<T>(true);
    }
    // Finds objects by tag for things these tests recognise by tag instead of by component, such
    // as "Box" and "Rope". The root itself is examined too, and the result lists a parent before
    // its children.
    std::vector<eng::GameObject*> Tagged(const std::string& tag) const {
        std::vector<eng::GameObject*> found;
        Collect(*root_, tag, found);
        return found;
    }
    // Measures the level only when exactly one CameraBounds exists. With none, or with two that
    // could disagree, it returns a default rectangle, so a test that needs a real one asserts the
    // count beforehand.
    eng::Rect Bounds() const {
        std::vector<CameraBounds*> bounds = All<CameraBounds>();
        return bounds.size() == 1 ? *bounds.front()->Measure() : eng::Rect{};
    }

private:
    // Walks the tree depth first and appends to the one list passed down through the recursion, so
    // matches from different branches end up together in tree order.
    static void Collect(eng::GameObject& object, const std::string& tag,
                        std::vector<eng::GameObject*>& found) {
        if (object.CompareTag(tag)) {
            found.push_back(&object);
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            Collect(*object.child(i), tag, found);
        }
    }

    std::string path_;
    // The scratch world lives exactly as long as the BuiltLevel. Object and component pointers
    // handed out by the queries refer to the tree read into it, so they must not be kept after the
    // BuiltLevel goes out of scope.
    eng::World world_;
    eng::GameObject* root_ = nullptr;
};

// Far beyond the campaign's length, so a level after a gap is still found and checked.
constexpr int kHighestLevelLookedFor = 200;

// Probes every number up to the limit instead of stopping at the first miss. With levels 1, 2 and
// 4 shipped it returns {1, 2, 4}, in ascending order, so level 4 still takes part in the counting
// tests.
std::vector<int> ShippedBlockLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= kHighestLevelLookedFor; ++level) {
        if (TiledLevelLoader::Exists("Block/Level " + std::to_string(level))) {
            levels.push_back(level);
        }
    }
    return levels;
}

// Compares each level number with its position in the list plus one. For {1, 2, 4} the third entry
// should be 3 but is 4, so the message names level 3 as missing.
TEST(ShippedLevels, AreNumberedFromOneWithoutGaps) {
    // A mode plays level after level; a missing number would end it early.
    for (const std::string& mode : test::ShippedModes()) {
        const std::vector<int> levels = test::ShippedLevelsOf(mode);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i], static_cast<int>(i) + 1)
                << mode << " level " << i + 1 << " is missing";
            // After the first gap every later number is shifted as well. Stopping here gives one
            // message per mode, while the outer loop still goes on to the next mode.
            if (levels[i] != static_cast<int>(i) + 1) {
                break;
            }
        }
    }
}

// Collects ids into a multiset so that duplicates stay visible. Ids 0, 1 and 1 give {0, 1, 1},
// which differs from the expected {0, 1}; a plain set would collapse them and let the extra
// component through. Callers spell out T because it cannot be deduced from a lambda passed as a
// std::function.
template <typename T>
std::multiset<int> IdsOf(const std::vector<T*>& components, std::function<int(const T&)> id) {
    std::multiset<int> ids;
    for (const T* component : components) {
        ids.insert(id(*component));
    }
    return ids;
}

// Fixture for rules that hold for any shipped map, whatever its mode. Its parameter is one map, so
// each rule becomes a separate test per map and a failure names the map it belongs to.
class ShippedLevel : public ::testing::TestWithParam<test::ShippedMap> {
protected:
    // Runs before each test body, and so before the body builds its BuiltLevel.
    void SetUp() override { ProjectSettings::Load(); }
};

// Checks what a level needs to be started and won: the map component, one hero and one key for
// each of the ids 0 and 1, a goal, a hero manager and camera bounds. Conditions that later lines
// depend on are asserted and end the test; the others are expectations, so one run can report
// several faults in a map.
TEST_P(ShippedLevel, HoldsTwoHeroesWithAKeyEachAndTheirGoalsInsideItsBounds) {
    BuiltLevel level(GetParam());
    ASSERT_TRUE(level.built()) << level.path();
    ASSERT_NE(level.root().GetComponent<LevelMap>(), nullptr) << "the root carries the level map";
    ASSERT_NE(level.content(), nullptr);
    EXPECT_NE(level.content()->FindChild("Dynamic"), nullptr) << "the content holds 'Dynamic'";

    // The same expected ids serve heroes, keys and doors, which ties one key and one door to each
    // hero. Order does not matter, but a missing, repeated or unknown id does.
    const std::multiset<int> bothHeroes{0, 1};
    std::vector<PlayerController*> heroes = level.All<PlayerController>();
    EXPECT_EQ(IdsOf<PlayerController>(heroes, [](const PlayerController& h) { return h.id; }),
              bothHeroes);
    EXPECT_EQ(IdsOf<Key>(level.All<Key>(), [](const Key& k) { return k.id; }), bothHeroes);
    // A level is won at the heroes' doors or by freeing a prison with their keys.
    std::vector<Prison*> prisons = level.All<Prison>();
    // The two kinds of goal exclude each other. Without a prison there must be doors for ids 0 and
    // 1; with one there must be no door at all, exactly one prison, and a key requirement of 1 or
    // 2, since a higher number could never be met with the two keys checked above.
    if (prisons.empty()) {
        EXPECT_EQ(IdsOf<Door>(level.All<Door>(), [](const Door& d) { return d.id; }), bothHeroes);
    } else {
        EXPECT_EQ(prisons.size(), 1u) << "one prison holds the prisoners";
        EXPECT_TRUE(level.All<Door>().empty()) << "a prison level has no doors to win at";
        EXPECT_GE(prisons.front()->requireKey, 1);
        EXPECT_LE(prisons.front()->requireKey, 2) << "only two keys lie in a level";
    }
    // Searches below the content and not the whole root, so a manager placed beside the content
    // would not count. Two managers fail just as none does.
    EXPECT_EQ(level.content()->GetComponentsInChildren<PlayerManager>(true).size(), 1u)
        << "the level brings its own hero manager";

    // Must come before Bounds(), which returns a default rectangle for any other count; the size
    // checks that follow then speak about a real measurement.
    ASSERT_EQ(level.All<CameraBounds>().size(), 1u) << "the camera needs the level's bounds";
    const eng::Rect bounds = level.Bounds();
    ASSERT_GT(bounds.width, 0.0f);
    ASSERT_GT(bounds.height, 0.0f);
    // Heroes, keys, doors and prisons are gathered in one list so that the same containment check,
    // with the object's path in the message, serves them all.
    std::vector<eng::GameObject*> placed;
    for (PlayerController* hero : heroes) {
        // The distance is signed and measured from the left edge. With bounds starting at x = -10,
        // a hero at -6.5 is 3.5 units in and passes, while one at -6 is exactly 4 units in and
        // fails. A hero left of the edge gives a negative distance and passes here; the
        // containment check below is what catches it.
        placed.push_back(&hero->gameObject());
        EXPECT_LT(hero->position().x - bounds.x, kStartNearLeftUnits)
            << "hero " << hero->id << " starts near the left";
    }
    for (Key* key : level.All<Key>()) {
        placed.push_back(&key->gameObject());
    }
    for (Door* door : level.All<Door>()) {
        placed.push_back(&door->gameObject());
    }
    for (Prison* prison : prisons) {
        placed.push_back(&prison->gameObject());
    }
    for (eng::GameObject* object : placed) {
        // Only the object's position is tested, not its size, so a door whose origin lies inside
        // passes even when part of it reaches over the edge.
        EXPECT_TRUE(bounds.Contains(object->position())) << object->Path() << " is out of bounds";
    }
}

// A map without checkpoints passes the first half, as the manager is required only where a
// checkpoint depends on it. Each water must then have one of three types: deadly to all, or 0 or
// 1, the two that HasOneHeroesWater looks for.
TEST_P(ShippedLevel, UsesCheckpointsOnlyWithASafePointManagerAndKnownWaters) {
    BuiltLevel level(GetParam());
    ASSERT_TRUE(level.built()) << level.path();
    if (!level.All<CheckPoint>().empty()) {
        EXPECT_FALSE(level.content()->GetComponentsInChildren<SafePointManager>(true).empty())
            << "checkpoints do nothing without a safe-point manager in the content";
    }
    for (Water* water : level.All<Water>()) {
        EXPECT_TRUE(water->type == Water::kDeadlyToAll || water->type == 0 || water->type == 1)
            << water->gameObject().Path() << " has water type " << water->type;
    }
}

// The mechanisms of a switch's channel that sit under the switch's parent, as the switch finds
// them once the level runs (the scratch level stays asleep, so inactive objects count here).
std::vector<TriggerableObject*> DrivenBy(const eng::GameObject& switchObject, ColorType channel) {
    std::vector<TriggerableObject*> driven;
    const eng::GameObject* parent = switchObject.parent();
    if (parent == nullptr) {
        return driven;
    }
    for (TriggerableObject* listener : parent->GetComponentsInChildren<TriggerableObject>(true)) {
        if (listener->type == channel) {
            driven.push_back(listener);
        }
    }
    return driven;
}

// Guards against switches that look usable but do nothing, usually because of a wrong colour or a
// wrong parent. Levers, plates and crystal receivers are covered, and each idle one is reported by
// its path.
TEST_P(ShippedLevel, EverySwitchDrivesAMechanismOfItsColour) {
    BuiltLevel level(GetParam());
    ASSERT_TRUE(level.built()) << level.path();
    for (Lever* lever : level.All<Lever>()) {
        std::vector<TriggerableObject*> driven = DrivenBy(lever->gameObject(), lever->type);
        // A lever works either on fans or on everything else, depending on isFan. A fan lever
        // whose group holds only a platform of its colour ends with an empty list here and fails,
        // although DrivenBy found the platform. Plates and receivers have no such split, so their
        // lists are used as they come.
        std::erase_if(driven, [lever](TriggerableObject* t) { return t->IsFan() != lever->isFan; });
        EXPECT_FALSE(driven.empty()) << lever->gameObject().Path() << " moves nothing";
    }
    for (LeverButton* plate : level.All<LeverButton>()) {
        EXPECT_FALSE(DrivenBy(plate->gameObject(), plate->type).empty())
            << plate->gameObject().Path() << " moves nothing";
    }
    for (CrystalReceiver* receiver : level.All<CrystalReceiver>()) {
        EXPECT_FALSE(DrivenBy(receiver->gameObject(), receiver->type).empty())
            << receiver->gameObject().Path() << " moves nothing";
    }
}

// GoogleTest calls the generator while it registers tests, before any SetUp has run, so the list
// of maps must not depend on the settings loaded there. Test names have to be unique and may hold
// only letters, digits and underscores, which TestName() has to provide.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::ValuesIn(test::ShippedMapsOfEveryMode()),
                         [](const auto& info) { return info.param.TestName(); });

// The width of world the camera shows across the screen at its normal size.
float SceneWidth() {
    const eng::Json* camera = eng::Resources::LoadJson("prefabs/MainCamera.json");
    if (camera != nullptr && camera->contains("components")) {
        for (const eng::Json& component : (*camera)["components"]) {
            if (component.value("type", "") == "CameraShake") {
                return component.value("sceneWidth", 0.0f);
            }
        }
    }
    return 0.0f;
}

// What each level is there to teach (or, in a challenge mode, to test again).
struct Lesson {
    int level;
    const char* what;
    std::function<bool(const BuiltLevel&)> present;
    const char* mode = "Block";
};

// A hero walks in when its target `to` is more than half a unit from where it is placed, both
// taken in the parent's space. The check for an empty list is needed because all_of is true for no
// elements, and a map without heroes would pass.
bool HeroesWalkIn(const BuiltLevel& level) {
    std::vector<PlayerController*> heroes = level.All<PlayerController>();
    return !heroes.empty() && std::all_of(heroes.begin(), heroes.end(), [](PlayerController* h) {
        return eng::Vec2::Distance(h->to, h->gameObject().localPosition()) > 0.5f;
    });
}

bool HasBox(const BuiltLevel& level) {
    return !level.Tagged("Box").empty();
}

// Asks for a rope and for deadly water somewhere in the map; water of type 0 or 1 is not enough.
// Their positions are not compared.
bool HasRopeOverDeadlyWater(const BuiltLevel& level) {
    std::vector<Water*> waters = level.All<Water>();
    return !level.Tagged("Rope").empty() && std::any_of(waters.begin(), waters.end(), [](Water* w) {
        return w->type == Water::kDeadlyToAll;
    });
}

// Lava is a pool of fluid whose drops cool where water meets them.
bool HasRopeOverLava(const BuiltLevel& level) {
    return !level.Tagged("Rope").empty() && !level.All<LavaEvents>().empty();
}

bool HasOneHeroesWater(const BuiltLevel& level) {
    std::vector<Water*> waters = level.All<Water>();
    return std::any_of(waters.begin(), waters.end(),
                       [](Water* w) { return w->type == 0 || w->type == 1; });
}

// "Two screens" is strict: with a scene width of 20 the bounds must be wider than 40. The first
// condition matters because an unknown width of 0 would let a level of any positive width pass.
bool WiderThanTheView(const BuiltLevel& level) {
    return SceneWidth() > 0.0f && level.Bounds().width > 2.0f * SceneWidth();
}

// Both halves are needed, since a checkpoint has no effect without the manager. The treasure runs
// and campaign level 51 use this check as well.
bool HasCheckpointWithManager(const BuiltLevel& level) {
    return !level.All<CheckPoint>().empty() && !level.All<SafePointManager>().empty();
}

// The direct children of the manager's object are counted as its points, so an extra helper child
// would count too. Three is the least that passes, and a second manager fails the check.
bool HasSeveralSafePoints(const BuiltLevel& level) {
    std::vector<SafePointManager*> managers = level.All<SafePointManager>();
    return managers.size() == 1 && managers.front()->gameObject().childCount() >= 3;
}

// Follows the lever's channel through DrivenBy instead of just looking for a lever and a platform.
// The pointer returned by dynamic_cast serves as the truth value: it is null for any mechanism
// that is not a MoveablePlatform.
bool HasLeverDrivenPlatform(const BuiltLevel& level) {
    std::vector<Lever*> levers = level.All<Lever>();
    return std::any_of(levers.begin(), levers.end(), [](Lever* lever) {
        std::vector<TriggerableObject*> driven = DrivenBy(lever->gameObject(), lever->type);
        return std::any_of(driven.begin(), driven.end(),
                           [](TriggerableObject* t) { return dynamic_cast<MoveablePlatform*>(t); });
    });
}

// Checks that box, plate and platform exist but not that this plate moves that platform. That
// every plate moves something of its colour is covered by EverySwitchDrivesAMechanismOfItsColour.
bool HasBoxAndPlate(const BuiltLevel& level) {
    return HasBox(level) && !level.All<LeverButton>().empty() &&
           !level.All<MoveablePlatform>().empty();
}

// Levers and plates share one set, so a colour counts once however often it is used. Two levers of
// one colour give 1 and fail; a lever and a plate of different colours give 2 and pass. Tap
// switches and crystal receivers are not counted.
bool HasSwitchesOfTwoColours(const BuiltLevel& level) {
    std::set<ColorType> channels;
    for (Lever* lever : level.All<Lever>()) {
        channels.insert(lever->type);
    }
    for (LeverButton* plate : level.All<LeverButton>()) {
        channels.insert(plate->type);
    }
    return channels.size() >= 2;
}

bool HasPrison(const BuiltLevel& level) {
    return level.All<Prison>().size() == 1;
}

bool HasSideWayPlatform(const BuiltLevel& level) {
    std::vector<MoveablePlatform*> platforms = level.All<MoveablePlatform>();
    return std::any_of(platforms.begin(), platforms.end(),
                       [](MoveablePlatform* p) { return p->isSideWay; });
}

// Only the first skin is owned on a fresh profile.
// A laser trap that a switch of `Switch` type drives.
template <typename Switch>
bool HasLaserTrapSwitchedBy(const BuiltLevel& level) {
    // Any switch class with a gameObject() and a channel in `type` can be used here. The same trap
    // check therefore serves levers, which turn a beam on or off, and plates, which have to be
    // held.
    std::vector<Switch*> switches = level.All<Switch>();
    return std::any_of(switches.begin(), switches.end(), [](Switch* s) {
        std::vector<TriggerableObject*> driven = DrivenBy(s->gameObject(), s->type);
        return std::any_of(driven.begin(), driven.end(),
                           [](TriggerableObject* t) { return dynamic_cast<LaserTrap*>(t); });
    });
}

// A mirror bar turning a mirror, and a receiver that moves a platform.
bool HasAimedBeamMovingAPlatform(const BuiltLevel& level) {
    // The two halves are tested separately: some bar must have a mirror assigned, and some
    // receiver must have a platform on its channel. Whether the beam can really reach the receiver
    // is not worked out.
    std::vector<MirrorControlBar*> bars = level.All<MirrorControlBar>();
    const bool aims = std::any_of(bars.begin(), bars.end(),
                                  [](MirrorControlBar* bar) { return bar->rotateMirror; });
    std::vector<CrystalReceiver*> receivers = level.All<CrystalReceiver>();
    return aims && std::any_of(receivers.begin(), receivers.end(), [](CrystalReceiver* r) {
               std::vector<TriggerableObject*> driven = DrivenBy(r->gameObject(), r->type);
               return std::any_of(driven.begin(), driven.end(), [](TriggerableObject* t) {
                   return dynamic_cast<MoveablePlatform*>(t);
               });
           });
}

bool HasFrostBeamAndWater(const BuiltLevel& level) {
    return !level.All<FrostLaser>().empty() && !level.All<Water>().empty() &&
           HasAimedBeamMovingAPlatform(level);
}

// Skin 0 is the one a fresh profile already owns, so a prisoner with any other skinID is still
// locked for a new player. The single-prison condition is the same as in HasPrison.
bool HasLockedPrisoner(const BuiltLevel& level) {
    std::vector<Prison*> prisons = level.All<Prison>();
    return prisons.size() == 1 && prisons.front()->skinID != 0;
}

bool HasSaw(const BuiltLevel& level) {
    return !level.All<Saw>().empty();
}

// Either hazard is enough. The combined checks below build on this one, so adding a third kind
// here would loosen all of them at once.
bool HasRockOrSpikes(const BuiltLevel& level) {
    return !level.All<SpikeRock>().empty() || !level.All<SpikeTrap>().empty();
}

bool HasArrows(const BuiltLevel& level) {
    return !level.All<ArrowTrap>().empty();
}

bool HasElectricityOrFlame(const BuiltLevel& level) {
    return !level.All<ElectricTrap>().empty() || !level.All<FlameThrower>().empty();
}

bool HasSawAndRockOrSpikes(const BuiltLevel& level) {
    return HasSaw(level) && HasRockOrSpikes(level);
}

bool HasArrowsAndSaw(const BuiltLevel& level) {
    return HasArrows(level) && HasSaw(level);
}

bool HasRockOrSpikesAndElectricityOrFlame(const BuiltLevel& level) {
    return HasRockOrSpikes(level) && HasElectricityOrFlame(level);
}

bool HasArrowsAndElectricityOrFlame(const BuiltLevel& level) {
    return HasArrows(level) && HasElectricityOrFlame(level);
}

// Counts levels, not traps: a map with five saws adds 1 to the saws. Each campaign level is built
// once and put to all four checks, and the results are judged only after the last level.
TEST(ShippedLevels, TeachEachKindOfHazardInAtLeastTwoLevels) {
    ProjectSettings::Load();
    struct Kind {
        const char* what;
        bool (*present)(const BuiltLevel&);
        int levels = 0;
    };
    Kind kinds[] = {{"saws", HasSaw},
                    {"falling rocks or spike traps", HasRockOrSpikes},
                    {"arrow traps", HasArrows},
                    {"electric barriers or flame throwers", HasElectricityOrFlame}};
    const std::vector<int> shipped = ShippedBlockLevels();
    // Level 18 is the last of the hazard lessons in the table below. Until it is shipped the
    // counts would be incomplete, so the test is reported as skipped instead of failing.
    if (std::find(shipped.begin(), shipped.end(), 18) == shipped.end()) {
        GTEST_SKIP() << "the hazard levels are not shipped yet";
    }
    for (int number : shipped) {
        // Built anew in each round, so a level's world is released before the next one is loaded
        // and no more than one map is held at a time.
        BuiltLevel level(number);
        ASSERT_TRUE(level.built()) << level.path();
        for (Kind& kind : kinds) {
            kind.levels += kind.present(level) ? 1 : 0;
        }
    }
    for (const Kind& kind : kinds) {
        EXPECT_GE(kind.levels, 2) << kind.what << " appear in " << kind.levels << " levels";
    }
}

// A walking impostor of the given kind whose sight line is drawn, so a player can learn it.
template <class Kind>
bool HasPatrollerWithVisibleSight(const BuiltLevel& level) {
    std::vector<Kind*> impostors = level.All<Kind>();
    // All three conditions must hold for the same impostor. One that stands still and has a line,
    // next to one that walks without a line, does not add up to a match.
    return std::any_of(impostors.begin(), impostors.end(), [](Kind* impostor) {
        // The typeid comparison accepts only the exact class, so an impostor of a class derived
        // from Kind does not stand in for Kind itself. The line may sit on any child object,
        // active or not.
        return impostor->canMove && typeid(*impostor) == typeid(Kind) &&
               !impostor->gameObject()
                    .template GetComponentsInChildren<eng::LineRenderer>(true)
                    .empty();
    });
}

// Some switch of the given kind drives a mechanism of the given kind.
template <class Switch, class Mechanism>
bool HasSwitched(const BuiltLevel& level) {
    // General form of the checks above for any pair of switch and mechanism. One matching
    // mechanism on one switch is enough; the other switches in the map may drive different things.
    std::vector<Switch*> switches = level.All<Switch>();
    return std::any_of(switches.begin(), switches.end(), [](Switch* control) {
        std::vector<TriggerableObject*> driven = DrivenBy(control->gameObject(), control->type);
        return std::any_of(driven.begin(), driven.end(),
                           [](TriggerableObject* t) { return dynamic_cast<Mechanism*>(t); });
    });
}

// The simplest check: at least one component of the kind, active or not. Each instantiation is an
// ordinary function, so it fits the function pointers of the counting tests as well as the
// arguments of HasAll.
template <class Kind>
bool Has(const BuiltLevel& level) {
    return !level.All<Kind>().empty();
}

// Joins predicates given as template arguments into one function that fits Lesson::present. They
// run from left to right and stop at the first false one. A failure therefore does not tell which
// part was missing, only the row's description.
template <auto... Checks>
bool HasAll(const BuiltLevel& level) {
    return (Checks(level) && ...);
}

// A tap puzzle: as many right answers as the map counts to its win, and a wrong one to avoid.
bool HasTapPuzzle(const BuiltLevel& level) {
    // With an enemyCount of 3 the map needs exactly three correct answers and at least one wrong
    // one. Two correct answers could never reach the win, and four would leave one over. Demanding
    // more than zero keeps a map with a count of 0 from passing without any puzzle.
    std::vector<TapLevelMap*> maps = level.All<TapLevelMap>();
    std::vector<SelectionHandler*> answers = level.All<SelectionHandler>();
    const auto right =
        std::count_if(answers.begin(), answers.end(),
                      [](const SelectionHandler* answer) { return answer->isCorrect; });
    const bool anyWrong =
        std::any_of(answers.begin(), answers.end(),
                    [](const SelectionHandler* answer) { return !answer->isCorrect; });
    return maps.size() == 1 && right > 0 && right == maps.front()->enemyCount && anyWrong;
}

// The treasure mode pays in coins, and its harder runs give a checkpoint to go back to.
constexpr std::size_t kTreasureCoinsAtLeast = 10;

// The base condition of each row in the Dungeon table. It counts Coin components placed in the
// map, unlike HasCoinsAndHeart, which counts spawn markers; nine coins are too few even with a
// checkpoint.
bool IsTreasureRun(const BuiltLevel& level) {
    return level.All<Coin>().size() >= kTreasureCoinsAtLeast && HasCheckpointWithManager(level);
}

// Coin markers to gather, with a heart that is free (or paid for with a video) when `free`.
template <bool free>
bool HasCoinsAndHeart(const BuiltLevel& level) {
    // One heart whose isFree equals the template argument is enough, and hearts of the other sort
    // do not disturb the result. The argument is part of the type so that both variants can be
    // named directly inside HasAll. At least three spawn points are needed as well.
    std::vector<Heart*> hearts = level.All<Heart>();
    return level.All<SpawnPoint>().size() >= 3 &&
           std::any_of(hearts.begin(), hearts.end(), [](Heart* h) { return h->isFree == free; });
}

// A magnet free once per player when `free`, otherwise one for a video.
template <bool free>
bool HasMagnet(const BuiltLevel& level) {
    // Works like the heart check: a map holding both sorts of magnet satisfies HasMagnet<true> and
    // HasMagnet<false> alike.
    std::vector<Magnet*> magnets = level.All<Magnet>();
    return std::any_of(magnets.begin(), magnets.end(), [](Magnet* m) { return m->isFree == free; });
}

// Stricter than its name: a single lever or plate anywhere in the map fails it, even one that only
// moves a platform. Adding such a switch to level 41 or 46 would therefore break that level's
// lesson.
bool HasGunNoSwitchTurnsOff(const BuiltLevel& level) {
    return Has<Gun>(level) && level.All<Lever>().empty() && level.All<LeverButton>().empty();
}

// Two portals or lifts that name each other, so a hero sent either way arrives.
template <class Linked>
bool HasLinkedPair(const BuiltLevel& level) {
    // The link must hold in both directions. A naming B and B naming A passes; A to B to C and
    // back to A does not, because no partner names its sender. An unset partner or an object that
    // names itself is refused too.
    std::vector<Linked*> all = level.All<Linked>();
    return std::any_of(all.begin(), all.end(), [](Linked* one) {
        const Linked* partner = one->other.Get();
        return partner != nullptr && partner != one && partner->other.Get() == one;
    });
}

bool HasSpringOrFan(const BuiltLevel& level) {
    return Has<SpringPad>(level) || Has<AirFan>(level);
}

// Same counting scheme as the hazard test, for shields, magnets and gift boxes. A level holding
// two of these kinds adds to both counts.
TEST(ShippedLevels, TeachEachPowerUpAndTheGiftBoxInAtLeastTwoLevels) {
    ProjectSettings::Load();
    struct Kind {
        const char* what;
        bool (*present)(const BuiltLevel&);
        int levels = 0;
    };
    Kind kinds[] = {
        {"shields", Has<Shield>}, {"magnets", Has<Magnet>}, {"gift boxes", Has<GiftBox>}};
    const std::vector<int> shipped = ShippedBlockLevels();
    // Level 46 closes the run of power-up lessons that starts at 41, so before it is shipped the
    // test is skipped.
    if (std::find(shipped.begin(), shipped.end(), 46) == shipped.end()) {
        GTEST_SKIP() << "the power-up levels are not shipped yet";
    }
    for (int number : shipped) {
        BuiltLevel level(number);
        ASSERT_TRUE(level.built()) << level.path();
        for (Kind& kind : kinds) {
            kind.levels += kind.present(level) ? 1 : 0;
        }
    }
    for (const Kind& kind : kinds) {
        EXPECT_GE(kind.levels, 2) << kind.what << " appear in " << kind.levels << " levels";
    }
}

// Portals and lifts are counted through HasLinkedPair, so a level with a single or one-way portal
// adds nothing. Springs and fans share one count: a spring in one level and a fan in another
// already make two.
TEST(ShippedLevels, TeachEachKindOfMechanismInAtLeastTwoLevels) {
    ProjectSettings::Load();
    struct Kind {
        const char* what;
        bool (*present)(const BuiltLevel&);
        int levels = 0;
    };
    Kind kinds[] = {{"rail carts", Has<RailCart>},
                    {"breaking platforms", Has<BreakablePlatform>},
                    {"springs or fans", HasSpringOrFan},
                    {"portals", HasLinkedPair<TeleportPortal>},
                    {"lifts", HasLinkedPair<Elevator>}};
    const std::vector<int> shipped = ShippedBlockLevels();
    // The lessons for these mechanisms run from level 31 to 35, and the last of them decides
    // whether the counts are meaningful yet.
    if (std::find(shipped.begin(), shipped.end(), 35) == shipped.end()) {
        GTEST_SKIP() << "the mechanism levels are not shipped yet";
    }
    for (int number : shipped) {
        BuiltLevel level(number);
        ASSERT_TRUE(level.built()) << level.path();
        for (Kind& kind : kinds) {
            kind.levels += kind.present(level) ? 1 : 0;
        }
    }
    for (const Kind& kind : kinds) {
        EXPECT_GE(kind.levels, 2) << kind.what << " appear in " << kind.levels << " levels";
    }
}

// Fixture for the lesson tables. It is instantiated once per mode, and its parameter carries the
// mode, so a single test body serves both tables.
class LevelLesson : public ::testing::TestWithParam<Lesson> {
protected:
    void SetUp() override { ProjectSettings::Load(); }
};

TEST_P(LevelLesson, IsInTheMap) {
    const Lesson& lesson = GetParam();
    BuiltLevel level(test::ShippedMap{lesson.mode, lesson.level});
    // Has to stop the test here, because the predicates query the level without asking whether it
    // was built. A row for a level that is not shipped fails at this point.
    ASSERT_TRUE(level.built()) << level.path();
    EXPECT_TRUE(lesson.present(level)) << level.path() << " should have " << lesson.what;
}

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter
// of a failed test, so it must stay in the same namespace as Lesson. Without it the struct would
// be printed as raw bytes.
void PrintTo(const Lesson& lesson, std::ostream* out) {
    *out << lesson.mode << " level " << lesson.level << ": " << lesson.what;
}

// The campaign's plan, one row per level. Changing a map so that its row no longer holds fails the
// test, even when the level can still be finished; a level with a new purpose needs its row
// changed along with it.
INSTANTIATE_TEST_SUITE_P(
    Block, LevelLesson,
    ::testing::Values(
        Lesson{1, "heroes that walk in", HeroesWalkIn}, Lesson{2, "a box", HasBox},
        Lesson{3, "a rope over deadly water", HasRopeOverDeadlyWater},
        Lesson{4, "water only one hero may enter", HasOneHeroesWater},
        Lesson{5, "a box to hand over", HasBox},
        Lesson{6, "bounds wider than two screens", WiderThanTheView},
        Lesson{7, "a checkpoint with a safe-point manager", HasCheckpointWithManager},
        Lesson{8, "a safe-point manager with several points", HasSeveralSafePoints},
        Lesson{9, "a lever that moves a platform", HasLeverDrivenPlatform},
        Lesson{10, "a box to hold a plate that moves a platform", HasBoxAndPlate},
        Lesson{11, "switches of two colours", HasSwitchesOfTwoColours},
        Lesson{12, "a prison to free", HasPrison},
        Lesson{13, "a platform that slides sideways", HasSideWayPlatform},
        Lesson{14, "a prisoner whose skin is still locked", HasLockedPrisoner},
        Lesson{15, "a saw, and spikes or a falling rock", HasSawAndRockOrSpikes},
        Lesson{16, "arrow traps and a saw", HasArrowsAndSaw},
        Lesson{17, "rocks or spikes, and electricity or flame",
               HasRockOrSpikesAndElectricityOrFlame},
        Lesson{18, "arrow traps, and electricity or flame", HasArrowsAndElectricityOrFlame},
        Lesson{19, "laser traps that levers turn off", HasLaserTrapSwitchedBy<Lever>},
        Lesson{20, "laser traps that plates hold off", HasLaserTrapSwitchedBy<LeverButton>},
        Lesson{21, "a mirror bar aiming a beam onto a receiver that moves a platform",
               HasAimedBeamMovingAPlatform},
        Lesson{22, "a frost beam for water and an aimed beam that moves a platform",
               HasFrostBeamAndWater},
        Lesson{23, "a patrolling gunner with its sight line, and a spider",
               HasAll<HasPatrollerWithVisibleSight<Impostor_Gunner>, Has<Spider>>},
        Lesson{24, "a gun a lever switches, and a scorpion",
               HasAll<HasSwitched<Lever, Gun>, Has<Scorpion>>},
        Lesson{25, "an octopus trap a plate toggles, and a toxic impostor",
               HasAll<HasSwitched<LeverButton, OctopusTrap>,
                      HasPatrollerWithVisibleSight<Impostor_Toxic>>},
        Lesson{26, "guns that plates of two colours switch over",
               HasAll<HasSwitched<LeverButton, Gun>, HasSwitchesOfTwoColours>},
        Lesson{27, "an octopus trap a lever shuts, a scorpion and a spider",
               HasAll<HasSwitched<Lever, OctopusTrap>, Has<Scorpion>, Has<Spider>>},
        Lesson{
            28, "a laser trap a lever turns on to destroy the gunner in the way",
            HasAll<HasLaserTrapSwitchedBy<Lever>, HasPatrollerWithVisibleSight<Impostor_Gunner>>},
        Lesson{29, "coins to gather and a free heart", HasCoinsAndHeart<true>},
        Lesson{30, "coins, a heart for a video and a gift box",
               HasAll<HasCoinsAndHeart<false>, Has<GiftBox>>},
        Lesson{31, "a rail cart and crumbling planks over spikes",
               HasAll<Has<RailCart>, Has<BreakablePlatform>, HasRockOrSpikes>},
        Lesson{32, "a spring, crumbling planks and a fan a lever starts",
               HasAll<Has<SpringPad>, Has<BreakablePlatform>, HasSwitched<Lever, AirFan>>},
        Lesson{33, "a portal pair and an upright cart",
               HasAll<HasLinkedPair<TeleportPortal>, Has<RailCart>>},
        Lesson{34, "a spring and a lift pair", HasAll<Has<SpringPad>, HasLinkedPair<Elevator>>},
        Lesson{
            35, "crumbling planks, a portal pair and a lift pair",
            HasAll<Has<BreakablePlatform>, HasLinkedPair<TeleportPortal>, HasLinkedPair<Elevator>>},
        Lesson{36, "a rope over deadly water, and a rolling rock that breaks a wall",
               HasAll<HasRopeOverDeadlyWater, Has<RockCube>, Has<BreakableWall>>},
        Lesson{37, "a rope over lava, and a rolling rock that breaks a wall",
               HasAll<HasRopeOverLava, Has<RockCube>, Has<BreakableWall>>},
        Lesson{38, "water only one hero may enter, fed by a flowing waterfall",
               HasAll<HasOneHeroesWater, Has<ScrollTexture>>},
        Lesson{39, "a rope over lava, swaying grass and loose rock that shatters",
               HasAll<HasRopeOverLava, Has<Grass>, Has<RockPiece>>},
        Lesson{40, "a frost beam that turns lava to stone to walk over, and loose rock",
               HasAll<Has<FrostLaser>, HasRopeOverLava, Has<RockPiece>>},
        Lesson{41, "a shield that takes both heroes under guns nothing turns off, and a gift box",
               HasAll<Has<Shield>, HasGunNoSwitchTurnsOff, Has<GiftBox>>},
        Lesson{42, "a free magnet that pulls coins out of a narrow pit, and a gift box",
               HasAll<HasMagnet<true>, Has<GiftBox>>},
        Lesson{43, "a shield against a gun over a key, and a saw it does not stop",
               HasAll<Has<Shield>, Has<Gun>, HasSaw, Has<GiftBox>>},
        Lesson{44, "a magnet for a video, and a gift box", HasAll<HasMagnet<false>, Has<GiftBox>>},
        Lesson{45, "a shield against a patrolling gunner, and a gift box",
               HasAll<Has<Shield>, Has<Impostor_Gunner>, Has<GiftBox>>},
        Lesson{46, "a shield against a gun but not a scorpion, and a magnet for a video",
               HasAll<Has<Shield>, HasGunNoSwitchTurnsOff, Has<Scorpion>, HasMagnet<false>>},
        Lesson{47, "a secret passage under a cover, past a gate a tap opens",
               HasAll<Has<HiddenLayer>, HasSwitched<TapSwitch, MoveablePlatform>, Has<HandMove>>},
        Lesson{48, "a hidden cave, a lift a held button raises and a spray to aim",
               HasAll<Has<HiddenLayer>, HasSwitched<TapSwitch, MoveablePlatform>, Has<Button2D2>,
                      Has<TransformToMouseDirection>, Has<HandMove>>},
        Lesson{49, "gems to tap in hidden caves past bombs, behind a gate a tap opens",
               HasAll<HasTapPuzzle, Has<HiddenLayer>, Has<Button2D>>},
        Lesson{
            50, "gems to tap in hidden caves and an alcove a held lift reaches, past bombs",
            HasAll<HasTapPuzzle, Has<HiddenLayer>, Has<Button2D2>, Has<TransformToMouseDirection>>},
        Lesson{51, "a laser gate held by plates on both sides and a lever's bridge over spikes",
               HasAll<HasLaserTrapSwitchedBy<LeverButton>, HasLeverDrivenPlatform, HasRockOrSpikes,
                      HasCheckpointWithManager>},
        Lesson{52,
               "a box that only a held door lets through, a portal pair and a prison on a ledge",
               HasAll<HasBoxAndPlate, HasLinkedPair<TeleportPortal>, HasPrison>},
        Lesson{53,
               "a rope over deadly water, then a lever's laser that destroys a gunner and must be "
               "turned off again to pass, and a free heart",
               HasAll<HasRopeOverDeadlyWater, HasLaserTrapSwitchedBy<Lever>,
                      HasPatrollerWithVisibleSight<Impostor_Gunner>, HasCoinsAndHeart<true>>}),
    [](const ::testing::TestParamInfo<Lesson>& info) {
        // The name is built from the level number alone, and GoogleTest demands unique names
        // within one instantiation. A level can therefore have only one row, and several demands
        // on it have to be joined with HasAll.
        return "Level_" + std::to_string(info.param.level);
    });

// Each row names "Dungeon" explicitly, since a Lesson without a mode would look up the Block level
// of the same number. IsTreasureRun comes first in each HasAll, so the coins and the checkpoint
// are tested before the level's own hazards.
INSTANTIATE_TEST_SUITE_P(
    Dungeon, LevelLesson,
    ::testing::Values(
        Lesson{1, "coins past laser gates of three colours, roofed arrows and vents",
               HasAll<IsTreasureRun, HasLaserTrapSwitchedBy<Lever>, HasSwitchesOfTwoColours,
                      HasArrowsAndElectricityOrFlame>,
               "Dungeon"},
        Lesson{2, "coins past a saw, spikes and a falling rock",
               HasAll<IsTreasureRun, HasSawAndRockOrSpikes>, "Dungeon"},
        Lesson{3, "coins past laser gates that plates hold off",
               HasAll<IsTreasureRun, HasLaserTrapSwitchedBy<LeverButton>>, "Dungeon"},
        Lesson{4, "coins under arrow traps and over a saw pit",
               HasAll<IsTreasureRun, HasArrowsAndSaw>, "Dungeon"},
        Lesson{5, "coins among arrows, electricity and flames",
               HasAll<IsTreasureRun, HasArrowsAndElectricityOrFlame>, "Dungeon"},
        Lesson{6, "coins on both sides of a prison, past spikes and a vent",
               HasAll<IsTreasureRun, HasPrison, HasRockOrSpikesAndElectricityOrFlame>, "Dungeon"},
        Lesson{7, "coins past a switched gun and a scorpion",
               HasAll<IsTreasureRun, HasSwitched<Lever, Gun>, Has<Scorpion>>, "Dungeon"},
        Lesson{8, "coins past a patrolling gunner and a spider",
               HasAll<IsTreasureRun, HasPatrollerWithVisibleSight<Impostor_Gunner>, Has<Spider>>,
               "Dungeon"},
        Lesson{9, "coins behind a gunner that a lever's laser destroys",
               HasAll<IsTreasureRun, HasLaserTrapSwitchedBy<Lever>,
                      HasPatrollerWithVisibleSight<Impostor_Gunner>>,
               "Dungeon"},
        Lesson{10, "coins past arrows, a laser gate a lever opens, a saw, spikes and a vent",
               HasAll<IsTreasureRun, HasArrowsAndSaw, HasLaserTrapSwitchedBy<Lever>,
                      HasRockOrSpikesAndElectricityOrFlame>,
               "Dungeon"},
        Lesson{11, "coins past spikes, a rope over deadly water and a rock that breaks a wall",
               HasAll<IsTreasureRun, HasRopeOverDeadlyWater, Has<RockCube>, Has<BreakableWall>>,
               "Dungeon"},
        Lesson{12, "coins past two spike pits, a rope over lava and loose rock that shatters",
               HasAll<IsTreasureRun, HasRopeOverLava, Has<RockPiece>, Has<BreakableWall>>,
               "Dungeon"},
        Lesson{
            13,
            "coins past water only one hero may enter, fed by a waterfall, and a crumbling plank "
            "over spikes",
            HasAll<IsTreasureRun, HasOneHeroesWater, Has<ScrollTexture>, Has<BreakablePlatform>,
                   HasRockOrSpikes>,
            "Dungeon"},
        Lesson{14, "coins over lava a frost beam turns to stone, and loose rock",
               HasAll<IsTreasureRun, Has<FrostLaser>, HasRopeOverLava, Has<RockPiece>>, "Dungeon"},
        Lesson{15, "coins past a rope over deadly water, a rock for the wall and a portal pair",
               HasAll<IsTreasureRun, HasRopeOverDeadlyWater, Has<RockCube>, Has<RockPiece>,
                      Has<BreakableWall>, HasLinkedPair<TeleportPortal>>,
               "Dungeon"}),
    [](const ::testing::TestParamInfo<Lesson>& info) {
        // Level_1 exists in the Block table too. The two do not clash because the instantiation
        // name, Block or Dungeon, is put in front of the full test name.
        return "Level_" + std::to_string(info.param.level);
    });

}  // namespace
}  // namespace tovarra
