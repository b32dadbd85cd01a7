// The gallery scene: every renderer kind at work, both hero skins cycling every animation, and
// the canvas panel in three languages, checked through the driver and in a headless picture.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "AutomationTestRig.h"
#include "app/EngineSystems.h"
#include "app/ProjectSettings.h"
#include "app/gallery/AnimationCycler.h"
#include "app/gallery/GalleryPanel.h"
#include "app/gallery/LanguageCycler.h"
#include "app/gallery/LanguageSample.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LocalizedLabel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIResources.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

// Frames are the unit of Advance, so times in seconds are multiplied by this. It has to agree with
// the length of the application's frame step, or the waits below would be too short or too long.
constexpr int kFramesPerSecond = 60;

// Loads the gallery into a rig for each test. The language, the layers and the captured log are
// shared by the whole process, so the fixture sets them to a known state instead of relying on
// what an earlier test left.
class GalleryScene : public ::testing::Test {
protected:
    void SetUp() override {
        ProjectSettings::Load();
        eng::Localization::Shared().SetLanguage("en");
        // Emptied before the scene is loaded, not after, so that a problem during loading is still
        // there for the log test to find.
        eng::Log::ClearCaptured();
        ASSERT_TRUE(rig_.app().LoadScene("gallery"));
    }
    // Google Test calls this before it destroys the fixture's members, so the gallery scene is
    // still loaded while the language and the layers are set back.
    void TearDown() override {
        eng::Localization::Shared().SetLanguage("en");
        eng::Layers::ResetToDefaults();
    }

    eng::World& world() { return rig_.app().world(); }
    void Advance(int frames) { rig_.app().AdvanceFrames(frames); }
    // Finds an object by its path and returns its component of type T. A reference cannot be null,
    // so a missing object or component throws after the expectations have reported the path;
    // Google Test counts the exception as a failure of the test. The world owns the component, so
    // the reference is no longer valid once another scene is loaded.
    template <typename T>
    T& Only(std::string_view path) {
        eng::GameObject* object = world().Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        if (component == nullptr) {
            throw std::runtime_error(std::string("missing component at ") + std::string(path));
        }
        return *component;
    }

    AutomationRig rig_;
};

TEST_F(GalleryScene, LoadsAndRunsWithoutAProblemInTheLog) {
    Advance(3 * kFramesPerSecond);
    // The captured lines reach back to the loading of the scene, so a warning from there fails the
    // test as much as one from the three seconds just run.
    for (const eng::LogLine& line : eng::Log::Captured()) {
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
    }
}

TEST_F(GalleryScene, SpritesShowColourAlphaAndBothFlips) {
    // The checks below use positions in this list: 1 is Tinted, 2 Faded, 3 Flip Y, 4 Arrow and 5
    // Flip X. Adding or moving a name means changing the indexes too.
    std::vector<eng::SpriteRenderer*> sprites;
    for (const char* name : {"Plain", "Tinted", "Faded", "Flip Y", "Arrow", "Flip X"}) {
        sprites.push_back(&Only<eng::SpriteRenderer>(std::string("Sprites/") + name));
    }
    EXPECT_NE(sprites[1]->color, eng::Color::White());
    EXPECT_LT(sprites[2]->alpha(), 0.5f);
    EXPECT_TRUE(sprites[3]->flipY);
    // Arrow and Flip X must show the same picture, so that the flip is what sets them apart.
    EXPECT_EQ(sprites[4]->sprite, sprites[5]->sprite);
    EXPECT_TRUE(sprites[5]->flipX && !sprites[4]->flipX);
    for (const eng::SpriteRenderer* sprite : sprites) {
        EXPECT_FALSE(sprite->loadedSprite().placeholder) << sprite->sprite.path;
    }
}

TEST_F(GalleryScene, TheMaskClipsItsRendererToTheMaskBox) {
    Advance(1);
    auto& masked = Only<eng::SpriteRenderer>("Mask/Masked");
    ASSERT_EQ(masked.maskInteraction, eng::MaskInteraction::VisibleInsideMask);
    std::optional<eng::Rect> bounds = masked.WorldBounds();
    ASSERT_TRUE(bounds);
    // The mask is looked up by the area the sprite covers, not by its path, so this also proves
    // that the two overlap in the scene.
    const eng::SpriteMask* mask = eng::SpriteMask::FindFor(world(), *bounds);
    ASSERT_NE(mask, nullptr);
    std::optional<eng::Rect> clip = mask->WorldBounds();
    ASSERT_TRUE(clip);
    EXPECT_LT(clip->width, bounds->width) << "the mask cuts the sprite, it does not frame it";
    EXPECT_LT(clip->height, bounds->height);
}

