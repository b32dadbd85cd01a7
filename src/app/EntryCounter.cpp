/*
 * Counts trigger entries; a collider that leaves and returns counts again.
 */
#include "app/EntryCounter.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(EntryCounter);

void EntryCounter::OnTriggerEnter2D(eng::Collider2D& other) {
    ++entries_;
}

}  // namespace tovarra
