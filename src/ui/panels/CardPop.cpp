/*
 * Scales a card up frame by frame and reports the end through the caller's flag, which must
 * outlive the routine.
 */
#include "ui/panels/CardPop.h"

#include "engine/Component.h"
#include "engine/Time.h"

namespace tovarra {

eng::Routine CardPop::Run(const eng::Component& owner, eng::Handle<eng::GameObject> card,
                          bool& popped) {
    popped = false;
    float elapsed = 0.0f;
    while (elapsed < kSeconds) {
        const float share = elapsed / kSeconds;
        // Share * (2 - share) rises from 0 towards 1: halfway it is 0.75, so the scale is 0.8 +
        // 0.2 * 0.75 = 0.95.
        const float scale = kStartScale + (1.0f - kStartScale) * share * (2.0f - share);
        if (eng::GameObject* shown = card.Get()) {
            shown->SetLocalScale({scale, scale});
        }
        co_await eng::NextFrame{};
        elapsed += owner.time().unscaledDeltaTime;
    }
    // The loop stops before share reaches 1, so the exact full size is set here.
    if (eng::GameObject* shown = card.Get()) {
        shown->SetLocalScale({1.0f, 1.0f});
    }
    popped = true;
}

}  // namespace tovarra
