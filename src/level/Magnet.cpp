/*
 * Gives the hero a magnet on touch, either at once or after a video has been granted. Both ways
 * end in OnCollect, which does the collecting and lets it happen only once. A stored preference
 * carries the taking of a free magnet over to later starts.
 */
#include "level/Magnet.h"

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "hero/PlayerManager.h"
#include "level/EffectAbstract.h"
#include "level/EffectManager.h"
#include "level/PickupVideo.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/ConfirmAdPanel.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Magnet);

void Magnet::Reflect(eng::Archive& archive) {
    archive.Field("sfxs", sfxs);
    archive.Field("isFree", isFree);
    archive.Field("adBadge", adBadge);
}

void Magnet::Start() {
    if (eng::GameObject* badge = adBadge.Get()) {
        badge->SetActive(!isFree);
    }
    // The preference is shared by all free magnets, so one taken elsewhere hides this one too.
    if (isFree && PrefInfo::GetInt(pref_keys::kFreeMagnetCollect, 0) == 1) {
        gameObject().SetActive(false);
    }
}

void Magnet::OnTriggerEnter2D(eng::Collider2D& other) {
    // Only a hero's touch counts, and a magnet already taken or hidden ignores it.
    if (isCollected_ || !gameObject().activeInHierarchy() ||
        !other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    if (isFree) {
        // Stored before collecting, so that Start hides free magnets from now on. Paid magnets
        // never write it and can be taken again.
        PrefInfo::SetInt(pref_keys::kFreeMagnetCollect, 1);
        OnCollect(true);
        return;
    }
    AskForVideo();
}

void Magnet::AskForVideo() {
    AskForPickupVideo(*this, &Magnet::OnCollect, true, kRewardEvent);
}

void Magnet::OnCollect(bool granted) {
    // A refusal leaves isCollected_ false, so the next touch can ask again. A second grant stops
    // here and does not repeat the reward or the event.
    if (!granted || isCollected_) {
        return;
    }
    isCollected_ = true;
    PlayRandomClip();
    if (EffectManager* effects = EffectManager::Instance()) {
        if (EffectAbstract* sparkle = effects->Get(kSparkleEffect)) {
            sparkle->Active(gameObject().position());
        }
    }
    // The sparkle has already read the position, and the sound goes through its manager, so
    // neither needs this object to stay active.
    gameObject().SetActive(false);
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->SetMagnet(true);
    }
    AnalyticsManager::LogEvent(std::string(kCollectEventPrefix) +
                               AnalyticsManager::GetLevel(CurrentRun::Level()));
}

void Magnet::PlayRandomClip() {
    SoundManager* sound = SoundManager::Instance();
    // An empty list has no clip to pick, so the magnet is then collected in silence.
    if (sound == nullptr || sfxs.empty()) {
        return;
    }
    const int pick = world().looksRandom().Range(0, static_cast<int>(sfxs.size()));
    sound->PlaySFX(sfxs[static_cast<std::size_t>(pick)]);
}

}  // namespace tovarra
