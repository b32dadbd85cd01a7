#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Label;
}

namespace tovarra {

// The HUD's magnet icon with the seconds of magnet left, as minutes and seconds.
class MagnetIcon : public eng::Component {
    TOVARRA_COMPONENT(MagnetIcon)
public:
    static constexpr const char* kTimeOutText = "Time Out";

    void Reflect(eng::Archive& archive) override;

    void SetActive(bool active);
    // Whole seconds of magnet left; none left reads "Time Out".
    void Count(int seconds);
    void UpdateTime(int seconds);

    // "mm:ss"; the minutes keep two digits below ten minutes.
    static std::string TimeText(int seconds);
    std::string shownText() const;

    eng::Handle<eng::Label> timeText;
};

}  // namespace tovarra
