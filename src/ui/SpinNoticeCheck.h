#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// The mark on the wheel's entry while the day's free spin waits; looked at each time the entry
// shows, so it never costs a frame.
class SpinNoticeCheck : public eng::Component {
    TOVARRA_COMPONENT(SpinNoticeCheck)
public:
    void Reflect(eng::Archive& archive) override;
    void OnEnable() override;

    eng::Handle<eng::GameObject> noticeObj;
};

}  // namespace tovarra
