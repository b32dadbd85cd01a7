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

void FinishEndlessPanel::SetUp(CardText message) {
    shownMessage = message.Text();
    eng::Log::Info("FinishEndlessPanel.SetUp message='{}'", shownMessage);
    Open();
    if (ResultPrompt* card = notice.Get()) {
        // The run asked for a level past the last one there is; the one before it was played.
        const int lastReached = CurrentRun::IsLive() ? CurrentRun::Level() - 1 : 1;
        card->ShowNotice(std::move(message), lastReached, CurrentRun::Mode());
    }
}

}  // namespace tovarra
