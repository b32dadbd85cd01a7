/*
 * Turns beams arriving and leaving into one lit state and tells the channel's listeners when it
 * changes. OnTrigger and OnTriggerExit keep beams_ free of duplicates and call Light when the
 * state must flip; Light then notifies the listeners, switches the particles, fades the lamp and
 * asks for a sound. Start collects the listeners, so a beam arriving before it has none to notify.
 */
#include "level/CrystalReceiver.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GroundSnap.h"
#include "level/TriggerableObject.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CrystalReceiver);

void CrystalReceiver::Reflect(eng::Archive& archive) {
    // "type" names the component itself in content files.
    archive.Field("colorType", type);
    archive.Field("pressSFX", pressSFX);
    archive.Field("releaseSFX", releaseSFX);
    archive.Field("bc", bc);
    archive.Field("lightSR", lightSR);
    archive.Field("ps", ps);
    archive.Field("snapToGround", snapToGround);
}

void CrystalReceiver::Start() {
    if (!bc) {
        bc = GetComponent<eng::BoxCollider2D>();
    }
    triggerListenners = TriggerableObject::FindListeners(gameObject(), type);
    if (eng::SpriteRenderer* lamp = lightSR.Get()) {
        lamp->SetAlpha(0.0f);
    }
    // Kept apart from the lamp: a beam may arrive before the receiver has settled.
    if (snapToGround) {
        settle_ = StartRoutine(DoSettle());
    }
}

void CrystalReceiver::OnTrigger(eng::GameObject& beam) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    PruneBeams();
    if (std::find(beams_.begin(), beams_.end(), eng::Handle<eng::GameObject>(&beam)) !=
        beams_.end()) {
        return;
    }
    beams_.emplace_back(&beam);
    // The flag decides, not the beam count: if the sole holder was destroyed, pruning empties
    // beams_ while the receiver is still lit, and the next beam must not activate the listeners
    // again.
    if (!isTriggered) {
        Light(true);
    }
}

void CrystalReceiver::OnTriggerExit(eng::GameObject& beam) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    const auto held = std::find(beams_.begin(), beams_.end(), eng::Handle<eng::GameObject>(&beam));
    if (held == beams_.end()) {
        return;
    }
    // Erasing comes before pruning, which could invalidate the iterator. Pruning comes before the
    // empty test, so a destroyed beam cannot keep the receiver lit.
    beams_.erase(held);
    PruneBeams();
    if (beams_.empty() && isTriggered) {
        Light(false);
    }
}

void CrystalReceiver::PruneBeams() {
    // A crystal destroyed with its level piece holds nothing any more.
    std::erase_if(beams_, [](const eng::Handle<eng::GameObject>& beam) { return !beam; });
}

void CrystalReceiver::Light(bool lit) {
    // Set before the listeners run, so a reaction that calls back into the receiver sees the new
    // state.
    isTriggered = lit;
    Notify(lit);
    // Only the lamp's fade is replaced; the settling goes on.
    StopRoutine(lamp_);
    if (eng::ParticleSystem* glow = ps.Get()) {
        lit ? glow->Play() : glow->Stop();
    }
    lamp_ = lit ? StartRoutine(DoFadeLamp(0.0f, 1.0f)) : StartRoutine(DoFadeLamp(1.0f, 0.0f));
    PlaySpaced(lit ? pressSFX : releaseSFX);
}

void CrystalReceiver::Notify(bool lit) {
    // Copied: a listener's reaction may end the level and take this receiver with it.
    const std::vector<eng::Handle<IOnTriggered>> listeners = triggerListenners;
    for (const eng::Handle<IOnTriggered>& listener : listeners) {
        // Resolved inside the loop because an earlier listener's reaction may have destroyed this
        // one.
        IOnTriggered* target = listener.Get();
        if (target == nullptr) {
            continue;
        }
        if (lit) {
            target->OnActivated(gameObject());
        } else {
            target->OnReleased(gameObject());
        }
    }
}

void CrystalReceiver::PlaySpaced(const std::string& clip) {
    const double now = time().time;
    // A negative lastTime means no sound has been asked for yet. Press and release share the
    // clock: after a sound at 5.00 s, one at 5.05 is dropped and does not move lastTime, so one at
    // 5.15 plays.
    if (lastTime >= 0.0 && now - lastTime <= kSoundSpacingSeconds) {
        return;
    }
    lastTime = now;
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

eng::Routine CrystalReceiver::DoSettle() {
    co_await eng::WaitSeconds{kSettleDelaySeconds};
    SnapToGround(gameObject());
}

eng::Routine CrystalReceiver::DoFadeLamp(float from, float to) {
    const float direction = to > from ? 1.0f : -1.0f;
    float alpha = from;
    while (true) {
        eng::SpriteRenderer* lamp = lightSR.Get();
        if (lamp == nullptr) {
            co_return;
        }
        if (std::abs(to - alpha) <= kLampSettleAlpha) {
            lamp->SetAlpha(to);
            co_return;
        }
        lamp->SetAlpha(alpha);
        co_await eng::NextFrame{};
        // The clamp lets a long frame land exactly on the end value. Without it alpha could jump
        // past the settling range and the loop would never finish.
        alpha = std::clamp(alpha + direction * time().deltaTime(), 0.0f, 1.0f);
    }
}

}  // namespace tovarra
