/*
 * One flag, isActive, decides both which label shows and whether the picture turns. Start applies
 * the value loaded from content. After that SetActive changes the flag and refreshes the labels at
 * once, while Update reads it every frame.
 */
#include "level/LeverScreen.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LeverScreen);

namespace {

constexpr std::size_t kAxisZ = 2;

void ShowLabel(const eng::Handle<eng::Label>& label, bool shown) {
    if (eng::Label* text = label.Get()) {
        text->gameObject().SetActive(shown);
    }
}

}  // namespace

void LeverScreen::Reflect(eng::Archive& archive) {
    archive.Field("fan", fan);
    archive.Field("on", on);
    archive.Field("off", off);
    archive.Field("isActive", isActive);
    archive.Field("axis", axis);
}

void LeverScreen::Start() {
    ShowLabels();
}

void LeverScreen::Update() {
    if (!isActive) {
        return;
    }
    if (eng::GameObject* picture = fan.Get()) {
        // The step is per frame, not per second: at 60 frames a second the picture turns 240
        // degrees each second.
        picture->SetLocalRotation(picture->localRotation() + kFanDegreesPerFrame * SpinSign());
    }
}

void LeverScreen::SetActive(bool active) {
    const eng::GameObject* holder = gameObject().parent();
    eng::Log::Info("{} {}", holder != nullptr ? holder->name : name(), active ? "True" : "False");
    isActive = active;
    ShowLabels();
}

void LeverScreen::ShowLabels() const {
    ShowLabel(on, isActive);
    ShowLabel(off, !isActive);
}

float LeverScreen::SpinSign() const {
    // Fewer than three entries or a z of zero keeps the picture still. A z of -2.5 gives -1, so
    // its size does not change the speed.
    if (axis.size() <= kAxisZ || axis[kAxisZ] == 0.0f) {
        return 0.0f;
    }
    return axis[kAxisZ] > 0.0f ? 1.0f : -1.0f;
}

}  // namespace tovarra
