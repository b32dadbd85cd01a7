/*
 * Awake wires the click and subscribes to the progress and claim events. Both events and OnEnable
 * lead to Refresh, which works the mark out anew instead of tracking changes.
 */
#include "ui/AchievementNoticeCheck.h"

#include "core/common/PrefInfo.h"
#include "economy/AchievementProgress.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "ui/AchievementPanel.h"
#include "ui/AchievementRow.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(AchievementNoticeCheck);

void AchievementNoticeCheck::Reflect(eng::Archive& archive) {
    archive.Field("noticeObj", noticeObj);
}

void AchievementNoticeCheck::Awake() {
    if (eng::Button* button = gameObject().GetComponent<eng::Button>()) {
        button->onClick.Add(*this, [] {
            // Looked up at each click, so a click while no panel exists does nothing.
            if (AchievementPanel* panel = AchievementPanel::Instance()) {
                panel->SetUp();
            }
        });
    }
    progressListener_ = PrefInfo::onAchievementProgress().Add(*this, [this](int) { Refresh(); });
    claimListener_ = AchievementRow::onClaimed().Add(*this, [this] { Refresh(); });
}

void AchievementNoticeCheck::OnEnable() {
    Refresh();
}

// Hands back the tokens taken in Awake, so that neither event calls into a destroyed component.
void AchievementNoticeCheck::OnDestroy() {
    PrefInfo::onAchievementProgress().Remove(progressListener_);
    AchievementRow::onClaimed().Remove(claimListener_);
}

void AchievementNoticeCheck::Refresh() {
    if (eng::GameObject* mark = noticeObj.Get()) {
        mark->SetActive(AchievementProgress::AnyClaimable());
    }
}

}  // namespace tovarra
