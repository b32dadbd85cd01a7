#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"
#include "engine/anim/AnimatorClip.h"

namespace eng {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultValue = false;
};

// A trigger condition holds while the trigger is set; a bool condition while the bool equals
// `expected`.
struct TransitionCondition {
    int parameter = -1;
    bool expected = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    // Fraction of the source clip (1 = its end) that must have played; none: leave at once.
    std::optional<float> exitTime;
    float durationSeconds = 0.0f;      // cross-fade length
    bool canTransitionToSelf = false;  // for transitions from any state
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // -1: a state that animates nothing
    float speed = 1.0f;
};

// The state machine an Animator runs, loaded from assets/animators/*.json and shared by every
// animator that uses the same file:
//   "parameters": [{name, type: trigger|bool, default}].
//   "clips": {"<name>": {duration, loop, curves: [curve], events: [event]}}, where a curve is
//       {path: "Child/Grandchild", property: position|rotation|scale|alpha|sprite|active,
//       keys: [{time, value, curve: linear|step|ease}]} and an event is
//       {time, function, component, int, float, string}.
//   "states": [{name, clip, speed}]; "defaultState" names the first one to play (else the first).
//   "transitions": [{from: "<state>" or "*", to, conditions: [{parameter, equals}],
//       exitTime: fraction of the clip, duration: cross-fade seconds, canTransitionToSelf}].
class AnimatorController {
public:
    // Logs and returns nothing when the file is missing or not JSON; other errors are logged and
    // the broken parts left out.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static std::shared_ptr<const AnimatorController> Parse(const Json& json, std::string file);

    const std::string& file() const { return file_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorClip>& clips() const { return clips_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;
    const AnimatorClip* ClipOf(int state) const;

private:
    void ParseParameters(const Json& json, ContentReader& reader);
    void ParseClips(const Json& json, ContentReader& reader);
    void ParseStates(const Json& json, ContentReader& reader);
    void ParseTransitions(const Json& json, ContentReader& reader);
    std::optional<TransitionCondition> ParseCondition(const Json& json, const std::string& where,
                                                      ContentReader& reader) const;

    std::string file_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorClip> clips_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
};

}  // namespace eng
