#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "economy/PrizeInfo.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

class RandomCrateButton;

// Nine crates dealt from the prize table, three keys to open three of them, and three more
// keys for each rewarded video until all nine are open.
class RandomCratePanel : public CardPanel, public Singleton<RandomCratePanel> {
    TOVARRA_COMPONENT(RandomCratePanel)
public:
    static constexpr int kKeysPerSet = 3;
    // A key flies in from three times its size, fading in at twice per second.
    static constexpr float kKeyStartScale = 3.0f;
    static constexpr float kKeyFadePerSecond = 2.0f;
    static constexpr float kKeyShrinkPerFrame = 0.3f;
    static constexpr float kKeySpacingSeconds = 1.0f / 2.3f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Opens the panel on a fresh deal with three keys.
    void SetUp();
    // A crate asks for a key: false when none is left.
    bool OnSelect(RandomCrateButton& crate);
    // The offer of three more keys for a rewarded video.
    void SelectMore();
    void SetKey(int index);
    void UpdateKey();
    void Close() override;

    int totalKey() const { return totalKey_; }
    int totalOpen() const { return totalOpen_; }
    bool didUseAd() const { return didUseAd_; }
    bool isMoreOffered() const;
    bool isCloseShown() const;
    bool isSkipShown() const;

    // Content: the prizes to deal (the best last), the crates, the key row and the buttons.
    std::vector<PrizeInfo> prizeInfos;
    std::vector<eng::Handle<RandomCrateButton>> buttons;
    std::vector<eng::Handle<eng::Image>> keys;
    eng::Handle<eng::GameObject> openMoreBtn;
    eng::Handle<eng::GameObject> skipObj;
    eng::Handle<eng::GameObject> closeObj;
    eng::Handle<eng::GameObject> keyObj;
    eng::Handle<eng::Label> bestPrizeText;
    std::vector<std::string> openSFXs{"chest_open", "chest_open", "chest_open"};
    std::string keySFX = "key_appear";

private:
    void BindButtons();
    void Deal();
    void ShowCrateStates(bool active);
    eng::Routine DoShowKey(int index);
    static void SetShown(const eng::Handle<eng::GameObject>& object, bool shown);

    int totalKey_ = kKeysPerSet;
    int count_ = 0;
    int totalOpen_ = 0;
    bool didUseAd_ = false;
    int dealing_ = 0;
    std::array<eng::RoutineHandle, kKeysPerSet> keyRoutines_{};
};

}  // namespace tovarra
