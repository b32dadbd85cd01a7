/*
 * Loads the real prefabs and checks the wiring that hero code relies on, so a broken asset shows
 * up here rather than as odd behaviour in play. Each test empties the captured log, instantiates,
 * runs a few frames and then looks for logged errors as well as wrong fields. The hero is
 * inspected in detail, while the level pieces are checked mainly for their tags.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeroFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "hero/PlayerController.h"
#include "level/Door.h"
#include "level/Key.h"
#include "level/Water.h"

namespace tovarra::test {
namespace {

constexpr int kHeroLayer = 16;

bool AnyErrorLogged() {
    for (const eng::LogLine& line : eng::Log::Captured()) {
        if (line.level == eng::LogLevel::Error) {
            // Records the text of the first error as a failure of its own, since the caller's
            // check on the returned bool could not show it.
            ADD_FAILURE() << line.text;
            return true;
        }
    }
    return false;
}

class HeroPrefabTest : public HeroFixture {};

TEST_F(HeroPrefabTest, TheHeroIsWiredUpAndLoadsCleanly) {
    // Drops whatever the fixture's services logged during set-up, so errors found later come from
    // the prefab.
    eng::Log::ClearCaptured();
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Steps(1);
    EXPECT_FALSE(AnyErrorLogged());
    const eng::GameObject& object = hero.gameObject();
    EXPECT_EQ(object.tag, "Hero");
    EXPECT_EQ(object.layer, kHeroLayer);
    ASSERT_NE(hero.GetRB(), nullptr);
    EXPECT_EQ(hero.GetRB()->bodyType(), eng::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(hero.GetRB()->fixedRotation());
    ASSERT_TRUE(hero.anim);
    // Both handles must lead to the same component, the skeleton being its own renderer.
    EXPECT_EQ(hero.mr.Get(), hero.anim.Get());
    ASSERT_TRUE(hero.hj);
    EXPECT_FALSE(hero.hj->enabled()) << "the hinge waits for a rope";
    EXPECT_TRUE(hero.selectPS);
    EXPECT_TRUE(hero.hurtPS);
    ASSERT_TRUE(hero.windTrail);
    EXPECT_FALSE(hero.windTrail->emitting);
    ASSERT_TRUE(hero.pushPosTransform);
    EXPECT_GT(hero.pushPosTransform->localPosition().x, 0.0f) << "the push point is in front";
    ASSERT_TRUE(hero.indicatorObj);
    EXPECT_FALSE(hero.indicatorObj->activeSelf());
    EXPECT_TRUE(hero.shieldObj);
    // The mask has to include the layer MakeGround assigns, or the prefab and the fixture would
    // disagree on what counts as ground.
    EXPECT_TRUE(hero.groundLayer.Contains(HeroFixture::kGroundLayer));
    EXPECT_FALSE(hero.coinLayer.Contains(kHeroLayer));
    auto* body = object.GetComponent<eng::CapsuleCollider2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->friction(), 0.0f) << "a rubbing side would stick the hero to walls";
}

TEST_F(HeroPrefabTest, TheLevelPiecesTheHeroTouchesLoadCleanly) {
    eng::Log::ClearCaptured();
    struct Piece {
        const char* prefab;
        const char* tag;
    };
    for (Piece piece :
         {Piece{"Key", "Key"}, Piece{"Door", "Door"}, Piece{"Water", "Water"}, Piece{"Rope", ""}}) {
        eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, piece.prefab, nullptr);
        ASSERT_NE(object, nullptr) << piece.prefab;
        // An empty tag stands for the rope, whose tag sits on its segments and not on the root.
        // Children without a body are passed over.
        if (std::string(piece.tag).empty()) {
            for (const auto& segment : object->children()) {
                if (segment->GetComponent<eng::Rigidbody2D>() != nullptr) {
                    EXPECT_EQ(segment->tag, "Rope");
                }
            }
        } else {
            EXPECT_EQ(object->tag, piece.tag);
        }
    }
    // Errors raised in the first frames count too, so the log is read after stepping.
    Steps(5);
    EXPECT_FALSE(AnyErrorLogged());
    EXPECT_EQ(world->FindComponent<Water>()->type, Water::kDeadlyToAll);
    EXPECT_TRUE(world->FindComponent<Door>()->ps);
}

}  // namespace
}  // namespace tovarra::test
