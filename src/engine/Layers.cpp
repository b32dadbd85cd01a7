/*
 * Holds one process-wide table of layer names and a 32-by-32 collision matrix, one bit per layer
 * pair. The table fills itself with defaults on first use, and every accessor goes through it.
 * Out-of-range layer numbers are tolerated: setters ignore them, and queries answer with an empty
 * name or false.
 */
#include "engine/Layers.h"

#include "engine/Log.h"

namespace eng {
namespace {

struct LayerTable {
    std::array<std::string, kLayerCount> names;
    std::array<uint32_t, kLayerCount> collisionRows;

    LayerTable() { Reset(); }
    void Reset() {
        // Wipes custom names first, so slots without a default end up empty.
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        collisionRows.fill(0xFFFFFFFFu);
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool Valid(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Table().names;
    for (int i = 0; i < kLayerCount; ++i) {
        // Unnamed slots are skipped, otherwise an empty name would match the first of them. If two
        // layers share a name, the lowest index wins.
        if (!names[static_cast<std::size_t>(i)].empty() &&
            names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return Valid(layer) ? Table().names[static_cast<std::size_t>(layer)] : "";
}

void Layers::SetName(int layer, std::string name) {
    if (Valid(layer)) {
        Table().names[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warn("Unknown layer '{}'", name);
            continue;
        }
        mask.bits |= 1u << layer;
    }
    return mask;
}

bool Layers::Collides(int layerA, int layerB) {
    if (!Valid(layerA) || !Valid(layerB)) {
        return false;
    }
    // Row A, bit B holds the answer; reading one row is enough because SetCollides keeps the
    // matrix symmetric.
    return (Table().collisionRows[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

void Layers::SetCollides(int layerA, int layerB, bool collides) {
    if (!Valid(layerA) || !Valid(layerB)) {
        return;
    }
    auto& rows = Table().collisionRows;
    // Writes one direction only, so it runs twice: turning off 4 and 5 clears bit 5 of row 4 and
    // bit 4 of row 5.
    auto set = [&](int row, int column) {
        uint32_t bit = 1u << column;
        rows[static_cast<std::size_t>(row)] = collides ? rows[static_cast<std::size_t>(row)] | bit
                                                       : rows[static_cast<std::size_t>(row)] & ~bit;
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

void Layers::ResetToDefaults() {
    Table().Reset();
}

}  // namespace eng
