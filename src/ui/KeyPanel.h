#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// The HUD's collected-key slots, one per key id: a key shows in its slot once its flight lands.
class KeyPanel : public eng::Component, public Singleton<KeyPanel> {
    TOVARRA_COMPONENT(KeyPanel)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override;

    // Empties every slot and shows the panel.
    void SetUp();
    void SetActive(bool active);
    // Shows or hides slot `index`; an index without a slot is ignored.
    void SetKey(int index, bool active);
    // Where a collected key flies to; null for an index without a slot.
    eng::GameObject* GetTarget(int index) const;
    int ShownKeyCount() const;

    std::vector<eng::Handle<eng::GameObject>> keys;
};

}  // namespace tovarra
