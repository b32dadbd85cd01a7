#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/common/IEffectPool.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/render/ParticleSystem.h"
#include "level/EffectAbstract.h"

namespace tovarra {

// Pools of short effects by type index: one list per template, grown only when every instance
// of a type is busy, so a level never creates effects it could reuse. Also plays the reward
// screens' fireworks and keeps a sine value shared by anything that bobs in step.
class EffectManager : public eng::Component, public Singleton<EffectManager>, public IEffectPool {
    TOVARRA_COMPONENT(EffectManager)
public:
    // π/20 per frame: one sine cycle takes 40 frames.
    static constexpr float kSineStepRadians = 0.15707964f;
    static constexpr float kSineCycleRadians = 6.2831855f;
    static constexpr const char* kFireworkSound = "firework";
    static constexpr float kFireworkVolume = 1.0f;

    // One effect template (a prefab path) per type index.
    std::vector<eng::AssetPath> prefabs;
    std::vector<std::vector<eng::Handle<EffectAbstract>>> list;
    std::vector<eng::Handle<eng::ParticleSystem>> fireworks;
    std::vector<eng::Handle<eng::ParticleSystem>> fireworks2;
    eng::Handle<eng::GameObject> firework;
    float a = 0.0f;
    float sinValue = 0.0f;

    int ExecutionOrder() const override { return -200; }
    void Reflect(eng::Archive& archive) override;
    void Awake() override {
        ClaimInstance(*this);
        ClaimLive(*this);
    }
    void Start() override;
    void Update() override;
    void OnDestroy() override {
        ReleaseInstance(*this);
        ReleaseLive(*this);
    }

    // A free instance of `type`, hidden and ready for one of its Active overloads; nullptr (and
    // an error line) for an unknown type or a template that cannot be made.
    EffectAbstract* Get(int type);
    // A free instance of `type`, shown at `at` (with `text`).
    void Show(int type, eng::Vec2 at) override;
    void Show(int type, eng::Vec2 at, const std::string& text) override;
    void PlayFireWork();
    void PlayFireWork2();
    float GetSinValue() const { return sinValue; }

    // Every pooled effect back in its pool and the shared sine at its start, so a new level
    // run starts with no effect left over from the one before.
    void ResetForRun();

    // Instances of `type` created so far, busy or not.
    std::size_t PoolSize(int type) const;

private:
    void BuildPools();
    EffectAbstract* CreateInstance(int type);
    static void PlayAll(const std::vector<eng::Handle<eng::ParticleSystem>>& systems);

    bool poolsBuilt_ = false;
};

}  // namespace tovarra
