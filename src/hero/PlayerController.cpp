/*
 * Turns commands into the motion, animation and sound of one hero. Move stores a wanted speed, and
 * each physics step writes it to the body together with the speed of whatever carries the hero.
 * The ground and push probes then compare what they touch with the state they left last time, and
 * a change switches the animation. Jumping and stopping run the ground probe too, so a landing or
 * takeoff can be handled outside the physics step. Contacts are handed to HeroContacts, which
 * works on the same fields.
 */
#include "hero/PlayerController.h"

#include <span>

#include "core/common/CurrentRun.h"
#include "core/common/GameTags.h"
#include "core/common/HeroSkins.h"
#include "core/common/IEffectPool.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "hero/CheckPoint.h"
#include "hero/HeroContacts.h"
#include "hero/IHeroDoor.h"
#include "hero/ShieldPlayer.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PlayerController);

namespace {

constexpr int kIdleVariants = 3;
constexpr int kWinVariants = 5;
// Enough for the ground under the feet plus the hero's own shapes, which the probes skip.
constexpr std::size_t kProbeBufferSize = 8;

}  // namespace

// Created with the hero rather than in Start, so the contact callbacks can use contacts_ without a
// null test.
PlayerController::PlayerController() : contacts_(std::make_unique<HeroContacts>(*this)) {}

// Defined here because the header only forward-declares HeroContacts, and unique_ptr needs the
// complete type to delete it.
PlayerController::~PlayerController() = default;

// Only authored values pass through here. Running state such as velocity, isDead and isGrounded is
// left out and starts from the defaults in the header.
void PlayerController::Reflect(eng::Archive& archive) {
    archive.Field("id", id);
    archive.Field("skinID", skinID);
    archive.Field("isActive", isActive);
    archive.Field("rb2d", rb2d);
    archive.Field("fairyRB", fairyRB);
    archive.Field("anim", anim);
    archive.Field("moveSpeed", moveSpeed);
    archive.Field("jumpForce", jumpForce);
    archive.Field("magnetRadius", magnetRadius);
    archive.Field("collectedKey", collectedKey);
    archive.Field("selectPS", selectPS);
    archive.Field("hurtPS", hurtPS);
    archive.Field("landSFXs", landSFXs);
    archive.Field("landOnGrassSFX", landOnGrassSFX);
    archive.Field("jumpSFX", jumpSFX);
    archive.Field("pushSFX", pushSFX);
    archive.Field("dieSFX", dieSFX);
    archive.Field("runSFX", runSFX);
    archive.Field("waveSFX", waveSFX);
    archive.Field("reviveSFX", reviveSFX);
    archive.Field("windSFX", windSFX);
    archive.Field("spikedSFX", spikedSFX);
    archive.Field("reviveSFX2", reviveSFX2);
    archive.Field("shieldSFX", shieldSFX);
    archive.Field("landOnWaterSFXs", landOnWaterSFXs);
    archive.Field("windTrail", windTrail);
    archive.Field("runAnim", runAnim);
    archive.Field("jumpAnim", jumpAnim);
    archive.Field("dropAnim", dropAnim);
    archive.Field("isFairy", isFairy);
    archive.Field("hj", hj);
    archive.Field("shieldObj", shieldObj);
    archive.Field("to", to);
    archive.Field("pushPosTransform", pushPosTransform);
    archive.Field("isInvincible", isInvincible);
    archive.Field("left", left);
    archive.Field("right", right);
    archive.Field("indicatorObj", indicatorObj);
    archive.Field("carriedKeyObj", carriedKeyObj);
    archive.Field("groundLayer", groundLayer);
    archive.Field("boxLayer", boxLayer);
    archive.Field("coinLayer", coinLayer);
    archive.Field("isUsingMagnet", isUsingMagnet);
    archive.Field("swingForce", swingForce);
}

