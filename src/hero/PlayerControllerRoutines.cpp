// The hero's timed behaviour: the level-1 walk-in, waiting to be seen, the wind trail's tail, and
// death up to the revive.
#include "core/common/CurrentRun.h"
#include "core/common/Hearts.h"
#include "core/common/PlayEvents.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "hero/CheckPoint.h"
#include "hero/ContinueDecision.h"
#include "hero/HeroContacts.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"
#include "hero/SafePointManager.h"
#include "services/AnalyticsManager.h"

namespace tovarra {

namespace {

// Level 0 when no run is live, so nothing keyed to a real level starts.
int CurrentLevel() {
    // The 0 passed in is the level to report when there is no run to ask.
    return CurrentRun::Level(0);
}

// Sets only the flag and leaves the object as it was, unlike ShowControls, which activates or
// deactivates the object itself.
void SetControlsActive(bool active) {
    if (OnScreenKeyHandler* controls = OnScreenKeyHandler::Instance()) {
        controls->isActive = active;
    }
}

void ShowControls(bool shown) {
    if (OnScreenKeyHandler* controls = OnScreenKeyHandler::Instance()) {
        controls->gameObject().SetActive(shown);
    }
}

// The level's safe-point manager: the registered one, or one among the live level content.
SafePointManager* FindSafePointManager() {
    if (SafePointManager* known = SafePointManager::Instance()) {
        return known;
    }
    // The slot can be empty while the live level already holds a manager, so its content is
    // searched too.
    eng::GameObject* content = CurrentRun::MapContent();
    return content != nullptr ? content->GetComponentInChildren<SafePointManager>() : nullptr;
}

}  // namespace

// Moves the hero in local space toward `to`, one step per frame. walkInHidesControls_ stays set
// from the hiding of the controls to their return, so OnDisable can tell an interrupted walk-in
// from a finished one.
eng::Routine PlayerController::DoWalkIn() {
    ShowControls(false);
    walkInHidesControls_ = true;
    eng::Vec2 local = gameObject().localPosition();
    co_await eng::NextFrame{};
    SetOrder(kBehindSceneryOrder);
    co_await eng::WaitSeconds{kWalkInHiddenSeconds};
    SetOrder(0);
    PlayLoop(runAnim);
    while (eng::Vec2::Distance(local, to) > kWalkInArrivedDistance) {
        local = eng::Vec2::MoveTowards(local, to, kWalkInSpeed * time().deltaTime());
        // `local` is carried by the routine and written out every frame, so any other change to
        // the local position during the walk is overwritten.
        gameObject().SetLocalPosition(local);
        co_await eng::NextFrame{};
    }
    PlayLoop(RandomIdle());
    // BeginLevel leaves its hero unselected on the walk-in level, so the selection is switched on
    // here. Only hero 0 does this, and it marks whichever hero the manager holds as selected, or
    // itself when there is no manager.
    if (id == 0) {
        PlayerManager* heroes = PlayerManager::Instance();
        PlayerController* selected = heroes != nullptr ? heroes->selectedPlayer.Get() : this;
        if (selected != nullptr) {
            selected->isSelected = true;
            selected->SetActiveIndicator(true);
        }
    }
    co_await eng::WaitSeconds{kWalkInSettleSeconds};
    ShowControls(true);
    walkInHidesControls_ = false;
}

// A walk-in cut short does not reach its own ShowControls(true), so the controls are brought back
// here. Without the flag, every disable would show them, whoever had hidden them.
void PlayerController::OnDisable() {
    if (!walkInHidesControls_) {
        return;
    }
    walkInHidesControls_ = false;
    OnScreenKeyHandler* controls = OnScreenKeyHandler::Instance();
    if (controls != nullptr && !controls->isDestroying()) {
        ShowControls(true);
    }
}

eng::Routine PlayerController::DoWaitVisible() {
    while (!isVisible) {
        co_await eng::NextFrame{};
    }
    if (selectPS) {
        selectPS->Play();
    }
}

eng::Routine PlayerController::DoStopWindTrail() {
    // The trail is left on until the hero lands, and then for the tail time as well.
    while (!isGrounded) {
        co_await eng::NextFrame{};
    }
    co_await eng::WaitSeconds{kWindTrailTailSeconds};
    if (windTrail) {
        windTrail->emitting = false;
    }
}

// Returns true only when this call killed the hero. A hit while isDead is set changes nothing, so
// it cannot start another DoDie and cost another heart.
bool PlayerController::Die(std::string_view ani) {
    if (isDead || isInvincible) {
        return false;
    }
    isDead = true;
    isMoving = false;
    velocity = {};
    if (rb2d) {
        rb2d->SetVelocity({});
        // Zeroed together with the body's velocity, here and in DoRevive, so no old value outlasts
        // the velocity it went with.
        carrierYInBody_ = 0.0f;
    }
    // A dead hero hangs on nothing: left on the hinge it would swing there until the revive.
    if (isAttached) {
        ReleaseRope();
    }
    PlayOnce(ani);
    PlaySFX(dieSFX);
    SetControlsActive(false);
    SetIndicatorShown(false);
    // An earlier DoDie may still be waiting to hand the controls back; left running, it would do
    // so in the middle of this death.
    StopRoutine(dieC_);
    dieC_ = StartRoutine(DoDie());
    if (hurtPS) {
        hurtPS->Play();
    }
    PlayEvents::onHeroDied().Invoke();
    return true;
}

// The event is logged only for a death that took effect, so ignored hits do not count.
bool PlayerController::Die(std::string_view ani, const std::string& cause) {
    if (!Die(ani)) {
        return false;
    }
    AnalyticsManager::LogEvent(HeroContacts::DeathEvent(CurrentLevel(), cause));
    return true;
}

eng::Routine PlayerController::DoDie() {
    co_await eng::WaitSeconds{kDeathPauseSeconds};
    const int level = CurrentLevel();
    AnalyticsManager::LogEvent("LOSEHEART_" + AnalyticsManager::GetLevel(level));
    // A count of 1 is enough: that heart is used and the hero revives. At 0 the hero waits for the
    // continue answer instead.
    if (Hearts::Count() >= 1) {
        ShowEffect(kFloatingTextEffect, GetPos() + eng::Vec2{0.0f, kHeartTextHeight},
                   kHeartLostText);
        Hearts::Use();
        MoveToLastSafePosition(kReviveDelaySeconds);
    } else {
        co_await eng::WaitSeconds{kContinuePanelDelaySeconds};
        // Both heroes may be waiting here; they share one panel and one answer.
        std::shared_ptr<ContinueDecision> decision = ContinueDecision::Join();
        // The lambda holds its own shared_ptr, so the decision lives as long as the wait does.
        co_await eng::WaitUntil{[decision] { return decision->isDecided(); }};
        if (decision->isGranted()) {
            MoveToLastSafePosition(kContinueReviveDelaySeconds);
        }
    }
    // MoveToLastSafePosition only starts the revive and returns, so this wait runs alongside it,
    // not after it. A declined continue also gets here, with no revive started.
    co_await eng::WaitSeconds{kControlsBackSeconds};
    SetControlsActive(true);
}

void PlayerController::MoveToLastSafePosition(float delay) {
    // A pending revive is replaced, so two of them cannot move the hero one after the other.
    StopRoutine(reviveC_);
    reviveC_ = StartRoutine(DoRevive(delay));
}

eng::Routine PlayerController::DoRevive(float delay) {
    co_await eng::WaitSeconds{delay};
    lastGroundPos = defaultPos;
    // Both are needed, a safe-point manager in the level and a checkpoint on the hero; otherwise
    // defaultPos stands.
    if (FindSafePointManager() != nullptr && checkPoint) {
        lastGroundPos = checkPoint->GetPos();
    }
    PlaySFX(reviveSFX);
    ShowEffect(kReviveEffect, lastGroundPos);
    co_await eng::WaitSeconds{kReviveEffectSeconds};
    PlaySFX(reviveSFX2);
    const eng::Vec2 revivePoint = lastGroundPos + eng::Vec2{0.0f, kReviveHeightAbovePoint};
    // With a body, the move goes through it and its velocity is cleared, so speed from before the
    // move does not carry on at the revive point.
    if (rb2d) {
        rb2d->SetPosition(revivePoint);
        rb2d->SetVelocity({});
    } else {
        gameObject().SetPosition(revivePoint);
    }
    velocity = {};
    carrierYInBody_ = 0.0f;
    // Cleared only after the move, so Die keeps ignoring hits at the place of death until the hero
    // has left it.
    isDead = false;
    Idle();
    if (isSelected) {
        SetIndicatorShown(true);
    }
    if (isShield) {
        SetShield(true);
    }
}

}  // namespace tovarra
