#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/UIEvent.h"

namespace eng {
class AudioSource;
class Button;
class SkeletonAnimation;
class SpriteRenderer;
struct AnimationEvent;
}  // namespace eng

namespace tovarra {

// The intro scene, played once per installation. Its timeline's events call PlaySFX, SetAnim,
// AddAnim and at its end LoadScene; a skip fades the sound out and the cover in before the
// loader scene starts. The skip button, the jump key and the back key all skip.
class IntroSceneManager : public eng::Component {
    TOVARRA_COMPONENT(IntroSceneManager)
public:
    static constexpr int kLoaderBuildIndex = 1;
    static constexpr float kSkipFadePerSecond = 2.0f;
    // Seconds after which the loader starts even if the timeline never called LoadScene (a
    // broken or missing timeline must not keep a first start here forever).
    static constexpr float kDefaultMaxIntroSeconds = 10.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The event's text names the sound.
    void PlaySFX(const eng::AnimationEvent& event);
    // The event's integer picks the entry of `anims`, its text names the animation.
    void SetAnim(const eng::AnimationEvent& event);
    void AddAnim(const eng::AnimationEvent& event);
    // The intro's end; ignored once the player skipped.
    void LoadScene();
    void Skip();

    std::vector<eng::Handle<eng::SkeletonAnimation>> anims;
    eng::Handle<eng::AudioSource> audio;
    eng::Handle<eng::GameObject> skipBtn;
    eng::Handle<eng::SpriteRenderer> sr;
    float maxIntroSeconds = kDefaultMaxIntroSeconds;

    bool isSkipped() const { return isSkipped_; }
    bool isLeaving() const { return isLeaving_; }

private:
    eng::SkeletonAnimation* Anim(int index, const char* call) const;
    eng::Routine DoSkipFade();
    void StartLoader();

    bool isSkipped_ = false;
    bool isLeaving_ = false;
    eng::Handle<eng::Button> skipButton_;
    eng::UIEvent<>::Token skipToken_ = 0;
};

}  // namespace tovarra
