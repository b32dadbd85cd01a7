#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace tovarra {

// The home screen's way into the achievements: its button opens the panel, and its mark shows
// while some tier can be claimed. The mark is looked at when the button shows, whenever a
// progress is stored and after every claim, so it is never left over from a tier just paid.
class AchievementNoticeCheck : public eng::Component {
    TOVARRA_COMPONENT(AchievementNoticeCheck)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Refresh();

    eng::Handle<eng::GameObject> noticeObj;

private:
    eng::Event<int>::Token progressListener_ = 0;
    eng::Event<>::Token claimListener_ = 0;
};

}  // namespace tovarra
