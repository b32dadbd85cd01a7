// Any bytes as a prefab or scene tree: the reader builds what it can and logs the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string problem;
    const nlohmann::json tree =
        eng::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (tree.is_discarded()) {
        return 0;
    }
    eng::World world;
    if (eng::GameObject* root = eng::SceneIO::ReadTree(world, tree, nullptr, "fuzz.json")) {
        // Copying walks every field again, references included.
        eng::SceneIO::Instantiate(*root, nullptr);
    }
    world.StepFrames(2);
    eng::Log::ClearCaptured();
    return 0;
}
