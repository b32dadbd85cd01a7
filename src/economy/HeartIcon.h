#pragma once

#include <chrono>
#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Subscription.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace tovarra {

// A counter of the hearts: the count, a "get more" mark below the cap, an optional caption and
// a "+N" heart text for every change. Its listeners on the hearts end with the counter.
class HeartIcon : public eng::Component {
    TOVARRA_COMPONENT(HeartIcon)
public:
    static constexpr const char* kHeartSprite = "<sprite=1>";
    static constexpr const char* kLivesCaption = "<size=34>Lives</size>";

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnUpdate(int totalHeart);
    void OnUpdateTime(std::chrono::seconds span);
    void OnAdded(int amount);
    void ShowPlusText(int amount);
    void SetUp() {}
    void OnClick() {}

    static std::string PlusText(int amount);
    // "mm:ss" of a span.
    static std::string TimeText(std::chrono::seconds span);
    bool isListening() const { return updated_.isActive() && added_.isActive(); }

    eng::Handle<eng::Label> amountText;
    eng::Handle<eng::Label> timeText;
    eng::Handle<eng::Label> plusText;
    eng::Handle<eng::GameObject> timePanel;
    eng::Handle<eng::GameObject> moreIcon;
    bool isActive = false;
    eng::Color c = eng::Color::White();

private:
    eng::Subscription updated_;
    eng::Subscription timed_;
    eng::Subscription added_;
    eng::Subscription landed_;
};

}  // namespace tovarra