TEST_F(GalleryScene, ShapesLinesAndTrailMoveAsTheyShould) {
    auto& shape = Only<eng::SpriteShapeRenderer>("Shape/Shape");
    EXPECT_TRUE(shape.closed);
    EXPECT_FALSE(shape.fillTexture.empty());
    EXPECT_GT(shape.edgeWidth, 0.0f);
    auto& gradient = Only<eng::LineRenderer>("Lines/Gradient Line");
    EXPECT_NE(gradient.startColor, gradient.endColor);
    EXPECT_GT(gradient.positionCount(), 2);
    auto& scrolling = Only<eng::LineRenderer>("Lines/Scrolling Line");
    // Both starting values are copied before time moves on. The component references stay live, so
    // reading them again after the advance gives the new values.
    float offsetBefore = scrolling.textureOffset;
    auto& trail = Only<eng::TrailRenderer>("Trail/Comet");
    eng::Vec2 cometBefore = trail.gameObject().position();
    Advance(kFramesPerSecond);
    EXPECT_GT(scrolling.textureOffset, offsetBefore) << "the texture scrolls";
    EXPECT_NE(trail.gameObject().position(), cometBefore) << "the comet flies";
    EXPECT_GT(trail.pointCount(), 10u) << "and leaves a trail";
}

TEST_F(GalleryScene, EveryParticleSystemIsBusyWithItsOwnKindOfEmission) {
    auto& fountain = Only<eng::ParticleSystem>("Particles/Fountain");
    auto& bursts = Only<eng::ParticleSystem>("Particles/Bursts");
    auto& circle = Only<eng::ParticleSystem>("Particles/Circle");
    auto& area = Only<eng::ParticleSystem>("Particles/Area");
    EXPECT_GT(fountain.rateOverTime, 0.0f);
    EXPECT_NE(fountain.gravityModifier, 0.0f);
    // With no steady rate, whatever this system shows has to come from its bursts.
    EXPECT_EQ(bursts.rateOverTime, 0.0f);
    EXPECT_FALSE(bursts.bursts.empty());
    EXPECT_EQ(circle.shape, eng::ParticleShape::Circle);
    EXPECT_EQ(area.shape, eng::ParticleShape::Box);
    EXPECT_FALSE(area.colorOverLifetime.keys.empty());
    EXPECT_FALSE(area.sizeOverLifetime.keys.empty());
    Advance(kFramesPerSecond);
    for (const eng::ParticleSystem* system : {&fountain, &bursts, &circle, &area}) {
        EXPECT_TRUE(system->IsPlaying()) << system->gameObject().name;
        // After one second of running each of the four systems must hold at least 6 particles, so
        // neither a system that emits nothing nor one that has all but died out passes.
        EXPECT_GT(system->particleCount(), 5u) << system->gameObject().name;
    }
}

TEST_F(GalleryScene, BothHeroesPlayEveryAnimationInTheirOwnSkin) {
    // The skin, the list of names and the current animation are read only after a frame, when the
    // components have started.
    Advance(1);
    auto& blue = Only<AnimationCycler>("Heroes/Blue Hero/Skeleton");
    auto& red = Only<AnimationCycler>("Heroes/Red Hero/Skeleton");
    auto& blueSkeleton = Only<eng::SkeletonAnimation>("Heroes/Blue Hero/Skeleton");
    auto& redSkeleton = Only<eng::SkeletonAnimation>("Heroes/Red Hero/Skeleton");
    EXPECT_EQ(blueSkeleton.skeleton().skinName(), "blue");
    EXPECT_EQ(redSkeleton.skeleton().skinName(), "red");
    EXPECT_NE(blue.currentAnimation(), red.currentAnimation()) << "they begin apart";
    const std::size_t total = blueSkeleton.skeleton().data().animations.size();
    ASSERT_GE(total, 20u);
    ASSERT_EQ(blue.animationNames().size(), total);

    std::set<std::string> seenBlue;
    std::set<std::string> seenRed;
    // An animation stays on for at most longestSeconds, so the total times that limit covers a
    // full round. The cast drops a fraction of a second, which the added second makes up for. With
    // 20 animations of 3 seconds it gives (60 + 1) * 60 = 3660 frames. The limit is the blue
    // hero's, and the red hero has to finish its round in the same time.
    const int frames = static_cast<int>(total * blue.longestSeconds + 1) * kFramesPerSecond;
    for (int frame = 0; frame < frames; ++frame) {
        // Checked on every frame, so the skeleton and its cycler may not disagree even on the
        // frame where the animation changes.
        EXPECT_EQ(blueSkeleton.CurrentAnimationName(), blue.currentAnimation());
        seenBlue.insert(std::string(blueSkeleton.CurrentAnimationName()));
        seenRed.insert(std::string(redSkeleton.CurrentAnimationName()));
        Advance(1);
    }
    EXPECT_EQ(seenBlue.size(), total);
    EXPECT_EQ(seenRed.size(), total);
    // The label holds rich text; without its markup a tag cannot split the words searched for.
    std::string caption = eng::RichText::PlainText(blue.caption->text);
    EXPECT_NE(caption.find("blue"), std::string::npos) << caption;
    EXPECT_NE(caption.find(std::string(blue.currentAnimation())), std::string::npos) << caption;
}

