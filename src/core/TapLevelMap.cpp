/*
 * Runs one attempt at a level from set-up to outcome. SetUp removes the last attempt's objects and
 * attaches fresh content, Check counts defeated enemies, and Finish or Lose settles the result.
 * They share isFinished as a latch: the first outcome wins, and further calls do nothing until
 * SetUp lowers it. The outcome routines then wait a moment and report to the GameController.
 */
#include "core/TapLevelMap.h"

#include "core/GameController.h"
#include "economy/HeartManager.h"
#include "enemies/Spawner.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/HandTut.h"
#include "hero/PlayerManager.h"

namespace tovarra {
namespace {

constexpr std::string_view kDynamicChildName = "Dynamic";

bool IsInstantWin() {
    GameController* run = GameController::Instance();
    return run != nullptr && run->isInstantWin;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(TapLevelMap);

void TapLevelMap::Reflect(eng::Archive& archive) {
    LevelMap::Reflect(archive);
    archive.Field("enemyCount", enemyCount);
    archive.Field("tutObj", tutObj);
}

void TapLevelMap::SetUp(int newLevel) {
    eng::Log::Info("SETUP {}", gameObject().name);
    level = newLevel;
    // A celebration or loss pause of the previous attempt must not settle this one.
    StopAllRoutines();
    // Clean and the spawner's ClearAll come before the physics reset, which only goes ahead when
    // no bodies are left.
    Clean();
    totalEnemyKilled = 0;
    if (Spawner* spawner = Spawner::Instance()) {
        spawner->ClearAll();
    }
    // The old content's bodies left with its deactivation; a fresh physics world makes this
    // attempt step exactly as in a new process.
    if (!world().physics().ResetIfEmpty()) {
        eng::Log::Warn("TapLevelMap {}: bodies outside the level remain; physics keeps its history",
                       gameObject().Path());
    }
    // On the first set-up Init fills tempMap, so it must run before the handle is read for Attach;
    // later it returns at once.
    Init();
    Attach(tempMap.Get());
    // Lowered only after the new content is in place, so when the last attempt had ended, stray
    // Check, Finish or Lose calls during the teardown are still ignored.
    isFinished = false;
    Active();
    HandTut::Hide();
    if (tutObj) {
        tutObj->SetActive(true);
    }
}

// The pattern must be taken before its dynamic part can be searched for; the base call then finds
// it held and goes on to copy it.
void TapLevelMap::Attach(eng::GameObject* source) {
    TakeContentPattern();
    FindDynamicPart();
    LevelMap::Attach(source);
}

// Searches the pattern, not the live copy, so the handle found here outlasts Clean and one
// successful search serves later attempts.
void TapLevelMap::FindDynamicPart() {
    if (dynamicObj || !tempMap) {
        return;
    }
    dynamicObj = tempMap->FindChild(kDynamicChildName);
    if (!dynamicObj) {
        eng::Log::Warn("TapLevelMap {}: the content has no '{}' part", gameObject().Path(),
                       kDynamicChildName);
    }
}

void TapLevelMap::Init() {
    if (isInit) {
        return;
    }
    isInit = true;
    TakeContentPattern();
    FindDynamicPart();
}

void TapLevelMap::Check() {
    if (isFinished) {
        return;
    }
    ++totalEnemyKilled;
    // With enemyCount 3 the third call wins; with the default 0 the first call does.
    if (totalEnemyKilled >= enemyCount) {
        Finish();
    }
}

void TapLevelMap::Finish() {
    if (isFinished) {
        return;
    }
    isFinished = true;
    StartRoutine(DoWin());
}

void TapLevelMap::Lose() {
    if (isFinished) {
        return;
    }
    // Latched before the heart is spent, so one attempt costs at most one heart, and a win can no
    // longer follow.
    isFinished = true;
    HeartManager::UseHeart();
    StartRoutine(DoLose());
}

// Leaves tempMap and dynamicObj alone, because the next Attach copies from the pattern.
void TapLevelMap::Clean() {
    DestroyObject(content);
    DestroyObject(dynamicContent);
    DestroyObject(cloneMap);
    isAttached = false;
    cleaning = true;
}

void TapLevelMap::HideLevel() {
    DestroyObject(content);
    gameObject().SetActive(false);
}

void TapLevelMap::OnClean() {
    cleaning = true;
}

eng::Routine TapLevelMap::DoWin() {
    co_await eng::WaitSeconds{kJoyDelaySeconds};
    if (PlayerManager* heroes = PlayerManager::Instance()) {
        heroes->Joy();
    }
    // Counted down frame by frame so a skip paid during the celebration ends it at once.
    float remaining = kCelebrationSeconds;
    // At a steady 0.25 seconds per frame the 1.0 second lasts four frames. The flag is tested
    // before the first frame too, so a skip set during the joy delay drops the celebration wait
    // altogether.
    while (remaining > 0.0f && !IsInstantWin()) {
        co_await eng::NextFrame{};
        remaining -= time().deltaTime();
    }
    // Looked up again because the controller may have gone during the waits. The flag is lowered
    // after FinishLevel, which still runs with it set.
    if (GameController* run = GameController::Instance()) {
        run->FinishLevel();
        run->isInstantWin = false;
    }
}

// Unlike the win, the pause always runs its full length; the skip flag is read only afterwards.
eng::Routine TapLevelMap::DoLose() {
    co_await eng::WaitSeconds{kLossPauseSeconds};
    GameController* run = GameController::Instance();
    if (run == nullptr) {
        co_return;
    }
    // A skip paid while the loss pause ran turns the loss into a win.
    if (run->isInstantWin) {
        run->FinishLevel();
    } else {
        run->GameOver();
    }
    run->isInstantWin = false;
}

}  // namespace tovarra