void PlayerController::Start() {
    _transform = &gameObject();
    if (anim) {
        // The skeleton doubles as the renderer whose sorting order GetOrder and SetOrder use.
        // Without a skeleton the order reads 0 and setting it does nothing.
        mr = anim.Get();
    }
    defaultPos = position();
    // Taken from the authored scale so that SetFacing keeps the y scale; the x part is replaced by
    // 1 or -1 at the first turn.
    facing = gameObject().localScale();
    FetchBody();
    if (isUsingMagnet) {
        Idle();
    }
    if (windTrail) {
        windTrail->emitting = false;
    }
    UpdateSkin();
    HeroSkins::onRefresh().Add(*this, [this] { UpdateSkin(); });
    if (CurrentRun::Level(0) == kWalkInLevel) {
        StartRoutine(DoWalkIn());
    }
}

// Reads the physics clock inside a fixed step and the frame clock elsewhere. Jump and coyote times
// are stamped and compared through this one method, whichever side calls.
double PlayerController::Now() const {
    const eng::Time& clock = time();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}

// GetPos and IsGrounded call this as well, so they find the body even before Start has run. A body
// assigned by the content is kept.
void PlayerController::FetchBody() {
    if (!rb2d) {
        rb2d = GetComponent<eng::Rigidbody2D>();
    }
}

// --- Skin, facing, order -------------------------------------------------------------------

std::string PlayerController::SkinName(int skin, int heroId) {
    return HeroSkins::SkinName(skin, heroId);
}

void PlayerController::UpdateSkin() {
    skinID = PrefInfo::GetCurrentSkin(PrefInfo::kSkinType);
    const std::string fairyPicture = HeroSkins::FairyPicture(skinID, id);
    // The content may give any hero a fairy; a skin with fairy art always brings its own.
    fairyShown_ = isFairy || !fairyPicture.empty();
    if (fairyRB) {
        eng::GameObject& fairy = fairyRB->gameObject();
        if (auto* picture = fairy.GetComponent<eng::SpriteRenderer>();
            picture && !fairyPicture.empty()) {
            picture->SetSprite(eng::AssetPath{fairyPicture});
        }
        fairy.SetActive(fairyShown_);
        // The fairy hovers on its own beside the hero rather than riding its transform.
        fairy.SetParent(gameObject().parent());
    }
    if (anim) {
        HeroSkins::Dress(*anim, skinID, id);
    }
}

void PlayerController::SetFacing() {
    // A speed of exactly 0 turns the hero right, so Move sets the velocity before calling this.
    facing.x = velocity.x < 0.0f ? -1.0f : 1.0f;
    gameObject().SetLocalScale(facing);
}

int PlayerController::GetOrder() const {
    return mr ? mr->orderInLayer : 0;
}

void PlayerController::SetOrder(int order) {
    if (mr) {
        mr->orderInLayer = order;
    }
}

bool PlayerController::IsStayStill() const {
    // The body's speed includes the carrier's share, so a hero standing on a moving carrier does
    // not count as still. A hero without a body does.
    return !rb2d || rb2d->velocity().Length() < kStillSpeed;
}

eng::Vec2 PlayerController::GetPos() {
    FetchBody();
    return rb2d ? rb2d->position() : position();
}

// --- Animation vocabulary ------------------------------------------------------------------

std::string_view PlayerController::CurrentAnimation() const {
    return anim ? anim->CurrentAnimationName() : std::string_view{};
}

void PlayerController::PlayLoop(std::string_view name) {
    if (anim) {
        anim->state().SetAnimation(0, name, true);
    }
}

void PlayerController::PlayOnce(std::string_view name) {
    if (anim) {
        anim->state().SetAnimation(0, name, false);
    }
}

void PlayerController::QueueLoop(std::string_view name) {
    if (anim) {
        // Added behind the current animation instead of replacing it, so a one-shot started just
        // before, such as the landing, is seen first.
        anim->state().AddAnimation(0, name, true, 0.0f);
    }
}

std::string PlayerController::RandomIdle() {
    return "idle" + std::to_string(random().Range(1, kIdleVariants + 1));
}

// Joy wins over the magnet, and the magnet over the random idles, since the magnet has a single
// idle of its own here.
void PlayerController::Idle() {
    if (isJoy) {
        PlayLoop("wavehand");
    } else if (isUsingMagnet) {
        PlayLoop("idle1(magnet)");
    } else {
        PlayLoop(RandomIdle());
    }
}

