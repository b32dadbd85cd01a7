/*
 * Cycles a nozzle between waiting and burning by adding up frame time. waitTimer doubles as the
 * state: it counts up to breakTime, then holds kBurning while timer counts up to duration. Ignite
 * runs once per burst, guarded by isFlaming_, and Close resets both clocks so that the next wait
 * begins.
 */
#include "level/FlameThrower.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/HazardSound.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FlameThrower);

void FlameThrower::Reflect(eng::Archive& archive) {
    archive.Field("anim", anim);
    archive.Field("flamePS", flamePS);
    archive.Field("breakTime", breakTime);
    archive.Field("duration", duration);
    archive.Field("startSFX", startSFX);
    archive.Field("loopSFX", loopSFX);
    archive.Field("endSFX", endSFX);
    archive.Field("audioSource1", audioSource1);
    archive.Field("audioSource2", audioSource2);
    archive.Field("audioSource3", audioSource3);
    archive.Field("bc", bc);
    archive.Field("warnLamp", warnLamp);
    // Both clocks are archived, so a nozzle can begin partway through its cycle: waitTimer 1.0
    // with breakTime 2.0 leaves a first wait of one second.
    archive.Field("timer", timer);
    archive.Field("waitTimer", waitTimer);
}

void FlameThrower::Awake() {
    SettingPanel::onSoundChanged().Add(*this, [this](bool soundOn) { OnSoundChanged(soundOn); });
}

void FlameThrower::Start() {
    if (eng::ParticleSystem* flame = flamePS.Get()) {
        flame->SetCollisionReports(false);
        flame->Stop(true);
    }
    ShowLamp(false);
}

void FlameThrower::OnSoundChanged(bool soundOn) {
    for (const auto& source : {audioSource1, audioSource2, audioSource3}) {
        HazardSound::StopIfOff(source.Get(), soundOn);
    }
}

void FlameThrower::Update() {
    const float deltaSeconds = time().frameDeltaTime;
    // The exact comparison works because kBurning is assigned, not computed, and a wait counted up
    // from zero stays clear of -1.
    if (waitTimer != kBurning) {
        Wait(deltaSeconds);
    } else {
        Burn(deltaSeconds);
    }
}

void FlameThrower::Wait(float deltaSeconds) {
    if (waitTimer < breakTime) {
        waitTimer += deltaSeconds;
        // With breakTime 2.0 the lamp lights at 1.4 seconds; a break shorter than kWarnSeconds
        // keeps it lit throughout the wait.
        ShowLamp(waitTimer >= breakTime - kWarnSeconds);
    } else {
        waitTimer = kBurning;
    }
}

void FlameThrower::Burn(float deltaSeconds) {
    // With a duration of zero the flame is never ignited and Close runs straight away.
    if (timer < duration) {
        timer += deltaSeconds;
        if (!isFlaming_) {
            Ignite();
        }
        return;
    }
    Close();
}

void FlameThrower::Ignite() {
    isFlaming_ = true;
    eng::ParticleSystem* flame = flamePS.Get();
    if (flame != nullptr) {
        flame->SetCollisionReports(true);
    }
    HazardSound::Play(audioSource1.Get());
    StopRoutine(loopStart_);
    loopStart_ = Invoke([this] { HazardSound::Play(audioSource2.Get()); }, kLoopDelaySeconds);
    Animate("fire", "fire2");
    ShowLamp(true);
    if (flame != nullptr) {
        flame->Play();
    }
}

void FlameThrower::Close() {
    timer = 0.0f;
    isFlaming_ = false;
    if (eng::ParticleSystem* flame = flamePS.Get()) {
        flame->SetCollisionReports(false);
        flame->Stop();
    }
    // A burst shorter than kLoopDelaySeconds ends with its loop still pending, which would
    // otherwise start after the flame is out.
    StopRoutine(loopStart_);
    if (eng::AudioSource* burning = audioSource2.Get()) {
        burning->Stop();
    }
    Animate("fire_close", "idle");
    ShowLamp(false);
    waitTimer = 0.0f;
    HazardSound::Play(audioSource3.Get());
}

void FlameThrower::Animate(const char* once, const char* then) const {
    eng::SkeletonAnimation* nozzle = anim.Get();
    if (nozzle == nullptr) {
        return;
    }
    nozzle->SetAnimation(once, false);
    nozzle->state().AddAnimation(0, then, true, 0.0f);
}

void FlameThrower::ShowLamp(bool lit) const {
    // Wait calls this every frame, so the renderer is touched only when the state changes.
    if (eng::SpriteRenderer* lamp = warnLamp.Get(); lamp != nullptr && lamp->enabled() != lit) {
        lamp->SetEnabled(lit);
    }
}

}  // namespace tovarra
