#pragma once

#include <functional>
#include <optional>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Random;
}  // namespace eng

namespace tovarra {

// One reward picture on its way to a counter: it pops up where the reward was won, swings along
// a quadratic curve whose far end follows the counter, and shrinks (a coin) or bursts (a heart)
// there. Both ends are screen points asked again every step, so a moving counter is still met.
class RewardFlight {
public:
    using ScreenPoint = std::function<std::optional<eng::Vec2>()>;
    enum class Phase { Idle, Grow, Fly, Arrive };
    enum class Style { Coin, Heart };

    // Grow and shrink steps of the pictures' scale per step (fraction of full size).
    static constexpr float kCoinGrowStep = 0.14f;
    static constexpr float kCoinShrinkStep = 0.5f;
    static constexpr float kHeartGrowStep = 0.14f;
    // A heart bursts to this scale while fading, closing this share of the way per step.
    static constexpr float kHeartBurstScale = 2.43f;
    static constexpr float kHeartBurstEnd = 2.4f;
    static constexpr float kHeartBurstStep = 0.25f;
    // Path speed in curve lengths per second at the start, and how it picks up.
    static constexpr float kCoinSpeedMin = 1.7f;
    static constexpr float kCoinSpeedMax = 2.0f;
    static constexpr float kHeartSpeedMin = 1.0f;
    static constexpr float kHeartSpeedMax = 1.4f;
    // Screen pixels: the scatter of a coin's start, a heart's sideways swing, and how far
    // below the counter the curve's control point may sit.
    static constexpr float kCoinScatterPixels = 12.0f;
    static constexpr float kHeartSwingPixels = 160.0f;
    static constexpr float kControlDropPixels = 80.0f;

    RewardFlight(eng::Handle<eng::RectTransform> picture, eng::Handle<eng::Image> image)
        : picture_(picture), image_(image) {}

    void Start(Style style, ScreenPoint from, ScreenPoint to, eng::Random& random,
               std::function<void()> onArrived = {});
    // Moves on by `deltaSeconds`; the arrival callback runs once, on the step the curve ends.
    void Step(float deltaSeconds);
    // Ends the flight at once and hides the picture; a pending arrival callback is dropped.
    void Stop();
    bool isFlying() const { return phase_ != Phase::Idle; }
    Phase phase() const { return phase_; }
    eng::RectTransform* picture() const;
    eng::Image* image() const;

private:
    void StepGrow(float step);
    void StepFly(float deltaSeconds);
    void StepArrive();
    void Land();
    void Place(eng::Vec2 screenPoint);
    void SetScale(float scale);
    void SetAlpha(float alpha);
    static eng::Vec2 Resolve(const ScreenPoint& point, eng::Vec2& lastSeen);

    eng::Handle<eng::RectTransform> picture_;
    eng::Handle<eng::Image> image_;
    Style style_ = Style::Coin;
    Phase phase_ = Phase::Idle;
    ScreenPoint from_;
    ScreenPoint to_;
    std::function<void()> onArrived_;
    eng::Vec2 lastFrom_{};
    eng::Vec2 lastTo_{};
    eng::Vec2 origin_{};
    eng::Vec2 control_{};
    eng::Vec2 scatter_{};
    float scale_ = 0.0f;
    float alpha_ = 1.0f;
    float timer_ = 0.0f;
    float speed_ = 0.0f;
    float controlXShare_ = 0.5f;
    float controlYShare_ = 0.5f;
    eng::Vec2 swing_{};
};

}  // namespace tovarra
