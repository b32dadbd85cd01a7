/*
 * Keeps one process-wide, ordered list of layer names and turns a name into its position in that
 * list. Every lookup and change goes through the same function-local table. SetNames keeps
 * "Default" in the list, which is what lets IndexOf fall back to it for an unknown name.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace eng {
namespace {

std::vector<std::string> DefaultNames() {
    return {"Background", "Default", "Foreground", "Effects", "Overlay"};
}

struct LayerTable {
    std::vector<std::string> names = DefaultNames();
    std::set<std::string, std::less<>> reportedUnknown;
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

int Find(std::string_view name) {
    const auto& names = Table().names;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    int index = Find(name);
    if (index >= 0) {
        return index;
    }
    LayerTable& table = Table();
    // The insert succeeds only the first time, so a bad name looked up every frame logs once until
    // SetNames clears the set.
    if (table.reportedUnknown.insert(std::string(name)).second) {
        Log::Error("Unknown sorting layer '{}'; drawing on '{}'", name, kDefault);
    }
    return Find(kDefault);
}

bool SortingLayers::Contains(std::string_view name) {
    return Find(name) >= 0;
}

const std::vector<std::string>& SortingLayers::Names() {
    return Table().names;
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    // {"Sky", "Hero"} becomes Default 0, Sky 1, Hero 2, so indices taken before this call may mean
    // other layers afterwards.
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) {
        names.insert(names.begin(), std::string(kDefault));
    }
    Table().names = std::move(names);
    Table().reportedUnknown.clear();
}

void SortingLayers::ResetToDefaults() {
    SetNames(DefaultNames());
}

}  // namespace eng
