/*
 * Runs a beam between two posts that kills heroes and goblins on touch, and switches its collider,
 * sparks, hum and light together. Awake places the posts, Start lays the collider and the drawn
 * line between them and enters the starting state, and after that the switches decide. Two flags
 * share the work: isActive is the state the beam rests in while nobody holds a switch, isOn_ the
 * state it is in now. SwitchOn and SwitchOff set isOn_ before they call RefreshHum, which reads
 * it, and leave the light to a fade that runs over later frames.
 */
#include "level/LaserTrap.h"

#include <algorithm>
#include <cmath>

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroContacts.h"
#include "hero/PlayerController.h"
#include "level/ITrapVictim.h"
#include "services/AnalyticsManager.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LaserTrap);

namespace {

constexpr const char* kDeathAnimation = "die";

}  // namespace

void LaserTrap::Reflect(eng::Archive& archive) {
    TriggerableObject::Reflect(archive);
    archive.Field("left", left);
    archive.Field("right", right);
    archive.Field("zap", zap);
    archive.Field("lr", lr);
    archive.Field("ps", ps);
    archive.Field("edgeCollider2D", edgeCollider2D);
    archive.Field("hum", hum);
    archive.Field("isActive", isActive);
    archive.Field("span", span);
}

void LaserTrap::Awake() {
    // Held for the trap's whole life; the signal drops it once the trap is destroyed.
    SettingPanel::onSoundChanged().Add(*this, [this](bool) { RefreshHum(); });
    // Has to come before Start, which takes the posts' positions for the collider and the line.
    PlaceFarPost();
}

void LaserTrap::PlaceFarPost() {
    eng::GameObject* near = left.Get();
    eng::GameObject* far = right.Get();
    if (near == nullptr || far == nullptr) {
        return;
    }
    // The span is added in local space: a near post at (1, 2) with a span of (0, 5) puts the far
    // one at (1, 7).
    if (span.LengthSquared() > 0.0f) {
        far->SetLocalPosition(near->localPosition() + span);
    }
    // The posts face each other whichever way the beam runs.
    const eng::Vec2 along = far->localPosition() - near->localPosition();
    if (along.LengthSquared() > 0.0f) {
        // atan2 measures from the x axis, and the 90 taken off makes straight up the zero. A beam
        // going up (0, 5) gives 90 - 90 = 0 for the near post and 180 for the far one; a beam
        // going right (3, 0) gives -90 and 90.
        const float degrees = std::atan2(along.y, along.x) * eng::kRadToDeg - 90.0f;
        near->SetLocalRotation(degrees);
        far->SetLocalRotation(degrees + 180.0f);
    }
}

void LaserTrap::Start() {
    if (!edgeCollider2D) {
        edgeCollider2D = GetComponent<eng::EdgeCollider2D>();
    }
    eng::GameObject* near = left.Get();
    eng::GameObject* far = right.Get();
    const bool hasBeam = near != nullptr && far != nullptr &&
                         eng::Vec2::Distance(near->position(), far->position()) >= kMinSpanUnits;
    if (eng::EdgeCollider2D* edge = edgeCollider2D.Get()) {
        // Posts on one spot make no line to touch: such a trap stays harmless.
        if (hasBeam) {
            // The collider takes points local to this object, while the line below is set to world
            // space and takes the posts' positions as they are.
            edge->SetPoints({gameObject().InverseTransformPoint(near->position()),
                             gameObject().InverseTransformPoint(far->position())});
        }
        edge->SetEnabled(hasBeam && isActive);
    }
    if (eng::LineRenderer* line = lr.Get(); line != nullptr && hasBeam) {
        line->useWorldSpace = true;
        line->SetPositions({near->position(), far->position()});
    }
    isActive ? SwitchOn() : SwitchOff();
}

// Brings back the hum that OnDisable stopped, provided the beam is still on.
void LaserTrap::OnEnable() {
    RefreshHum();
}

void LaserTrap::OnDisable() {
    if (eng::AudioSource* source = hum.Get()) {
        source->Stop();
    }
}

void LaserTrap::OnActivated(eng::GameObject& obj) {
    if (!AddTrigger(obj)) {
        return;
    }
    // A lever has no release to wait for, so it leaves the trigger list at once and flips the
    // resting state itself. The switch is chosen before isActive changes: a beam resting on reads
    // true, goes off, and only then gets false as its new resting state.
    if (IsLever(obj)) {
        RemoveTrigger(obj);
        isActive ? SwitchOff() : SwitchOn();
        isActive = !isActive;
        return;
    }
    // A held switch moves the beam away from its resting state but leaves isActive alone, so
    // OnReleased knows where to return.
    isActive ? SwitchOff() : SwitchOn();
}

