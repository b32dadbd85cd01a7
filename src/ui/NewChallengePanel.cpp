#include "ui/NewChallengePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(NewChallengePanel);

void NewChallengePanel::SetUp(GameMode mode) {
    currentMode = mode;
    eng::Log::Info("NewChallengePanel.SetUp mode={}", ModeName(mode));
    Open();
}

}  // namespace tovarra
