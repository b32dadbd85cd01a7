/*
 * Turns presses of a button on the same object into an on/off state and passes each change to the
 * listeners for its type. Awake hooks Toggle to the button's event and puts the lamp out, Start
 * gathers the listeners, and each press then updates lamp, sound and listeners in that order.
 */
#include "level/TapSwitch.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "hero/Button2D.h"
#include "hero/Button2D2.h"
#include "hero/SpriteButton.h"
#include "level/TriggerableObject.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(TapSwitch);

void TapSwitch::Reflect(eng::Archive& archive) {
    archive.Field("colorType", type);
    archive.Field("onLamp", onLamp);
    archive.Field("tapSFX", tapSFX);
}

eng::Event<>* TapSwitch::ButtonEvent() const {
    // The first kind found wins, so an object with several buttons answers to one; with none,
    // Awake binds nothing.
    if (auto* tap = GetComponent<Button2D>()) {
        return &tap->callback;
    }
    if (auto* hold = GetComponent<Button2D2>()) {
        return &hold->callback;
    }
    if (auto* plain = GetComponent<SpriteButton>()) {
        return &plain->action;
    }
    return nullptr;
}

void TapSwitch::Awake() {
    if (eng::Event<>* pressed = ButtonEvent()) {
        // Bound to this switch, so a button outliving it never calls into a destroyed one.
        pressed->Add(*this, [this] { Toggle(); });
    }
    if (eng::GameObject* lamp = onLamp.Get()) {
        lamp->SetActive(false);
    }
}

void TapSwitch::Start() {
    // Looked up once, so listeners created later are not told of presses.
    listeners_ = TriggerableObject::FindListeners(gameObject(), type);
}

void TapSwitch::Toggle() {
    // Flipped first, so the lamp and the listeners both get the new state.
    isOn_ = !isOn_;
    if (eng::GameObject* lamp = onLamp.Get()) {
        lamp->SetActive(isOn_);
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !tapSFX.empty()) {
        sound->PlaySFX(tapSFX);
    }
    for (const eng::Handle<IOnTriggered>& listener : listeners_) {
        if (IOnTriggered* target = listener.Get()) {
            if (isOn_) {
                target->OnActivated(gameObject());
            } else {
                target->OnReleased(gameObject());
            }
        }
    }
}

}  // namespace tovarra
