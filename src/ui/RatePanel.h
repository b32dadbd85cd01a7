#pragma once

#include <array>
#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// Asks the player for one to five stars. The rate button wakes once a star is chosen; only
// five stars open the store page. Rating ends the asking for good, "later" (and the back key)
// lets it come back.
class RatePanel : public CardPanel, public Singleton<RatePanel> {
    TOVARRA_COMPONENT(RatePanel)
public:
    static constexpr int kStars = 5;
    static constexpr int kNoStar = -1;
    static constexpr const char* kShowEvent = "RATE_SHOW";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    void SetUp();
    // Lights the stars up to `index` (0 to 4); kNoStar puts them all out.
    void SetStar(int index);
    void RateNow();
    void Later();
    void OnBack() override { Later(); }

    int currentStar = 0;

    eng::Handle<eng::GameObject> ratePanel;
    std::array<eng::Handle<eng::Image>, kStars> starImgs;
    std::array<eng::Handle<eng::Button>, kStars> starBtns;
    std::string starActiveSprite = "sprites/ui/icon_star.svg";
    std::string starDeactiveSprite = "sprites/ui/icon_star_off.svg";
    // The fifth star's unlit picture.
    std::string starDeactivesSprite2 = "sprites/ui/icon_star_off.svg";
    std::string rateSprite = "sprites/ui/button.svg";
    std::string rateDeactiveSprite = "sprites/ui/button_grey.svg";
    eng::Color rateColor = eng::Color::White();
    eng::Color rateDeactiveColor{0.75f, 0.75f, 0.75f, 1.0f};
    eng::Handle<eng::Label> rateText;
    eng::Handle<eng::Image> rateBtnImg;
    eng::Handle<eng::Button> rateBtn;
    eng::Handle<eng::Button> laterBtn;
    eng::Handle<eng::GameObject> hand1;
    eng::Handle<eng::GameObject> hand2;
};

}  // namespace tovarra
