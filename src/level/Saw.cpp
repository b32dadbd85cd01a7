/*
 * Drives a body through a list of world positions in physics steps and spins its blade picture.
 * Start builds waypoints_ from the level data before the rail is drawn, since the rail and
 * FixedUpdate both read that list. Each step then does one of three things: count down the rest
 * timer, move towards the waypoint at index_, or, on arrival, advance the index and start a new
 * rest.
 */
#include "level/Saw.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "level/HazardSound.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Saw);

void Saw::Reflect(eng::Archive& archive) {
    archive.Field("wps", wps);
    archive.Field("points", points);
    archive.Field("blade", blade);
    archive.Field("rb2d", rb2d);
    archive.Field("speed", speed);
    archive.Field("trailLine", trailLine);
    archive.Field("audio", audio);
    archive.Field("timer", timer);
    archive.Field("axis", axis);
}

void Saw::Awake() {
    // Held for the saw's whole life: a saw hidden by its layer must still hear sound return.
    SettingPanel::onSoundChanged().Add(*this, [this](bool soundOn) { OnSoundChanged(soundOn); });
}

void Saw::Start() {
    CollectWaypoints();
    DrawRail();
    OnSoundChanged(SettingPanel::isSFXEnabled);
}

void Saw::CollectWaypoints() {
    waypoints_.clear();
    // Handles that resolve to nothing are skipped, so `points` also serves when `wps` has entries
    // but none of them resolves.
    for (const auto& waypoint : wps) {
        if (const eng::GameObject* object = waypoint.Get()) {
            waypoints_.push_back(object->position());
        }
    }
    if (waypoints_.empty()) {
        // Taken once: the path stays where it was drawn while the saw's own object moves.
        for (eng::Vec2 point : points) {
            waypoints_.push_back(gameObject().TransformPoint(point));
        }
    }
}

void Saw::DrawRail() {
    eng::LineRenderer* rail = trailLine.Get();
    if (rail == nullptr) {
        return;
    }
    rail->useWorldSpace = true;
    if (waypoints_.size() >= 2) {
        rail->SetPositions({waypoints_[0], waypoints_[1]});
    } else {
        rail->SetPositions({});
    }
}

void Saw::OnSoundChanged(bool soundOn) {
    HazardSound::ApplyLoop(audio.Get(), soundOn);
}

void Saw::FixedUpdate() {
    if (eng::GameObject* picture = blade.Get()) {
        // Comes before the rest check, so the blade keeps spinning while the saw stands at a
        // waypoint.
        picture->SetLocalRotation(picture->localRotation() + kBladeDegreesPerStep * axis);
    }
    if (timer > 0.0f) {
        timer -= eng::Time::kFixedDeltaSeconds;
        return;
    }
    eng::Rigidbody2D* body = rb2d.Get();
    if (body == nullptr || waypoints_.empty()) {
        return;
    }
    index_ = index_ % static_cast<int>(waypoints_.size());
    const eng::Vec2 target = waypoints_[static_cast<std::size_t>(index_)];
    const eng::Vec2 here = body->position();
    const float distance = eng::Vec2::Distance(here, target);
    if (distance > kArriveUnits) {
        // The cap stops the saw from overshooting: at speed 3 a step is 0.3, but with 0.25 left it
        // moves 0.25. Distance is above kArriveUnits here, so the division never meets zero.
        const float step = std::min(speed * kStepUnitsAtSpeedOne, distance);
        body->MovePosition(here + (target - here) * (step / distance));
        return;
    }
    // The modulo leads from the last waypoint back to the first; with a single waypoint the index
    // stays 0.
    index_ = (index_ + 1) % static_cast<int>(waypoints_.size());
    timer = kWaypointRestSeconds;
}

}  // namespace tovarra
