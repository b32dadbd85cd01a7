#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/anim/Animated.h"
#include "engine/anim/AnimatorController.h"

namespace eng {

struct Time;

// Normal follows scaled game time; UnscaledTime keeps playing while the game is paused (menus).
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs an animator state machine on its object: states play clips that key the transforms,
// renderer alpha and sprite and the active flags of the object and its descendants; triggers
// and booleans move between states; clip events call registered callbacks on this object.
// Advanced by AnimationSystem in the animation phase of the frame.
class Animator final : public Component, public Animated {
    TOVARRA_COMPONENT(Animator)
public:
    AssetPath controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;

    void Reflect(Archive& archive) override;
    uint32_t IndexKinds() const override { return KindBit(ComponentKind::Animated); }
    Animated* AsAnimated() override { return this; }
    bool ReceivesContacts() const override { return false; }

    // Replaces the controller (tests and generated content); the default state starts next step.
    void SetController(std::shared_ptr<const AnimatorController> runtimeController);
    const AnimatorController* runtimeController();

    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter);
    // Jumps to a state at once, without a cross-fade.
    void Play(std::string_view stateName);

    // Empty before the first step or without a controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    bool isInTransition() const { return fade_.has_value(); }
    // Seconds of the current state played, divided by its clip's length.
    float normalizedTime() const;

    // One frame of the animation phase, in scaled or unscaled time by updateMode.
    void Advance(const Time& time) override;
    void Step(float deltaSeconds);

private:
    // Values the destination clip animates, read when a cross-fade starts.
    struct Fade {
        float elapsed = 0.0f;
        float duration = 0.0f;
        std::vector<std::optional<Vec2>> positions;
        std::vector<std::optional<float>> rotations;
        std::vector<std::optional<Vec2>> scales;
        std::vector<std::optional<float>> alphas;
    };

    bool EnsureController();
    int ParameterIndex(std::string_view parameter, AnimatorParameterType type, const char* call);
    void EnterState(int state, float fadeSeconds);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    // Fires the events between the two state times; false when a callback changed the state.
    bool FireEvents(float fromExclusive, float toInclusive);
    bool FireEvent(const ClipEvent& clipEvent);
    void ApplyPose();
    void CaptureFadeStart(const AnimatorClip& clip, Fade& fade);
    GameObject* Target(const std::string& path);
    // Logs a content problem once per animator, not every frame.
    void ReportOnce(const std::string& key, const std::string& problem);

    std::shared_ptr<const AnimatorController> controller_;
    std::optional<std::string> loadedPath_;
    std::vector<bool> parameterValues_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    uint64_t stateSerial_ = 0;  // bumped on every state entry, so callbacks that switch are seen
    std::optional<Fade> fade_;
    std::vector<std::optional<AssetPath>> appliedSprites_;
    std::vector<std::optional<bool>> appliedActives_;
    std::unordered_map<std::string, Handle<GameObject>> targets_;
    std::vector<std::string> reportedProblems_;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::AnimatorUpdateMode, "Normal", "UnscaledTime");