void PlayerController::Run() {
    if (isPushing) {
        PlaySFX(pushSFX);
        // With the magnet on, a wall gives "push_wall(magnet)" and a box gives "push(manet)".
        // These must match the skeleton's own spelling.
        std::string name = isAgainstWall ? "push_wall" : "push";
        if (isUsingMagnet) {
            name += isAgainstWall ? kMagnetSuffix : kMagnetPushSuffix;
        }
        PlayLoop(name);
        return;
    }
    PlaySFX(runSFX);
    PlayLoop(runAnim + std::string(MagnetSuffix()));
}

void PlayerController::Win() {
    isActive = false;
    // OnStop still works with isActive off, as it tests only isDead. It may start an idle, so the
    // win pose has to be played after it.
    OnStop();
    PlayLoop("win" + std::to_string(random().Range(1, kWinVariants + 1)));
    if (door) {
        door->PlayPS();
    }
}

void PlayerController::JumpIn() {
    PlayOnce("jumpin");
}

void PlayerController::JumpOut() {
    PlayOnce("jumpout");
    QueueLoop(isUsingMagnet ? std::string("idle1(magnet)") : RandomIdle());
}

// Swaps the running animation only where a counterpart is listed. Others keep playing until the
// next state change, when MagnetSuffix or Idle picks the matching version.
void PlayerController::EquipMagnet(bool on) {
    isUsingMagnet = on;
    const std::string current(CurrentAnimation());
    if (on) {
        if (current == "falldown") {
            PlayLoop("falldown(magnet)");
        }
        return;
    }
    if (current == "falldown(magnet)") {
        PlayLoop("falldown");
    } else if (current == "idle1(magnet)") {
        PlayLoop("idle1");
    } else if (current == "run(magnet)") {
        PlayLoop(runAnim);
    }
}

// --- Sounds and effects --------------------------------------------------------------------

void PlayerController::PlaySFX(const std::string& clip, float volume) {
    if (clip.empty()) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(clip, volume);
    }
}

void PlayerController::PlayRandomSFX(const std::vector<std::string>& clips, float volume) {
    // Pick needs at least one entry to choose from, so an empty list plays nothing.
    if (!clips.empty()) {
        PlaySFX(random().Pick(clips), volume);
    }
}

void PlayerController::ShowEffect(int type, eng::Vec2 at) {
    if (IEffectPool* effects = IEffectPool::Live()) {
        effects->Show(type, at);
    }
}

void PlayerController::ShowEffect(int type, eng::Vec2 at, const std::string& text) {
    if (IEffectPool* effects = IEffectPool::Live()) {
        effects->Show(type, at, text);
    }
}

// --- Commands --------------------------------------------------------------------------------

void PlayerController::OnMoveLeft() {
    Move(-1.0f);
}

void PlayerController::OnMoveRight() {
    Move(1.0f);
}

void PlayerController::Move(float direction) {
    if (isDead || !isActive || !isVisible) {
        return;
    }
    velocity.x = direction * moveSpeed;
    if (isAttached && rb2d) {
        swingForce.x = direction * kSwingForceX;
        // Turned with the body, so the push stays along the hero's own sideways axis as the rope
        // swings. The force is added again on each call, which is how a held key builds up the
        // swing.
        rb2d->AddForce(eng::Vec2(swingForce.x, swingForce.y).Rotated(rb2d->rotation()));
    }
    // The command repeats while a key is held. Past this point only the first call after a stop
    // goes on, or the run animation and its sound would restart every frame.
    if (isMoving) {
        return;
    }
    isMoving = true;
    // In the air the jump or fall animation stays; Land starts the run once the feet touch ground.
    if (!isAirborne) {
        Run();
    }
    SetFacing();
}

