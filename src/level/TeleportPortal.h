#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class AudioSource;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

class PlayerController;

// A hatch a hero jumps into after standing still in it, and out of at its partner. The partner
// ignores heroes for a while after one arrives, so the hero must step out and in again to go
// back. A portal busy sending holds an arriving hero hidden until its own send is over, so two
// heroes crossing at once both come out.
class TeleportPortal : public eng::Component {
    TOVARRA_COMPONENT(TeleportPortal)
public:
    // The hero must stand still inside this long before it is sent (seconds).
    static constexpr float kStillSeconds = 0.3f;
    // The jump-in pose plays this long before the hero is handed over (seconds).
    static constexpr float kJumpInSeconds = 0.733f;
    // A received hero stays hidden this long before it jumps out (seconds).
    static constexpr float kHiddenSeconds = 0.2f;
    // After an arrival the portal ignores heroes this long (seconds).
    static constexpr float kCoolDownSeconds = 1.2f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

    void Send(eng::GameObject& heroObject);
    void Receive(eng::GameObject& heroObject);

    bool IsSending() const { return IsRunning(sendC_); }
    bool IsReceiving() const { return IsRunning(receiveC_); }
    bool IsWaiting() const { return isUsing; }

    eng::Handle<TeleportPortal> other;
    eng::Handle<eng::GameObject> teleportPoint;
    eng::Handle<eng::GameObject> hatch;
    eng::Handle<eng::SpriteRenderer> light;
    std::string sfx = "portal";
    // The portal's hum.
    eng::Handle<eng::AudioSource> audio;
    bool isVisible = false;
    // Level data: the hatch faces left instead of right (its x scale is negated).
    bool flipX = false;

private:
    double Now() const;
    void OnSoundChanged(bool soundOn);
    void SetControls(bool on);
    void Place(eng::GameObject& heroObject) const;
    void TurnAround(eng::GameObject& heroObject) const;
    eng::Routine DoSend(eng::Handle<PlayerController> hero);
    eng::Routine DoReceive(eng::Handle<eng::GameObject> heroObject);

    double last = -1000.0;
    eng::Handle<PlayerController> pc;
    bool isUsing = false;
    double timer = 0.0;
    eng::RoutineHandle sendC_;
    eng::RoutineHandle receiveC_;
    // The send has switched the controls off and not yet on again.
    bool holdsControls_ = false;
};

}  // namespace tovarra
