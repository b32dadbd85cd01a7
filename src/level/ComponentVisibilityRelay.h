#pragma once

#include <string_view>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// Passes the visibility notices of a renderer on this object to a component further up that
// draws nothing itself (the hero's body is drawn by child parts). The target is the nearest
// component of targetType() on this object or a parent, unless `target` names one.
class ComponentVisibilityRelay : public eng::Component {
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override { FindTarget(); }
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    eng::Component* target() const { return target_.Get(); }

protected:
    virtual std::string_view targetType() const = 0;

private:
    eng::Component* FindTarget();
    // Notices reach components of the renderer's own object anyway; passing them again there
    // would deliver each one twice.
    eng::Component* Receiver();

    eng::Handle<eng::Component> target_;
};

}  // namespace tovarra
