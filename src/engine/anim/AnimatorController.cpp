/*
 * Builds the immutable description of a state machine from JSON: parameters, clips, states and
 * transitions. Names are resolved to list indices while parsing, so animators work with integers
 * and need a name lookup only for calls that pass a name. Each section relies on the ones parsed
 * before it: states look up clips, and transitions look up states and parameters. Faulty entries
 * are reported and mostly left out, so a partly broken file still gives a usable controller.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/SharedJsonAsset.h"
#include "engine/anim/ContentReader.h"
#include "engine/anim/IndexByName.h"

namespace eng {
namespace {

// Also the default for a missing "from". A state with this name could not be used as a source,
// because the comparison with it comes before the state lookup.
constexpr std::string_view kAnyStateName = "*";

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    // Controllers stay shared while any animator uses them.
    return LoadSharedJsonAsset<AnimatorController>(path, &AnimatorController::Parse);
}

// The result is not null even for a malformed file. A top level that is not an object gives a
// controller with no states, which Animator::Step leaves without doing anything.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& json,
                                                                    std::string file) {
    auto controller = std::make_shared<AnimatorController>();
    controller->file_ = std::move(file);
    ContentReader reader(controller->file_);
    if (!json.is_object()) {
        reader.Error("top level", "expected an object");
        return controller;
    }
    // This order is required: a clip or state parsed after something that names it would be
    // reported as unknown.
    controller->ParseParameters(json, reader);
    controller->ParseClips(json, reader);
    controller->ParseStates(json, reader);
    controller->ParseTransitions(json, reader);
    return controller;
}

int AnimatorController::FindParameter(std::string_view name) const {
    return IndexByName(parameters_, name);
}

int AnimatorController::FindState(std::string_view name) const {
    return IndexByName(states_, name);
}

int AnimatorController::FindClip(std::string_view name) const {
    return IndexByName(clips_, name);
}

// Accepts -1, which an animator holds before it enters a state. Null also stands for a state that
// has no clip or whose clip name was not found. The pointer leads into this controller's own list,
// so the caller must keep the controller alive while using it.
const AnimatorClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states_.size())) {
        return nullptr;
    }
    int clip = states_[state].clip;
    return clip >= 0 ? &clips_[clip] : nullptr;
}

// Position in the list is the parameter's identity: conditions store it and animators index their
// values by it. Entries that are skipped take no index, so the index can be lower than the
// position in the file.
void AnimatorController::ParseParameters(const Json& json, ContentReader& reader) {
    const Json& list = reader.Array(json, "parameters", "top level");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = "parameters[" + std::to_string(i) + "]";
        AnimatorParameter parameter;
        parameter.name = reader.Text(list[i], "name", "", where);
        std::string type = reader.Text(list[i], "type", "trigger", where);
        if (parameter.name.empty()) {
            reader.Error(where, "a parameter needs a name");
            continue;
        }
        // A "default" is only read for booleans; one given for a trigger has no effect.
        if (type == "trigger") {
            parameter.type = AnimatorParameterType::Trigger;
        } else if (type == "bool") {
            parameter.type = AnimatorParameterType::Bool;
            parameter.defaultValue = reader.Flag(list[i], "default", false, where);
        } else {
            reader.Error(where + ".type", "unknown type \"" + type + "\" (trigger or bool)");
            continue;
        }
        parameters_.push_back(std::move(parameter));
    }
}

// Clips are keyed by name in the file. One with errors is still added, so states that use it do
// not report a second, misleading problem.
void AnimatorController::ParseClips(const Json& json, ContentReader& reader) {
    const Json& clips = reader.Object(json, "clips", "top level");
    for (const auto& [name, clip] : clips.items()) {
        clips_.push_back(AnimatorClip::Parse(clip, name, reader));
    }
}

void AnimatorController::ParseStates(const Json& json, ContentReader& reader) {
    const Json& list = reader.Array(json, "states", "top level");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = "states[" + std::to_string(i) + "]";
        AnimatorState state;
        state.name = reader.Text(list[i], "name", "", where);
        if (state.name.empty()) {
            reader.Error(where, "a state needs a name");
            continue;
        }
        std::string clipName = reader.Text(list[i], "clip", "", where);
        if (!clipName.empty()) {
            state.clip = FindClip(clipName);
            // The state is kept without a clip, so transitions to and from it stay valid. While in
            // it the animator poses nothing and any exit time counts as reached.
            if (state.clip < 0) {
                reader.Error(where + ".clip", "no clip named \"" + clipName + "\"");
            }
        }
        state.speed = reader.Number(list[i], "speed", 1.0f, where);
        states_.push_back(std::move(state));
    }
    std::string defaultName = reader.Text(json, "defaultState", "", "top level");
    // The first accepted state is the default, or -1 if there are none. An unknown "defaultState"
    // is reported and leaves that choice in place.
    defaultState_ = states_.empty() ? -1 : 0;
    if (!defaultName.empty()) {
        int found = FindState(defaultName);
        if (found < 0) {
            reader.Error("defaultState", "no state named \"" + defaultName + "\"");
        } else {
            defaultState_ = found;
        }
    }
}

// Empty when the parameter is unknown, which makes the caller drop the whole transition. A missing
// name ends here too, because nameless parameters are not stored.
std::optional<TransitionCondition> AnimatorController::ParseCondition(const Json& json,
                                                                      const std::string& where,
                                                                      ContentReader& reader) const {
    std::string name = reader.Text(json, "parameter", "", where);
    int parameter = FindParameter(name);
    if (parameter < 0) {
        reader.Error(where + ".parameter", "no parameter named \"" + name + "\"");
        return std::nullopt;
    }
    // A trigger is always expected to be raised, and "equals" is ignored for it. A boolean can be
    // tested for false with "equals": false.
    TransitionCondition condition{parameter, true};
    if (parameters_[parameter].type == AnimatorParameterType::Bool) {
        condition.expected = reader.Flag(json, "equals", true, where);
    }
    return condition;
}

// File order is kept and matters: when several transitions qualify, the animator takes the earlier
// one within the same group, any-state or current-state.
void AnimatorController::ParseTransitions(const Json& json, ContentReader& reader) {
    const Json& list = reader.Array(json, "transitions", "top level");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = "transitions[" + std::to_string(i) + "]";
        const Json& item = list[i];
        AnimatorTransition transition;
        std::string from = reader.Text(item, "from", std::string(kAnyStateName), where);
        std::string to = reader.Text(item, "to", "", where);
        transition.from = from == kAnyStateName ? AnimatorTransition::kAnyState : FindState(from);
        transition.to = FindState(to);
        // The name is tested as well as the index, because kAnyState marks a valid source without
        // being the index of a state.
        if (from != kAnyStateName && transition.from < 0) {
            reader.Error(where + ".from", "no state named \"" + from + "\"");
            continue;
        }
        if (transition.to < 0) {
            reader.Error(where + ".to", "no state named \"" + to + "\"");
            continue;
        }
        bool conditionsValid = true;
        const Json& conditions = reader.Array(item, "conditions", where);
        // The loop goes on after a bad condition, so all the faulty ones in a transition are
        // reported in one load.
        for (std::size_t c = 0; c < conditions.size(); ++c) {
            auto condition = ParseCondition(
                conditions[c], where + ".conditions[" + std::to_string(c) + "]", reader);
            conditionsValid = conditionsValid && condition.has_value();
            if (condition) {
                transition.conditions.push_back(*condition);
            }
        }
        if (!conditionsValid) {
            continue;  // a transition missing a condition would fire when it must not
        }
        // Absent and null both leave the exit time unset, which lets the transition fire at any
        // point of the state. An explicit 0 is a set exit time and satisfies the check below for
        // having one.
        if (item.contains("exitTime") && !item["exitTime"].is_null()) {
            transition.exitTime = reader.Number(item, "exitTime", 1.0f, where);
        }
        // A negative duration becomes zero, and the animator then switches without a fade.
        transition.durationSeconds = std::max(0.0f, reader.Number(item, "duration", 0.0f, where));
        transition.canTransitionToSelf = reader.Flag(item, "canTransitionToSelf", false, where);
        // With neither, ConditionsHold would be true at once and the source state would be left at
        // the first chance.
        if (transition.conditions.empty() && !transition.exitTime) {
            reader.Error(where, "a transition needs conditions or an exit time");
            continue;
        }
        transitions_.push_back(std::move(transition));
    }
}

}  // namespace eng
