/*
 * Switches the object that carries the block on or off as a whole.
 */
#include "ui/panels/SubPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SubPanel);

void SubPanel::SetActive(bool active) {
    gameObject().SetActive(active);
}

}  // namespace tovarra
