#pragma once

#include <string>

#include "economy/AchievementData.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// One achievement on the panel: its picture, the title of the tier it is on, that tier's
// reward, a bar filling up to the progress, and a claim button that pays the tier once its
// target is reached. Its parts are its own children: "Icon", "Title", "Reward", "Bar/Fill",
// "Progress", "Claim" and "Claim/Notice".
class AchievementRow : public eng::Component {
    TOVARRA_COMPONENT(AchievementRow)
public:
    // The bar starts from empty after this pause, then closes 15% of the gap every frame.
    static constexpr float kFillPauseSeconds = 0.2f;
    static constexpr float kFillShare = 0.15f;
    static constexpr float kFillCloseEnough = 0.04f;
    static constexpr int kCoinPictures = 10;
    static constexpr float kSoundVolume = 1.0f;
    static constexpr const char* kUnknownTarget = "???";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    void SetUp(const AchievementData& shown);
    void Claim();
    // Raised after a tier is paid, so the home mark can look again.
    static eng::Event<>& onClaimed();

    int id = 0;
    std::string activeSprite = "sprites/ui/button_orange.svg";
    std::string deactiveSprite = "sprites/ui/button_grey.svg";

    const AchievementData& data() const { return data_; }
    bool canReceive() const { return canReceive_; }
    int progress() const { return progress_; }
    int level() const { return level_; }
    // What the bar and its label show now, while the fill runs or after.
    float barShown() const;

private:
    void FindParts();
    void ShowTier(bool allClaimed);
    void StartFill(int to, int target);
    eng::Routine DoFill(int to, int target);
    void ShowFill(float share, std::string count);
    void Pay(int reward);

    AchievementData data_;
    bool canReceive_ = false;
    int progress_ = 0;
    int level_ = 0;
    eng::Handle<eng::Label> titleText_, rewardText_, progressText_;
    eng::Handle<eng::Image> progressBar_, claimBtnImg_, iconImg_;
    eng::Handle<eng::GameObject> noticeObj_;
    eng::RoutineHandle fill_;
};

}  // namespace tovarra
