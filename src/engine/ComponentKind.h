#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// The kinds of component the world keeps ready-made lists of, so the frame systems never scan
// the tree to find them. A component may be of several kinds (bits of a mask).
enum class ComponentKind : uint8_t { Camera, Renderer, Animated, Mask };

inline constexpr std::size_t kComponentKindCount = 4;

constexpr uint32_t KindBit(ComponentKind kind) {
    return 1u << static_cast<uint32_t>(kind);
}

}  // namespace eng
