/*
 * Moves a platform between a resting point and a switched one as triggers come and go. Awake
 * shapes it and places the second point, and Start then records the points in world space, so that
 * order must hold. OnActivated and OnReleased choose a direction, and DoTrigger or DoRelease
 * starts DoTravel towards wps[1] or wps[0]. The travel routine moves the body step by step until
 * it is close enough, then sets it on the target.
 */
#include "level/MoveablePlatform.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MoveablePlatform);

void MoveablePlatform::Reflect(eng::Archive& archive) {
    TriggerableObject::Reflect(archive);
    archive.Field("platformRB", platformRB);
    archive.Field("wpHolder", wpHolder);
    archive.Field("wps", wps);
    archive.Field("index", index);
    archive.Field("speed", speed);
    archive.Field("isSideWay", isSideWay);
    archive.Field("moveSFX", moveSFX);
    archive.Field("arriveSFX", arriveSFX);
    archive.Field("line", line);
    archive.Field("isActive", isActive);
    archive.Field("carrier", carrier);
    archive.Field("travel", travel);
    archive.Field("size", size);
}

void MoveablePlatform::Awake() {
    // Shaped before anything measures the platform: switches look for listeners at start.
    PlaceSwitchedWaypoint();
    // Must come before ShapeCarrier, which reads the platform's collider size to fit the band.
    ApplySize();
    ShapeCarrier();
}

void MoveablePlatform::Start() {
    // Whatever content listed in wps is dropped and replaced by the children's world positions.
    // They are copied once, so moving a waypoint object later does not change the route.
    wps.clear();
    if (eng::GameObject* holder = wpHolder.Get()) {
        for (std::size_t i = 0; i < holder->childCount(); ++i) {
            wps.push_back(holder->child(i)->position());
        }
    }
    // Replaces the speed from content, since DoTravel uses the number on a different scale for
    // sideways travel.
    if (isSideWay) {
        speed = kSideWaySpeed;
    }
    ConfigureBody();
    // The rail joins the first two points only, the two that the platform travels between.
    if (eng::LineRenderer* rail = line.Get(); rail != nullptr && wps.size() >= 2) {
        rail->useWorldSpace = true;
        rail->SetPositions({wps[0], wps[1]});
    }
}

void MoveablePlatform::OnDisable() {
    // A kinematic body keeps its velocity when its travel is cut short.
    if (eng::Rigidbody2D* body = platformRB.Get(); body != nullptr && body->hasBody()) {
        body->SetVelocity({0, 0});
    }
}

void MoveablePlatform::PlaceSwitchedWaypoint() {
    eng::GameObject* holder = wpHolder.Get();
    // A zero travel means the second waypoint stays where the level put it.
    if (holder == nullptr || holder->childCount() < 2 || travel.LengthSquared() == 0.0f) {
        return;
    }
    // Works in local space: a rest at (1, 2) with a travel of (0, 3) puts the switched point at
    // (1, 5).
    holder->child(1)->SetLocalPosition(holder->child(0)->localPosition() + travel);
}

