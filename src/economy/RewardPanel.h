#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class GameObject;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// A skin handed over, the coins given instead of a skin already owned, or an offer (a skin or
// the gift gauge's coins) for a rewarded video. Every set-up names what the panel shows and
// pays, so a claim never pays what an earlier showing offered; what is won outright is stored
// the moment it is shown.
class RewardPanel : public CardPanel, public Singleton<RewardPanel> {
    TOVARRA_COMPONENT(RewardPanel)
public:
    enum class Mode {
        None,
        SkinGranted,   // a new skin, unlocked and worn at once
        SkinNotify,    // a skin the caller unlocked, announced
        CoinsGranted,  // coins for a skin already owned, stored at once
        SkinOffer,     // a skin for a rewarded video
        CoinsOffer,    // the gift gauge's coins for a rewarded video
    };

    static constexpr int kNoSkin = -1;
    static constexpr int kOwnedSkinCoins = 1000;
    static constexpr int kGiftCoins = 1000;
    static constexpr int kCoinPictures = 10;
    static constexpr float kRewardVolume = 1.0f;
    static constexpr const char* kGrantedHeadline = "You've received new skins!!";
    static constexpr const char* kOfferHeadline = "New Skins are available! Try now!";
    static constexpr const char* kGiftHeadline = "A gift for you!";
    static constexpr const char* kGrantedKey = "/Reward/GrantedHeadline";
    static constexpr const char* kOfferKey = "/Reward/OfferHeadline";
    static constexpr const char* kGiftKey = "/Reward/GiftHeadline";
    static constexpr const char* kSkipKey = "/Reward/LoseItText";
    static constexpr const char* kSkipTextKey = "SkinRescueSkip";
    static constexpr const char* kSkipTextFallback = "Lose it";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // A skin won: unlocked and worn now, or 1000 coins stored now when it is owned already.
    void SetUp(int skin);
    void SetUp_Notify(int skin);
    // The offer: `reward` a skin, or -1 for the gift gauge's 1000 coins.
    void SetUp(int reward, bool ad);
    // The get button: a rewarded video, then `OnClaim` once.
    void Claim();
    // Pays an offer once; after a granted or announced reward it only closes.
    void OnClaim();
    void Close() override;

    // A skin the panel unlocked and equipped; the screens showing the hero dress it anew.
    static eng::Event<int>& onSkinChanged();

    Mode mode() const { return mode_; }
    int skin() const { return skin_; }
    int coin() const { return coin_; }
    bool isClaimed() const { return isClaimed_; }

    eng::Handle<eng::SkeletonAnimation> redAnim;
    eng::Handle<eng::SkeletonAnimation> blueAnim;
    std::string rewardSFX = "reward";
    eng::Handle<eng::GameObject> coinObj;
    eng::Handle<eng::GameObject> figuresObj;
    eng::Handle<eng::GameObject> getBtn;
    eng::Handle<eng::GameObject> skipBtn;
    eng::Handle<eng::GameObject> claimBtn;
    eng::Handle<eng::Label> coinText;
    eng::Handle<eng::Label> rewardText;
    eng::Handle<eng::Label> skipText;

private:
    void ShowHeadline(const char* key, const char* fallback);
    void WriteTexts();
    void WriteSkipText();
    std::string headlineKey_;
    std::string headlineFallback_;
    bool skipWritten_ = false;
    void BindButtons();
    void Begin(Mode mode, int skin, int coin);
    void ShowFigures(int skin, const char* animation);
    void ShowCoins(int coins);
    void ShowButtons(bool offer);
    void Celebrate();
    void Equip(int skin);
    void FlyCoins();
    static void SetShown(const eng::Handle<eng::GameObject>& object, bool shown);
    static void SetText(const eng::Handle<eng::Label>& label, const std::string& text);
    std::string SkipEventText() const;

    Mode mode_ = Mode::None;
    int skin_ = kNoSkin;
    int coin_ = 0;
    bool isClaimed_ = false;
    int showing_ = 0;
};

}  // namespace tovarra
