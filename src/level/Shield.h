#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"

namespace eng {
class Collider2D;
}

namespace tovarra {

// The shield pick-up. Its collider carries the "Shield" tag: the hero that touches it raises the
// shield on both heroes through its own contacts, and the pick-up only goes away.
class Shield : public eng::Component {
    TOVARRA_COMPONENT(Shield)
public:
    static constexpr int kSparkleEffect = 1;

    void Reflect(eng::Archive& archive) override {}
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    bool isLeaving_ = false;
};

}  // namespace tovarra
