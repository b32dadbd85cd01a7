/*
 * Plays the intro on a first start and hands over to the loader scene, or goes there at once when
 * the stored flag says the intro was already shown. Awake connects the timeline events, the skip
 * button and a time limit. The end of the timeline and the time limit both go through LoadScene,
 * while a skip goes through a fade; these paths meet in StartLoader, where isLeaving_ lets only
 * the first request through. Once isSkipped_ is set, the fade alone decides when the scene
 * changes.
 */
#include "core/IntroSceneManager.h"

#include <algorithm>

#include "core/SceneLoader.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(IntroSceneManager);

void IntroSceneManager::Reflect(eng::Archive& archive) {
    archive.Field("anims", anims);
    archive.Field("audio", audio);
    archive.Field("skipBtn", skipBtn);
    archive.Field("sr", sr);
    archive.Field("maxIntroSeconds", maxIntroSeconds);
}

void IntroSceneManager::Awake() {
    SceneLoader::Of(world());
    if (PrefInfo::GetInt(pref_keys::kIntro, 0) == 1) {
        // Its timeline would call operations that are not listening on a returning start.
        if (eng::Animator* timeline = GetComponent<eng::Animator>()) {
            timeline->SetEnabled(false);
        }
        StartLoader();
        return;
    }
    // Stored before the intro plays, so an intro closed halfway counts as shown too.
    PrefInfo::SetInt(pref_keys::kIntro, 1);
    eng::RegisterAnimationEvent(*this, "PlaySFX",
                                [this](const eng::AnimationEvent& e) { PlaySFX(e); });
    eng::RegisterAnimationEvent(*this, "SetAnim",
                                [this](const eng::AnimationEvent& e) { SetAnim(e); });
    eng::RegisterAnimationEvent(*this, "AddAnim",
                                [this](const eng::AnimationEvent& e) { AddAnim(e); });
    eng::RegisterAnimationEvent(*this, "LoadScene", [this] { LoadScene(); });
    if (eng::GameObject* button = skipBtn.Get()) {
        if (eng::Button* tappable = button->GetComponentInChildren<eng::Button>()) {
            // Both the handle and the token are kept because OnDestroy needs them to take the
            // click handler off again.
            skipButton_ = tappable;
            skipToken_ = tappable->onClick.Add([this] { Skip(); });
        }
    }
    if (!skipButton_) {
        eng::Log::Warn("IntroSceneManager: the skip button has no Button; only keys skip");
    }
    // The timer is not cancelled when the timeline ends first: a late call is stopped by
    // isSkipped_ in LoadScene or by isLeaving_ in StartLoader.
    Invoke([this] { LoadScene(); }, maxIntroSeconds);
}

void IntroSceneManager::Start() {
    // The sound starts only once the intro really plays, so a returning player does not hear
    // its first frame before the loader replaces it.
    if (eng::AudioSource* source = audio.Get(); source != nullptr && !isLeaving_) {
        source->Play();
    }
}

void IntroSceneManager::Update() {
    if (isSkipped_ || isLeaving_) {
        return;
    }
    const auto* input = world().GetSystem<eng::InputState>();
    if (input != nullptr && (input->GetActionDown(eng::GameAction::Jump) ||
                             input->GetActionDown(eng::GameAction::Back))) {
        Skip();
    }
}

void IntroSceneManager::OnDestroy() {
    // The button may outlive this component by a frame; its clicks must not reach it then.
    if (eng::Button* button = skipButton_.Get()) {
        button->onClick.Remove(skipToken_);
    }
}

void IntroSceneManager::PlaySFX(const eng::AnimationEvent& event) {
    eng::AudioSource* source = audio.Get();
    if (source == nullptr) {
        return;
    }
    if (eng::AudioClipPtr clip = eng::AudioClip::Load(event.stringValue)) {
        source->PlayOneShot(clip);
    }
}

// Shared lookup for the timeline events; call only names the caller in the log. With three
// entries, index 3 or -1 is logged and gives null, and so does an empty handle at a valid index.
eng::SkeletonAnimation* IntroSceneManager::Anim(int index, const char* call) const {
    if (index < 0 || index >= static_cast<int>(anims.size()) || !anims[index]) {
        eng::Log::Error("IntroSceneManager.{}: no skeleton at index {} (anims has {})", call, index,
                        anims.size());
        return nullptr;
    }
    return anims[index].Get();
}

void IntroSceneManager::SetAnim(const eng::AnimationEvent& event) {
    if (eng::SkeletonAnimation* anim = Anim(event.intValue, "SetAnim")) {
        anim->state().SetAnimation(0, event.stringValue, true);
    }
}

void IntroSceneManager::AddAnim(const eng::AnimationEvent& event) {
    if (eng::SkeletonAnimation* anim = Anim(event.intValue, "AddAnim")) {
        anim->state().AddAnimation(0, event.stringValue, true, 0.0f);
    }
}

void IntroSceneManager::LoadScene() {
    // The running fade will start the loader itself; going on here would cut it short.
    if (isSkipped_) {
        return;
    }
    if (eng::AudioSource* source = audio.Get()) {
        source->Stop();
    }
    StartLoader();
}

void IntroSceneManager::Skip() {
    if (isSkipped_ || isLeaving_) {
        return;
    }
    if (eng::GameObject* button = skipBtn.Get()) {
        button->SetActive(false);
    }
    // Set before the routine starts, so neither a second press nor the timeline's end can
    // interfere with the fade.
    isSkipped_ = true;
    StartRoutine(DoSkipFade());
}

// Starts from the cover's present alpha, so the fade lasts half a second from 0 but only a quarter
// from 0.5. The volume drops by the same step and stops at zero.
eng::Routine IntroSceneManager::DoSkipFade() {
    eng::SpriteRenderer* cover = sr.Get();
    eng::Color colour = cover != nullptr ? cover->color : eng::Color::Black();
    float alpha = colour.a;
    while (alpha < 1.0f) {
        float step = kSkipFadePerSecond * time().deltaTime();
        if (eng::AudioSource* source = audio.Get()) {
            source->SetVolume(std::max(0.0f, source->volume() - step));
        }
        if (eng::SpriteRenderer* shown = sr.Get()) {
            shown->color = colour.WithAlpha(alpha);
        }
        alpha += step;
        co_await eng::NextFrame{};
    }
    // The loop draws alpha before raising it: from 0 with steps of 0.25 the last value drawn is
    // 0.75, so full cover has to be set here.
    if (eng::SpriteRenderer* shown = sr.Get()) {
        shown->color = colour.WithAlpha(1.0f);
    }
    StartLoader();
}

void IntroSceneManager::StartLoader() {
    if (isLeaving_) {
        return;
    }
    isLeaving_ = true;
    SceneLoader::Of(world()).LoadScene(kLoaderBuildIndex);
}

}  // namespace tovarra
