/*
 * Runs a state machine over the shared controller data and writes the sampled clip values onto the
 * object's hierarchy. Each Step advances the state time, fires the events it crossed, then either
 * moves a running fade forward or looks for a transition, and finally writes the pose. The
 * controller is loaded on first use and again when the path field changes. Event callbacks can
 * call back into this object in the middle of a step, so code that continues after firing events
 * must first find out whether the state was replaced; stateSerial_ exists for that.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/EventWindow.h"
#include "engine/anim/RendererAccess.h"

namespace eng {
namespace {

// Makes the events at time 0 of a freshly entered state fire on entry.
constexpr float kBeforeStart = -1.0f;

// An empty `from` means the target could not be read when the fade began, so the clip's value is
// taken at full strength instead of being mixed with a made-up start.
template <typename T>
T Blend(const std::optional<T>& from, const T& to, float weight) {
    return from ? keyframes_detail::Mix(*from, to, weight) : to;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(Animator);

// Only the settings go through the archive. The current state, parameter values and fade are
// runtime data and start afresh.
void Animator::Reflect(Archive& archive) {
    archive.Field("controller", controller);
    archive.Field("updateMode", updateMode);
    archive.Field("speed", speed);
}

// Remembering the current path makes EnsureController see a match, so a controller passed in
// directly is not replaced by the one the path names. State -1 makes the next Step enter the
// default state, and the new serial tells an event dispatch in progress that its state is gone.
// parameterValues_ runs parallel to the controller's parameters, so a parameter index is valid for
// both.
void Animator::SetController(std::shared_ptr<const AnimatorController> runtimeController) {
    controller_ = std::move(runtimeController);
    loadedPath_ = controller.path;
    state_ = -1;
    ++stateSerial_;
    fade_.reset();
    targets_.clear();
    parameterValues_.clear();
    if (controller_) {
        for (const AnimatorParameter& parameter : controller_->parameters()) {
            parameterValues_.push_back(parameter.defaultValue);
        }
    }
}

const AnimatorController* Animator::runtimeController() {
    EnsureController();
    return controller_.get();
}

// loadedPath_ starts without a value, which differs even from an empty path, so the first call
// always goes through SetController. The path is remembered even when no controller results, so a
// failed load is not repeated until the path changes.
bool Animator::EnsureController() {
    if (loadedPath_ != controller.path) {
        SetController(controller.empty() ? nullptr : AnimatorController::Load(controller.path));
    }
    return controller_ != nullptr;
}

// Returns -1 after logging when there is no controller, no such name, or a parameter of the other
// type; SetBool on a trigger is therefore refused, not converted.
int Animator::ParameterIndex(std::string_view parameter, AnimatorParameterType type,
                             const char* call) {
    if (!EnsureController()) {
        Log::Error("{}: {}(\"{}\") on an animator without a controller", gameObject().Path(), call,
                   parameter);
        return -1;
    }
    int index = controller_->FindParameter(parameter);
    if (index < 0 || controller_->parameters()[index].type != type) {
        Log::Error("{}: {}(\"{}\"): {} has no {} parameter of that name", gameObject().Path(), call,
                   parameter, controller_->file(),
                   type == AnimatorParameterType::Bool ? "bool" : "trigger");
        return -1;
    }
    return index;
}

// The trigger stays raised until a transition that tests it is taken, ResetTrigger lowers it, or
// the controller is replaced. Raising it twice before then counts once.
void Animator::SetTrigger(std::string_view parameter) {
    int index = ParameterIndex(parameter, AnimatorParameterType::Trigger, "SetTrigger");
    if (index >= 0) {
        parameterValues_[index] = true;
    }
}

void Animator::ResetTrigger(std::string_view parameter) {
    int index = ParameterIndex(parameter, AnimatorParameterType::Trigger, "ResetTrigger");
    if (index >= 0) {
        parameterValues_[index] = false;
    }
}

void Animator::SetBool(std::string_view parameter, bool value) {
    int index = ParameterIndex(parameter, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0) {
        parameterValues_[index] = value;
    }
}

bool Animator::GetBool(std::string_view parameter) {
    int index = ParameterIndex(parameter, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && parameterValues_[index];
}

// Poses the object right away, so it shows the start of the new state without waiting for the next
// Step. Parameters, including raised triggers, are left alone.
void Animator::Play(std::string_view stateName) {
    if (!EnsureController()) {
        Log::Error("{}: Play(\"{}\") on an animator without a controller", gameObject().Path(),
                   stateName);
        return;
    }
    int state = controller_->FindState(stateName);
    if (state < 0) {
        Log::Error("{}: Play(\"{}\"): {} has no state of that name", gameObject().Path(), stateName,
                   controller_->file());
        return;
    }
    EnterState(state, 0.0f);
    ApplyPose();
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) {
        return {};
    }
    return controller_->states()[state_].name;
}

// Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5. A state without a clip, or with
// one of zero length, counts as infinitely far along, so any exit time is already met.
float Animator::normalizedTime() const {
    const AnimatorClip* clip = controller_ ? controller_->ClipOf(state_) : nullptr;
    if (clip == nullptr || clip->duration <= 0.0f) {
        return std::numeric_limits<float>::infinity();
    }
    return stateTime_ / clip->duration;
}

void Animator::Advance(const Time& time) {
    Step(updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                        : time.frameDeltaTime);
}

void Animator::Step(float deltaSeconds) {
    if (!EnsureController() || controller_->states().empty()) {
        return;
    }
    // Entering the default state fires its events at time 0. If a callback replaces the
    // controller, state_ is -1 again and there is nothing to advance until the next step.
    if (state_ < 0) {
        EnterState(controller_->defaultState(), 0.0f);
        if (state_ < 0) {
            return;
        }
    }
    float before = stateTime_;
    stateTime_ += deltaSeconds * speed * controller_->states()[state_].speed;
    // A callback switched the state or controller, so the rest of this step no longer applies: the
    // new state stays where its entry put it and only its pose is written. Going on could also
    // reach TryTransitions with no controller.
    if (!FireEvents(before, stateTime_)) {
        ApplyPose();
        return;
    }
    // Fades follow the animator's speed but not the state's own. Transitions wait until the step
    // after the fade ends: a 0.25 second fade in steps of 0.125 ends on the second step, and the
    // third tests transitions again. Triggers raised meanwhile stay raised.
    if (fade_) {
        fade_->elapsed += deltaSeconds * speed;
        if (fade_->elapsed >= fade_->duration) {
            fade_.reset();
        }
    } else {
        TryTransitions();
    }
    ApplyPose();
}

// The state, time and serial are set before events fire, so callbacks see the new state and a
// nested switch is noticed. The fade start is read before any pose of the new clip is written;
// later it would capture the clip's own values. Clearing the applied lists forces the first pose
// to write each sampled sprite and active flag, and gives them the lengths ApplyPose indexes by.
void Animator::EnterState(int state, float fadeSeconds) {
    state_ = state;
    stateTime_ = 0.0f;
    ++stateSerial_;
    fade_.reset();
    const AnimatorClip* clip = controller_->ClipOf(state);
    appliedSprites_.assign(clip ? clip->sprites.size() : 0, std::nullopt);
    appliedActives_.assign(clip ? clip->actives.size() : 0, std::nullopt);
    if (clip != nullptr && fadeSeconds > 0.0f) {
        Fade fade;
        fade.duration = fadeSeconds;
        CaptureFadeStart(*clip, fade);
        fade_ = std::move(fade);
    }
    FireEvents(kBeforeStart, 0.0f);
}

// All conditions must hold, and so must the exit time if there is one. With an exit time of 0.75 a
// 2 second clip qualifies from 1.5 seconds on, and later loop passes still qualify.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const TransitionCondition& condition : transition.conditions) {
        if (parameterValues_[condition.parameter] != condition.expected) {
            return false;
        }
    }
    return !transition.exitTime || normalizedTime() >= *transition.exitTime;
}

// Booleans keep their value, as do triggers that this transition does not test.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions) {
        if (controller_->parameters()[condition.parameter].type == AnimatorParameterType::Trigger) {
            parameterValues_[condition.parameter] = false;
        }
    }
}

// Takes at most one transition per call, the first match in list order within each pass.
bool Animator::TryTransitions() {
    // Transitions from any state take precedence over those of the current state.
    for (bool anyState : {true, false}) {
        for (const AnimatorTransition& transition : controller_->transitions()) {
            bool fromHere = anyState ? transition.from == AnimatorTransition::kAnyState
                                     : transition.from == state_;
            if (!fromHere || !ConditionsHold(transition)) {
                continue;
            }
            // Without this check a transition guarded by a boolean would restart its own
            // destination on each step while the boolean holds. Triggers are not consumed by the
            // skipped transition.
            if (anyState && transition.to == state_ && !transition.canTransitionToSelf) {
                continue;
            }
            // Triggers are lowered before entering, so one raised again by an entry event
            // survives. Returning straight afterwards matters too, because such an event may
            // replace the controller whose list is being walked.
            ConsumeTriggers(transition);
            EnterState(transition.to, transition.durationSeconds);
            return true;
        }
    }
    return false;
}

// Needs a controller. The lower bound is excluded so that steps ending and starting at 0.1 do not
// both fire an event keyed at 0.1.
bool Animator::FireEvents(float fromExclusive, float toInclusive) {
    // Held here, so a callback that swaps the controller cannot free the events being walked.
    std::shared_ptr<const AnimatorController> playing = controller_;
    const AnimatorClip* clip = playing->ClipOf(state_);
    if (clip == nullptr) {
        return true;
    }
    return VisitCrossedEvents(
        clip->events, [](const ClipEvent& e) { return e.event.time; }, clip->duration, clip->loop,
        fromExclusive, toInclusive, [this](const ClipEvent& e) { return FireEvent(e); });
}

// Compares serials and not state indices, because a callback that restarts the same state also
// resets the time and must stop the walk.
bool Animator::FireEvent(const ClipEvent& clipEvent) {
    uint64_t serial = stateSerial_;
    int called =
        AnimationEventRegistry::Dispatch(gameObject(), clipEvent.event, clipEvent.componentType);
    if (called == 0) {
        ReportOnce("event:" + clipEvent.event.name,
                   fmt::format("animation event \"{}\" of {} has no receiver", clipEvent.event.name,
                               controller_->file()));
    }
    return serial == stateSerial_;
}

// The key starts with the kind of problem, so different problems on one path are each logged. Keys
// are kept even when the controller changes.
void Animator::ReportOnce(const std::string& key, const std::string& problem) {
    if (std::find(reportedProblems_.begin(), reportedProblems_.end(), key) !=
        reportedProblems_.end()) {
        return;
    }
    reportedProblems_.push_back(key);
    Log::Warn("{}: {}", gameObject().Path(), problem);
}

// Found objects are cached by handle and looked up again once the handle is dead. Misses are not
// cached, so a child added later is picked up. A cached object stays the target even if it no
// longer sits at that path.
GameObject* Animator::Target(const std::string& path) {
    auto it = targets_.find(path);
    if (it != targets_.end() && it->second) {
        return it->second.Get();
    }
    GameObject* found = gameObject().Find(path);
    if (found == nullptr) {
        ReportOnce("path:" + path, fmt::format("{} animates \"{}\", which is not below this object",
                                               controller_->file(), path));
        return nullptr;
    }
    targets_[path] = found;
    return found;
}

// Adds one entry per curve, empty when the target is missing, because ApplyPose pairs captured
// values with curves by index. Sprites and active flags are not captured; they switch at once.
void Animator::CaptureFadeStart(const AnimatorClip& clip, Fade& fade) {
    for (const auto& curve : clip.positions) {
        GameObject* target = Target(curve.path);
        fade.positions.push_back(target ? std::optional(target->localPosition()) : std::nullopt);
    }
    for (const auto& curve : clip.rotations) {
        GameObject* target = Target(curve.path);
        fade.rotations.push_back(target ? std::optional(target->localRotation()) : std::nullopt);
    }
    for (const auto& curve : clip.scales) {
        GameObject* target = Target(curve.path);
        fade.scales.push_back(target ? std::optional(target->localScale()) : std::nullopt);
    }
    for (const auto& curve : clip.alphas) {
        GameObject* target = Target(curve.path);
        fade.alphas.push_back(target ? renderer_access::ReadAlpha(*target) : std::nullopt);
    }
}

void Animator::ApplyPose() {
    const AnimatorClip* clip = controller_ ? controller_->ClipOf(state_) : nullptr;
    if (clip == nullptr) {
        return;
    }
    float t = clip->LocalTime(stateTime_);
    // Halfway through a fade the weight is 0.5. EnterState only creates fades longer than zero, so
    // the division is defined.
    float weight = fade_ ? Clamp01(fade_->elapsed / fade_->duration) : 1.0f;
    // `captured` is null outside a fade, and the sampled value is then written unmixed. A missing
    // target or a curve that yields no value leaves the property as it is.
    auto apply = [&](const auto& curves, const auto* captured, auto write) {
        for (std::size_t i = 0; i < curves.size(); ++i) {
            GameObject* target = Target(curves[i].path);
            auto value = SampleKeys(curves[i].keys, t);
            if (target != nullptr && value) {
                write(*target, captured ? Blend((*captured)[i], *value, weight) : *value);
            }
        }
    };
    apply(clip->positions, fade_ ? &fade_->positions : nullptr,
          [](GameObject& target, Vec2 value) { target.SetLocalPosition(value); });
    apply(clip->rotations, fade_ ? &fade_->rotations : nullptr,
          [](GameObject& target, float value) { target.SetLocalRotation(value); });
    apply(clip->scales, fade_ ? &fade_->scales : nullptr,
          [](GameObject& target, Vec2 value) { target.SetLocalScale(value); });
    apply(clip->alphas, fade_ ? &fade_->alphas : nullptr, [this](GameObject& target, float value) {
        if (!renderer_access::WriteAlpha(target, value)) {
            ReportOnce("alpha:" + target.Path(), "an alpha curve keys an object without renderers");
        }
    });
    // Discrete keys are written only when they change, so a renderer is not re-set every frame.
    for (std::size_t i = 0; i < clip->sprites.size(); ++i) {
        GameObject* target = Target(clip->sprites[i].path);
        auto value = SampleKeys(clip->sprites[i].keys, t);
        if (target != nullptr && value && appliedSprites_[i] != value) {
            if (!renderer_access::WriteSprite(*target, *value)) {
                ReportOnce("sprite:" + target->Path(),
                           "a sprite curve keys an object without a sprite renderer or image");
            }
            // Recorded even when the write failed, so it is not tried again until the key value
            // changes or a state is entered.
            appliedSprites_[i] = value;
        }
    }
    for (std::size_t i = 0; i < clip->actives.size(); ++i) {
        GameObject* target = Target(clip->actives[i].path);
        auto value = SampleKeys(clip->actives[i].keys, t);
        // If other code toggles the object in between, its choice stands until the keyed value
        // changes or a state is entered.
        if (target != nullptr && value && appliedActives_[i] != value) {
            target->SetActive(*value);
            appliedActives_[i] = value;
        }
    }
}

}  // namespace eng
