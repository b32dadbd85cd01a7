#pragma once

#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace tovarra {

class PlayerController;

// Owns the two heroes of a level: which one the controls drive, the camera following it, the
// zoomed-out look around, and the magnet power-up's countdown, which outlives the level in the
// profile. The last manager to start is the one the controls talk to, so a level that brings
// its own manager takes over from one kept in the scene.
class PlayerManager : public eng::Component, public Singleton<PlayerManager> {
    TOVARRA_COMPONENT(PlayerManager)
public:
    static constexpr int kHeroCount = 2;
    // The camera's follow factor grows by one fixed step / this per step after a switch, so it
    // glides over to the other hero instead of jumping.
    static constexpr float kFollowRampDivisor = 11.0f;
    static constexpr float kFullFollowSpeed = 0.075f;
    static constexpr float kInitialFollowSpeed = 0.2f;
    // Orthographic half-height the camera zooms out to while the zoom knob is held.
    static constexpr float kZoomedOutSize = 7.5f;
    static constexpr float kMagnetSeconds = 90.0f;
    // On this level the walk-in selects hero 0 once it has arrived.
    static constexpr int kWalkInLevel = 1;

    // What the HUD shows of the heroes: the selected hero's index, the magnet icon, and the
    // magnet's whole seconds left. The HUD connects to these.
    static eng::Event<int>& onHeroSwitched();
    static eng::Event<bool>& onMagnetIconShown();
    static eng::Event<int>& onMagnetSecondsShown();

    int ExecutionOrder() const override { return -100; }
    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Passes the controls to the other hero.
    void Switch();
    // On: stop following and zoom out around the selected hero. Off: zoom back and follow.
    void Zoom(bool on);
    // Both heroes stand in their doors: the level is won.
    void Check();
    // Every hero celebrates.
    void Joy();
    void SetShield();
    void UpdateSkin();
    void EquipMagnet(bool on);
    // A magnet was picked up: 90 s from now, whatever was left of an earlier one.
    void SetMagnet(bool unused = true);

    // Straight to the selected hero, without the controls' checks.
    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    void JumpDown();
    void Stop();

    PlayerController* Selected() const;
    int SelectedIndex() const;
    // Where the camera heads while following: the selected hero plus `offset`.
    eng::Vec2 FollowTarget() const;

    // Fields, in the order content files list them.
    std::vector<eng::Handle<PlayerController>> players =
        std::vector<eng::Handle<PlayerController>>(kHeroCount);
    eng::Handle<PlayerController> selectedPlayer;
    int index = 0;
    bool isFollow = true;
    eng::Vec2 offset{0.0f, -1.0f};
    float magnetTime = 0.0f;
    bool isMagnetActive = false;
    std::string switchSFX;
    float speed = kInitialFollowSpeed;
    int lastTime = -1;

private:
    // Takes over the heroes of the level just set up: selection, camera, controls, magnet.
    void BeginLevel();
    bool HasHeroes() const;
    // A manager kept in the scene drives the heroes of whatever level is live.
    bool AdoptLevelHeroes();
    void FollowSelected();
    void CountDownMagnet();
    // What is left of the magnet as the level opens: the fraction kept at the last level's
    // close when it still agrees with the whole seconds counted since.
    static float StoredMagnetTime(int wholeSeconds);
    void ShowSelected(PlayerController& hero, bool selected);
};

}  // namespace tovarra
