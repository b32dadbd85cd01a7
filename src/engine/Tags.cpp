/*
 * Keeps a process-wide list of tag names and a flag that turns checking on; Declare sets both, and
 * IsDeclared consults the list only once the flag is set.
 */
#include "engine/Tags.h"

#include <algorithm>

namespace eng {
namespace {

struct TagState {
    bool declared = false;
    std::vector<std::string> names;
};

TagState& State() {
    static TagState state;
    return state;
}

}  // namespace

void Tags::Declare(const std::vector<std::string>& tags) {
    TagState& state = State();
    state.names = tags;
    // A project may list a built-in name itself; the duplicate changes no lookup.
    state.names.emplace_back(kUntagged);
    state.names.emplace_back(kMainCamera);
    state.declared = true;
}

void Tags::ResetToDefaults() {
    State() = TagState{};
}

bool Tags::IsDeclared(std::string_view tag) {
    const TagState& state = State();
    return !state.declared ||
           std::find(state.names.begin(), state.names.end(), tag) != state.names.end();
}

}  // namespace eng
