/*
 * Turns the hero's physics contacts into changes on hero_ and calls to keys, doors, water and
 * prisons. The touched object's tag picks the handler, which then looks for the matching interface
 * on the object or its parents. collectedKey, -1 when no key is held, links the handlers: TakeKey
 * sets it, the door handlers compare it with the door's id, and HandKeyToPrison clears it. A
 * carrier's motion reaches the hero through otherVelocity, refreshed during contact and cleared on
 * leaving.
 */
#include "hero/HeroContacts.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "hero/IHeroDoor.h"
#include "hero/IHeroKey.h"
#include "hero/IHeroPrison.h"
#include "hero/IHeroWater.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "services/AnalyticsManager.h"

namespace tovarra {

namespace {

constexpr const char* kSwitchTutKey = "SwitchTut";
constexpr const char* kSwitchTut2Key = "SwitchTut2";

// Level 0 when no run is live, so nothing keyed to a real level starts.
int CurrentLevel() {
    return CurrentRun::Level(0);
}

}  // namespace

std::string HeroContacts::DeathEvent(int level, const std::string& objectName) {
    std::string name = objectName;
    // An object named "Big Saw" ends the event name in "_Big_Saw".
    std::replace(name.begin(), name.end(), ' ', '_');
    return "DIE_" + AnalyticsManager::GetLevel(level) + "_" + name;
}

// --- Triggers --------------------------------------------------------------------------------

void HeroContacts::OnTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    if (!hero_.isDead) {
        EnterAlive(other);
    }
    // This stands outside both isDead checks, so a dead hero loses its sideways speed here too.
    if (object.CompareTag(tags::kMovealong)) {
        hero_.velocity.x = 0.0f;
    }
    // EnterAlive may just have killed the hero, so the flag is read again before wind, keys, doors
    // or water can act.
    if (hero_.isDead) {
        return;
    }
    if (object.CompareTag(tags::kWindZone)) {
        // Tested before PlayWindTrail(true), so entering another zone while the trail still emits
        // plays no second sound.
        if (hero_.windTrail && !hero_.windTrail->emitting) {
            hero_.PlaySFX(hero_.windSFX);
        }
        hero_.PlayWindTrail(true);
    }
    if (object.CompareTag(tags::kKey)) {
        TakeKey(object);
    }
    if (hero_.collectedKey != -1 && object.CompareTag(tags::kDoor)) {
        EnterDoor(object);
    }
    if (object.CompareTag(tags::kWater)) {
        EnterWater(object);
    }
    if (hero_.collectedKey != -1 && object.CompareTag(tags::kPrison)) {
        HandKeyToPrison(object);
    }
}

void HeroContacts::EnterAlive(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    if (object.CompareTag(tags::kShield)) {
        if (PlayerManager* heroes = PlayerManager::Instance()) {
            heroes->SetShield();
        }
    }
    // Ropes are ignored until kRopeRegrabSeconds have passed since lastAttachTime, even when the
    // hero touches one.
    const bool ropeReleasedLongAgo =
        hero_.Now() - hero_.lastAttachTime > PlayerController::kRopeRegrabSeconds;
    if (!hero_.isDead && !hero_.isAttached && ropeReleasedLongAgo &&
        object.CompareTag(tags::kRope)) {
        GrabRope(other);
    }
    // Die runs as the last part of the condition, so the spike sound follows only when it returns
    // true.
    if (!hero_.isDead && object.CompareTag(tags::kSaw) && hero_.Die("die", object.name)) {
        hero_.PlaySFX(hero_.spikedSFX);
    }
}

void HeroContacts::GrabRope(eng::Collider2D& rope) {
    eng::Rigidbody2D* segment = rope.attachedRigidbody();
    // Checked before isAttached is set, so a rope that cannot be joined leaves the hero
    // unattached.
    if (!hero_.hj || segment == nullptr) {
        eng::Log::Warn("Hero '{}' cannot hang on '{}': no hinge or no rope body",
                       hero_.gameObject().name, rope.gameObject().Path());
        return;
    }
    hero_.isAttached = true;
    // The segment is connected before the hinge is enabled, so the joint does not start out
    // working on an earlier body or none.
    hero_.hj->SetConnectedBody(segment);
    hero_.hj->SetEnabled(true);
}

void HeroContacts::TakeKey(eng::GameObject& keyObject) {
    IHeroKey* key = keyObject.GetComponentInParent<IHeroKey>();
    // A hero takes only the key whose id equals its own.
    if (key == nullptr || key->KeyId() != hero_.id) {
        return;
    }
    const int keyId = key->KeyId();
    // The key counts from this moment, not from its landing, so a door can accept it while it is
    // still in flight.
    hero_.collectedKey = keyId;
    key->OnCollected(hero_);
    hero_.RefreshCarriedKey();
    // The callback carries the id taken here: by the time the flight lands the hero may hold
    // no key, or have been destroyed with its level.
    eng::Handle<PlayerController> hero = &hero_;
    auto onArrive = [hero, keyId] {
        if (PlayerController* alive = hero.Get()) {
            alive->SetKey(keyId);
        }
    };
    // Scheduled apart from the visual flight, so SetKey is still called when no flight effect is
    // installed.
    hero_.Invoke(onArrive, KeyFlight::kFlightSeconds);
    if (KeyFlight::fly) {
        KeyFlight::fly(keyId, keyObject, KeyFlight::kFlightSeconds);
    }
}