void PlayerController::OnStop() {
    if (isDead) {
        return;
    }
    // The probe may itself land the hero, and with isMoving still set Land would start the run.
    // Idle comes after and replaces it. In the air the current animation is left alone.
    if (IsGrounded()) {
        Idle();
    }
    isMoving = false;
    velocity.x = 0.0f;
    if (rb2d) {
        rb2d->SetVelocity({0.0f, velocity.y});
        // The body now holds only the hero's own vertical speed. With a carrier share of 2 still
        // recorded, the next step would read 0 - 2 and push the hero down at 2.
        carrierYInBody_ = 0.0f;
    }
}

// Leaves the velocity as it is, unlike OnStop. The next move command then counts as a first one
// and sets the run animation and facing again.
void PlayerController::Stop() {
    if (!isDead) {
        isMoving = false;
    }
}

void PlayerController::OnJump() {
    if (!isActive || isDead || !rb2d) {
        return;
    }
    const double now = Now();
    // Ground lost at 10.00 still allows a jump at 10.08 but not at 10.12. Taking off also makes
    // IsGrounded stamp lastGroundedTime, so the longer jump spacing is what keeps the coyote
    // window from granting a second jump in mid-air. A hero on a rope skips both tests.
    const bool fromGround = now - lastJumpTime > kJumpSpacingSeconds &&
                            (IsGrounded() || now - lastGroundedTime < kCoyoteSeconds);
    if (!fromGround && !isAttached) {
        return;
    }
    PlaySFX(jumpSFX);
    // jumpForce acts like a force applied for one physics step to a mass of 1: with a step of 0.02
    // s, 500 gives 10 units per second.
    velocity.y = jumpForce * eng::Time::kFixedDeltaSeconds;
    // Takes over the body's sideways speed, so the swing of a rope carries into the jump until the
    // next move or stop command.
    velocity.x = rb2d->velocity().x;
    rb2d->SetVelocity(velocity);
    carrierYInBody_ = 0.0f;
    lastGroundedTime = 0.0;
    lastJumpTime = now;
    if (isAttached) {
        ReleaseRope();
    }
}

void PlayerController::ReleaseRope() {
    isAttached = false;
    // Despite its name, this records the moment of letting go, from which a regrab delay can be
    // measured.
    lastAttachTime = Now();
    if (hj) {
        hj->SetEnabled(false);
        hj->SetConnectedBody(nullptr);
    }
}

// --- Physics step and probes -------------------------------------------------------------------

void PlayerController::FixedUpdate() {
    // Stepped before the early return, so the fairy keeps hovering while the hero is dead or
    // inactive.
    if (fairyShown_) {
        StepFairy();
    }
    if (!isActive || isDead || !rb2d) {
        return;
    }
    // The body's vertical speed holds the carrier's share written last step; only the hero's
    // own part is kept, so a rising carrier lifts the hero at its speed instead of ever faster.
    velocity.y = rb2d->velocity().y - carrierYInBody_;
    // With an own speed of -1 and a carrier at 2, the body gets 1, and the next step subtracts 2
    // to find -1 again, plus what gravity added. The sideways speed is not read back; it comes
    // from the commands.
    rb2d->SetVelocity({velocity.x + otherVelocity.x, velocity.y + otherVelocity.y});
    carrierYInBody_ = otherVelocity.y;
    // The order matters: IsPushing relies on the isGrounded just updated here, and the fall test
    // below on the isAirborne and isFalling that a takeoff sets.
    IsGrounded();
    IsPushing();
    // isFalling lets the drop animation start once per flight. The test uses the full body speed,
    // so a hero being lifted by its carrier is not falling.
    if (!isFalling && isAirborne && rb2d->velocity().y < 0.0f) {
        isFalling = true;
        PlayLoop(dropAnim + std::string(MagnetSuffix()));
    }
}

// Returns null when only the hero's own shapes, or none, are in the circle. Without a body nothing
// counts as own. The probe looks at no more than kProbeBufferSize colliders, so a hero with more
// shapes needs a larger buffer.
eng::Collider2D* PlayerController::FirstForeignOverlap(eng::Vec2 center, float radius,
                                                       eng::LayerMask mask) const {
    std::array<eng::Collider2D*, kProbeBufferSize> found{};
    const int count = world().physics().OverlapCircleNonAlloc(center, radius, found, mask);
    for (int i = 0; i < count; ++i) {
        eng::Collider2D* candidate = found[static_cast<std::size_t>(i)];
        const bool own = rb2d && candidate->attachedRigidbody() == rb2d.Get();
        if (!own) {
            return candidate;
        }
    }
    return nullptr;
}

