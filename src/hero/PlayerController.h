#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Collider2D;
class HingeJoint2D;
class ParticleSystem;
class RendererComponent;
class Rigidbody2D;
class SkeletonAnimation;
class TrailRenderer;
struct Collision2D;
}  // namespace eng

namespace tovarra {

class CheckPoint;
class HeroContacts;
class IHeroDoor;

// One hero: physics-driven run and jump with coyote time, rope swing, being carried, the ground
// and push probes, the skeleton's animation vocabulary, the magnet coin pull, the fairy, the
// level-1 walk-in, the win pose and the death sequence up to the revive. Every level holds two,
// id 0 and id 1; the player steers the selected one. What each collider tag does on contact
// lives in HeroContacts.
class PlayerController : public eng::Component {
    TOVARRA_COMPONENT(PlayerController)
public:
    // Probes and pulls, in world units.
    static constexpr float kGroundProbeRadius = 0.15f;
    static constexpr float kPushProbeRadius = 0.05f;
    static constexpr std::size_t kPullBufferSize = 10;
    static constexpr float kPullShare = 0.1f;  // of the way to the push point, per frame
    // Jump timing, seconds of game time.
    static constexpr float kCoyoteSeconds = 0.1f;
    static constexpr float kJumpSpacingSeconds = 0.5f;
    static constexpr float kRopeRegrabSeconds = 0.3f;
    // Rope swing: the force each held move command adds while hanging (N).
    static constexpr float kSwingForceX = 60.0f;
    // Below this speed (units per second) lifts and portals treat the hero as standing still.
    static constexpr float kStillSpeed = 0.1f;
    static constexpr float kLandVolume = 0.7f;
    // Seconds the wind trail keeps emitting after the hero is next on the ground.
    static constexpr float kWindTrailTailSeconds = 0.2f;
    // Level-1 walk-in.
    static constexpr int kWalkInLevel = 1;
    static constexpr float kWalkInHiddenSeconds = 1.4f;
    static constexpr float kWalkInSpeed = 1.5f;  // local units per second
    static constexpr float kWalkInArrivedDistance = 0.1f;
    static constexpr float kWalkInSettleSeconds = 0.5f;
    static constexpr int kBehindSceneryOrder = -8;
    // Death and revive.
    static constexpr float kDeathPauseSeconds = 1.0f;
    static constexpr float kContinuePanelDelaySeconds = 0.5f;
    static constexpr float kControlsBackSeconds = 0.2f;
    static constexpr float kReviveDelaySeconds = 1.0f;
    static constexpr float kContinueReviveDelaySeconds = 0.3f;
    static constexpr float kReviveEffectSeconds = 1.0f;
    static constexpr float kReviveHeightAbovePoint = 1.0f;
    static constexpr float kHeartTextHeight = 1.5f;
    static constexpr const char* kHeartLostText = "<size=6.4><color=#FFFFFF>-1<sprite=1>";
    // Effect pool entries the hero shows.
    static constexpr int kLandEffect = 0;
    static constexpr int kReviveEffect = 2;
    static constexpr int kFloatingTextEffect = 3;
    // Fairy hover.
    static constexpr float kFairyMinChangeSeconds = 2.0f;
    static constexpr float kFairyMaxChangeSeconds = 4.0f;
    static constexpr float kFairyMinSpeed = 0.05f;
    static constexpr float kFairyMaxSpeed = 0.1f;
    static constexpr float kFairyOffsetDivisor = 6.0f;

    static constexpr std::string_view kMagnetSuffix = "(magnet)";
    // The skeleton carries the magnet push under this spelling.
    static constexpr std::string_view kMagnetPushSuffix = "(manet)";

    PlayerController();
    ~PlayerController() override;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // A level left during its walk-in gives the controls back, or the next level has none.
    void OnDisable() override;

    // Contacts: see HeroContacts for the rules.
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    // A particle of `system`'s object hit the hero (systems that send collision reports).
    void OnParticleCollision(eng::GameObject& system) override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

    // Commands from the controls, every frame while a direction is held.
    void OnMoveLeft();
    void OnMoveRight();
    void OnStop();
    // Clears isMoving unless dead.
    void Stop();
    void OnJump();
    void Joy(bool on) { isJoy = on; }

    // Queries.
    eng::Vec2 GetPos();
    eng::Rigidbody2D* GetRB() const { return rb2d.Get(); }
    int GetOrder() const;
    void SetOrder(int order);
    bool IsStayStill() const;
    // The probes; both update the hero's state.
    bool IsGrounded();
    bool IsPushing();

    // Level events.
    // Kills the hero with the death animation `ani`. False when nothing happened (already dead,
    // or invincible), so callers log a death only when there was one.
    bool Die(std::string_view ani);
    // Die, and when that killed, log the death event naming `cause` (an object name).
    bool Die(std::string_view ani, const std::string& cause);
    void Win();
    void JumpIn();
    void JumpOut();
    void MoveToLastSafePosition(float delay);
    void RegisterCheckPoint(CheckPoint& point);
    // The flight of key `keyId` reached the HUD; shown only if the hero still carries that key.
    void SetKey(int keyId);
    void SetShield(bool on);
    void EquipMagnet(bool on);
    void UpdateSkin();
    void SetActiveIndicator(bool on);
    // Shows the key on the hero's back while it carries one it has not yet used: not while it
    // stands in its door, nor once the key is in a prison's lock.
    void RefreshCarriedKey();
    void SetFacing();
    void PlayWindTrail(bool on);

