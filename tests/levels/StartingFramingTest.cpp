/*
 * Plays the maps from ShippedMapsOfEveryMode in a headless game and, at four moments of each
 * opening, fails when an on-screen key overlaps a lever, plate, water or door. Key rectangles come
 * from the game's "ui" answer, while the elements are gathered from the world's object tree and
 * projected through the main camera. The two sets are compared directly, so both must use the same
 * screen units and origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Door.h"
#include "level/Lever.h"
#include "level/LeverButton.h"
#include "level/Water.h"
#include "support/HeadlessGame.h"
#include "support/ShippedMaps.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;
using eng::Json;
using eng::Rect;

// Moments of a level's opening, in frames since it was played: at the end of the camera's
// glide in from the level's top (during its first half second a plate may still pass behind a
// key), while a first-play tutorial shows its keys, and once the camera has settled on the
// selected hero (and on level 1 the walk-in has ended).
constexpr int kLookFrames[] = {60, 120, 240, 360};

// The far edges are compared as edges and turned back into a size: [0, 0, 2 x 2] and [1, 1, 3 x 1]
// give [0, 0, 4 x 2].
Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.xMax(), b.xMax()) - left,
            std::max(a.yMax(), b.yMax()) - bottom};
}

// Strict comparisons let rectangles touch: one ending at x = 10 does not overlap one starting at x
// = 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]";
    return out.str();
}

// The screen rectangle of everything `object` draws with sprites, or nothing.
std::optional<Rect> ScreenBounds(const eng::GameObject& object, const eng::Camera& camera) {
    std::optional<Rect> world;
    std::vector<const eng::GameObject*> pending{&object};
    while (!pending.empty()) {
        const eng::GameObject* node = pending.back();
        pending.pop_back();
        // An inactive node drops its whole subtree, since its children are never queued.
        if (!node->activeInHierarchy()) {
            continue;
        }
        const auto* sprite = node->GetComponent<eng::SpriteRenderer>();
        // A missing or disabled sprite adds nothing, but the children below are still visited.
        std::optional<Rect> bounds =
            sprite != nullptr && sprite->enabled() ? sprite->WorldBounds() : std::nullopt;
        if (bounds) {
            world = world ? Union(*world, *bounds) : *bounds;
        }
        for (const auto& child : node->children()) {
            pending.push_back(child.get());
        }
    }
    if (!world) {
        return std::nullopt;
    }
    // Two opposite corners are enough only while the camera keeps the world's axes parallel to the
    // screen's; a rotated view would need all four.
    eng::Vec2 low = camera.WorldToScreenPoint({world->x, world->y});
    eng::Vec2 high = camera.WorldToScreenPoint({world->xMax(), world->yMax()});
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

struct Element {
    std::string path;
    Rect screen;
};

// Levers, plates, water and doors: what a player must see to plan the level.
std::vector<Element> ElementsToKeepClear(const eng::World& world, const eng::Camera& camera) {
    std::vector<Element> found;
    std::vector<const eng::GameObject*> pending;
    for (const auto& root : world.roots()) {
        pending.push_back(root.get());
    }
    while (!pending.empty()) {
        const eng::GameObject* node = pending.back();
        pending.pop_back();
        if (!node->activeInHierarchy()) {
            continue;
        }
        const bool watched = node->GetComponent<Lever>() != nullptr ||
                             node->GetComponent<LeverButton>() != nullptr ||
                             node->GetComponent<Water>() != nullptr ||
                             node->GetComponent<Door>() != nullptr;
        // The walk stops at a watched node because ScreenBounds already takes in its active
        // children. A watched object nested inside another is therefore reported as part of the
        // outer one, and a watched object that draws nothing is left out.
        if (watched) {
            if (std::optional<Rect> screen = ScreenBounds(*node, camera)) {
                found.push_back({node->Path(), *screen});
            }
            continue;
        }
        for (const auto& child : node->children()) {
            pending.push_back(child.get());
        }
    }
    return found;
}

// No on-screen key shown now covers anything the player must see.
void ExpectKeysClear(test::HeadlessGame& game, const std::string& when) {
    const Json ui = game.Ask(R"({"cmd":"ui"})");
    ASSERT_TRUE(ui.contains("buttons")) << when;
    const eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr) << when;
    std::vector<Element> keys;
    for (const Json& button : ui["buttons"]) {
        const std::string path = button.value("path", "");
        if (path.find("OnScreenKeys") == std::string::npos) {
            continue;
        }
        const Json& r = button["rect"];
        // The answer's rectangle is an array in the order x, y, width, height.
        keys.push_back({path, Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(),
                                   r[3].get<float>()}});
    }
    for (const Element& element : ElementsToKeepClear(game.app().world(), *camera)) {
        for (const Element& key : keys) {
            EXPECT_FALSE(Overlap(element.screen, key.screen))
                << when << ": " << key.path << " " << Describe(key.screen) << " covers "
                << element.path << " " << Describe(element.screen);
        }
    }
}

class StartingFraming : public ::testing::TestWithParam<test::ShippedMap> {};

TEST_P(StartingFraming, TheOnScreenKeysCoverNoLeverPlateWaterOrDoor) {
    const test::ShippedMap& map = GetParam();
    test::HeadlessGame game;
    ASSERT_TRUE(game.loaded());
    const Json play = {{"cmd", "play"}, {"mode", map.mode}, {"level", map.level}};
    ASSERT_EQ(game.Ask(play.dump()).value("ok", false), true);
    int played = 0;
    for (int frame : kLookFrames) {
        // "advance" takes a number of further frames, so the absolute moments 60, 120, 240 and 360
        // become steps of 60, 60, 120 and 120.
        game.Ask(R"({"cmd":"advance","frames":)" + std::to_string(frame - played) + "}");
        played = frame;
        ExpectKeysClear(game, map.ResourcePath() + " at frame " + std::to_string(frame));
    }
}

// The generated names must be unique and made of characters that GoogleTest accepts, so TestName
// has to tell the maps of different modes apart.
INSTANTIATE_TEST_SUITE_P(Shipped, StartingFraming,
                         ::testing::ValuesIn(test::ShippedMapsOfEveryMode()),
                         [](const auto& info) { return info.param.TestName(); });

}  // namespace
}  // namespace tovarra
