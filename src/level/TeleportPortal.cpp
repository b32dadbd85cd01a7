/*
 * Moves a hero from one hatch to its partner in two routines, one on each side. Entering the
 * trigger records the hero in pc and the time in timer; Update then waits until that hero may go
 * and calls Send, whose routine hands the hero to the partner's Receive. The partner hides it, and
 * DoReceive places it, shows it and lets it jump out. While a send runs, holdsControls_ marks that
 * this portal has switched the on-screen keys off, so OnDisable knows whether to give them back.
 */
#include "level/TeleportPortal.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "level/HazardSound.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(TeleportPortal);

void TeleportPortal::Reflect(eng::Archive& archive) {
    archive.Field("other", other);
    archive.Field("teleportPoint", teleportPoint);
    archive.Field("hatch", hatch);
    archive.Field("light", light);
    archive.Field("sfx", sfx);
    archive.Field("audio", audio);
    archive.Field("flipX", flipX);
}

void TeleportPortal::Awake() {
    // Only a positive x scale is negated, so an object that is already mirrored stays mirrored:
    // 1.5 becomes -1.5, while -1.5 is left alone.
    if (flipX && gameObject().localScale().x > 0.0f) {
        const eng::Vec2 scale = gameObject().localScale();
        gameObject().SetLocalScale({-scale.x, scale.y});
    }
    // Held for the portal's whole life: one hidden by its layer must still hear sound return.
    SettingPanel::onSoundChanged().Add(*this, [this](bool soundOn) { OnSoundChanged(soundOn); });
}

void TeleportPortal::Start() {
    HazardSound::Play(audio.Get());
}

void TeleportPortal::OnSoundChanged(bool soundOn) {
    HazardSound::ApplyLoop(audio.Get(), soundOn);
}

void TeleportPortal::OnDisable() {
    // A send cut short (the level torn down, the portal hidden) must not leave the keys dead.
    if (holdsControls_) {
        // Guarded by the flag because the key handler is a single shared instance: a portal that
        // is not sending must not switch on keys another portal holds off.
        SetControls(true);
    }
    isUsing = false;
    pc.Reset();
}

double TeleportPortal::Now() const {
    return time().time;
}