TEST_F(GalleryScene, EachLanguageSampleReadsItsOwnTableWhateverTheGameLanguage) {
    // The game is set to Vietnamese before the first frame, so the English and Korean samples can
    // only be right if they read tables of their own.
    eng::Localization::Shared().SetLanguage("vi");
    Advance(1);
    std::set<std::string> texts;
    for (const char* code : {"en", "kr", "vi"}) {
        SCOPED_TRACE(code);
        auto& label = Only<eng::Label>(std::string("Canvas/Panel/Language ") + code + "/Sample");
        eng::Localization table;
        ASSERT_TRUE(table.SetLanguage(code));
        std::string plain = label.PlainText();
        EXPECT_NE(plain.find(table.Get("/Common/DailyGift")), std::string::npos) << plain;
        EXPECT_NE(plain.find(table.Get("/Common/ComeBack")), std::string::npos) << plain;
        EXPECT_NE(plain.find('\n'), std::string::npos) << "a line break in the rich text";
        EXPECT_EQ(label.font, table.FontFor(code).path.string());
        // Equal texts would fall together in the set, so a size of 3 shows that no sample repeats
        // another.
        texts.insert(plain);
    }
    EXPECT_EQ(texts.size(), 3u) << "three different languages";
}

// A font without a glyph draws an empty box, which a screenshot would not tell from a letter.
TEST_F(GalleryScene, EachLanguageSampleFontHasEveryGlyphItDraws) {
    Advance(1);
    // SDL_ttf counts its initialisations, so this one is paired with the TTF_Quit at the end,
    // apart from any the engine makes.
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* code : {"en", "kr", "vi"}) {
        SCOPED_TRACE(code);
        auto& label = Only<eng::Label>(std::string("Canvas/Panel/Language ") + code + "/Sample");
        // Reported without ending the test, so that the other languages are still checked on a
        // machine that lacks one font.
        if (label.font.empty()) {
            ADD_FAILURE() << "no font for " << code << " is installed";
            continue;
        }
        TTF_Font* font = TTF_OpenFont(label.font.c_str(), 16);
        ASSERT_NE(font, nullptr) << label.font;
        std::u32string missing;
        std::string plain = label.PlainText();
        for (std::size_t i = 0; i < plain.size();) {
            auto lead = static_cast<unsigned char>(plain[i]);
            // In UTF-8 the first byte tells how many bytes the character takes: below 0x80 one,
            // below 0xE0 two, below 0xF0 three, otherwise four. The text is taken to be valid
            // UTF-8, so the following bytes are read without a check.
            int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            // The mask leaves the payload bits of the first byte: 5, 4 or 3 of them for lengths 2,
            // 3 and 4. Each further byte adds 6 bits. The bytes EA B0 80 give 0xA, then 0x2B0,
            // then 0xAC00, a Korean syllable.
            char32_t codepoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (int k = 1; k < length; ++k) {
                codepoint = (codepoint << 6) | (static_cast<unsigned char>(plain[i + k]) & 0x3F);
            }
            i += static_cast<std::size_t>(length);
            // Spaces and control characters such as the line break draw nothing, so a font need
            // not have a glyph for them.
            if (codepoint > U' ' && TTF_GlyphIsProvided32(font, codepoint) == 0) {
                missing += codepoint;
            }
        }
        EXPECT_TRUE(missing.empty()) << missing.size() << " glyphs missing from " << label.font;
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST_F(GalleryScene, TheLanguageCyclerSwitchesOnItsTimerAndLocalizedTextsFollow) {
    auto& cycler = Only<LanguageCycler>("Canvas");
    auto& localized = Only<eng::Label>("Canvas/Panel/Footer/Localized");
    Advance(1);
    EXPECT_EQ(localized.text, eng::Localization::Shared().Get("/Common/DailyGift"));
    std::string before = localized.text;
    // The product is cut to whole frames, so one more frame makes sure that the timer has run out.
    Advance(static_cast<int>(cycler.intervalSeconds * kFramesPerSecond) + 1);
    EXPECT_NE(eng::Localization::Shared().language(), "en");
    // The text itself must change as well: comparing it only with the current table would not show
    // that the label followed the switch.
    EXPECT_NE(localized.text, before);
    EXPECT_EQ(localized.text, eng::Localization::Shared().Get("/Common/DailyGift"));
}

TEST_F(GalleryScene, TheCyclerGivesTheGameItsLanguageBackWhenTheSceneGoes) {
    // Leaving the fixture's gallery first lets its cycler give back the language it found. Only
    // then is Vietnamese set, so it is the language that the second gallery's cycler finds and
    // must restore.
    ASSERT_TRUE(rig_.app().LoadScene("demo"));
    eng::Localization::Shared().SetLanguage("vi");
    ASSERT_TRUE(rig_.app().LoadScene("gallery"));
    Advance(1);
    Only<LanguageCycler>("Canvas").Next();
    // If Next had left Vietnamese in place, the last check would hold without anything being
    // restored.
    ASSERT_NE(eng::Localization::Shared().language(), "vi");
    ASSERT_TRUE(rig_.app().LoadScene("demo"));
    EXPECT_EQ(eng::Localization::Shared().language(), "vi");
}

TEST_F(GalleryScene, TheBurstButtonFiresParticlesAndCountsTheClick) {
    Advance(1);
    auto& panel = Only<GalleryPanel>("Canvas/Panel");
    auto& bursts = Only<eng::ParticleSystem>("Particles/Bursts");
    std::size_t before = bursts.particleCount();
    Json answer = rig_.Ask(R"({"cmd":"tap","path":"Canvas/Panel/Buttons/Burst"})");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    // The count is exact, so no particle may be born or die between the two readings: no frame is
    // advanced around the tap.
    EXPECT_EQ(bursts.particleCount(), before + static_cast<std::size_t>(panel.burstCount));
    EXPECT_EQ(panel.clicks(), 1);
    EXPECT_EQ(eng::Localization::Shared().language(), "en") << "only the language button switches";
}

// The colour channels of one picture point, each from 0 to 255. As ints they can be added and
// compared with an offset without wrapping.
struct Pixel {
    int r, g, b;
};

// Adds a real picture to the loaded gallery. SetUp installs the headless renderer, runs one
// second, takes a screenshot through the driver and decodes the file into image_, which the tests
// then probe by colour.
class GalleryPicture : public GalleryScene {
protected:
    void SetUp() override {
        GalleryScene::SetUp();
        EngineSystems systems = InstallEngineSystems(world(), {.headless = true});
        ASSERT_NE(systems.render, nullptr);
        Advance(kFramesPerSecond);
        // One file per test: ctest runs the tests of this suite side by side.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::path shot =
            std::filesystem::path(::testing::TempDir()) / ("gallery-" + test + ".png");
        Json answer = rig_.Ask(Json{{"cmd", "screenshot"}, {"path", shot.string()}}.dump());
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // This pixel format puts the bytes in the order red, green, blue, alpha on any machine,
        // and At depends on that. The conversion makes a new surface, so the loaded one is freed
        // right after.
        image_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
        ASSERT_NE(image_, nullptr);
    }
    void TearDown() override {
        eng::UIResources::SetTextEngine(nullptr);  // its glyphs belong to this test's device
        GalleryScene::TearDown();
    }

    Pixel At(int x, int y) const {
        // A row takes `pitch` bytes, which can be more than four times the width. Nothing is
        // checked here; callers must keep x and y inside the picture.
        const auto* row = static_cast<const uint8_t*>(image_->pixels) + y * image_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels in a world-space box around `centre` that pass `test`.
    template <typename Test>
    int CountAround(eng::Vec2 centre, eng::Vec2 halfSize, Test test) const {
        const eng::Camera* camera = eng::Camera::main();
        int count = 0;
        // This counts sample points 0.02 world units apart, not pixels: one pixel may be counted
        // more than once or skipped. A half size of 0.6 by 0.7 gives about 61 * 71 = 4300 samples,
        // one of 0.08 by 0.08 about 80. The limits in the tests refer to these numbers.
        for (float y = centre.y - halfSize.y; y <= centre.y + halfSize.y; y += 0.02f) {
            for (float x = centre.x - halfSize.x; x <= centre.x + halfSize.x; x += 0.02f) {
                eng::Vec2 out =
                    eng::Screen::letterbox().ScreenToOutput(camera->WorldToScreenPoint({x, y}));
                int px = static_cast<int>(out.x);
                // Output coordinates grow upwards but picture rows grow downwards, so output row 0
                // is the last row of the picture, h - 1.
                int py = image_->h - 1 - static_cast<int>(out.y);
                if (px >= 0 && py >= 0 && px < image_->w && py < image_->h && test(At(px, py))) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Lets unique_ptr release the picture through SDL, which allocated it; a plain delete would be
    // wrong for a surface.
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> image_;
};

TEST_F(GalleryPicture, ShowsTheBlueHeroInBlueAndTheRedHeroInRed) {
    auto blueish = [](Pixel p) { return p.b > p.r + 80; };
    // Red must lead green as well as blue, so yellow and light orange tones do not count as red.
    auto reddish = [](Pixel p) { return p.r > p.b + 80 && p.r > p.g + 60; };
    eng::Vec2 half{0.6f, 0.7f};
    // The probe is centred 0.8 above the hero's position and reaches 0.7 up and down, so it covers
    // the heights from 0.1 to 1.5.
    eng::Vec2 blue = world().Find("Heroes/Blue Hero")->position() + eng::Vec2{0.0f, 0.8f};
    eng::Vec2 red = world().Find("Heroes/Red Hero")->position() + eng::Vec2{0.0f, 0.8f};
    EXPECT_GT(CountAround(blue, half, blueish), 300);
    // Up to 29 samples of the other colour are tolerated out of about 4300; swapped skins would be
    // far beyond that.
    EXPECT_LT(CountAround(blue, half, reddish), 30);
    EXPECT_GT(CountAround(red, half, reddish), 300);
    EXPECT_LT(CountAround(red, half, blueish), 30);
}

TEST_F(GalleryPicture, ShowsTheGradientLineFromRedToBlue) {
    const auto& line = Only<eng::LineRenderer>("Lines/Gradient Line");
    std::vector<eng::Vec2> points = line.WorldPoints();
    auto reddish = [](Pixel p) { return p.r > p.b + 80; };
    auto blueish = [](Pixel p) { return p.b > p.r + 80; };
    eng::Vec2 half{0.08f, 0.08f};
    EXPECT_GT(CountAround(points.front(), half, reddish), 10);
    EXPECT_EQ(CountAround(points.front(), half, blueish), 0);
    // The last point but one is tested, so the line must already be clearly blue before its end.
    // The index needs at least two points.
    EXPECT_GT(CountAround(points[points.size() - 2], half, blueish), 10);
}

TEST_F(GalleryPicture, EveryLanguageSampleIsDrawnOnThePanel) {
    Json ui = rig_.Ask(R"({"cmd":"ui"})");
    int drawnLabels = 0;
    for (const Json& label : ui["labels"]) {
        std::string path = label["path"];
        // The answer lists the labels of the whole scene; only the samples are looked at.
        if (path.find("/Sample") == std::string::npos) {
            continue;
        }
        const eng::Letterbox& box = eng::Screen::letterbox();
        // The label's rectangle (x, y, width, height) is probed on a grid of 60 by 20 points, 1200
        // in all. Column 30, for example, lies half the width from the left edge. A point counts
        // as bright when red and green add up to more than 300, so pure blue never does.
        int bright = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 60; ++x) {
                eng::Vec2 screen{
                    label["rect"][0].get<float>() + label["rect"][2].get<float>() * x / 60,
                    label["rect"][1].get<float>() + label["rect"][3].get<float>() * y / 20};
                eng::Vec2 out = box.ScreenToOutput(screen);
                int px = static_cast<int>(out.x);
                int py = image_->h - 1 - static_cast<int>(out.y);
                // A point outside the picture reads the nearest edge pixel, since At does no
                // checking of its own.
                Pixel p = At(std::clamp(px, 0, image_->w - 1), std::clamp(py, 0, image_->h - 1));
                bright += p.r + p.g > 300 ? 1 : 0;
            }
        }
        EXPECT_GT(bright, 20) << path << " shows text";
        ++drawnLabels;
    }
    // Without this count the test would also pass if no label matched and the loop had checked
    // nothing.
    EXPECT_EQ(drawnLabels, 3);
}

}  // namespace
}  // namespace tovarra
