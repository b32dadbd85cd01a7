/*
 * Keeps both events as function-local statics, built on first use, so subscribers may come before
 * raisers.
 */
#include "core/common/PlayEvents.h"

namespace tovarra {

eng::Event<>& PlayEvents::onHeroDied() {
    static eng::Event<> event;
    return event;
}

eng::Event<int>& PlayEvents::onPrisonersFreed() {
    static eng::Event<int> event;
    return event;
}

}  // namespace tovarra
