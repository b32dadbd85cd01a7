#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace eng {
class Collider2D;
class GameObject;
struct Collision2D;
}  // namespace eng

namespace tovarra {

class PlayerController;

// How a collected key reaches the HUD's key slot. The key lands after kFlightSeconds on the
// hero's own timing, with or without a HUD, so a replay wins on the same frame either way. The
// HUD installs `fly` (draws the key's picture flying from the key to its slot over that time)
// and `showKey` (fills the slot on landing); until it does, nothing is drawn.
struct KeyFlight {
    static constexpr float kFlightSeconds = 0.5f;

    using Fly = std::function<void(int index, eng::GameObject& from, float seconds)>;
    using ShowKey = std::function<void(int keyId)>;

    static inline Fly fly;
    static inline ShowKey showKey;
};

// The hero's side of every contact, keyed by the other collider's tag. Level elements and
// enemies know the hero by its own tag, "Hero"; their side of each contact is theirs.
class HeroContacts {
public:
    explicit HeroContacts(PlayerController& hero) : hero_(hero) {}

    void OnTriggerEnter(eng::Collider2D& other);
    void OnTriggerStay(eng::Collider2D& other);
    void OnTriggerExit(eng::Collider2D& other);
    void OnCollisionEnter(const eng::Collision2D& collision);
    void OnParticleCollision(eng::GameObject& system);

    // The key's flight landed. The hero may have handed the key to a prison meanwhile; then the
    // slot stays empty.
    void ShowArrivedKey(int keyId);

    // "DIE_" + padded level + "_" + the object's name with spaces made "_".
    static std::string DeathEvent(int level, const std::string& objectName);

    // Carriers drive the hero this much faster than they move.
    static constexpr float kCarrierSpeedFactor = 1.075f;
    static constexpr int kFirstSwitchTutLevel = 1;
    static constexpr int kSecondSwitchTutLevel = 2;

private:
    void EnterAlive(eng::Collider2D& other);
    void GrabRope(eng::Collider2D& rope);
    void TakeKey(eng::GameObject& keyObject);
    void EnterDoor(eng::GameObject& doorObject);
    void EnterWater(eng::GameObject& waterObject);
    void HandKeyToPrison(eng::GameObject& prisonObject);
    void StartSwitchTutorials() const;

    PlayerController& hero_;
};

}  // namespace tovarra
