/*
 * Shows or hides a notice object according to whether the free spin is ready, read once whenever
 * the component is enabled.
 */
#include "ui/SpinNoticeCheck.h"

#include "economy/FreeSpin.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpinNoticeCheck);

void SpinNoticeCheck::Reflect(eng::Archive& archive) {
    archive.Field("noticeObj", noticeObj);
}

void SpinNoticeCheck::OnEnable() {
    if (eng::GameObject* notice = noticeObj.Get()) {
        notice->SetActive(FreeSpin::IsReady());
    }
}

}  // namespace tovarra
