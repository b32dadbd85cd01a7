// The headers that game components include must stay cheap to parse: the JSON library, SDL and
// Box2D are reached only through forward declarations. Included before anything else, so that
// nothing else can bring those libraries in first.
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
constexpr bool kParsedJson = true;
#else
constexpr bool kParsedJson = false;
#endif
#if defined(SDL_h_) || defined(SDL_events_h_) || defined(SDL_stdinc_h_)
constexpr bool kParsedSdl = true;
#else
constexpr bool kParsedSdl = false;
#endif
#if defined(BOX2D_H) || defined(B2_MATH_H)
constexpr bool kParsedBox2D = true;
#else
constexpr bool kParsedBox2D = false;
#endif

}  // namespace

#include <gtest/gtest.h>

TEST(LightHeaders, ComponentHeadersParseNeitherJsonNorSdlNorBox2D) {
    EXPECT_FALSE(kParsedJson);
    EXPECT_FALSE(kParsedSdl);
    EXPECT_FALSE(kParsedBox2D);
}
