#pragma once

#include "engine/Archive.h"

namespace eng {

// Things the operating system tells the game, queued at the start of the frame they arrive in.
enum class AppEvent { FocusGained, FocusLost, Paused, Resumed, QuitRequested };

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::AppEvent, "FocusGained", "FocusLost", "Paused", "Resumed", "QuitRequested");
