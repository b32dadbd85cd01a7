#include "ui/KeyPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "hero/HeroContacts.h"
#include "level/KeyLockFlight.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(KeyPanel);

void KeyPanel::Reflect(eng::Archive& archive) {
    archive.Field("keys", keys);
}

void KeyPanel::Awake() {
    ClaimInstance(*this);
    if (Instance() != this) {
        return;
    }
    // The flight itself keeps the hero's own timing, so a replay lands its keys on the same frame
    // with or without a HUD; the panel only fills the slot.
    KeyFlight::showKey = [](int keyId) {
        if (KeyPanel* panel = Instance()) {
            panel->SetKey(keyId, true);
        }
    };
    // A key handed to a prison leaves its slot as it flies to the lock.
    KeyLockFlight::setSlot = [](int keyId, bool shown) {
        if (KeyPanel* panel = Instance()) {
            panel->SetKey(keyId, shown);
        }
    };
}

void KeyPanel::OnDestroy() {
    if (Instance() == this) {
        KeyFlight::showKey = nullptr;
        KeyLockFlight::setSlot = nullptr;
    }
    ReleaseInstance(*this);
}

void KeyPanel::SetUp() {
    for (const eng::Handle<eng::GameObject>& slot : keys) {
        if (eng::GameObject* object = slot.Get()) {
            object->SetActive(false);
        }
    }
    SetActive(true);
}

void KeyPanel::SetActive(bool active) {
    gameObject().SetActive(active);
}

void KeyPanel::SetKey(int index, bool active) {
    if (eng::GameObject* slot = GetTarget(index)) {
        slot->SetActive(active);
    }
}

eng::GameObject* KeyPanel::GetTarget(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) {
        return nullptr;
    }
    return keys[static_cast<std::size_t>(index)].Get();
}

int KeyPanel::ShownKeyCount() const {
    int shown = 0;
    for (const eng::Handle<eng::GameObject>& slot : keys) {
        if (const eng::GameObject* object = slot.Get(); object != nullptr && object->activeSelf()) {
            ++shown;
        }
    }
    return shown;
}

}  // namespace tovarra
