#include "ui/FinishChallengePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FinishChallengePanel);

void FinishChallengePanel::SetUp(GameMode mode) {
    shownMode = mode;
    eng::Log::Info("FinishChallengePanel.SetUp mode={}", ModeName(mode));
    Open();
}

}  // namespace tovarra
