/*
 * Activates the panel's object before the base class opens it, and deactivates it after the base
 * close.
 */
#include "ui/IQPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(IQPanel);

void IQPanel::Open() {
    gameObject().SetActive(true);
    Panel::Open();
}

void IQPanel::Close() {
    Panel::Close();
    gameObject().SetActive(false);
}

}  // namespace tovarra
