#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace eng {
class Graphic;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

class MessagePanel2;

// The loader scene: reads the main scene in the background behind a turning spinner and a
// dotted "loading" text, then says it is ready, fills the bar and lets the main scene in.
class GameLoader : public eng::Component {
    TOVARRA_COMPONENT(GameLoader)
public:
    static constexpr const char* kMainScene = "MainGame";
    static constexpr const char* kReadyText = "Ready!!!";
    static constexpr const char* kLoadingText = "Loading";
    static constexpr const char* kRetryText = "The game could not be loaded.\nTap to try again";
    static constexpr const char* kLogoIntro = "logo2";
    static constexpr const char* kLogoIdle = "logo_idle";
    static constexpr float kStartDelaySeconds = 0.1f;
    static constexpr float kTextStepSeconds = 0.15f;
    static constexpr float kSpinDegreesPerFrame = 2.0f;
    static constexpr float kExtraSpinSeconds = 0.3f;
    static constexpr float kReadySeconds = 0.5f;
    static constexpr float kReadySpinDegreesPerFrame = 20.0f;
    static constexpr float kReadyEasePerFrame = 0.2f;

    void Start() override;
    void Reflect(eng::Archive& archive) override;

    eng::Handle<eng::Label> text;
    eng::Handle<eng::Image> loadingBar;
    eng::Handle<eng::SkeletonAnimation> anim;
    // The spinner's object; the graphic on it fades out once the main scene is ready.
    eng::Handle<eng::GameObject> loading;
    eng::Handle<MessagePanel2> messagePanel;
    eng::RoutineHandle c;

private:
    eng::Routine DoLoading();
    eng::Routine DoOfferRetry();
    eng::Routine DoText();
    eng::Routine DoReady();
    void Spin(float degrees);

    eng::Handle<eng::Graphic> spinnerImage_;
};

}  // namespace tovarra
