/*
 * Counts keys down and plays the opening that wins the level. OnKey notes a key in temp and lowers
 * requireKey, FlyKeyToLock times its flight, and OnKeyLanded shows the key and its light, then
 * calls OnActivated if requireKey is down to zero. isTriggered lets one opening through, whether a
 * landing or Unlock asked for it. DoOpen then runs across frames: cheering, door fade, rescue
 * record, event and, last, the finished map.
 */
#include "level/Prison.h"

#include "core/common/CurrentRun.h"
#include "core/common/PlayEvents.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerManager.h"
#include "level/KeyLockFlight.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Prison);

void Prison::Reflect(eng::Archive& archive) {
    archive.Field("requireKey", requireKey);
    archive.Field("hostages", hostages);
    archive.Field("back", back);
    archive.Field("doorSR", doorSR);
    archive.Field("lights", lights);
    archive.Field("isTriggered", isTriggered);
    archive.Field("keys", keys);
    archive.Field("openSFX", openSFX);
    archive.Field("joySFX", joySFX);
    archive.Field("keySFX", keySFX);
    archive.Field("flySFX", flySFX);
    archive.Field("unlockSFX", unlockSFX);
    archive.Field("skinID", skinID);
}

std::string Prison::HostageSkin(int skinId, int hostage) {
    return std::to_string(skinId) + "_" + std::to_string(hostage + 1);
}

void Prison::Start() {
    for (std::size_t i = 0; i < hostages.size(); ++i) {
        if (eng::SkeletonAnimation* hostage = hostages[i].Get()) {
            hostage->skeleton().SetSkin(HostageSkin(skinID, static_cast<int>(i)));
        }
    }
}

void Prison::OnKey(int index) {
    if (requireKey <= 0) {
        return;
    }
    // Checked before anything changes, so a bad index leaves requireKey as it was. With kKeySlots
    // at 2, keys 0 and 1 pass; any other would write outside temp.
    if (index < 0 || index >= kKeySlots) {
        eng::Log::Error("Prison on '{}': key {} has no slot", gameObject().Path(), index);
        return;
    }
    --requireKey;
    temp[static_cast<std::size_t>(index)] = index;
    PlaySFX(flySFX);
    if (KeyLockFlight::setSlot) {
        KeyLockFlight::setSlot(index, false);
    }
    FlyKeyToLock(index);
}

void Prison::FlyKeyToLock(int index) {
    // The flight may land after the level has gone; only a live prison handles it.
    eng::Handle<Prison> self = this;
    auto onArrive = [self, index] {
        if (Prison* prison = self.Get()) {
            prison->OnKeyLanded(index);
        }
    };
    eng::GameObject* lock = static_cast<std::size_t>(index) < keys.size()
                                ? keys[static_cast<std::size_t>(index)].Get()
                                : nullptr;
    // The landing runs on its own timer instead of being reported by the flight, so a missing fly
    // hook or lock object costs the visual but the key still lands.
    Invoke(onArrive, KeyLockFlight::kFlightSeconds);
    if (KeyLockFlight::fly && lock != nullptr) {
        KeyLockFlight::fly(index, *lock, KeyLockFlight::kFlightSeconds);
    }
}

void Prison::OnKeyLanded(int slot) {
    // OnKey filled this slot before the flight began, so it holds the key's own index here and not
    // -1.
    const int key = temp[static_cast<std::size_t>(slot)];
    PlaySFX(keySFX);
    PlaySFX(unlockSFX);
    ShowEntry(keys, key);
    ShowEntry(lights, key);
    if (requireKey <= 0) {
        OnActivated();
    }
}

void Prison::ShowEntry(const std::vector<eng::Handle<eng::GameObject>>& objects, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) {
        return;
    }
    if (eng::GameObject* object = objects[static_cast<std::size_t>(index)].Get()) {
        object->SetActive(true);
    }
}

void Prison::OnActivated() {
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    // Must come before StartRoutine: the other way round it would stop the opening it had just
    // begun.
    StopAllRoutines();
    openRoutine_ = StartRoutine(DoOpen());
}

eng::Routine Prison::DoOpen() {
    PlaySFX(joySFX);
    CheerHostages();
    if (back) {
        if (eng::Animator* animator = back->GetComponent<eng::Animator>()) {
            animator->SetTrigger(kBackHideTrigger);
        }
    }
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->Joy();
    }
    PlaySFX(openSFX);
    // The door loses one unit of alpha per second, so a fully opaque one takes about a second. The
    // handle is tested again each frame, so a door that is missing or goes away mid-fade ends the
    // wait and the level still finishes.
    while (doorSR && doorSR->alpha() > 0.0f) {
        // The clamp makes the last step land on exactly 0, which ends the loop: 0.01 less a 0.02 s
        // frame gives 0, not -0.01.
        FadeDoorTo(std::max(0.0f, doorSR->alpha() - time().deltaTime()));
        co_await eng::NextFrame{};
    }
    // Recorded before FinishLevel, so the run already knows of the rescue when its map finishes. A
    // skin the player has unlocked is not recorded.
    if (!PrefInfo::IsUnlocked(skinID, kSkinUnlockType)) {
        CurrentRun::SetRescue(skinID);
    }
    PlayEvents::onPrisonersFreed().Invoke(static_cast<int>(hostages.size()));
    FinishLevel();
}

void Prison::FadeDoorTo(float alpha) {
    // The locks, their keys and lights hang on the door and go with it.
    for (eng::SpriteRenderer* part :
         doorSR->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        // Taking the smaller value keeps a fainter part from brightening: one at 0.3 stays there
        // until the door itself falls below 0.3.
        part->SetAlpha(std::min(part->alpha(), alpha));
    }
}

void Prison::CheerHostages() {
    for (const eng::Handle<eng::SkeletonAnimation>& hostage : hostages) {
        if (hostage) {
            // The + 1 fits an upper bound that is left out: Range(1, 6) picks 1 to 5.
            const int pick = world().random().Range(1, kWinAnimationCount + 1);
            hostage->SetAnimation("win" + std::to_string(pick), true);
        }
    }
}

void Prison::FinishLevel() const {
    if (!CurrentRun::FinishMap()) {
        eng::Log::Warn("Prison on '{}': opened, but no level map is live to finish",
                       gameObject().Path());
    }
}

void Prison::PlaySFX(const std::string& clip) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

}  // namespace tovarra
