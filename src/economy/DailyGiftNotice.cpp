/*
 * Keeps a mark's active state equal to CanClaimToday, checked on enabling and, while enabled, on
 * each claim signal.
 */
#include "economy/DailyGiftNotice.h"

#include "economy/DailyRewardPanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(DailyGiftNotice);

void DailyGiftNotice::Reflect(eng::Archive& archive) {
    archive.Field("noticeObj", noticeObj);
}

void DailyGiftNotice::OnEnable() {
    // Zero means no listener is held, so a repeated OnEnable does not add a second one.
    if (claimListener_ == 0) {
        claimListener_ = DailyRewardPanel::onClaimed().Add(*this, [this] { Check(); });
    }
    Check();
}

void DailyGiftNotice::OnDisable() {
    DailyRewardPanel::onClaimed().Remove(claimListener_);
    // Back to zero, or the next OnEnable would not register again.
    claimListener_ = 0;
}

void DailyGiftNotice::Check() {
    if (eng::GameObject* mark = noticeObj.Get()) {
        mark->SetActive(DailyRewardPanel::CanClaimToday());
    }
}

bool DailyGiftNotice::isShown() const {
    const eng::GameObject* mark = noticeObj.Get();
    return mark != nullptr && mark->activeSelf();
}

}  // namespace tovarra
