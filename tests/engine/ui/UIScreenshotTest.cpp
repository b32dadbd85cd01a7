/*
 * Renders real UI scenes headlessly at half the reference size and checks sampled pixels of the
 * saved image. The fixture sets up a software device, a camera and the UI system, and its helpers
 * build elements in canvas units. Capture steps the world, writes a screenshot and loads it back,
 * after which At and CountNear translate canvas points into image pixels. Sample points in the
 * tests are worked out from the layout in BuildPanel, so moving an element there means
 * recalculating them.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TtfTextEngine.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"
#include "support/ScratchFolder.h"
#include "support/SdlSurface.h"

namespace eng::test {
namespace {

using tovarra::test::SurfaceFree;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Channels are ints rather than bytes so that differences can go negative before std::abs is
// taken.
struct Pixel {
    int r, g, b;
};

constexpr int kOutputWidth = 540;  // half the reference: one output pixel per two canvas units
constexpr int kOutputHeight = 960;
constexpr Pixel kBackground{40, 60, 90};

// A headless frame of a typical panel with the shipped UI sprites and a real font, drawn by
// the software renderer and read back as a PNG.
class UIScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::ResetToReference();
        // Text engine and sprite source are set for the whole process, so whatever an earlier test
        // installed is removed first.
        UIResources::SetTextEngine(nullptr);
        UIResources::SetSpriteSource(nullptr);
        SdlDeviceSettings settings;
        settings.headless = true;
        settings.headlessWidth = kOutputWidth;
        settings.headlessHeight = kOutputHeight;
        auto device = SdlRenderDevice::Create(settings);
        // A skip during set-up also skips the test body, but TearDown still runs, so it must not
        // use device_.
        if (device == nullptr) {
            GTEST_SKIP() << "no software renderer";
        }
        // The raw pointer has to be taken before the move below, which hands ownership to the
        // render system.
        device_ = device.get();
        world.AddSystem(std::make_unique<RenderSystem>(std::move(device)));
        world.AddSystem(std::make_unique<UISystem>());
        GameObject& camera = world.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        // These are the channels of kBackground divided by 255; change both together or the
        // background checks fail.
        camera.AddComponent<Camera>()->backgroundColor = {40 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1};
    }
    void TearDown() override {
        // The scene goes first, while the text engine is still installed. The engine must then go
        // before the fixture's world, which owns the device, is destroyed.
        world.ClearScene();
        UIResources::SetTextEngine(nullptr);  // its textures belong to this test's device
        Screen::ResetToReference();
    }

    // Anchors keep their defaults, so the position counts from the parent's centre.
    // UITest::MakeBox differs: it anchors to the bottom-left corner.
    GameObject& Element(GameObject& parent, const char* name, Vec2 center, Vec2 size) {
        GameObject& object = world.CreateObject(name, &parent);
        auto* rect = object.AddComponent<RectTransform>();
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return object;
    }
    Image& Sprite(GameObject& object, const char* path, ImageType type = ImageType::Simple) {
        auto* image = object.AddComponent<Image>();
        image->SetSprite(path);
        image->type = type;
        return *image;
    }
    // The label stretches over its parent, so the parent's size decides the text box. Bold is on
    // for all of them.
    Label& Text(GameObject& parent, const char* name, const char* text, float size, Color color) {
        GameObject& object = world.CreateObject(name, &parent);
        object.AddComponent<RectTransform>()->Stretch();
        auto* label = object.AddComponent<Label>();
        label->text = text;
        label->fontSize = size;
        label->color = color;
        label->bold = true;
        return *label;
    }
    // A panel with a title, rich text with icons, a sliced button, round icon buttons, a
    // locked button and two fill bars; positions are canvas units from the centre.
    void BuildPanel() {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Position and size are left empty because the stretch on the next line makes it fill the
        // canvas.
        GameObject& dim = Element(canvas, "Dim", {}, {});
        dim.GetComponent<RectTransform>()->Stretch();
        // An alpha of 0.35 lets 0.65 of the background through, the factor the panel test uses for
        // its dimmed colour.
        dim.AddComponent<Image>()->color = {0, 0, 0, 0.35f};

        // Centred on the canvas point (540, 960), the panel spans x 90 to 990 and y 340 to 1580.
        GameObject& panel = Element(canvas, "Panel", {0, 0}, {900, 1240});
        Sprite(panel, "sprites/ui/panel_rounded.svg", ImageType::Sliced);
        Label& title = Text(Element(panel, "Title", {0, 520}, {800, 120}), "Text",
                            "<size=72>Level</size> 007", 96, {0.39f, 0.14f, 0.11f, 1});
        title.outlineWidth = 0;
        Text(Element(panel, "Reward", {0, 330}, {780, 220}), "Text",
             "Win 100<sprite=0> and 2<sprite=1>\n<color=#E8405A>Hearts</color> <size=50%>or "
             "gems</size> "
             "3<sprite=3>",
             64, {0.25f, 0.2f, 0.2f, 1});

        // The button's centre is 80 above the middle, at (540, 1040), so it covers x 230 to 850
        // and y 955 to 1125.
        GameObject& play = Element(panel, "Play", {0, 80}, {620, 170});
        Sprite(play, "sprites/ui/button.svg", ImageType::Sliced);
        play.AddComponent<Button>();
        Label& playText = Text(play, "Text", "Play", 80, Color::White());
        playText.outlineWidth = 4;
        playText.outlineColor = {0.18f, 0.48f, 0.15f, 1};
        playLabel_ = &playText;

        const char* icons[] = {"sprites/ui/icon_home.svg", "sprites/ui/icon_retry.svg",
                               "sprites/ui/icon_settings.svg"};
        for (int i = 0; i < 3; ++i) {
            // The centres come out at x -240, 0 and 240.
            GameObject& round = Element(panel, "Round", {-240.0f + 240.0f * i, -170}, {170, 178});
            Sprite(round, "sprites/ui/button_round.svg");
            round.AddComponent<Button>();
            GameObject& icon = Element(round, "Icon", {0, 6}, {96, 96});
            Sprite(icon, icons[i]);
        }

        // Uses the same sprite as Play, so a difference in face colour comes from the disabled
        // state.
        GameObject& locked = Element(panel, "Locked", {0, -380}, {620, 150});
        Sprite(locked, "sprites/ui/button.svg", ImageType::Sliced);
        locked.AddComponent<Button>()->interactable = false;
        Text(locked, "Text", "<sprite=4> Lv.25", 64, Color::White());

        // The track is centred at (450, 430) and spans x 200 to 700.
        GameObject& track = Element(panel, "Track", {-90, -530}, {500, 40});
        track.AddComponent<Image>()->color = {0.85f, 0.78f, 0.66f, 1};
        GameObject& bar = Element(track, "Bar", {}, {});
        bar.GetComponent<RectTransform>()->Stretch();
        Image& fill = Sprite(bar, "sprites/ui/button.svg", ImageType::Filled);
        fill.SetSprite("");
        fill.color = {0.36f, 0.78f, 0.29f, 1};
        // 0.6 of the 500 units is 300, so the fill ends at x 500 on the canvas.
        fill.SetFillAmount(0.6f);

        GameObject& timer = Element(panel, "Timer", {270, -530}, {110, 110});
        Image& radial = Sprite(timer, "sprites/ui/icon_coin.svg", ImageType::Filled);
        radial.fillMethod = FillMethod::Radial360;
        radial.fillOrigin = 2;
        radial.SetFillAmount(0.7f);
    }
    // Returns null when the screenshot, the load or the conversion fails, so callers must check
    // before sampling. Two frames are stepped first, which means pending pointer events and layout
    // are handled before the picture is taken. A later call overwrites shotPath_.
    SurfacePtr Capture(const std::string& name) {
        world.StepFrames(2);
        shotPath_ = (shots_ / name).string();
        if (!device_->Screenshot(shotPath_)) {
            return nullptr;
        }
        SurfacePtr loaded(IMG_Load(shotPath_.c_str()));
        // RGBA32 puts the bytes in the order red, green, blue, alpha on either endianness, which
        // At relies on. The conversion makes a new surface, and the loaded one is freed on return.
        return SurfacePtr(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                                 : nullptr);
    }
    // Output pixel of a canvas point (canvas y up, image y down).
    static Pixel At(SDL_Surface* image, Vec2 canvasPoint) {
        // The point (540, 1040) becomes column 270 and row 960 - 1 - 520 = 439. Nothing checks the
        // range, so x must stay within 0 to 1079 and y within 0 to 1919.
        int x = static_cast<int>(canvasPoint.x / 2.0f);
        int y = kOutputHeight - 1 - static_cast<int>(canvasPoint.y / 2.0f);
        // Rows are stepped by pitch, not by width times four, since a surface may pad its rows.
        const auto* bytes = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return {bytes[0], bytes[1], bytes[2]};
    }
    // Steps of two canvas units visit each output pixel once. A box of 240 by 80 gives 120 * 40 =
    // 4800 samples, and a pixel counts only if all three channels are within the tolerance.
    static int CountNear(SDL_Surface* image, const Rect& canvasBox, Pixel colour, int tolerance) {
        int count = 0;
        for (float y = canvasBox.y; y < canvasBox.yMax(); y += 2) {
            for (float x = canvasBox.x; x < canvasBox.xMax(); x += 2) {
                Pixel p = At(image, {x, y});
                count += std::abs(p.r - colour.r) <= tolerance &&
                                 std::abs(p.g - colour.g) <= tolerance &&
                                 std::abs(p.b - colour.b) <= tolerance
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    World world;
    // Not owned: the render system inside world holds the device, so this is valid only while that
    // system lives.
    SdlRenderDevice* device_ = nullptr;
    Label* playLabel_ = nullptr;
    // Each test process writes its shots apart: ctest runs these cases side by side.
    test_support::ScratchFolder shots_{"tovarra-ui-shots"};
    std::string shotPath_;
};

void ExpectNear(Pixel actual, Pixel expected, const char* where, int tolerance = 12) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

TEST_F(UIScreenshotTest, PanelWithButtonsAndRichLabelsLooksRight) {
    // Without a font file the text checks could not pass, so the test is skipped before anything
    // is built.
    if (TtfTextEngine::ResolveFontFile(UIResources::DefaultFont().path).empty()) {
        GTEST_SKIP() << "the font packages are not installed";
    }
    BuildPanel();
    SurfacePtr image = Capture("ui_panel.png");
    ASSERT_NE(image, nullptr);
    // Outside the panel only the dimmed background shows.
    Pixel dimmed{static_cast<int>(kBackground.r * 0.65f), static_cast<int>(kBackground.g * 0.65f),
                 static_cast<int>(kBackground.b * 0.65f)};
    // The corner lies outside the panel, which starts at x 90 and y 340. The expected colour is
    // about (26, 39, 58), and the small tolerance absorbs rounding.
    ExpectNear(At(image.get(), {20, 20}), dimmed, "dimmed corner", 4);
    // At y 1400 the sample sits under the title box, which begins at 1420, and on the top edge of
    // the reward box, above its glyphs.
    ExpectNear(At(image.get(), {540, 960 + 440}), {255, 246, 229},
               "panel face between title and text");
    // x 260 is 30 units inside the button's left edge, well away from the centred label.
    ExpectNear(At(image.get(), {540 - 280, 960 + 80}), {92, 200, 74}, "play button face");
    // The locked button is tinted grey and faded by its disabled colour.
    Pixel lockedFace = At(image.get(), {540 - 280, 960 - 380});
    // The enabled face has a green value of about 200, so only a darker result passes.
    EXPECT_LT(lockedFace.g, 200) << "disabled tint darkens the button";
    // Fill bar: green over the first 60 %, track colour after.
    ExpectNear(At(image.get(), {540 - 90 - 200, 960 - 530}), {92, 199, 74}, "filled part");
    // The fill ends at x 500: the sample before this one is at 250 and this one at 650. The
    // expected colour is the track's, for example 0.85 * 255 = 217 for red.
    ExpectNear(At(image.get(), {540 - 90 + 200, 960 - 530}), {217, 199, 168}, "empty part");

    // Text shows: white glyph pixels on the play button, and coin-gold inside the reward line.
    EXPECT_GT(CountNear(image.get(), {540 - 120, 960 + 40, 240, 80}, {255, 255, 255}, 20), 40)
        << "the Play label is drawn";
    // The box covers the upper part of the reward text, where the first line with the coin is.
    EXPECT_GT(CountNear(image.get(), {150, 960 + 300, 780, 140}, {255, 200, 61}, 30), 20)
        << "the coin sprite is drawn inside the rich text";
    // The colour is #E8405A from the markup in decimal, looked for in the lower part of the reward
    // box.
    EXPECT_GT(CountNear(image.get(), {150, 960 + 220, 780, 110}, {232, 64, 90}, 40), 10)
        << "the coloured run is drawn in its colour";
    // Keeping a copy in the temp folder is a convenience, so a failed copy must not fail the test.
    std::error_code ignored;
    std::filesystem::copy_file(shotPath_,
                               std::filesystem::temp_directory_path() / "tovarra_ui_panel.png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

TEST_F(UIScreenshotTest, PressedButtonShrinksAndDarkensOnScreen) {
    if (TtfTextEngine::ResolveFontFile(UIResources::DefaultFont().path).empty()) {
        GTEST_SKIP() << "the font packages are not installed";
    }
    BuildPanel();
    Vec2 playCentre{540, 960 + 80};
    // The button's half width is 310. Shrunk by 6 % it is 291.4, which moves the left edge from x
    // 230 to about 249, past this point at 240.
    Vec2 nearEdge{540 - 300, 960 + 80};  // inside the button, outside it when shrunk by 6 %
    SurfacePtr before = Capture("ui_before.png");
    ASSERT_NE(before, nullptr);
    // Halved because the output has one pixel for two canvas units, giving (270, 520). No release
    // follows, so the button is still held when the second picture is taken.
    world.GetSystem<UISystem>()->InjectPointer({0, PointerPhase::Down, playCentre / 2.0f});
    SurfacePtr pressed = Capture("ui_pressed.png");
    ASSERT_NE(pressed, nullptr);
    // x 290 stays inside the button at both sizes, so this pair compares colour alone, while
    // nearEdge shows the change of scale.
    Pixel face = At(before.get(), {540 - 250, 960 + 80});
    Pixel darker = At(pressed.get(), {540 - 250, 960 + 80});
    EXPECT_LT(darker.g, face.g - 20) << "pressed colour";
    EXPECT_NE(At(before.get(), nearEdge).g, At(pressed.get(), nearEdge).g) << "pressed scale";
}

// There is no text in this scene, so the test needs no font check.
TEST_F(UIScreenshotTest, AMaskedListShowsOnlyInsideItsViewport) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& view = Element(canvas, "View", {0, 0}, {600, 400});  // y 760..1160
    view.AddComponent<RectMask>();
    GameObject& tall = Element(view, "Tall", {0, 0}, {500, 1000});  // y 460..1460
    tall.AddComponent<Image>()->color = {1, 1, 1, 1};
    SurfacePtr image = Capture("ui_mask.png");
    ASSERT_NE(image, nullptr);
    ExpectNear(At(image.get(), {540, 960}), {255, 255, 255}, "inside the viewport", 4);
    // Both outer points, y 1300 and y 600, lie within the tall child's 460 to 1460. Without the
    // mask they would be white.
    ExpectNear(At(image.get(), {540, 1300}), kBackground, "above the viewport", 4);
    ExpectNear(At(image.get(), {540, 600}), kBackground, "below the viewport", 4);
}

}  // namespace
}  // namespace eng::test