bool PlayerController::IsGrounded() {
    FetchBody();
    const eng::Vec2 feet = rb2d ? rb2d->position() : position();
    eng::Collider2D* hit = FirstForeignOverlap(feet, kGroundProbeRadius, groundLayer);
    // isGrounded still holds the previous answer here, so each branch runs once per change,
    // whichever caller notices it first. Walking off an edge takes this branch just as a jump
    // does, and the time stamped opens the coyote window.
    if (hit == nullptr && isGrounded) {
        lastGroundedTime = Now();
        PlayLoop(jumpAnim + std::string(MagnetSuffix()));
        isFalling = false;
        isAirborne = true;
    } else if (hit != nullptr && !isGrounded) {
        Land(*hit);
    }
    isGrounded = hit != nullptr;
    return isGrounded;
}

void PlayerController::Land(eng::Collider2D& hit) {
    isAirborne = false;
    const std::string suffix(MagnetSuffix());
    PlayOnce("falldown2" + suffix);
    const eng::GameObject& ground = hit.gameObject();
    // Grass and water sound at any speed. Other ground gives its effect and sound only when the
    // hero is moving down, not when it touches ground on the way up.
    if (ground.CompareTag(tags::kGrass)) {
        PlaySFX(landOnGrassSFX);
    } else if (ground.CompareTag(tags::kWater)) {
        PlayRandomSFX(landOnWaterSFXs);
    } else if (rb2d && rb2d->velocity().y < 0.0f) {
        ShowEffect(kLandEffect, hit.ClosestPoint(rb2d->position()));
        PlayRandomSFX(landSFXs, kLandVolume);
    }
    // A moving hero goes straight into the run, which replaces the landing animation; a standing
    // one finishes it and then idles.
    if (isMoving) {
        Run();
    } else {
        QueueLoop("idle1" + suffix);
    }
}

bool PlayerController::IsPushing() {
    // In the air the push state is left as it was, so a hero that lands still touching the same
    // box does not count as starting a new push.
    if (!isGrounded) {
        return false;
    }
    const eng::Vec2 point = pushPosTransform ? pushPosTransform->position() : position();
    eng::Collider2D* hit = FirstForeignOverlap(point, kPushProbeRadius, boxLayer);
    if (hit == nullptr && isPushing && isMoving) {
        isPushing = false;
        isAgainstWall = false;
        Run();
    } else if (hit != nullptr && !isPushing && isMoving) {
        isPushing = true;
        // The box layer can also hold objects tagged as ground; these get the wall version of the
        // push.
        isAgainstWall = hit->gameObject().CompareTag(tags::kGround);
        Run();
    }
    // A hero standing at a box gets the flag without any animation. Run reads it when the next
    // move begins.
    isPushing = hit != nullptr;
    return isPushing;
}

void PlayerController::StepFairy() {
    if (!fairyRB || !rb2d) {
        return;
    }
    // Each drift lasts 2 to 4 seconds, after an opening second on the default speed and no offset.
    // The divisor of 6 keeps the wander within about 0.17 units of the side point.
    if (changeTimer > 0.0f) {
        changeTimer -= time().deltaTime();
    } else {
        changeTimer = random().Range(kFairyMinChangeSeconds, kFairyMaxChangeSeconds);
        speed = random().Range(kFairyMinSpeed, kFairyMaxSpeed);
        offset = random().InsideUnitCircle() / kFairyOffsetDivisor;
    }
    const bool facesRight = gameObject().localScale().x > 0.0f;
    const eng::Vec2 target = rb2d->position() + offset + (facesRight ? left : right);
    const eng::Vec2 from = fairyRB->position();
    // speed is the share of the gap closed per physics step, not a velocity: at 0.1, a gap of 1
    // unit becomes 0.9, then 0.81.
    fairyRB->SetPosition(eng::Vec2::Lerp(from, target, eng::Clamp01(speed)));
}

