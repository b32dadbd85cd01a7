#pragma once

#include <array>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// A prison, on an object tagged "Prison"; heroes hand their keys over here.
class Prison : public eng::Component {
    TOVARRA_COMPONENT(Prison)
public:
    static constexpr int kKeySlots = 2;

    void Reflect(eng::Archive& archive) override;

    // The hero carrying key `index` touched the prison; ignored once no key is needed.
    void OnKey(int index);

    int requireKey = 2;
    int skinID = 0;
    // Slot k holds k once key k has been handed over, -1 before.
    std::array<int, kKeySlots> temp{-1, -1};
};

}  // namespace tovarra
