#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "level/IVisibleCheck.h"

namespace tovarra {

// Passes the visibility notices of a renderer on this object to the nearest IVisibleCheck on
// this object or a parent (a lift, whose cabin is drawn by a child), unless `target` names one.
class VisibleListenner : public eng::Component {
    TOVARRA_COMPONENT(VisibleListenner)
public:
    eng::Handle<IVisibleCheck> target;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    IVisibleCheck* Target();
};

}  // namespace tovarra
