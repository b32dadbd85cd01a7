#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

inline constexpr int kLayerCount = 32;

struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (bits >> layer) & 1u;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

// Project-wide layer names and the physics collision matrix, loaded from assets/project.json.
class Layers {
public:
    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // A mask of the named layers; unknown names are logged and skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    static bool Collides(int layerA, int layerB);
    static void SetCollides(int layerA, int layerB, bool collides);
    static void ResetToDefaults();
};

}  // namespace eng
