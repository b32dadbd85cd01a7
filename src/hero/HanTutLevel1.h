#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace tovarra {

// The hand of the very first level: shown on the first play of level 1 only.
class HanTutLevel1 : public eng::Component {
    TOVARRA_COMPONENT(HanTutLevel1)
public:
    static constexpr int kTutorialLevel = 1;
    static constexpr std::string_view kEventPrefix = "Tut_Level1_Version_";

    void Start() override;

    // The analytics event of the first showing for the game version `version`.
    static std::string EventName(std::string_view version);
};

}  // namespace tovarra