void MoveablePlatform::ApplySize() {
    eng::Rigidbody2D* body = platformRB.Get();
    // A size that is not positive on both axes is taken as unset, and the platform keeps the sizes
    // it has.
    if (body == nullptr || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    for (auto* box : body->gameObject().GetComponents<eng::BoxCollider2D>()) {
        box->SetSize(size);
    }
    for (auto* sprite : body->gameObject().GetComponents<eng::SpriteRenderer>()) {
        sprite->size = size;
    }
}

void MoveablePlatform::ShapeCarrier() {
    eng::GameObject* band = carrier.Get();
    eng::Rigidbody2D* body = platformRB.Get();
    if (band == nullptr || body == nullptr) {
        return;
    }
    // The band works only on platforms that slide sideways; on others it is switched off.
    band->SetActive(isSideWay);
    auto* surface = body->gameObject().GetComponent<eng::BoxCollider2D>();
    auto* trigger = band->GetComponent<eng::BoxCollider2D>();
    if (surface == nullptr || trigger == nullptr) {
        return;
    }
    const eng::Vec2 platformSize = surface->size();
    trigger->SetSize({platformSize.x, kCarrierBandUnits});
    // Half the sum of both heights puts the band's lower edge on the platform's top. With a height
    // of 0.5 and a band of 0.1 its middle is at 0.3, so it spans 0.25 to 0.35.
    band->SetLocalPosition({0.0f, (platformSize.y + kCarrierBandUnits) * 0.5f});
}

void MoveablePlatform::ConfigureBody() {
    eng::Rigidbody2D* body = platformRB.Get();
    if (body == nullptr) {
        return;
    }
    body->SetFixedRotation(true);
    // Only a platform sliding sideways stays one-way: one rising through a hero would drop it.
    if (auto* oneWay = body->gameObject().GetComponent<eng::PlatformEffector2D>();
        oneWay != nullptr && oneWay->enabled() && !isSideWay) {
        oneWay->SetEnabled(false);
    }
}

void MoveablePlatform::OnActivated(eng::GameObject& obj) {
    if (!AddTrigger(obj)) {
        return;
    }
    // A lever acts as a toggle, so it is not kept among the triggers that hold the platform. The
    // current isActive picks the direction: true goes to wps[1], false back to wps[0]. It is then
    // flipped for the next throw, even if the platform had no route to travel.
    if (IsLever(obj)) {
        RemoveTrigger(obj);
        isActive ? DoTrigger() : DoRelease();
        isActive = !isActive;
        return;
    }
    DoTrigger();
}

void MoveablePlatform::OnReleased(eng::GameObject& obj) {
    // The platform goes back only when its last trigger has left: with two buttons held, letting
    // go of one changes nothing.
    if (RemoveTrigger(obj) && triggerObjs.empty()) {
        DoRelease();
    }
}

void MoveablePlatform::DoTrigger() {
    // Needs the second point, while DoRelease below makes do with the first.
    if (wps.size() >= 2 && gameObject().activeInHierarchy()) {
        RestartReaction(DoTravel(wps[1], true));
    }
}

void MoveablePlatform::DoRelease() {
    if (!wps.empty() && gameObject().activeInHierarchy()) {
        RestartReaction(DoTravel(wps[0], false));
    }
}

float MoveablePlatform::DistanceTo(eng::Vec2 target) const {
    const eng::Rigidbody2D* body = platformRB.Get();
    // Without a body the distance is 0, which counts as having arrived.
    return body != nullptr ? eng::Vec2::Distance(body->position(), target) : 0.0f;
}

eng::Routine MoveablePlatform::DoTravel(eng::Vec2 target, bool playStartSound) {
    if (playStartSound) {
        Play(moveSFX);
    }
    co_await eng::NextFrame{};
    eng::Rigidbody2D* body = platformRB.Get();
    if (body == nullptr) {
        co_return;
    }
    const float stepSeconds = eng::Time::kFixedDeltaSeconds;
    // The direction is taken once, from where the body stands now, and is not corrected on the
    // way. Because speed is multiplied by the step here, a speed of 100 with a step of 0.02 means
    // 2 units a second sideways. The other branch covers those 2 units in every fixed step.
    const eng::Vec2 velocity = (target - body->position()).Normalized() * speed * stepSeconds;
    bool arrivalPlayed = false;
    float distance = DistanceTo(target);
    while (distance > kArriveUnits) {
        if (isSideWay) {
            body->SetVelocity(velocity);
        } else {
            body->MovePosition(
                eng::Vec2::MoveTowards(body->position(), target, stepSeconds * speed));
        }
        // Heard once per trip, shortly before the end. A trip that begins within kArriveUnits of
        // its target skips the loop and plays no arrival sound.
        if (distance < kArriveSoundUnits && !arrivalPlayed) {
            arrivalPlayed = true;
            Play(arriveSFX);
        }
        distance = DistanceTo(target);
        co_await eng::NextFixedStep{};
    }
    // The loop ends up to kArriveUnits short, so the body is stopped first and then set exactly on
    // the target. Otherwise a sideways platform would keep sliding.
    body->SetVelocity({0, 0});
    body->MovePosition(target);
}

void MoveablePlatform::Play(const std::string& clip) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

}  // namespace tovarra
