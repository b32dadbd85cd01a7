/*
 * Draws collected keys on the HUD by answering the level code through four function hooks.
 * InstallFlights() sets the hooks, and each call either switches a slot on or off or starts a
 * picture flying between a slot and a level object. Update() then moves the pictures, and SetUp()
 * stops them and empties the slots for a new run. Slots and pictures are matched by position, so
 * one key id indexes both lists.
 */
#include "ui/KeyPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroContacts.h"
#include "level/KeyLockFlight.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(KeyPanel);

void KeyPanel::Reflect(eng::Archive& archive) {
    archive.Field("keys", keys);
    archive.Field("flyKeys", flyKeys);
}

void KeyPanel::Awake() {
    ClaimInstance(*this);
    // A panel that is not the current instance stops here, so it leaves the hooks alone and its
    // empty flights_ makes Flight() return null.
    if (Instance() != this) {
        return;
    }
    flights_.clear();
    for (const eng::Handle<eng::RectTransform>& picture : flyKeys) {
        flights_.emplace_back(picture);
    }
    InstallFlights();
}

void KeyPanel::InstallFlights() {
    // The level keeps the timing of every key: these only fill, empty and draw, so a replay
    // lands its keys on the same frame with or without a HUD.
    KeyFlight::showKey = [](int keyId) {
        // The hooks capture no panel and look the instance up on each call, so a call made while
        // there is none does nothing.
        if (KeyPanel* panel = Instance()) {
            panel->SetKey(keyId, true);
        }
    };
    KeyFlight::fly = [](int keyId, eng::GameObject& from, float seconds) {
        if (KeyPanel* panel = Instance()) {
            panel->FlyToSlot(keyId, from, seconds);
        }
    };
    // A key handed to a prison leaves its slot as it flies to the lock.
    KeyLockFlight::setSlot = [](int keyId, bool shown) {
        if (KeyPanel* panel = Instance()) {
            panel->SetKey(keyId, shown);
        }
    };
    KeyLockFlight::fly = [](int keyId, eng::GameObject& lock, float seconds) {
        if (KeyPanel* panel = Instance()) {
            panel->FlyFromSlot(keyId, lock, seconds);
        }
    };
}

void KeyPanel::OnDestroy() {
    // Only the current instance clears the hooks, so destroying a spare panel does not cut off the
    // live one. The test has to run before ReleaseInstance() gives the instance up.
    if (Instance() == this) {
        KeyFlight::showKey = nullptr;
        KeyFlight::fly = nullptr;
        KeyLockFlight::setSlot = nullptr;
        KeyLockFlight::fly = nullptr;
    }
    ReleaseInstance(*this);
}

void KeyPanel::Update() {
    const float delta = time().deltaTime();
    for (FlyingKey& flight : flights_) {
        flight.Step(delta);
    }
}

FlyingKey* KeyPanel::Flight(int index) {
    // With three pictures, ids 0 to 2 pass and 3 gives null. activeInHierarchy() also refuses a
    // flight when a parent of the panel is hidden.
    if (index < 0 || static_cast<std::size_t>(index) >= flights_.size() ||
        !gameObject().activeInHierarchy()) {
        return nullptr;
    }
    return &flights_[static_cast<std::size_t>(index)];
}

void KeyPanel::FlyToSlot(int index, eng::GameObject& from, float seconds) {
    FlyingKey* flight = Flight(index);
    eng::GameObject* slot = GetTarget(index);
    // GetTarget() returns a slot even while it is inactive, so a key can fly to a slot that
    // SetKey() has not yet shown.
    auto* slotRect = slot != nullptr ? slot->GetComponent<eng::RectTransform>() : nullptr;
    if (flight == nullptr || slotRect == nullptr) {
        return;
    }
    flight->Start(FlyingKey::OfWorldObject(from), FlyingKey::OfHudElement(*slotRect), seconds);
}

void KeyPanel::FlyFromSlot(int index, eng::GameObject& to, float seconds) {
    FlyingKey* flight = Flight(index);
    eng::GameObject* slot = GetTarget(index);
    auto* slotRect = slot != nullptr ? slot->GetComponent<eng::RectTransform>() : nullptr;
    if (flight == nullptr || slotRect == nullptr) {
        return;
    }
    flight->Start(FlyingKey::OfHudElement(*slotRect), FlyingKey::OfWorldObject(to), seconds);
}

bool KeyPanel::isFlying(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < flights_.size() &&
           flights_[static_cast<std::size_t>(index)].isFlying();
}

void KeyPanel::SetUp() {
    // A flight of the last run has nowhere to land.
    for (FlyingKey& flight : flights_) {
        flight.Stop();
    }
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
        // activeSelf() reads the slot's own switch, so the count stays the same while the whole
        // panel is hidden.
        if (const eng::GameObject* object = slot.Get(); object != nullptr && object->activeSelf()) {
            ++shown;
        }
    }
    return shown;
}

}  // namespace tovarra
