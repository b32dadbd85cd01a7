#pragma once

#include "engine/Handle.h"

namespace tovarra {

// The static `Instance` of a scene singleton. The first live claimant wins; the slot reads as
// empty once that component is destroyed, so a reloaded scene can claim it again.
template <typename T>
class Singleton {
public:
    static T* Instance() { return Slot().Get(); }

protected:
    // Returns true when `self` holds the slot afterwards.
    static bool ClaimInstance(T& self) {
        if (T* current = Slot().Get()) {
            return current == &self;
        }
        Slot() = &self;
        return true;
    }
    static void ReleaseInstance(T& self) {
        if (Slot().Get() == &self) {
            Slot().Reset();
        }
    }
    static void ClearInstance() { Slot().Reset(); }

private:
    static eng::Handle<T>& Slot() {
        static eng::Handle<T> slot;
        return slot;
    }
};

}  // namespace tovarra
