#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationEvent.h"

namespace eng {

class Component;
class GameObject;

using AnimationEventCallback = std::function<void(const AnimationEvent&)>;

// Named callbacks that animator clips call by name, the way a content file can only refer to
// code. A callback belongs to the component that registered it: it is called for events fired on
// that component's object and forgotten once the component is destroyed.
class AnimationEventRegistry {
public:
    static void Register(Component& owner, std::string_view name, AnimationEventCallback callback);
    // Calls every live callback of `object` named event.name; `componentType` (when not empty)
    // limits the call to components of that type. Returns how many were called.
    static int Dispatch(GameObject& object, const AnimationEvent& event,
                        std::string_view componentType = {});
    // Forgets the callbacks of `owner` (normally not needed: dead owners are dropped on their own).
    static void Unregister(const Component& owner);
    static std::size_t size();
};

// Shorthand for components: RegisterAnimationEvent(*this, "OnOpened", [this] { ... }).
void RegisterAnimationEvent(Component& owner, std::string_view name,
                            AnimationEventCallback callback);
void RegisterAnimationEvent(Component& owner, std::string_view name,
                            std::function<void()> callback);

}  // namespace eng
