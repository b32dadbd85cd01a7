/*
 * Runs the panel that offers a heart for a video or says the hearts are full. SetUp opens it and
 * listens to the heart count, OnUpdate redraws it when the full state flips, GetHeart shows the
 * video and pays, and Deactive stops the listening. The count is compared with MAX_HEART, so any
 * number below the cap gets the offer, not just zero.
 */
#include "economy/HeartPanel.h"

#include "economy/HeartManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/i18n/Localization.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HeartPanel);

void HeartPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("fullObj", fullObj);
    archive.Field("normalObj", normalObj);
    archive.Field("outOfHeartSFX", outOfHeartSFX);
}

void HeartPanel::SetUp() {
    // This first call settles isFull_, which decides the sound below. While the panel is closed it
    // stops before the card, hence the second call once the panel is open.
    ShowState();
    if (!isFull_) {
        if (SoundManager* sound = SoundManager::Instance();
            sound != nullptr && !outOfHeartSFX.empty()) {
            sound->PlaySFX(outOfHeartSFX);
        }
    }
    updated_ = eng::Subscription(HeartManager::onUpdate(), [this](int total) { OnUpdate(total); });
    if (!isOpen()) {
        Open();
    }
    ShowState();
}

void HeartPanel::OnUpdate(int) {
    // The old state is kept before the count is read again, so the card is rebuilt only on
    // crossing the cap: 99 to 100 redraws, 40 to 41 does not.
    const bool wasFull = isFull_;
    isFull_ = HeartManager::currentHeart() >= HeartManager::MAX_HEART;
    if (wasFull != isFull_) {
        ShowState();
    }
}

void HeartPanel::ShowState() {
    isFull_ = HeartManager::currentHeart() >= HeartManager::MAX_HEART;
    if (eng::GameObject* full = fullObj.Get()) {
        full->SetActive(isFull_);
    }
    if (eng::GameObject* normal = normalObj.Get()) {
        normal->SetActive(!isFull_);
    }
    ChoiceCard* shown = Card();
    if (shown == nullptr || !isOpen()) {
        return;
    }
    const CardText close = CardText::Entry("/Common/CloseText", "Close");
    if (isFull_) {
        shown->Show(CardText::Entry("/Heart/FullTitle", "Hearts full"),
                    CardText::Entry("/Heart/FullText", "You have all the hearts you can hold."),
                    {{kCloseIcon, close, [this] { Close(); }}}, kPicture);
        return;
    }
    // The text is built by a function because the heart number is joined to a translated phrase.
    shown->Show(CardText::Entry("/Heart/OutOfHeartTitle", "Out of hearts"), CardText([] {
                    return eng::Localization::Shared().Get("/Heart/VideoText",
                                                           "Watch a video for") +
                           " " + std::to_string(kVideoHearts) + "<sprite=1>";
                }),
                {{kWatchIcon, CardText::Entry("/Ads/WatchText", "Watch"), [this] { GetHeart(); }},
                 {kCloseIcon, close, [this] { Close(); }}},
                kPicture);
}

void HeartPanel::Deactive() {
    // A closed panel must not keep reacting to heart changes; SetUp subscribes again.
    updated_.Reset();
    Panel::Deactive();
}

void HeartPanel::GetHeart() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        ShowState();
        return;
    }
    eng::Handle<HeartPanel> self(this);
    master->ShowRewardedAd([self](bool paid) {
        HeartPanel* panel = self.Get();
        if (!paid) {
            if (panel != nullptr && panel->isOpen()) {
                panel->ShowState();
            }
            return;
        }
        // Paid before the panel is looked at, so the heart is kept even if the panel was closed or
        // destroyed during the video.
        HeartManager::AddHeart(kVideoHearts);
        AnalyticsManager::LogEvent(kRewardEvent);
        if (panel != nullptr && panel->isOpen()) {
            panel->StartRoutine(panel->DoClose());
        }
    });
}

eng::Routine HeartPanel::DoClose() {
    co_await eng::WaitRealSeconds{kCloseDelayRealSeconds};
    Close();
}

}  // namespace tovarra
