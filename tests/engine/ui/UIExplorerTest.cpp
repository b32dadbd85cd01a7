/*
 * Checks how the explorer describes a UI and taps it by path. The fixture builds one canvas that
 * mixes a usable button with elements that are locked, inactive, transparent or off the screen.
 * The tests compare the listing, its JSON form and the tap outcomes against that scene. A click
 * counter wired to the Play button shows whether a tap really reached it, and some tests change
 * raycast settings or add a popup before tapping.
 */
#include "UITestSupport.h"

#include <nlohmann/json.hpp>
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIExplorer.h"

namespace eng::test {
namespace {

// Each button besides Play has one reason to refuse a tap, so a wrong outcome points at a single
// rule.
class UIExplorerTest : public UITest {
protected:
    void SetUp() override {
        // The base set-up comes first because it adds the UI system and the fake text and sprite
        // sources.
        UITest::SetUp();
        GameObject& canvas = MakeCanvas("HUD");
        // The button keeps a pointer to playClicks, so the count belongs to this fixture instance
        // and starts at zero for each test.
        GameObject& play = MakeButton(canvas, "Play", {540, 960}, {300, 120}, &playClicks);
        AddLabel(play, "Text", "Play <sprite=0>");
        GameObject& locked = MakeButton(canvas, "Locked", {540, 700}, {300, 120});
        locked.GetComponent<Button>()->interactable = false;
        locked.GetComponent<Image>()->SetSprite("sprites/ui/icon_lock.svg");
        AddLabel(canvas, "Title", "<size=60>Level</size> 007");
        GameObject& hidden = MakeButton(canvas, "Hidden", {540, 400}, {100, 100});
        hidden.SetActive(false);
        GameObject& faded = MakeButton(canvas, "Faded", {540, 300}, {100, 100});
        faded.AddComponent<CanvasGroup>()->alpha = 0.0f;
        // Centred at x -500 and 100 wide, it spans -550 to -450, wholly left of the screen.
        MakeButton(canvas, "Offscreen", {-500, 300}, {100, 100});
    }
    int playClicks = 0;
};

// The order matters too: a button comes before its own label, and siblings follow in creation
// order. Markup is gone from the texts, and Locked has an empty text because it has no label
// child. Hidden, Faded and Offscreen must not appear.
TEST_F(UIExplorerTest, ListsVisibleButtonsAndLabelsWithPathsTextsAndFlags) {
    struct Expected {
        UIElementInfo::Kind kind;
        std::string path;
        std::string text;
        bool interactable;
    };
    const std::vector<Expected> expected = {
        {UIElementInfo::Kind::Button, "HUD/Play", "Play", true},
        {UIElementInfo::Kind::Label, "HUD/Play/Text", "Play", false},
        {UIElementInfo::Kind::Button, "HUD/Locked", "", false},
        {UIElementInfo::Kind::Label, "HUD/Title", "Level 007", false},
    };
    std::vector<UIElementInfo> listed = UIExplorer::List(world);
    // A size mismatch has to stop the test here, as the loop indexes both lists by the same i.
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[i].kind, expected[i].kind) << i;
        EXPECT_EQ(listed[i].path, expected[i].path) << i;
        EXPECT_EQ(listed[i].text, expected[i].text) << i;
        EXPECT_EQ(listed[i].interactable, expected[i].interactable) << i;
    }
    EXPECT_EQ(listed[2].sprite, "sprites/ui/icon_lock.svg");
    // Screen points from the bottom-left: the Play button spans 390..690 and 900..1020.
    EXPECT_EQ(listed[0].screenRect, (Rect{390, 900, 300, 120}));
}

TEST_F(UIExplorerTest, JsonSplitsButtonsFromLabels) {
    Json json = UIExplorer::ToJson(UIExplorer::List(world));
    ASSERT_EQ(json["buttons"].size(), 2u);
    ASSERT_EQ(json["labels"].size(), 2u);
    EXPECT_EQ(json["buttons"][0]["path"], "HUD/Play");
    EXPECT_EQ(json["buttons"][1]["interactable"], false);
    EXPECT_EQ(json["buttons"][1]["sprite"], "sprites/ui/icon_lock.svg");
    EXPECT_EQ(json["labels"][1]["text"], "Level 007");
    // The field is left out for labels altogether, not written as false.
    EXPECT_FALSE(json["labels"][0].contains("interactable"));
}

// Title exists but is a label, so tapping it gives the same NotFound as a path that leads nowhere.
TEST_F(UIExplorerTest, TapClicksOnlyVisibleInteractableButtons) {
    struct Case {
        const char* path;
        TapOutcome outcome;
    };
    const Case cases[] = {
        {"HUD/Play", TapOutcome::Clicked},         {"HUD/Locked", TapOutcome::NotInteractable},
        {"HUD/Hidden", TapOutcome::NotVisible},    {"HUD/Faded", TapOutcome::NotVisible},
        {"HUD/Offscreen", TapOutcome::NotVisible}, {"HUD/Title", TapOutcome::NotFound},
        {"Nowhere/Button", TapOutcome::NotFound},
    };
    for (const Case& c : cases) {
        TapResult result = UIExplorer::Tap(world, c.path);
        EXPECT_EQ(result.outcome, c.outcome) << c.path;
        EXPECT_FALSE(result.message.empty()) << c.path;
    }
    // Seven taps were tried and only the first may click, so a refused tap that still fired would
    // show up here.
    EXPECT_EQ(playClicks, 1);
}

// Sort order 10 puts the popup above the HUD canvas, which uses the default 0. Its
// half-transparent image still takes the tap, and the path of that image must appear in the
// listing, the JSON and the message.
TEST_F(UIExplorerTest, ButtonsUnderAPopupAreListedAsCoveredAndCannotBeTapped) {
    GameObject& popup = MakeCanvas("Popup", 10);
    GameObject& blocker = world.CreateObject("Blocker", &popup);
    blocker.AddComponent<RectTransform>()->Stretch();
    blocker.AddComponent<Image>()->color = {0, 0, 0, 0.5f};

    std::vector<UIElementInfo> listed = UIExplorer::List(world);
    ASSERT_FALSE(listed.empty());
    EXPECT_TRUE(listed[0].covered);
    EXPECT_EQ(listed[0].coveredBy, "Popup/Blocker");
    EXPECT_EQ(UIExplorer::ToJson(listed)["buttons"][0]["coveredBy"], "Popup/Blocker");
    TapResult result = UIExplorer::Tap(world, "HUD/Play");
    EXPECT_EQ(result.outcome, TapOutcome::Covered);
    EXPECT_NE(result.message.find("Popup/Blocker"), std::string::npos) << result.message;
    EXPECT_EQ(playClicks, 0);

    // The overlay is still drawn; only its part in hit testing ends, so the same tap now goes
    // through.
    blocker.GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(UIExplorer::Tap(world, "HUD/Play").clicked())
        << "a see-through overlay lets taps by";
    EXPECT_EQ(playClicks, 1);
}

TEST_F(UIExplorerTest, AButtonWithoutARaycastTargetCannotBeTapped) {
    world.Find("HUD/Play")->GetComponent<Image>()->raycastTarget = false;
    // No popup exists here, so Covered also stands for a button whose own image does not take the
    // tap.
    EXPECT_EQ(UIExplorer::Tap(world, "HUD/Play").outcome, TapOutcome::Covered);
    EXPECT_EQ(playClicks, 0);
}

}  // namespace
}  // namespace eng::test
