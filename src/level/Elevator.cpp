#include "level/Elevator.h"

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerController.h"
#include "level/HazardSound.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Elevator);

void Elevator::Reflect(eng::Archive& archive) {
    archive.Field("other", other);
    archive.Field("teleportPoint", teleportPoint);
    archive.Field("sfx", sfx);
    archive.Field("doorSRs", doorSRs);
    archive.Field("mask", mask);
    archive.Field("collider", collider);
    archive.Field("audio", audio);
    archive.Field("isVisible", isVisible);
    archive.Field("doorOpenSFX", doorOpenSFX);
    archive.Field("doorCloseSFX", doorCloseSFX);
    archive.Field("doorLeft", doorLeft);
    archive.Field("doorRight", doorRight);
}

void Elevator::Awake() {
    // Held for the lift's whole life: one hidden by its layer must still hear sound return.
    SettingPanel::onSoundChanged().Add(*this, [this](bool soundOn) { OnSoundChanged(soundOn); });
}

void Elevator::Start() {
    anim = gameObject().GetComponentInChildren<eng::Animator>();
    HazardSound::Play(audio.Get());
    if (CurrentRun::Level(0) == kFirstLevel) {
        StartDoors(DoFirstLevelShow());
    }
}

void Elevator::OnSoundChanged(bool soundOn) {
    HazardSound::ApplyLoop(audio.Get(), soundOn);
}

void Elevator::OnDisable() {
    // A ride cut short (the level torn down, the lift hidden) gives its hero back as it was.
    if (PlayerController* hero = riding_.Get()) {
        SetRiding(*hero, false);
        hero->SetOrder(0);
        hero->gameObject().SetActive(true);
    }
    riding_.Reset();
    sending_ = false;
    receiving_ = false;
    isUsing = false;
    pc.Reset();
}

bool Elevator::HasHero() const {
    return pc.Get() != nullptr;
}

double Elevator::Now() const {
    return time().time;
}

void Elevator::Play(const std::string& clip) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

void Elevator::FireAnimator(const char* trigger) const {
    if (eng::Animator* animator = anim.Get()) {
        animator->SetTrigger(trigger);
    }
}

void Elevator::ShowBlocker(bool shown) const {
    if (eng::GameObject* blocker = collider.Get()) {
        blocker->SetActive(shown);
    }
}

void Elevator::SetRiding(PlayerController& hero, bool riding) const {
    const int layer = eng::Layers::NameToLayer(riding ? kRidingLayer : kHeroLayer);
    if (layer >= 0) {
        hero.gameObject().layer = layer;
    }
    // The riding layer passes through the floor: a rider held still cannot drop through it
    // while the doors close on it or open to let it out.
    if (eng::Rigidbody2D* body = hero.GetRB()) {
        if (riding && body->hasBody()) {
            body->SetVelocity({0, 0});
        }
        body->SetSimulated(!riding);
    }
}

