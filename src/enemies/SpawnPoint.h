#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace tovarra {

// A marker in a level that places one pooled coin where it stands when the level starts, and
// hides it again (back to the pool) when the marker goes.
class SpawnPoint : public eng::Component {
    TOVARRA_COMPONENT(SpawnPoint)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnDisable() override;

    eng::GameObject* placed() const { return obj_.Get(); }

    // Notes for level design; placement follows the marker's own transform.
    int id = 0;
    eng::Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;

private:
    eng::Routine DoPlace();

    eng::Handle<eng::GameObject> obj_;
};

}  // namespace tovarra
