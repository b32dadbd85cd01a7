#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/FixedJoint2D.h"

namespace tovarra {

// A cable in the scenery, hung from the joint that holds its end. It does nothing by itself;
// the channel it belongs to shows on its symbol.
class Wire : public eng::Component {
    TOVARRA_COMPONENT(Wire)
public:
    void Reflect(eng::Archive& archive) override;

    eng::Handle<eng::FixedJoint2D> hj;
};

}  // namespace tovarra