void TeleportPortal::OnTriggerEnter2D(eng::Collider2D& other_) {
    // last starts at -1000, so a new portal is ready at time 0. After an arrival at 10.0, entries
    // are dropped until 11.2, not queued. pc stays set during a send, which keeps a second hero
    // out even though isUsing is already false by then.
    if (isUsing || Now() - last < kCoolDownSeconds || pc) {
        return;
    }
    if (!other_.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    PlayerController* hero = other_.gameObject().GetComponentInParent<PlayerController>();
    if (hero == nullptr) {
        return;
    }
    isUsing = true;
    pc = hero;
    timer = Now();
}

void TeleportPortal::OnTriggerExit2D(eng::Collider2D& other_) {
    if (!other_.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    const PlayerController* hero = other_.gameObject().GetComponentInParent<PlayerController>();
    // Only the hero being waited for can end the wait; another one walking out changes nothing.
    if (hero != nullptr && hero == pc.Get()) {
        isUsing = false;
        pc.Reset();
    }
}

void TeleportPortal::Update() {
    PlayerController* hero = pc.Get();
    // A hero that died standing in the hatch lies still, but it goes back to its safe point.
    if (!isUsing || hero == nullptr || hero->isDead) {
        return;
    }
    // timer holds the moment of entry. Both conditions must be true in the same frame, so a hero
    // still moving when the delay runs out is simply tested again on the next one.
    if (Now() - timer > kStillSeconds && hero->IsStayStill()) {
        // Cleared before the send so that the next Update does not start it again; pc is kept
        // until DoSend ends.
        isUsing = false;
        Send(hero->gameObject());
    }
}

void TeleportPortal::SetControls(bool on) {
    if (OnScreenKeyHandler* controls = OnScreenKeyHandler::Instance()) {
        controls->isActive = on;
    }
    holdsControls_ = !on;
}

// The controller must sit on this very object, unlike in the trigger methods, which also search
// the parents. A send already running is stopped first, so at most one DoSend runs per portal.
void TeleportPortal::Send(eng::GameObject& heroObject) {
    PlayerController* hero = heroObject.GetComponent<PlayerController>();
    if (hero == nullptr || !gameObject().activeInHierarchy()) {
        return;
    }
    SetControls(false);
    StopRoutine(sendC_);
    sendC_ = StartRoutine(DoSend(hero));
}

// Takes a handle and asks it again after the wait, because the hero may be destroyed while the
// pose plays.
eng::Routine TeleportPortal::DoSend(eng::Handle<PlayerController> hero) {
    if (PlayerController* jumper = hero.Get()) {
        jumper->JumpIn();
    }
    co_await eng::WaitSeconds{kJumpInSeconds};
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !sfx.empty()) {
        sound->PlaySFX(sfx);
    }
    // With no partner or no hero the hand-over is skipped, but the steps below still run, so the
    // keys come back and the portal can be used again.
    TeleportPortal* partner = other.Get();
    if (PlayerController* jumper = hero.Get(); jumper != nullptr && partner != nullptr) {
        partner->Receive(jumper->gameObject());
    }
    co_await eng::NextFrame{};
    SetControls(true);
    isUsing = false;
    pc.Reset();
}

// The cool-down starts at the hand-over, before the hero is shown. The hero may reappear inside
// this trigger, and the entry that causes must already be refused.
void TeleportPortal::Receive(eng::GameObject& heroObject) {
    last = Now();
    heroObject.SetActive(false);
    StopRoutine(receiveC_);
    receiveC_ = StartRoutine(DoReceive(&heroObject));
}

// Without a teleportPoint the portal's own position is used. Speed is cleared only when hasBody()
// reports a body, so DoReceive can call this on the hero both hidden and shown.
void TeleportPortal::Place(eng::GameObject& heroObject) const {
    const eng::GameObject* point = teleportPoint.Get();
    const eng::Vec2 at = point != nullptr ? point->position() : gameObject().position();
    if (auto* body = heroObject.GetComponent<eng::Rigidbody2D>()) {
        body->SetPosition(at);
        if (body->hasBody()) {
            body->SetVelocity({0, 0});
        }
    } else {
        heroObject.SetPosition(at);
    }
}

// The product of the two x scales tells whether the hatches face the same way: 1 and 1 give 1 and
// the hero is mirrored, 1 and -1 give -1 and it keeps its direction. facing gets the same vector
// as the object's scale so the two agree.
void TeleportPortal::TurnAround(eng::GameObject& heroObject) const {
    const TeleportPortal* partner = other.Get();
    if (partner == nullptr) {
        return;
    }
    // Hatches facing the same way would send the hero out walking back into the wall it faced.
    if (gameObject().localScale().x * partner->gameObject().localScale().x <= 0.0f) {
        return;
    }
    eng::Vec2 scale = heroObject.localScale();
    scale.x = -scale.x;
    heroObject.SetLocalScale(scale);
    if (auto* hero = heroObject.GetComponent<PlayerController>()) {
        hero->facing = scale;
    }
}

eng::Routine TeleportPortal::DoReceive(eng::Handle<eng::GameObject> heroObject) {
    if (eng::GameObject* hidden = heroObject.Get()) {
        Place(*hidden);
    }
    // A hero arriving while this portal still sends another waits, hidden, for that send to
    // end: cutting the send short would leave its hero in the jump-in pose with the keys off.
    while (IsSending()) {
        co_await eng::NextFrame{};
    }
    co_await eng::WaitSeconds{kHiddenSeconds};
    // Looked up again after the waits; a hero destroyed meanwhile ends the routine quietly.
    eng::GameObject* arriving = heroObject.Get();
    if (arriving == nullptr) {
        co_return;
    }
    arriving->SetActive(true);
    Place(*arriving);
    TurnAround(*arriving);
    if (auto* hero = arriving->GetComponent<PlayerController>()) {
        hero->JumpOut();
    }
}

}  // namespace tovarra
