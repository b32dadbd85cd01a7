/*
 * Tests when the key on a hero's back is visible, and whether keys, doors and heroes share the
 * right colour and shape. The first fixture builds small physics scenes: a hero spawns on top of a
 * key, a few steps let it collect the key, and door or prison contacts are then delivered by hand.
 * The second loads prefabs, gives them a hero id and walks the object tree, comparing each symbol
 * with that hero's look. A last test compares the looks themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "HeroFixture.h"
#include "app/ProjectSettings.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/HeroLook.h"
#include "hero/PlayerController.h"
#include "level/Door.h"
#include "level/HeroSymbol.h"
#include "level/Key.h"
#include "level/Prison.h"

namespace tovarra::test {
namespace {

constexpr int kKeyTriggerLayer = 12;

// The key a hero carries shows on its back from the moment it is taken until it is used.
class CarriedKeyTest : public HeroFixture {
protected:
    // The id has to match the hero's in these tests: key 0 is made for hero 0 and key 1 for hero
    // 1.
    Key& MakeKey(int id, eng::Vec2 at) {
        eng::Collider2D& trigger = MakeTrigger("Key", "Key", kKeyTriggerLayer, at, {0.5f, 0.5f});
        Key* key = trigger.gameObject().AddComponent<Key>();
        key->id = id;
        return *key;
    }
    // False both when the hero has no such object and when the object or one of its parents is
    // inactive.
    static bool Shows(const PlayerController& hero) {
        return hero.carriedKeyObj && hero.carriedKeyObj->activeInHierarchy();
    }
};

TEST_F(CarriedKeyTest, ShowsFromPickUpUntilTheHeroStandsInItsDoorAndAgainWhenItLeaves) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    // The key lies where the hero spawns, so it is picked up without any movement input.
    MakeKey(0, {0.0f, 0.5f});
    // Three units away, the door stays out of reach during the steps below, and the hero meets it
    // only through the direct calls.
    eng::Collider2D& doorTrigger =
        MakeTrigger("Door", "Door", kKeyTriggerLayer, {3.0f, 0.7f}, {1, 1.4f});
    doorTrigger.gameObject().AddComponent<Door>()->id = 0;
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    ASSERT_TRUE(hero.carriedKeyObj) << "the hero prefab has a carried key";
    EXPECT_FALSE(Shows(hero)) << "no key yet";
    Steps(2);
    ASSERT_EQ(hero.collectedKey, 0);
    EXPECT_TRUE(Shows(hero)) << "taken";
    // The callback is called directly and no step follows, so visibility has to change within the
    // call itself. The same holds for the exit below.
    hero.OnTriggerEnter2D(doorTrigger);
    ASSERT_TRUE(hero.isDone);
    EXPECT_FALSE(Shows(hero)) << "in use in its door";
    hero.OnTriggerExit2D(doorTrigger);
    EXPECT_TRUE(Shows(hero)) << "out of the door again, still carried";
}

// The check before the handover matters: without it, a key that was never shown would pass as
// gone.
TEST_F(CarriedKeyTest, IsGoneOnceHandedToAPrison) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    MakeKey(1, {0.0f, 0.5f});
    eng::Collider2D& prison =
        MakeTrigger("Prison", "Prison", kKeyTriggerLayer, {3.0f, 1.0f}, {1, 2});
    prison.gameObject().AddComponent<Prison>();
    PlayerController& hero = SpawnHero(1, {0.0f, 0.0f});
    Steps(2);
    ASSERT_TRUE(Shows(hero));
    hero.OnTriggerEnter2D(prison);
    EXPECT_FALSE(Shows(hero));
}

// One prefab to load and the hero id to give it.
struct SymbolCase {
    const char* prefab;
    int id;
};

// Keys and doors from their prefabs wear their hero's colour and shape.
class HeroSymbolPrefabTest : public ::testing::TestWithParam<SymbolCase> {
protected:
    // A failed load is a fatal failure, so the test body does not run without project settings.
    void SetUp() override { ASSERT_TRUE(ProjectSettings::Load()); }
    eng::World world;
};

TEST_P(HeroSymbolPrefabTest, ShowsItsHerosColourAndShape) {
    const SymbolCase& c = GetParam();
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(world, c.prefab, nullptr);
    ASSERT_NE(object, nullptr);
    // The id goes to whichever component the prefab has, and it must be set before the first
    // frame, so that the symbols are compared after a frame that ran with the final id.
    if (Key* key = object->GetComponent<Key>()) {
        key->id = c.id;
    }
    if (Door* door = object->GetComponent<Door>()) {
        door->id = c.id;
    }
    world.StepFrames(1);
    const HeroLook& look = LookOfHero(c.id);
    int tinted = 0;
    int shaped = 0;
    // A std::function is needed because the lambda calls itself by name to go down the tree. A
    // failing ASSERT inside leaves only the current call, so the walk skips that node's children
    // but carries on with its siblings.
    std::function<void(eng::GameObject&)> visit = [&](eng::GameObject& node) {
        if (HeroSymbol* symbol = node.GetComponent<HeroSymbol>()) {
            EXPECT_EQ(symbol->shownHero(), c.id) << node.Path();
            const auto* sprite = node.GetComponent<eng::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << node.Path();
            if (symbol->tint) {
                ++tinted;
                // Red and blue are compared; green is not.
                EXPECT_FLOAT_EQ(sprite->color.r, look.color.r) << node.Path();
                EXPECT_FLOAT_EQ(sprite->color.b, look.color.b) << node.Path();
            }
            if (symbol->showShape) {
                ++shaped;
                EXPECT_EQ(sprite->sprite.path, look.symbolSprite) << node.Path();
            }
        }
        for (const auto& child : node.children()) {
            visit(*child);
        }
    };
    visit(*object);
    // Without these counts a prefab that has no symbols at all would pass, since the walk would
    // have compared nothing.
    EXPECT_GT(tinted, 0) << "something shows the hero's colour";
    EXPECT_GT(shaped, 0) << "something shows the hero's shape";
}

INSTANTIATE_TEST_SUITE_P(KeysAndDoors, HeroSymbolPrefabTest,
                         ::testing::Values(SymbolCase{"Key", 0}, SymbolCase{"Key", 1},
                                           SymbolCase{"Door", 0}, SymbolCase{"Door", 1}),
                         [](const auto& info) {
                             // Gives names such as Key0 and Door1, which must be unique and
                             // alphanumeric for GoogleTest.
                             return std::string(info.param.prefab) + std::to_string(info.param.id);
                         });

TEST(HeroLookTest, TheTwoHeroesDifferInColourAndShape) {
    const HeroLook& first = LookOfHero(0);
    const HeroLook& second = LookOfHero(1);
    EXPECT_NE(first.symbolSprite, second.symbolSprite);
    // The differences in red and blue are added, so 0.3 in each is enough (0.6), while 0.2 in each
    // is not (0.4).
    EXPECT_GT(std::abs(first.color.r - second.color.r) + std::abs(first.color.b - second.color.b),
              0.5f);
    // Addresses are compared, so the fallback must return the very same object and not an equal
    // copy.
    EXPECT_EQ(&LookOfHero(7), &first) << "an unknown id falls back to hero 0";
}

}  // namespace
}  // namespace tovarra::test