// --- Frame: magnet pull ----------------------------------------------------------------------

void PlayerController::Update() {
    if (!isDead && isSelected && isUsingMagnet) {
        PullCoins();
    }
}

void PlayerController::PullCoins() {
    const eng::Vec2 centre = pushPosTransform ? pushPosTransform->position() : position();
    const int count =
        world().physics().OverlapCircleNonAlloc(centre, magnetRadius, pullObjs, coinLayer);
    // At most kPullBufferSize coins are pulled per frame, and entries past count do not belong to
    // this query. A coin 2 units away moves 0.2, then 0.18, slowing as it nears the centre.
    for (int i = 0; i < count; ++i) {
        eng::GameObject& coin = pullObjs[static_cast<std::size_t>(i)]->gameObject();
        coin.SetPosition(eng::Vec2::Lerp(coin.position(), centre, kPullShare));
    }
}

// --- Shield, indicator, wind -------------------------------------------------------------------

void PlayerController::SetShield(bool on) {
    isShield = on;
    // A bubble with a ShieldPlayer is started through SetUp; a plain object is just switched on.
    // Turning the shield off clears only the flag here and leaves the object as it is.
    if (shieldObj && on) {
        if (ShieldPlayer* bubble = shieldObj->GetComponent<ShieldPlayer>()) {
            bubble->SetUp();
        } else {
            shieldObj->SetActive(true);
        }
    }
    if (on) {
        PlaySFX(shieldSFX);
    }
}

void PlayerController::SetIndicatorShown(bool shown) {
    if (indicatorObj) {
        indicatorObj->SetActive(shown);
    }
}

void PlayerController::SetActiveIndicator(bool on) {
    SetIndicatorShown(on);
    // The selected hero is drawn at order 1, in front of the other at 0, where the two overlap.
    SetOrder(on ? 1 : 0);
    if (!on) {
        return;
    }
    // Selecting again replaces the earlier wait, so two of them never run side by side.
    StopRoutine(waitC);
    waitC = StartRoutine(DoWaitVisible());
}

void PlayerController::PlayWindTrail(bool on) {
    if (on) {
        // Back in the wind before the tail ran out: the trail must not stop under it.
        StopRoutine(windC);
        if (windTrail) {
            windTrail->emitting = true;
        }
        return;
    }
    // Leaving the wind does not cut the trail off here; a routine ends it later. Repeated calls
    // restart that one routine instead of stacking several.
    StopRoutine(windC);
    windC = StartRoutine(DoStopWindTrail());
}

// --- Contacts ----------------------------------------------------------------------------------

void PlayerController::OnTriggerEnter2D(eng::Collider2D& other) {
    contacts_->OnTriggerEnter(other);
}

void PlayerController::OnTriggerStay2D(eng::Collider2D& other) {
    contacts_->OnTriggerStay(other);
}

void PlayerController::OnTriggerExit2D(eng::Collider2D& other) {
    contacts_->OnTriggerExit(other);
}

void PlayerController::OnCollisionEnter2D(const eng::Collision2D& collision) {
    contacts_->OnCollisionEnter(collision);
}

void PlayerController::OnParticleCollision(eng::GameObject& system) {
    contacts_->OnParticleCollision(system);
}

void PlayerController::RegisterCheckPoint(CheckPoint& point) {
    // Only the latest point is kept; each registration replaces the one before.
    checkPoint = &point;
}

void PlayerController::RefreshCarriedKey() {
    if (carriedKeyObj) {
        // A collectedKey of -1 means no key. Neither Update nor FixedUpdate refreshes this, so
        // code that changes collectedKey or isDone has to call it.
        carriedKeyObj->SetActive(collectedKey != -1 && !isDone);
    }
}

void PlayerController::SetKey(int keyId) {
    contacts_->ShowArrivedKey(keyId);
}

}  // namespace tovarra
