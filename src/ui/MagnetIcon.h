#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Label;
}

namespace tovarra {

// The HUD's magnet icon with the seconds of magnet left, as minutes and seconds. It pops in when
// shown, beats through the last seconds so the end does not come unannounced, and gives one
// wobble and a falling tone when the time runs out.
class MagnetIcon : public eng::Component {
    TOVARRA_COMPONENT(MagnetIcon)
public:
    static constexpr const char* kTimeOutText = "Time Out";
    // The pop-in grows the icon from this scale to full size.
    static constexpr float kPopFromScale = 0.6f;
    // Beats per second, and how much larger the icon gets at each beat.
    static constexpr float kBeatsPerSecond = 2.0f;
    static constexpr float kBeatGrowth = 0.12f;
    // The time-out wobble: turns of this many degrees, fading out.
    static constexpr float kWobbleDegrees = 12.0f;
    static constexpr float kWobbleTurnsPerSecond = 4.0f;

    enum class Look { Still, Popping, Beating, Wobbling };

    void Reflect(eng::Archive& archive) override;
    void Update() override;

    void SetActive(bool active);
    // Whole seconds of magnet left; none left reads "Time Out".
    void Count(int seconds);
    void UpdateTime(int seconds);

    // "mm:ss"; the minutes keep two digits below ten minutes.
    static std::string TimeText(int seconds);
    std::string shownText() const;
    Look look() const { return look_; }

    // Fields, in the order content files list them.
    eng::Handle<eng::Label> timeText;
    // Seconds the pop-in and the time-out wobble take.
    float popSeconds = 0.3f;
    float wobbleSeconds = 0.8f;
    // From this many whole seconds left down to one, the icon beats.
    int hurrySeconds = 10;
    std::string timeOutSFX = "magnet_off";

private:
    void Begin(Look look);
    void Rest();

    Look look_ = Look::Still;
    float lookTime_ = 0.0f;
    int shownSeconds_ = -1;
};

}  // namespace tovarra