    // The skin name for a skin number and hero id: 7 gives "7_1" for hero 0, "7_2" for hero 1.
    static std::string SkinName(int skin, int heroId);
    // "" or "(magnet)".
    std::string_view MagnetSuffix() const { return isUsingMagnet ? kMagnetSuffix : ""; }
    std::string_view CurrentAnimation() const;
    // Lets go of the rope: the hinge is disabled and forgets its connected body.
    void ReleaseRope();

    // Fields, in the order content files list them.
    int id = 0;
    int skinID = 0;
    bool isDead = false;
    bool isActive = true;
    bool isShield = false;
    eng::Handle<eng::Rigidbody2D> rb2d;
    eng::Handle<eng::Rigidbody2D> fairyRB;
    eng::Handle<eng::SkeletonAnimation> anim;
    float moveSpeed = 1.0f;
    float jumpForce = 10.0f;
    float magnetRadius = 3.0f;
    eng::Handle<eng::GameObject> _transform;
    int collectedKey = -1;
    bool isDone = false;
    bool isSelected = false;
    bool isVisible = true;
    eng::Handle<eng::ParticleSystem> selectPS;
    eng::Handle<eng::ParticleSystem> hurtPS;
    std::vector<std::string> landSFXs;
    std::string landOnGrassSFX;
    std::string jumpSFX;
    std::string pushSFX;
    std::string dieSFX;
    std::string runSFX;
    std::string waveSFX;
    std::string reviveSFX;
    std::string windSFX;
    std::string spikedSFX;
    std::string reviveSFX2;
    std::string shieldSFX;
    std::vector<std::string> landOnWaterSFXs;
    eng::Vec2 defaultPos{};
    eng::Handle<CheckPoint> checkPoint;
    eng::Handle<eng::TrailRenderer> windTrail;
    std::string runAnim = "run";
    std::string jumpAnim = "jump";
    std::string dropAnim = "falldown";
    bool isFairy = false;
    eng::Handle<eng::HingeJoint2D> hj;
    bool isAttached = false;
    // The shield bubble's object.
    eng::Handle<eng::GameObject> shieldObj;
    eng::Handle<eng::RendererComponent> mr;
    eng::Vec2 to{};
    eng::RoutineHandle windC;
    eng::Vec2 velocity{};
    eng::Vec2 otherVelocity{};
    bool isGrounded = false;
    double lastGroundedTime = 0.0;
    bool isAirborne = false;
    bool isPushing = false;
    bool isAgainstWall = false;
    eng::Handle<eng::GameObject> pushPosTransform;
    eng::Vec2 lastGroundPos{};
    std::array<eng::Collider2D*, kPullBufferSize> pullObjs{};
    bool isInvincible = false;
    bool isFalling = false;
    eng::Vec2 offset{};
    eng::Vec2 left{-0.5f, 1.0f};
    eng::Vec2 right{0.5f, 1.0f};
    float changeTimer = 1.0f;
    float speed = 0.1f;
    eng::Handle<eng::GameObject> indicatorObj;
    // The small key on the hero's back.
    eng::Handle<eng::GameObject> carriedKeyObj;
    eng::RoutineHandle waitC;
    eng::LayerMask groundLayer{};
    eng::LayerMask boxLayer{};
    eng::LayerMask coinLayer{};
    bool isJoy = false;
    eng::Vec2 facing{1.0f, 1.0f};
    bool isMoving = false;
    bool isUsingMagnet = false;
    eng::Vec2 swingForce{90.0f, 0.0f};
    double lastJumpTime = -1.0;
    double lastAttachTime = 0.0;
    eng::Handle<IHeroDoor> door;

private:
    // Whether the fairy flies: the content asked for one or the worn skin brings one.
    bool fairyShown_ = false;
    friend class HeroContacts;

    // Game time in double precision: float seconds lose steps late in a session, and a coyote
    // or regrab window would then close a step sooner after a long play than in a new game.
    double Now() const;
    void FetchBody();
    void Move(float direction);
    void Idle();
    void Run();
    void PlayLoop(std::string_view name);
    void PlayOnce(std::string_view name);
    void QueueLoop(std::string_view name);
    void PlaySFX(const std::string& clip, float volume = 1.0f);
    void PlayRandomSFX(const std::vector<std::string>& clips, float volume = 1.0f);
    void ShowEffect(int type, eng::Vec2 position);
    void ShowEffect(int type, eng::Vec2 position, const std::string& text);
    // The first collider of `mask` overlapping the circle that is not one of the hero's own.
    eng::Collider2D* FirstForeignOverlap(eng::Vec2 center, float radius, eng::LayerMask mask) const;
    void Land(eng::Collider2D& hit);
    void StepFairy();
    void PullCoins();
    void SetIndicatorShown(bool shown);
    std::string RandomIdle();

    eng::Routine DoWalkIn();
    eng::Routine DoWaitVisible();
    eng::Routine DoStopWindTrail();
    eng::Routine DoDie();
    eng::Routine DoRevive(float delay);

    std::unique_ptr<HeroContacts> contacts_;
    eng::RoutineHandle dieC_;
    eng::RoutineHandle reviveC_;
    // The carrier's vertical speed contained in the body's velocity as last written.
    float carrierYInBody_ = 0.0f;
    // The walk-in has hidden the controls and not shown them again yet.
    bool walkInHidesControls_ = false;
};

}  // namespace tovarra