void HeroContacts::ShowArrivedKey(int keyId) {
    // During the flight a prison may have taken the key, leaving collectedKey at -1. The late
    // landing then shows nothing.
    if (hero_.collectedKey != keyId) {
        eng::Log::Info("Hero '{}': key {} landed after it was used", hero_.gameObject().name,
                       keyId);
        return;
    }
    if (KeyFlight::showKey) {
        KeyFlight::showKey(keyId);
    }
}

void HeroContacts::EnterDoor(eng::GameObject& doorObject) {
    IHeroDoor* door = doorObject.GetComponentInParent<IHeroDoor>();
    if (door == nullptr) {
        return;
    }
    // The door is remembered even when the held key does not fit it.
    hero_.door = door;
    if (door->DoorId() != hero_.collectedKey) {
        return;
    }
    door->OnActivated(hero_.gameObject());
    hero_.isJoy = true;
    // Set before Check() is called, so the manager would already see this hero as done.
    // collectedKey is kept, unlike at a prison, because OnTriggerExit needs it to recognise the
    // door and undo this.
    hero_.isDone = true;
    hero_.RefreshCarriedKey();
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->Check();
    }
    hero_.PlaySFX(hero_.waveSFX);
    StartSwitchTutorials();
}

void HeroContacts::StartSwitchTutorials() const {
    OnScreenKeyHandler* controls = OnScreenKeyHandler::Instance();
    // Leaving here without touching the preferences keeps the tutorial available for a later visit
    // with the controls present.
    if (controls == nullptr) {
        return;
    }
    const int level = CurrentLevel();
    if (level == kFirstSwitchTutLevel && PrefInfo::GetInt(kSwitchTutKey) == 0) {
        controls->ShowSwitchTut();
        PrefInfo::SetInt(kSwitchTutKey, 1);
    } else if (level == kSecondSwitchTutLevel && PrefInfo::GetInt(kSwitchTut2Key) == 0) {
        controls->ShowSwitchTut2();
        PrefInfo::SetInt(kSwitchTut2Key, 1);
    }
}

void HeroContacts::EnterWater(eng::GameObject& waterObject) {
    IHeroWater* water = waterObject.GetComponentInParent<IHeroWater>();
    if (water == nullptr || water->IsSafeFor(hero_.id)) {
        return;
    }
    hero_.Die("die1", waterObject.name);
}

void HeroContacts::HandKeyToPrison(eng::GameObject& prisonObject) {
    IHeroPrison* prison = prisonObject.GetComponentInParent<IHeroPrison>();
    if (prison == nullptr) {
        return;
    }
    prison->OnKey(hero_.collectedKey);
    // Cleared only after OnKey has received the id. From here on the hero fails the -1 tests, so
    // the key cannot be handed over twice.
    hero_.collectedKey = -1;
    hero_.RefreshCarriedKey();
}

void HeroContacts::OnTriggerStay(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(tags::kMovealong)) {
        return;
    }
    // Copied on every stay call, so the hero follows a carrier that changes speed or direction.
    if (eng::Rigidbody2D* carrier = other.attachedRigidbody()) {
        hero_.otherVelocity = carrier->velocity() * kCarrierSpeedFactor;
    }
}

void HeroContacts::OnTriggerExit(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    if (hero_.collectedKey != -1 && object.CompareTag(tags::kDoor)) {
        IHeroDoor* door = object.GetComponentInParent<IHeroDoor>();
        // Only the door matching the held key undoes the finished state; leaving another door
        // changes nothing.
        if (door != nullptr && door->DoorId() == hero_.collectedKey) {
            door->OnReleased(hero_.gameObject());
            hero_.isJoy = false;
            hero_.isDone = false;
            hero_.RefreshCarriedKey();
        }
    }
    if (object.CompareTag(tags::kMovealong)) {
        hero_.otherVelocity = {};
    }
    if (object.CompareTag(tags::kWindZone)) {
        hero_.PlayWindTrail(false);
    }
}

// --- Solid collisions and particles -------------------------------------------------------------

void HeroContacts::OnCollisionEnter(const eng::Collision2D& collision) {
    if (hero_.isDead || collision.collider == nullptr) {
        return;
    }
    const eng::GameObject& object = collision.collider->gameObject();
    if (object.CompareTag(tags::kSaw)) {
        hero_.Die("die", object.name);
    }
    if (object.CompareTag(tags::kGround)) {
        hero_.velocity.x = 0.0f;
    }
}

void HeroContacts::OnParticleCollision(eng::GameObject& system) {
    // Fire can hit with many particles; once the hero is dead, further hits are ignored.
    if (!hero_.isDead && system.CompareTag(tags::kFire)) {
        hero_.Die("die");
    }
}

}  // namespace tovarra
