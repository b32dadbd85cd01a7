/*
 * Loads a UI tree whose JSON is well formed but whose values are not, then pushes it through the
 * whole life of a screen. The single test parses the tree into the world that the UITest fixture
 * prepared, taps and drags on it over several frames, and collects the draw data. It ends with a
 * listing and a tap by path. Finishing is most of the proof; the explicit checks are that loading
 * logged something and that vertex positions stay finite.
 */
#include "UITestSupport.h"

#include <nlohmann/json.hpp>
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/ui/UIExplorer.h"

namespace eng::test {
namespace {

// Every UI component with values no editor would write: wrong types, out-of-range enums,
// absurd sizes, unknown sprites, broken tags. Loading logs, drawing and tapping carry on.
const char* kHostileTree = R"({
  "name": "Canvas",
  "components": [{"type": "Canvas", "referenceResolution": [0, -5], "matchWidthOrHeight": 1e30,
                  "sortOrder": "top"},
                 {"type": "CanvasGroup", "alpha": -4, "interactable": "yes"}],
  "children": [
    {"name": "Safe", "components": [{"type": "SafeArea", "fitLeft": 3}]},
    {"name": "Panel", "scale": [0, 0],
     "components": [{"type": "RectTransform", "anchorMin": [1e30, -1e30], "anchorMax": "wide",
                     "pivot": [9, 9], "sizeDelta": [-1e38, 1e38]},
                    {"type": "Image", "imageType": 99, "fillMethod": 42, "fillAmount": 1e30, "fillOrigin": -7,
                     "sliceBorders": [1, 2], "pixelsPerUnitMultiplier": -3, "sprite": 12}]},
    {"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                                     {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360",
                                      "fillOrigin": 1000000, "fillAmount": -0.5, "sprite": "sprites/none.svg"}]},
    {"name": "Text", "components": [{"type": "RectTransform", "sizeDelta": [1e-20, -300]},
                                     {"type": "Label", "text": "<size=1e39>x<sprite=99999999999><color=#>y</size></b>\n<br",
                                      "fontSize": -1e30, "lineSpacing": 1e30, "autoSize": true,
                                      "minFontSize": 1e30, "maxFontSize": -1e30, "alignment": 77,
                                      "outlineWidth": 1e30, "sprites": [null, "", 5], "font": "/no/such/font.ttf"}]},
    {"name": "Infinite", "scale": [1e300, 1e300],
     "components": [{"type": "RectTransform", "anchoredPosition": [1e300, -1e300], "sizeDelta": [1e300, 1]},
                    {"type": "Image", "color": [1e300, -1e300, 0.5, 1e300], "fillAmount": 1e300}],
     "children": [{"name": "Inside", "components": [{"type": "Label", "text": "far", "fontSize": 1e300}]}]},
    {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
                                       {"type": "Image"},
                                       {"type": "Button", "pressedScale": -1e30,
                                        "targetGraphic": {"path": "Nowhere"}}]},
    {"name": "Scroll", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
                                       {"type": "Image"}, {"type": "RectMask"},
                                       {"type": "ScrollRect", "content": {"path": "Nowhere"},
                                        "decelerationRate": 1e300, "dragThreshold": -5, "horizontal": 1}],
     "children": [{"name": "Empty", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                                                   {"type": "RectMask"}, {"type": "Image"}]}]},
    {"name": "Localized", "components": [{"type": "LocalizedLabel", "key": 5, "arguments": [1, 2]}]}
  ]
})";

// Adds nothing to UITest; it gives these cases their own suite name.
class UIContentTest : public UITest {};

TEST_F(UIContentTest, HostileContentLoadsDrawsAndTapsWithoutCrashing) {
    // Captured messages must be dropped before the load, or older ones could satisfy the count
    // below.
    Log::ClearCaptured();
    // The text has to stay valid JSON, since a syntax error would stop in the parser before any
    // component is read. A value such as 1e300 parses as a double but lies beyond a float's range
    // of about 3.4e38.
    GameObject* root = SceneIO::ReadTree(world, Json::parse(kHostileTree), nullptr, "hostile.json");
    ASSERT_NE(root, nullptr);
    EXPECT_GT(Log::Captured().size(), 0u) << "the wrong types are reported";
    // Each TapAt steps two frames, one for the press and one for the release, so this loop runs
    // six.
    for (int frame = 0; frame < 3; ++frame) {
        TapAt({540, 960});
    }
    // The drag goes 160 units right and 440 up. Unlike TapAt, no frame is stepped between its
    // three events.
    ui().InjectPointer({0, PointerPhase::Down, {540, 960}});
    ui().InjectPointer({0, PointerPhase::Move, {700, 1400}});
    ui().InjectPointer({0, PointerPhase::Up, {700, 1400}});
    world.StepFrames(3);
    DrawList list;
    UISystem::Draw(world, list);
    // Infinity and NaN both fail here, and either could come from the huge scales and sizes above.
    for (const DrawVertex& vertex : list.vertices()) {
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    }
    // Results are dropped on purpose: the calls only have to return. The tapped button exists in
    // the tree, but its target graphic path leads nowhere.
    UIExplorer::List(world);
    UIExplorer::Tap(world, "Canvas/Button");
}

}  // namespace
}  // namespace eng::test
