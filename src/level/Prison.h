#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "hero/IHeroPrison.h"

namespace eng {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// A prison, on an object tagged "Prison"; heroes hand their keys over here. Each key flies
// from the HUD into its lock; once the last one has landed the cell opens, everyone
// celebrates and the level is won.
class Prison : public eng::Component, public IHeroPrison {
    TOVARRA_COMPONENT(Prison)
public:
    static constexpr int kKeySlots = 2;
    // The prisoners cheer with one of the animations "win1".."win5".
    static constexpr int kWinAnimationCount = 5;
    static constexpr const char* kBackHideTrigger = "Hide";
    // Skins and trials share one profile list; type 0 is a skin.
    static constexpr int kSkinUnlockType = 0;

    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // The hero carrying key `index` touched the prison; ignored once no key is needed.
    void OnKey(int index) override;
    // Opens the prison at once, as if the last key had landed.
    void Unlock() { OnActivated(); }
    // Starts the opening show; a second request is ignored.
    void OnActivated();

    // "12_1" and "12_2" for skin 12: the hero skeleton's skins, one per prisoner.
    static std::string HostageSkin(int skinId, int hostage);
    bool IsOpening() const { return IsRunning(openRoutine_); }

    int requireKey = 2;
    std::vector<eng::Handle<eng::SkeletonAnimation>> hostages;
    eng::Handle<eng::GameObject> back;
    eng::Handle<eng::SpriteRenderer> doorSR;
    std::vector<eng::Handle<eng::GameObject>> lights;
    bool isTriggered = false;
    std::vector<eng::Handle<eng::GameObject>> keys;
    std::string openSFX = "door_open";
    std::string joySFX = "cheer";
    std::string keySFX = "key_pick";
    std::string flySFX = "whoosh";
    std::string unlockSFX = "unlock";
    int skinID = 0;
    // Slot k holds k once key k has been handed over, -1 before.
    std::array<int, kKeySlots> temp{-1, -1};

private:
    void FlyKeyToLock(int index);
    void OnKeyLanded(int slot);
    static void ShowEntry(const std::vector<eng::Handle<eng::GameObject>>& objects, int index);
    eng::Routine DoOpen();
    void CheerHostages();
    void FadeDoorTo(float alpha);
    void FinishLevel() const;
    void PlaySFX(const std::string& clip) const;

    eng::RoutineHandle openRoutine_;
};

}  // namespace tovarra
