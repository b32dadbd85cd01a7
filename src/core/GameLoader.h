#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace tovarra {

class MessagePanel2;

// The loader scene: reads the main scene in the background behind a spinner and a dotted
// "loading" text, then says it is ready and lets the main scene in.
class GameLoader : public eng::Component {
    TOVARRA_COMPONENT(GameLoader)
public:
    static constexpr const char* kMainScene = "MainGame";
    static constexpr const char* kReadyText = "Ready!!!";
    static constexpr float kStartDelaySeconds = 0.1f;
    static constexpr float kTextStepSeconds = 0.15f;
    static constexpr float kSpinDegreesPerFrame = 2.0f;
    static constexpr float kExtraSpinSeconds = 0.3f;
    static constexpr float kReadySeconds = 0.5f;
    static constexpr float kReadySpinDegreesPerFrame = 20.0f;
    static constexpr float kReadyEasePerFrame = 0.2f;

    void Start() override;
    void Reflect(eng::Archive& archive) override;

    // Stand-ins for the rich-text label, the loading bar's fill and the spinner image's colour.
    std::string text = "Loading";
    float loadingBar = 0.0f;
    eng::Color spinnerColor = eng::Color::White();
    eng::Handle<eng::GameObject> loading;
    eng::Handle<MessagePanel2> messagePanel;
    eng::RoutineHandle c;

private:
    eng::Routine DoLoading();
    eng::Routine DoText();
    void Spin(float degrees);
};

}  // namespace tovarra
