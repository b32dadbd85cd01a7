#pragma once

#include "core/LevelMap.h"
#include "engine/Routine.h"

namespace tovarra {

// The level map every level template carries. It decides when the run is won or lost and hands
// the outcome to the level run after a short celebration or pause.
class TapLevelMap : public LevelMap {
    TOVARRA_COMPONENT(TapLevelMap)
public:
    static constexpr float kJoyDelaySeconds = 0.2f;
    static constexpr float kCelebrationSeconds = 1.0f;
    static constexpr float kLossPauseSeconds = 1.0f;

    void Reflect(eng::Archive& archive) override;

    void SetUp(int newLevel) override;
    void Attach(eng::GameObject* source) override;
    void Init() override;
    // Counts a defeated enemy toward a kill win.
    void Check() override;
    void Finish() override;
    void Lose() override;

    void Clean();
    void HideLevel();
    void OnClean();

    int enemyCount = 0;
    eng::Handle<eng::GameObject> tutObj;
    int totalEnemyKilled = 0;
    bool cleaning = false;

private:
    void FindDynamicPart();
    eng::Routine DoWin();
    eng::Routine DoLose();
};

}  // namespace tovarra
