#pragma once

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Animator;
}

namespace tovarra {

// A small animated marker that can point out where a level ends. It waits hidden at its
// parent's origin until someone asks for it; the newest marker to start is the one in use.
class FinishMark : public eng::Component, public Singleton<FinishMark> {
    TOVARRA_COMPONENT(FinishMark)
public:
    static constexpr float kCloseDelaySeconds = 1.0f;
    static constexpr const char* kCloseTrigger = "Close";

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Shows the marker, which closes itself a second later.
    void SetUp();
    void Deactive();

    eng::Handle<eng::Animator> anim;
};

}  // namespace tovarra