void LaserTrap::OnReleased(eng::GameObject& obj) {
    // With two switches held, letting go of the first changes nothing; the beam returns to rest
    // when the list is empty.
    if (RemoveTrigger(obj) && triggerObjs.empty()) {
        isActive ? SwitchOn() : SwitchOff();
    }
}

void LaserTrap::SwitchOn() {
    isOn_ = true;
    eng::GameObject* near = left.Get();
    eng::GameObject* far = right.Get();
    const bool hasBeam = near != nullptr && far != nullptr &&
                         eng::Vec2::Distance(near->position(), far->position()) >= kMinSpanUnits;
    if (eng::EdgeCollider2D* edge = edgeCollider2D.Get()) {
        // Posts too close together keep the collider off here too, whichever switch turns the trap
        // on.
        edge->SetEnabled(hasBeam);
    }
    for (const eng::Handle<eng::ParticleSystem>& sparks : ps) {
        if (eng::ParticleSystem* system = sparks.Get()) {
            system->Play();
        }
    }
    RefreshHum();
    RestartReaction(DoFade(1.0f));
}

void LaserTrap::SwitchOff() {
    isOn_ = false;
    if (eng::EdgeCollider2D* edge = edgeCollider2D.Get()) {
        edge->SetEnabled(false);
    }
    for (const eng::Handle<eng::ParticleSystem>& sparks : ps) {
        if (eng::ParticleSystem* system = sparks.Get()) {
            system->Stop();
        }
    }
    RefreshHum();
    RestartReaction(DoFade(0.0f));
}

// Compares what is wanted with what is playing and acts only on a difference, so it can be called
// after any change without starting a running loop again.
void LaserTrap::RefreshHum() {
    eng::AudioSource* source = hum.Get();
    if (source == nullptr) {
        return;
    }
    const bool wanted = isOn_ && SettingPanel::isSFXEnabled && gameObject().activeInHierarchy();
    if (wanted && !source->isPlaying()) {
        source->SetLoop(true);
        source->Play();
    } else if (!wanted && source->isPlaying()) {
        source->Stop();
    }
}

// Moves the line's alpha towards the target by the frame time, starting from whatever it is now,
// so a fade cut short by its opposite goes on without a jump. At 0.02 seconds a frame the step is
// 0.02, about 50 frames from 0 to 1. The line is looked up again each frame because it may be gone
// after the wait.
eng::Routine LaserTrap::DoFade(float target) {
    while (true) {
        eng::LineRenderer* line = lr.Get();
        if (line == nullptr) {
            co_return;
        }
        const float alpha = line->startColor.a;
        // An exact comparison is enough, since min and max below land the last step on the target
        // itself.
        if (alpha == target) {
            co_return;
        }
        const float step = time().deltaTime() / kFadeSeconds;
        const float next =
            target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step);
        line->startColor.a = next;
        line->endColor.a = next;
        co_await eng::NextFrame{};
    }
}

void LaserTrap::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!isOn_) {
        return;
    }
    eng::GameObject& object = other.gameObject();
    if (object.CompareTag(tags::kHero)) {
        KillHero(other);
    } else if (object.CompareTag(tags::kGoblin)) {
        // The tag is read from the touched object, but the component that dies may sit on one of
        // its parents.
        if (auto* victim = object.GetComponentInParent<ITrapVictim>()) {
            PlaySFX(zap);
            victim->Die(kDeathAnimation);
        }
    }
}

void LaserTrap::KillHero(eng::Collider2D& other) {
    PlayerController* hero = other.gameObject().GetComponentInParent<PlayerController>();
    if (hero == nullptr) {
        return;
    }
    PlaySFX(zap);
    // Taken before Die, which may change the flag; the comparison afterwards needs both values.
    const bool wasAlive = !hero->isDead;
    hero->Die(kDeathAnimation);
    // A hero already dead or shielded was not killed here, so no death is counted.
    if (wasAlive && hero->isDead) {
        AnalyticsManager::LogEvent(
            HeroContacts::DeathEvent(CurrentRun::Level(0), gameObject().name));
    }
}

void LaserTrap::PlaySFX(const std::string& clip) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

}  // namespace tovarra
