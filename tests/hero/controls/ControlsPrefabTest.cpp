/*
 * Checks the controls prefab itself: its bindings, its hint texts and its layout. The fixture has
 * already put the prefab into the main scene, so the tests look its objects up by name through
 * Control() and compare their canvas rectangles or components. Apart from the layout test, which
 * changes the safe area, they only read state and start no level.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedLabel.h"
#include "engine/ui/RectTransform.h"
#include "hero/OnScreenKeyHandler.h"

namespace tovarra::test {
namespace {

// Object names inside the prefab. Control() throws for a name that is not found, so renaming an
// object there fails the tests that use these lists.
const std::vector<std::string> kKeys = {"Left", "Right", "Jump", "Switch", "Zoom"};
const std::vector<std::string> kHints = {"Move Text",   "Move Pointer", "Final Move Pointer",
                                         "Switch Text", "Jump Text",    "Final Text",
                                         "Zoom Text"};

class ControlsPrefabTest : public ControlsFixture {
protected:
    eng::Rect Bounds(const std::string& name) const {
        return Control(name).GetComponent<eng::RectTransform>()->CanvasBounds();
    }
    // Shared edges count as inside, so a key may touch the border of the safe area.
    static bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
               inner.yMax() <= outer.yMax();
    }
};

TEST_F(ControlsPrefabTest, LoadsCleanlyWithEveryControlBound) {
    // SetUp() clears the captured log before the scene loads, so these lines cover the loading of
    // the prefab. Any line that mentions it counts as a problem, whatever its level.
    for (const eng::LogLine& line : eng::Log::Captured()) {
        EXPECT_EQ(line.text.find("OnScreenControls"), std::string::npos) << line.text;
    }
    OnScreenKeyHandler& keys = Keys();
    const eng::Handle<eng::GameObject>* bound[] = {
        &keys.switchBtn,   &keys.touchFilter, &keys.leftBtn,     &keys.rightBtn,
        &keys.jumpBtn,     &keys.zoomBtn,     &keys.moveTextObj, &keys.switchTextObj,
        &keys.jumpTextObj, &keys.finalTutObj, &keys.zoomTutObj,  &keys.moveTextObj2,
        &keys.moveTextObj3};
    // A handle converts to false when it points at nothing, which is how a field left unbound in
    // the prefab shows up.
    for (const auto* field : bound) {
        EXPECT_TRUE(*field) << "a control field is not bound";
    }
    EXPECT_TRUE(keys.canvas);
    EXPECT_TRUE(keys.rectTransform);
    for (const std::string& key : kKeys) {
        EXPECT_NE(Control(key).GetComponent<eng::Button>(), nullptr) << key;
    }
    // The handler's stored rest position must equal where the knob now sits, since a release puts
    // the knob back there.
    EXPECT_EQ(keys.defaultZoomPos,
              Control("Zoom").GetComponent<eng::RectTransform>()->anchoredPosition);
}

TEST_F(ControlsPrefabTest, HintsStartHiddenAndHaveTextsInEveryLanguage) {
    std::vector<std::string> languages = {"en", "kr", "vi"};
    for (const std::string& hint : kHints) {
        EXPECT_FALSE(Control(hint).activeSelf()) << hint;
        auto* label = Control(hint).GetComponent<eng::LocalizedLabel>();
        if (label == nullptr) {
            continue;  // a pointer picture, not a text
        }
        for (const std::string& language : languages) {
            std::ifstream file(std::filesystem::path(TOVARRA_DEFAULT_ASSETS_DIR) / "i18n" /
                               (language + ".json"));
            eng::Json table = eng::Json::parse(file);
            // Only the presence of the key is checked, not its text, so an entry with an empty
            // string would pass.
            EXPECT_TRUE(table.contains(label->key))
                << hint << ": " << label->key << " in " << language;
        }
    }
    EXPECT_FALSE(Control("Touch Filter").activeSelf());
}

TEST_F(ControlsPrefabTest, KeysSitInsideTheSafeAreaWithoutOverlapping) {
    // A phone with a notch at the top and a gesture bar at the bottom.
    eng::Screen::SetSafeArea({0.0f, 60.0f, 1080.0f, 1920.0f - 60.0f - 110.0f});
    // Gives the layout frames in which to react to the new safe area before any bounds are read.
    Steps(2);
    // y grows downwards: the notch takes the first 60 units and the gesture bar the last 110,
    // which leaves 1920 - 60 - 110 = 1750, from y = 60 to 1810.
    eng::Rect safe{0.0f, 60.0f, 1080.0f, 1750.0f};
    for (const std::string& key : kKeys) {
        EXPECT_TRUE(Inside(Bounds(key), safe)) << key;
        for (const std::string& other : kKeys) {
            if (other != key) {
                EXPECT_FALSE(Bounds(key).Overlaps(Bounds(other))) << key << " and " << other;
            }
        }
    }
    // Thumb reach: the direction keys on the left half, jump and switch on the right half.
    EXPECT_LT(Bounds("Right").xMax(), 540.0f);
    // 540 is half of the 1080 wide reference screen.
    EXPECT_GT(Bounds("Jump").x, 540.0f);
    EXPECT_GT(Bounds("Switch").x, 540.0f);
    // The arguments are the other way round from the key check: here the screen is the inner
    // rectangle and the filter must enclose it.
    EXPECT_TRUE(Inside({0.0f, 0.0f, 1080.0f, 1920.0f}, Bounds("Touch Filter")))
        << "the filter darkens the whole screen, notch included";
    // The safe area is static state that TearDown() does not restore, so it would carry over into
    // later tests.
    eng::Screen::ResetToReference();
}

}  // namespace
}  // namespace tovarra::test
