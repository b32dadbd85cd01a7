#pragma once

#include "engine/Event.h"

namespace eng {

// Button clicks and other canvas callbacks are ordinary events.
template <typename... Args>
using UIEvent = Event<Args...>;

}  // namespace eng
