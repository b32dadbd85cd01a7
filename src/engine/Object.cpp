/*
 * Gives each live object a slot and generation, and turns that pair back into a pointer.
 * Construction claims a slot in one shared table and destruction releases it for reuse. Resolve
 * compares generations, so a handle to a dead object yields null even after its slot has a new
 * owner.
 */
#include "engine/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out, so a zero handle is empty
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& table = Table();
    if (!table.freeSlots.empty()) {
        slot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    // Taken only after the push_back above, which may reallocate the slots and invalidate
    // references.
    Slot& entry = table.slots[slot_];
    entry.object = this;
    generation_ = entry.generation;
    ++table.live;
}

Object::~Object() {
    HandleTable& table = Table();
    Slot& entry = table.slots[slot_];
    entry.object = nullptr;
    ++entry.generation;
    // On wraparound zero is skipped, so no live object has generation 0.
    if (entry.generation == 0) {
        entry.generation = 1;
    }
    table.freeSlots.push_back(slot_);
    --table.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    HandleTable& table = Table();
    if (slot == 0 || slot >= table.slots.size()) {
        return nullptr;
    }
    const Slot& entry = table.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace eng
