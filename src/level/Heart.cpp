/*
 * Turns a hero's touch into stored hearts. The trigger collects a free heart at once, or hands
 * Collect to the video request as the place for its answer, so both ways share one path: store the
 * hearts, play the effects, hide the object, then fly the hearts or go straight to Arrived.
 * `isCollected_` lets that path run once per heart.
 */
#include "level/Heart.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "core/common/Hearts.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"
#include "level/PickupAmount.h"
#include "level/PickupVideo.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/ConfirmAdPanel.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Heart);

namespace {
// Hearts fly to the HUD as this many pictures.
constexpr int kFlyingPictures = 3;
}  // namespace

// One Flight serves all hearts, created at the first call. Until `fly` is filled in it tests
// false, and Collect takes the direct way to Arrived.
Heart::Flight& Heart::flight() {
    static Flight installed;
    return installed;
}

void Heart::Reflect(eng::Archive& archive) {
    archive.Field("sfxs", sfxs);
    archive.Field("collectSFX", collectSFX);
    archive.Field("isFree", isFree);
    archive.Field("amount", amount);
    archive.Field("adBadge", adBadge);
}

void Heart::Start() {
    if (eng::GameObject* badge = adBadge.Get()) {
        badge->SetActive(!isFree);
    }
    // The free heart is once per player, whichever level it was taken in.
    if (isFree && PrefInfo::GetInt(pref_keys::kFreeHeart, 0) == 1) {
        gameObject().SetActive(false);
    }
}

void Heart::OnTriggerEnter2D(eng::Collider2D& other) {
    if (isCollected_ || !gameObject().activeInHierarchy() ||
        !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    if (!PickupAmount::Check(gameObject(), TypeName(), amount, PickupAmount::kMostHearts)) {
        return;
    }
    if (isFree) {
        PrefInfo::SetInt(pref_keys::kFreeHeart, 1);
        Collect(true);
        return;
    }
    AskForVideo();
}

void Heart::AskForVideo() {
    AskForPickupVideo(*this, &Heart::Collect, false, kRewardEvent);
}

void Heart::Collect(bool paid) {
    // An unpaid answer changes nothing, so the heart stays and a new touch can ask again. The
    // second test drops an answer that comes after the heart was collected.
    if (!paid || isCollected_) {
        return;
    }
    isCollected_ = true;
    // Stored before anything is shown: the flight is the picture of hearts already earned.
    const int before = Hearts::Count();
    // The difference in count shows what really fitted: if 3 are added and the count rises by 1,
    // `stored` is 1.
    Hearts::Add(amount);
    // What the store took: a full store takes less, and the counter never holds back more.
    const int stored = std::max(0, Hearts::Count() - before);
    const eng::Vec2 at = gameObject().position();
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !collectSFX.empty()) {
        sound->PlaySFX(collectSFX);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* sparkle = effects->Get(kSparkleEffect)) {
            sparkle->Active(at);
        }
    }
    gameObject().SetActive(false);
    AnalyticsManager::LogEvent(std::string(kCollectEventPrefix) +
                               AnalyticsManager::GetLevel(CurrentRun::Level()));
    if (flight().fly) {
        // The hearts land later, when this object may be gone. The callback therefore holds a
        // handle and skips Arrived if it yields null.
        eng::Handle<Heart> self(this);
        flight().fly(at, stored, kFlyingPictures, [self] {
            if (Heart* heart = self.Get()) {
                heart->Arrived();
            }
        });
        return;
    }
    Arrived();
}

void Heart::Arrived() {
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr || sfxs.empty()) {
        return;
    }
    // The return on an empty list above guarantees at least one sound to pick from.
    const int pick = world().looksRandom().Range(0, static_cast<int>(sfxs.size()));
    sound->PlaySFX(sfxs[static_cast<std::size_t>(pick)]);
}

}  // namespace tovarra
