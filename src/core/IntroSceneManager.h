#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace tovarra {

// The intro scene, played once per installation. Its animation calls the operations below; a
// skip fades the sound out and the cover in before the loader scene starts.
class IntroSceneManager : public eng::Component {
    TOVARRA_COMPONENT(IntroSceneManager)
public:
    static constexpr int kLoaderBuildIndex = 1;
    static constexpr float kSkipFadePerSecond = 2.0f;
    static constexpr float kDefaultIntroSeconds = 8.0f;

    void Awake() override;
    void Reflect(eng::Archive& archive) override;

    void PlaySFX(const std::string& clip);
    void SetAnim(int animIndex, const std::string& animation);
    void AddAnim(int animIndex, const std::string& animation);
    // The intro's end; ignored once the player skipped.
    void LoadScene();
    void Skip();

    eng::Handle<eng::GameObject> skipBtn;
    // Stand-ins for the cover sprite's colour and the intro sound.
    eng::Color coverColor = eng::Color::Black().WithAlpha(0.0f);
    float volume = 1.0f;
    bool isAudioPlaying = false;
    bool isSkipped = false;
    // When the intro's animation ends, if nothing calls LoadScene sooner.
    float introSeconds = kDefaultIntroSeconds;

private:
    eng::Routine DoSkipFade();
    void StartLoader();
};

}  // namespace tovarra
