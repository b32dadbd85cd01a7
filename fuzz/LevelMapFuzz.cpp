// Any bytes as a Tiled level map: the converter answers with errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/JsonLimits.h"
#include "level/TiledLevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string problem;
    const nlohmann::json map =
        eng::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!map.is_discarded()) {
        tovarra::TiledLevelLoader::Convert(map, "fuzz.tmj");
    }
    return 0;
}
