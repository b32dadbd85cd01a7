/*
 * Keeps a heart counter on screen in step with HeartManager and FlyEffect. Start subscribes to
 * their events and OnDestroy drops the subscriptions, so the callbacks, which capture this object,
 * never outlive it. Changes of the total reach the count and the "get more" mark, while the amount
 * of each change goes to the short plus text.
 */
#include "economy/HeartIcon.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/CounterAnimation.h"
#include "economy/FlyEffect.h"
#include "economy/HeartManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HeartIcon);

namespace {
constexpr long long kSecondsPerMinute = 60;
}

void HeartIcon::Reflect(eng::Archive& archive) {
    archive.Field("amountText", amountText);
    archive.Field("timeText", timeText);
    archive.Field("plusText", plusText);
    archive.Field("timePanel", timePanel);
    archive.Field("moreIcon", moreIcon);
}

void HeartIcon::Start() {
    updated_ = eng::Subscription(HeartManager::onUpdate(), [this](int total) { OnUpdate(total); });
    timed_ = eng::Subscription(HeartManager::onUpdateTime(),
                               [this](std::chrono::seconds span) { OnUpdateTime(span); });
    added_ = eng::Subscription(HeartManager::onAdded(), [this](int amount) { OnAdded(amount); });
    // Hearts still flying here are stored already; the count takes them as they land.
    landed_ = eng::Subscription(FlyEffect::onHeartsLanded(),
                                [this](int) { OnUpdate(HeartManager::currentHeart()); });
    // The subscriptions report later changes only, so the present count is drawn once here.
    OnUpdate(HeartManager::currentHeart());
}

void HeartIcon::OnEnable() {
    isActive = true;
    if (eng::Label* label = plusText.Get()) {
        label->SetText({});
    }
    // The labels are refreshed on every enable, and an old plus text is cleared first so that it
    // does not reappear.
    OnUpdate(HeartManager::currentHeart());
    if (eng::Label* caption = timeText.Get()) {
        caption->SetText(kLivesCaption);
        OnUpdateTime(HeartManager::GetTimeLeft());
    }
}

void HeartIcon::OnDisable() {
    isActive = false;
}

void HeartIcon::OnDestroy() {
    updated_.Reset();
    timed_.Reset();
    added_.Reset();
    landed_.Reset();
}

void HeartIcon::OnUpdate(int totalHeart) {
    if (eng::Label* label = amountText.Get()) {
        // With 10 hearts stored and 3 held back for the flight, the label shows 7. The mark below
        // is judged by the full stored total instead.
        label->SetText(std::to_string(std::max(0, totalHeart - FlyEffect::HeldBackHearts())));
    }
    if (eng::GameObject* more = moreIcon.Get()) {
        more->SetActive(totalHeart < HeartManager::MAX_HEART);
    }
}

std::string HeartIcon::TimeText(std::chrono::seconds span) {
    const long long seconds = std::max<long long>(0, span.count());
    return fmt::format("{:02d}:{:02d}", (seconds / kSecondsPerMinute) % kSecondsPerMinute,
                       seconds % kSecondsPerMinute);
}

void HeartIcon::OnUpdateTime(std::chrono::seconds span) {
    eng::Label* caption = timeText.Get();
    // Disabling does not end the subscription, so a time event that arrives meanwhile is dropped
    // here.
    if (!isActive || caption == nullptr) {
        return;
    }
    eng::GameObject* frame = timePanel.Get();
    if (HeartManager::currentHeart() >= HeartManager::MAX_HEART) {
        caption->SetText(kLivesCaption);
        if (frame != nullptr) {
            frame->SetActive(false);
        }
        return;
    }
    if (frame != nullptr && !frame->activeSelf()) {
        frame->SetActive(true);
    }
    caption->SetText(TimeText(span));
}

void HeartIcon::OnAdded(int amount) {
    if (gameObject().activeSelf()) {
        ShowPlusText(amount);
    }
}

std::string HeartIcon::PlusText(int amount) {
    // Only gains need a sign added: 3 gives "+3" and the sprite tag, while -1 brings its own
    // minus.
    return (amount > 0 ? "+" : "") + std::to_string(amount) + kHeartSprite;
}

void HeartIcon::ShowPlusText(int amount) {
    eng::Label* label = plusText.Get();
    // Stricter than the check in OnAdded: an inactive parent also stops the text.
    if (!gameObject().activeInHierarchy() || label == nullptr) {
        return;
    }
    label->SetText(PlusText(amount));
    // An earlier plus text may still be animating the same label, so it is stopped before the new
    // one starts.
    StopAllRoutines();
    StartRoutine(CounterAnimation::PlusText(plusText, CounterAnimation::kHeartWobbleRadians, c));
}

}  // namespace tovarra
