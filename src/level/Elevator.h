#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "level/IVisibleCheck.h"

namespace eng {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class SpriteMask;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

class PlayerController;

// A lift with sliding doors: a hero standing still inside once the doors are open rides, hidden,
// to the partner lift, which lets it out only once the camera shows it. A lift busy sending
// holds an arriving hero until its own hero is handed over, so two heroes crossing at once both
// arrive, and neither is left hidden or on the riding layer.
class Elevator : public eng::Component, public IVisibleCheck {
    TOVARRA_COMPONENT(Elevator)
public:
    static constexpr float kStillSeconds = 0.3f;
    // After an arrival the lift ignores heroes this long (seconds).
    static constexpr float kCoolDownSeconds = 1.0f;
    // The arriving hero steps out this long after the lift came into view (seconds).
    static constexpr float kShownDelaySeconds = 0.4f;
    // The doors stay open this long after a hero stepped out (seconds).
    static constexpr float kOpenAfterArrivalSeconds = 1.0f;
    // The level-one show: closed this long before the doors open again (seconds).
    static constexpr float kFirstLevelClosedSeconds = 1.0f;
    static constexpr int kFirstLevel = 1;
    // Door leaves: local x when open; share of the way moved per frame; where a move ends.
    static constexpr float kDoorOpenX = 1.0f;
    static constexpr float kOpenShare = 0.15f;
    static constexpr float kCloseShare = 0.1f;
    static constexpr float kOpenEndX = -0.95f;
    static constexpr float kClosedEndX = -0.02f;
    // The hero's sorting order while it is inside, drawn behind the doors.
    static constexpr int kInsideOrder = -8;
    static constexpr const char* kRidingLayer = "HeroRiding";
    static constexpr const char* kHeroLayer = "Hero";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }
    void OnVisible() override { isVisible = true; }
    void OnInvisible() override { isVisible = false; }

    // Doors, without a hero: open and close.
    void OnActivated();
    void OnReleased();

    void Send(PlayerController& hero);
    void Receive(PlayerController& hero);

    bool IsUsing() const { return isUsing; }
    bool IsOpen() const { return isOpen; }
    bool IsSending() const { return sending_; }
    bool IsReceiving() const { return receiving_; }
    bool HasHero() const;

    eng::Handle<Elevator> other;
    eng::Handle<eng::GameObject> teleportPoint;
    std::string sfx = "lift";
    std::vector<eng::Handle<eng::SpriteRenderer>> doorSRs;
    eng::Handle<eng::SpriteMask> mask;
    eng::Handle<eng::GameObject> collider;
    eng::Handle<eng::AudioSource> audio;
    bool isVisible = false;
    std::string doorOpenSFX = "door_open";
    std::string doorCloseSFX = "door_close";
    eng::Handle<eng::GameObject> doorLeft;
    eng::Handle<eng::GameObject> doorRight;

private:
    double Now() const;
    void OnSoundChanged(bool soundOn);
    void Play(const std::string& clip) const;
    void FireAnimator(const char* trigger) const;
    void ShowBlocker(bool shown) const;
    void SetRiding(PlayerController& hero, bool riding) const;
    void Place(eng::GameObject& heroObject) const;
    // The door routines: each stops the other before it starts.
    eng::RoutineHandle StartDoors(eng::Routine routine);
    eng::Routine DoOpen();
    eng::Routine DoClose();
    eng::Routine DoFirstLevelShow();
    eng::Routine DoSend(eng::Handle<PlayerController> hero);
    eng::Routine DoReceive(eng::Handle<PlayerController> hero);

    double last = -1000.0;
    bool isUsing = false;
    eng::Handle<eng::Animator> anim;
    eng::Handle<PlayerController> pc;
    double waitTime = 0.0;
    bool isOpen = false;
    bool sending_ = false;
    bool receiving_ = false;
    // A send has put its hero on the riding layer and not yet handed it to the partner.
    eng::Handle<PlayerController> riding_;
    eng::RoutineHandle doorC_;
    eng::RoutineHandle sendC_;
    eng::RoutineHandle receiveC_;
};

}  // namespace tovarra