void Elevator::Place(eng::GameObject& heroObject) const {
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

// --- Doors ------------------------------------------------------------------------------------

eng::RoutineHandle Elevator::StartDoors(eng::Routine routine) {
    StopRoutine(doorC_);
    // Once its hero is out, an arrival only holds the doors open a while and closes them; a new
    // hero or a switch takes the doors over from there.
    if (!receiving_) {
        StopRoutine(receiveC_);
    }
    if (!gameObject().activeInHierarchy()) {
        return {};
    }
    doorC_ = StartRoutine(std::move(routine));
    return doorC_;
}

void Elevator::OnActivated() {
    StartDoors(DoOpen());
}

void Elevator::OnReleased() {
    StartDoors(DoClose());
}

eng::Routine Elevator::DoOpen() {
    isOpen = false;
    Play(doorOpenSFX);
    FireAnimator("On");
    eng::GameObject* left = doorLeft.Get();
    eng::GameObject* right = doorRight.Get();
    while (left != nullptr && right != nullptr && left->localPosition().x > kOpenEndX) {
        left->SetLocalPosition(
            eng::Vec2::Lerp(left->localPosition(), {-kDoorOpenX, 0}, kOpenShare));
        right->SetLocalPosition(
            eng::Vec2::Lerp(right->localPosition(), {kDoorOpenX, 0}, kOpenShare));
        co_await eng::NextFrame{};
    }
    isOpen = true;
}

eng::Routine Elevator::DoClose() {
    Play(doorCloseSFX);
    FireAnimator("Off");
    isOpen = false;
    eng::GameObject* left = doorLeft.Get();
    eng::GameObject* right = doorRight.Get();
    while (left != nullptr && right != nullptr && left->localPosition().x < kClosedEndX) {
        left->SetLocalPosition(eng::Vec2::Lerp(left->localPosition(), {0, 0}, kCloseShare));
        right->SetLocalPosition(eng::Vec2::Lerp(right->localPosition(), {0, 0}, kCloseShare));
        co_await eng::NextFrame{};
    }
    if (left != nullptr && right != nullptr) {
        left->SetLocalPosition({0, 0});
        right->SetLocalPosition({0, 0});
    }
}

eng::Routine Elevator::DoFirstLevelShow() {
    co_await DoClose();
    co_await eng::WaitSeconds{kFirstLevelClosedSeconds};
    co_await DoOpen();
}

// --- Heroes -----------------------------------------------------------------------------------

void Elevator::OnTriggerEnter2D(eng::Collider2D& other_) {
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
    pc = hero;
    eng::Log::Info("PLAYER GET IN {}", hero->gameObject().name);
    waitTime = Now();
    OnActivated();
}

void Elevator::OnTriggerExit2D(eng::Collider2D& other_) {
    if (isUsing || !other_.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    const PlayerController* hero = other_.gameObject().GetComponentInParent<PlayerController>();
    if (hero != nullptr && hero == pc.Get()) {
        OnReleased();
        pc.Reset();
    }
}

void Elevator::Update() {
    PlayerController* hero = pc.Get();
    // A hero that died in the cabin lies still, but it goes back to its safe point.
    if (hero == nullptr || isUsing || !isOpen || hero->isDead) {
        return;
    }
    if (Now() - waitTime > kStillSeconds && hero->IsStayStill()) {
        Send(*hero);
    }
}

void Elevator::Send(PlayerController& hero) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    ShowBlocker(true);
    isUsing = true;
    sending_ = true;
    riding_ = &hero;
    SetRiding(hero, true);
    hero.SetOrder(kInsideOrder);
    Play(sfx);
    StopRoutine(doorC_);
    StopRoutine(sendC_);
    sendC_ = StartRoutine(DoSend(&hero));
}

eng::Routine Elevator::DoSend(eng::Handle<PlayerController> hero) {
    if (PlayerController* rider = hero.Get()) {
        rider->SetOrder(kInsideOrder);
    }
    co_await DoClose();
    ShowBlocker(false);
    Elevator* partner = other.Get();
    PlayerController* rider = hero.Get();
    riding_.Reset();
    sending_ = false;
    if (partner != nullptr && rider != nullptr) {
        partner->Receive(*rider);
        // The partner has the hero until it lets it out; a second hero waits outside till then.
        while (partner->IsReceiving()) {
            co_await eng::NextFrame{};
        }
    } else if (rider != nullptr) {
        // No partner to go to: let the hero out where it got in.
        SetRiding(*rider, false);
        rider->SetOrder(0);
        StartDoors(DoOpen());
    }
    pc.Reset();
    isUsing = receiving_;
}

void Elevator::Receive(PlayerController& hero) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    isUsing = true;
    receiving_ = true;
    riding_ = &hero;
    ShowBlocker(true);
    hero.gameObject().SetActive(false);
    StopRoutine(receiveC_);
    receiveC_ = StartRoutine(DoReceive(&hero));
}

eng::Routine Elevator::DoReceive(eng::Handle<PlayerController> hero) {
    // A hero arriving while this lift still closes on its own rider waits until that rider is
    // handed over: cutting the send short would strand the rider hidden on the riding layer.
    while (sending_) {
        co_await eng::NextFrame{};
    }
    StopRoutine(doorC_);
    if (PlayerController* rider = hero.Get()) {
        SetRiding(*rider, true);
        rider->SetOrder(kInsideOrder);
        Place(rider->gameObject());
    }
    while (!isVisible) {
        co_await eng::NextFrame{};
    }
    co_await eng::WaitSeconds{kShownDelaySeconds};
    PlayerController* rider = hero.Get();
    if (rider == nullptr) {
        receiving_ = false;
        isUsing = sending_;
        co_return;
    }
    rider->gameObject().SetActive(true);
    Place(rider->gameObject());
    // Back on its own layer as it shows, so it stands on the cabin floor; the blocker would
    // shove it out, so it goes too. It stays drawn behind the doors until they are open.
    ShowBlocker(false);
    SetRiding(*rider, false);
    riding_.Reset();
    last = Now();
    pc.Reset();
    receiving_ = false;
    isUsing = sending_;
    co_await DoOpen();
    if (PlayerController* out = hero.Get()) {
        out->SetOrder(0);
    }
    last = Now();
    co_await eng::WaitSeconds{kOpenAfterArrivalSeconds};
    co_await DoClose();
}

}  // namespace tovarra
