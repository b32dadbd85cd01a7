/*
 * Fades a cover shape out when the first hero collider enters its trigger and back in when the
 * last one has gone. The enter and exit callbacks keep a list of the colliders inside, and a fade
 * starts when that list stops being empty or becomes empty. Both fades share one routine handle,
 * so starting one stops the other.
 */
#include "hero/HiddenLayer.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HiddenLayer);

void HiddenLayer::Reflect(eng::Archive& archive) {
    archive.Field("renderer", renderer);
    archive.Field("fillTextures", fillTextures);
    archive.Field("revealSFX", revealSFX);
}

std::size_t HiddenLayer::LookIndex(int level, std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // Levels 1 to 10 give band 0 and level 11 gives (11 - 1) / 10 = 1. With three textures, level
    // 31 gives band 3, which wraps to entry 0. Levels below 1 count as level 1, so the cast gets
    // no negative number.
    const int band = std::max(level - 1, 0) / kLookBandLevels;
    return static_cast<std::size_t>(band) % count;
}

void HiddenLayer::Start() {
    if (!renderer) {
        renderer = GetComponent<eng::SpriteShapeRenderer>();
    }
    SetAlpha(1.0f);
    if (fillTextures.empty()) {
        return;
    }
    const eng::AssetPath& look = fillTextures[LookIndex(CurrentRun::Level(), fillTextures.size())];
    for (eng::SpriteShapeRenderer* shape :
         gameObject().GetComponentsInChildren<eng::SpriteShapeRenderer>(true)) {
        shape->fillTexture = look;
    }
}

void HiddenLayer::OnDisable() {
    inside_.clear();
}

void HiddenLayer::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    eng::Handle<eng::Collider2D> part(&other);
    // A second entry for the same collider would outlive its single exit and hold the cover open.
    if (std::find(inside_.begin(), inside_.end(), part) != inside_.end()) {
        return;
    }
    const bool wasEmpty = inside_.empty();
    inside_.push_back(part);
    if (wasEmpty) {
        // The sound needs a fully opaque cover, so a hero coming back while it is still fading in
        // is not announced again.
        if (SoundManager* sound = SoundManager::Instance();
            sound != nullptr && !revealSFX.empty() && Alpha() >= 1.0f) {
            sound->PlaySFX(revealSFX);
        }
        StartFade(DoReveal());
    }
}

void HiddenLayer::OnTriggerExit2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    auto found = std::find(inside_.begin(), inside_.end(), eng::Handle<eng::Collider2D>(&other));
    if (found == inside_.end()) {
        return;
    }
    inside_.erase(found);
    // A hero that died or left the level inside no longer holds the passage open.
    std::erase_if(inside_, [](const eng::Handle<eng::Collider2D>& held) {
        return !held || !held->isActiveAndEnabled();
    });
    if (inside_.empty()) {
        StartFade(DoCover());
    }
}

float HiddenLayer::Alpha() const {
    const eng::SpriteShapeRenderer* shape = renderer.Get();
    return shape != nullptr ? shape->alpha() : 1.0f;
}

void HiddenLayer::SetAlpha(float alpha) {
    if (eng::SpriteShapeRenderer* shape = renderer.Get()) {
        shape->SetAlpha(alpha);
    }
}

void HiddenLayer::StartFade(eng::Routine routine) {
    StopRoutine(c);
    if (gameObject().activeInHierarchy()) {
        c = StartRoutine(std::move(routine));
    }
}

eng::Routine HiddenLayer::DoReveal() {
    float value = Alpha();
    while (Alpha() > 0.0f) {
        // The value is written before it is lowered. With frames of 0.1 seconds, a fade from 1
        // writes 1, 0.7, 0.4, 0.1 and then 0, clamped from -0.2.
        SetAlpha(std::max(value, 0.0f));
        value -= kFadePerSecond * time().deltaTime();
        co_await eng::NextFrame{};
    }
    SetAlpha(0.0f);
}

eng::Routine HiddenLayer::DoCover() {
    float value = Alpha();
    while (Alpha() < 1.0f) {
        SetAlpha(std::min(value, 1.0f));
        value += kFadePerSecond * time().deltaTime();
        co_await eng::NextFrame{};
    }
    SetAlpha(1.0f);
}

}  // namespace tovarra
