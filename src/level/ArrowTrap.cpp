/*
 * Repeats a cycle of pause, volley and wait for the arrows to land. Update counts idleTimer down
 * and starts DoVolley, which fires, waits and then writes the next pause into the same timer. The
 * lane is drawn once, in Start, so it does not follow a launcher or wall that moves later.
 */
#include "level/ArrowTrap.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "level/Arrow.h"
#include "level/HazardSound.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ArrowTrap);

void ArrowTrap::Reflect(eng::Archive& archive) {
    archive.Field("arrows", arrows);
    archive.Field("power", power);
    archive.Field("audioSource", audioSource);
    archive.Field("delay", delay);
    archive.Field("idleTimer", idleTimer);
    archive.Field("lane", lane);
    archive.Field("laneMask", laneMask);
}

void ArrowTrap::Awake() {
    // A volley's whoosh stops when sound is switched off; the next one asks the switch again.
    SettingPanel::onSoundChanged().Add(
        *this, [this](bool soundOn) { HazardSound::StopIfOff(audioSource.Get(), soundOn); });
}

void ArrowTrap::Start() {
    DrawLane();
}

void ArrowTrap::DrawLane() {
    eng::LineRenderer* line = lane.Get();
    if (line == nullptr) {
        return;
    }
    const eng::Vec2 from = gameObject().position();
    const eng::Vec2 heading = gameObject().up();
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(from + heading * kLaneStartUnits, heading,
                                                    kLongestLaneUnits, laneMask);
    // The ray starts kLaneStartUnits out, so that part is added back to measure from the centre: a
    // hit at distance 3 gives a length of 3.5.
    const float length =
        hit.collider != nullptr ? hit.distance + kLaneStartUnits : kLongestLaneUnits;
    line->useWorldSpace = true;
    line->SetPositions({from + heading * kLaneStartUnits, from + heading * length});
}

void ArrowTrap::Update() {
    if (idleTimer > 0.0f) {
        idleTimer -= time().frameDeltaTime;
        return;
    }
    // Set before the routine starts, so the following Updates count down this long hold instead of
    // starting a second volley.
    idleTimer = kFiringHoldSeconds;
    state_ = State::Firing;
    StartRoutine(DoVolley());
}

bool ArrowTrap::AnyFlying() const {
    return std::any_of(arrows.begin(), arrows.end(),
                       [](const eng::Handle<Arrow>& arrow) { return arrow && arrow->IsActive(); });
}

eng::Routine ArrowTrap::DoVolley() {
    for (const eng::Handle<Arrow>& arrow : arrows) {
        HazardSound::Play(audioSource.Get());
        if (Arrow* shot = arrow.Get()) {
            shot->Shoot(power);
        }
        co_await eng::WaitSeconds{kShotSpacingSeconds};
    }
    // Waits before the first check, so even an empty arrow list passes through one interval.
    // Arrows sliding back no longer count as flying.
    do {
        co_await eng::WaitSeconds{kLandedCheckSeconds};
    } while (AnyFlying());
    idleTimer = delay;
    state_ = State::CountingDown;
}

}  // namespace tovarra
