#pragma once

#include "engine/Component.h"

namespace eng {

// Fades and gates a whole subtree: alpha multiplies every graphic below, interactable turns
// off the buttons below, and blocksRaycasts lets pointers pass through the subtree's graphics.
class CanvasGroup : public Component {
    TOVARRA_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Reflect(Archive& archive) override;

    // Combined effect of the enabled groups on `object` and its ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Combine(Effect parent, const CanvasGroup& group);
    static Effect Of(const GameObject& object);
};

}  // namespace eng
