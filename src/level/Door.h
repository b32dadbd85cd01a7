#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "hero/IHeroDoor.h"
#include "level/IOnTriggered.h"

namespace eng {
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace tovarra {

// An exit door, on an object tagged "Door". The hero carrying the key of the same id enters it
// and counts as done while it stays inside. It answers the switch protocol so anything that
// treats it as a listener gets sensible answers, but no switch channel drives it.
class Door : public eng::Component, public IOnTriggered, public IHeroDoor {
    TOVARRA_COMPONENT(Door)
public:
    // The leaves' local positions in the door picture's layout: closed they meet in the middle
    // of the 0.9-unit doorway, open they have slid under the frame's pillars, where the
    // doorway mask hides them.
    static constexpr eng::Vec2 kLeftClosed{-0.225f, 0.75f};
    static constexpr eng::Vec2 kRightClosed{0.225f, 0.75f};
    static constexpr eng::Vec2 kLeftOpen{-0.675f, 0.75f};
    static constexpr eng::Vec2 kRightOpen{0.675f, 0.75f};
    // The leaves stop easing once the left one is this close to its end (the last sliver of
    // an ease that never quite arrives).
    static constexpr float kOpenStopMarginUnits = 0.018f;
    static constexpr float kClosedStopMarginUnits = 0.002f;
    // Share of the remaining way a leaf slides per frame.
    static constexpr float kLeafEasePerFrame = 0.1f;
    static constexpr float kCardFadeOutPerFrame = 0.15f;
    static constexpr float kCardFadeInPerFrame = 0.1f;
    // The card light pulses three times: sin steps of a quarter pi up to six pi, 24 frames.
    static constexpr float kBlinkEndRadians = 18.849556f;
    static constexpr float kBlinkStepRadians = 0.7853982f;
    static constexpr float kBlinkMeanAlpha = 0.6f;
    static constexpr float kBlinkSwingAlpha = 0.4f;
    // The level editor leaves doors floating; they settle once the ground has its colliders.
    static constexpr float kSettleDelaySeconds = 0.3f;
    static constexpr float kSinkBelowGroundUnits = 0.1f;
    // Each band of this many levels shares a look.
    static constexpr int kLevelsPerLook = 10;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;

    // The hero with the matching key came in; a second call while open is ignored.
    void OnActivated(eng::GameObject& hero) override;
    // That hero left again. A finished level leaves its doors open.
    void OnReleased(eng::GameObject& hero) override;
    bool IsActive() const override { return true; }
    bool IsFan() const override { return false; }
    // The celebration sparkle while the hero wins in this door.
    void PlayPS() override;
    int DoorId() const override { return id; }

    // Which entry of the look arrays level `level` uses; 0 when there are no looks.
    static int LookIndex(int level, int lookCount);
    bool IsSettling() const { return settling_; }
    bool IsMoving() const { return motion_ != Motion::Still; }

    int id = 0;
    std::string doorOpenSFX = "door_open";
    std::string doorCloseSFX = "door_close";
    std::string accessSFX = "correct";
    eng::Handle<eng::SpriteRenderer> frameSR;
    eng::Handle<eng::SpriteRenderer> doorSR;
    eng::Handle<eng::SpriteRenderer> cardSR;
    // The right leaf wears the left leaf's look, mirrored.
    eng::Handle<eng::SpriteRenderer> doorRightSR;
    std::vector<eng::AssetPath> frameSprites;
    std::vector<eng::AssetPath> doorSprites;
    eng::Handle<eng::ParticleSystem> ps;
    eng::Handle<eng::GameObject> doorLeft;
    eng::Handle<eng::GameObject> doorRight;
    bool isTriggered = false;

private:
    enum class Motion { Still, Blinking, Opening, Closing };

    void Settle();
    void ApplyLevelLook();
    // Opening and closing interrupt each other and carry on from the leaves' current spot.
    void StartMotion(Motion motion);
    // One frame of the blink or slide; each runs once per frame, the first at once.
    void StepMotion();
    bool StepSlide(eng::Vec2 leftTarget, eng::Vec2 rightTarget, float cardTarget,
                   float cardEasePerFrame);
    bool LeavesArrived(Motion motion) const;
    void EaseLeaves(eng::Vec2 leftTarget, eng::Vec2 rightTarget);
    void SetCardAlpha(float alpha);
    float CardAlpha() const;
    void PlaySFX(const std::string& clip) const;

    // The settling is start-up work kept apart from the leaves: a hero reaching the door early
    // must not leave it floating or in the wrong level's look.
    bool settling_ = false;
    float settleSeconds_ = 0.0f;
    Motion motion_ = Motion::Still;
    float blinkRadians_ = 0.0f;
    float cardAlpha_ = 1.0f;
    uint64_t lastStepFrame_ = ~uint64_t{0};
};

}  // namespace tovarra
