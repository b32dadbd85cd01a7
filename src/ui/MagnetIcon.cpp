#include "ui/MagnetIcon.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MagnetIcon);

namespace {
constexpr int kSecondsPerMinute = 60;
}

void MagnetIcon::Reflect(eng::Archive& archive) {
    archive.Field("timeText", timeText);
}

void MagnetIcon::SetActive(bool active) {
    gameObject().SetActive(active);
}

void MagnetIcon::Count(int seconds) {
    if (seconds <= 0) {
        if (eng::Label* label = timeText.Get()) {
            label->SetText(kTimeOutText);
        }
        return;
    }
    UpdateTime(seconds);
}

void MagnetIcon::UpdateTime(int seconds) {
    if (eng::Label* label = timeText.Get()) {
        label->SetText(TimeText(seconds));
    }
}

std::string MagnetIcon::TimeText(int seconds) {
    return fmt::format("{:02d}:{:02d}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

std::string MagnetIcon::shownText() const {
    const eng::Label* label = timeText.Get();
    return label != nullptr ? label->text : std::string();
}

}  // namespace tovarra
