#include "core/IntroSceneManager.h"

#include <algorithm>

#include "core/PrefInfo.h"
#include "core/PrefKeys.h"
#include "core/SceneLoader.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(IntroSceneManager);

void IntroSceneManager::Reflect(eng::Archive& archive) {
    archive.Field("skipBtn", skipBtn);
    archive.Field("coverColor", coverColor);
    archive.Field("introSeconds", introSeconds);
}

void IntroSceneManager::Awake() {
    SceneLoader::Of(world());
    if (PrefInfo::GetInt(pref_keys::kIntro, 0) == 1) {
        StartLoader();
        return;
    }
    PrefInfo::SetInt(pref_keys::kIntro, 1);
    isAudioPlaying = true;
    Invoke([this] { LoadScene(); }, introSeconds);
}

void IntroSceneManager::PlaySFX(const std::string& clip) {
    eng::Log::Info("IntroSceneManager.PlaySFX {}", clip);
}

void IntroSceneManager::SetAnim(int animIndex, const std::string& animation) {
    eng::Log::Info("IntroSceneManager.SetAnim {} {} loop", animIndex, animation);
}

void IntroSceneManager::AddAnim(int animIndex, const std::string& animation) {
    eng::Log::Info("IntroSceneManager.AddAnim {} {} loop", animIndex, animation);
}

void IntroSceneManager::LoadScene() {
    if (isSkipped) {
        return;
    }
    isAudioPlaying = false;
    StartLoader();
}

void IntroSceneManager::Skip() {
    if (skipBtn) {
        skipBtn->SetActive(false);
    }
    isSkipped = true;
    StartRoutine(DoSkipFade());
}

eng::Routine IntroSceneManager::DoSkipFade() {
    float alpha = coverColor.a;
    while (alpha < 1.0f) {
        float step = kSkipFadePerSecond * time().deltaTime();
        volume = std::max(0.0f, volume - step);
        coverColor = coverColor.WithAlpha(alpha);
        alpha += step;
        co_await eng::NextFrame{};
    }
    coverColor = coverColor.WithAlpha(1.0f);
    StartLoader();
}

void IntroSceneManager::StartLoader() {
    SceneLoader::Of(world()).LoadScene(kLoaderBuildIndex);
}

}  // namespace tovarra
