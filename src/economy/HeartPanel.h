/*
 * Declares a panel with two faces, the video offer and the notice that the hearts are full. SetUp
 * starts a showing and Deactive ends its listening, while isFull_ links the two private steps of
 * choosing a face and noticing a change.
 */
#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "ui/panels/Panel.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// Out of hearts: one heart for a rewarded video, or word that the hearts are full.
class HeartPanel : public Panel, public Singleton<HeartPanel> {
    TOVARRA_COMPONENT(HeartPanel)
public:
    static constexpr int kVideoHearts = 1;
    // The wait between a paid video and the panel closing itself.
    static constexpr float kCloseDelayRealSeconds = 0.5f;
    static constexpr const char* kRewardEvent = "HEARTPANEL_REWARD_GETHEART";
    static constexpr const char* kWatchIcon = "sprites/ui/icon_video.svg";
    static constexpr const char* kCloseIcon = "sprites/ui/icon_close.svg";
    static constexpr const char* kPicture = "sprites/ui/icon_heart.svg";

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override { ClaimInstance(*this); }

    void SetUp();
    // The total passed in is ignored; the count is read from HeartManager again.
    void OnUpdate(int totalHeart);
    void Deactive() override;
    // The offer's button.
    void GetHeart();
    // Tells the state as last worked out by SetUp or OnUpdate, not a fresh reading.
    bool isFullShown() const { return isFull_; }
    bool isListening() const { return updated_.isActive(); }

    eng::Handle<eng::GameObject> fullObj;
    eng::Handle<eng::GameObject> normalObj;
    std::string outOfHeartSFX = "wrong";

private:
    void ShowState();
    eng::Routine DoClose();

    // Held from SetUp until Deactive; its callback captures this panel.
    eng::Subscription updated_;
    bool isFull_ = false;
};

}  // namespace tovarra
