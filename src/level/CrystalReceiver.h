#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "level/ColorType.h"
#include "level/IChannelOwner.h"
#include "level/IOnTriggered.h"

namespace eng {
class BoxCollider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// A switch lit by crystal beams (its collider is tagged "Crystal"). It drives every listener of
// its channel under its parent while at least one beam holds it: two beams on one receiver keep
// it lit until both have left.
class CrystalReceiver : public eng::Component, public IChannelOwner {
    TOVARRA_COMPONENT(CrystalReceiver)
public:
    // A flickering beam sounds the lamp at most once in this long (seconds).
    static constexpr float kSoundSpacingSeconds = 0.1f;
    // The lamp's alpha changes by the frame time each frame; this near its end it settles.
    static constexpr float kLampSettleAlpha = 0.01f;
    // The receiver settles onto the ground this long after the level starts (seconds).
    static constexpr float kSettleDelaySeconds = 0.4f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    ColorType Channel() const override { return type; }

    // The beam `beam` (the crystal's object) has arrived or has left. A beam that already holds
    // the receiver, or one that never held it, changes nothing.
    void OnTrigger(eng::GameObject& beam);
    void OnTriggerExit(eng::GameObject& beam);

    int BeamCount() const { return static_cast<int>(beams_.size()); }
    bool IsSettling() const { return IsRunning(settle_); }

    ColorType type = ColorType::Red;
    std::string pressSFX = "receiver_on";
    std::string releaseSFX = "receiver_off";
    eng::Handle<eng::BoxCollider2D> bc;
    std::vector<eng::Handle<IOnTriggered>> triggerListenners;
    eng::Handle<eng::SpriteRenderer> lightSR;
    eng::Handle<eng::ParticleSystem> ps;
    // Content: a receiver standing on the ground snaps onto it; one on a wall stays put.
    bool snapToGround = true;
    bool isTriggered = false;
    double lastTime = -1.0;

private:
    void Light(bool lit);
    void Notify(bool lit);
    void PlaySpaced(const std::string& clip);
    void PruneBeams();
    eng::Routine DoSettle();
    eng::Routine DoFadeLamp(float from, float to);

    std::vector<eng::Handle<eng::GameObject>> beams_;
    eng::RoutineHandle settle_;
    eng::RoutineHandle lamp_;
};

}  // namespace tovarra
