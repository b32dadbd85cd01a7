#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/FlyingKey.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace tovarra {

// The HUD's collected-key slots, one per key id: a key shows in its slot once its flight lands.
// A collected key's picture flies from the key to its slot, and a key handed to a prison flies
// from its slot to the lock.
class KeyPanel : public eng::Component, public Singleton<KeyPanel> {
    TOVARRA_COMPONENT(KeyPanel)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Empties every slot and shows the panel.
    void SetUp();
    void SetActive(bool active);
    // Shows or hides slot `index`; an index without a slot is ignored.
    void SetKey(int index, bool active);
    // Where a collected key flies to; null for an index without a slot.
    eng::GameObject* GetTarget(int index) const;
    int ShownKeyCount() const;

    // A key picture flying from a level object to slot `index`, or from the slot to a level
    // object; a slot without a picture, or a hidden panel, draws no flight.
    void FlyToSlot(int index, eng::GameObject& from, float seconds);
    void FlyFromSlot(int index, eng::GameObject& to, float seconds);
    bool isFlying(int index) const;

    std::vector<eng::Handle<eng::GameObject>> keys;
    // One flying picture per slot, hidden until a key flies.
    std::vector<eng::Handle<eng::RectTransform>> flyKeys;

private:
    void InstallFlights();
    FlyingKey* Flight(int index);

    std::vector<FlyingKey> flights_;
};

}  // namespace tovarra
