#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace tovarra {

// The pool of short effects, for the parts beneath the level elements that keep it (the heroes'
// landing dust, revive flash and floating texts). The pool claims the slot when it wakes; until
// then, or once it is gone, nothing shows.
class IEffectPool {
public:
    virtual ~IEffectPool() = default;

    // Shows a free effect of `type` at `at`; nothing for a type the pool cannot make.
    virtual void Show(int type, eng::Vec2 at) = 0;
    // The same for an effect that shows a text, e.g. a floating "-1".
    virtual void Show(int type, eng::Vec2 at, const std::string& text) = 0;

    // The live pool, or null. The first live claimant holds the slot.
    static IEffectPool* Live() { return Slot().Get(); }

protected:
    static void ClaimLive(IEffectPool& pool) {
        if (Slot().Get() == nullptr) {
            Slot() = &pool;
        }
    }
    static void ReleaseLive(IEffectPool& pool) {
        if (Slot().Get() == &pool) {
            Slot().Reset();
        }
    }

private:
    static eng::Handle<IEffectPool>& Slot() {
        static eng::Handle<IEffectPool> slot;
        return slot;
    }
};

}  // namespace tovarra
