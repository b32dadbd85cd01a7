#include "engine/anim/AnimationSystem.h"

#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/anim/Animated.h"

namespace eng {

void AnimationSystem::Animate(World& world) {
    // Handles, because an animation event may destroy or deactivate what comes later.
    std::vector<Handle<Component>> animated = world.Enabled(ComponentKind::Animated);
    for (const Handle<Component>& handle : animated) {
        Component* component = handle.Get();
        if (component != nullptr && component->isActiveAndEnabled() && !component->isDestroying()) {
            component->AsAnimated()->Advance(world.time());
        }
    }
}

}  // namespace eng
