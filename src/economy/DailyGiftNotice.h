#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// The mark on a daily-gift entry: shown exactly while a day's tile can be claimed. It looks
// again whenever it is shown and after every claim.
class DailyGiftNotice : public eng::Component {
    TOVARRA_COMPONENT(DailyGiftNotice)
public:
    void Reflect(eng::Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

    void Check();
    bool isShown() const;

    eng::Handle<eng::GameObject> noticeObj;

private:
    eng::Event<>::Token claimListener_ = 0;
};

}  // namespace tovarra
