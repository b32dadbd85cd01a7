#include "ui/FinishEndlessPanel.h"

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FinishEndlessPanel);

void FinishEndlessPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("notice", notice);
}

void FinishEndlessPanel::SetUp(std::string message) {
    shownMessage = std::move(message);
    eng::Log::Info("FinishEndlessPanel.SetUp message='{}'", shownMessage);
    Open();
    if (ResultPrompt* card = notice.Get()) {
        // The run asked for a level past the last one there is; the one before it was played.
        const int lastReached = CurrentRun::IsLive() ? CurrentRun::Level() - 1 : 1;
        card->ShowNotice(shownMessage, lastReached, CurrentRun::Mode());
    }
}

}  // namespace tovarra
