/*
 * Plays the first scenes of a start, from the intro through the loader into the main scene, in a
 * world without a window or audible sound. Each test stores or clears the intro key as it needs,
 * calls Open to build a new world around one scene, then runs frames and looks at the components,
 * the scene name and the sound requests. Time is counted in frames at 60 a second, so expected
 * durations are frame counts with a small tolerance. References taken from a scene's components
 * hold only while that scene is loaded, so the tests check the scene name or a handle before using
 * them across a change. The last test renders real pictures and skips itself where SDL has no
 * video.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "app/ProjectSettings.h"
#include "core/GameLoader.h"
#include "core/IntroSceneManager.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIExplorer.h"
#include "engine/ui/UISystem.h"
#include "support/HeadlessShot.h"
#include "support/ScratchFolder.h"

namespace tovarra::test {
namespace {

// Names the button by its place in the scene hierarchy. Both the simulated touch and the driver's
// tap look it up by this path, so renaming an object along it breaks them.
constexpr const char* kSkipPath = "Intro/Canvas/Skip";
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

// The first start's scenes in a world with the systems a headless run has, on a fresh profile.
class StartScenesTest : public CoreFixture {
protected:
    // Settings are loaded after the base fixture is ready, and a failure stops the test before a
    // scene is opened.
    void SetUp() override {
        CoreFixture::SetUp();
        ASSERT_TRUE(ProjectSettings::Load());
    }
    void TearDown() override {
        CoreFixture::TearDown();
        // The screen size is static and outlives the world, so it is put back for the tests that
        // follow.
        eng::Screen::ResetToReference();
    }

    // False when a renderer was asked for and SDL has no video (the test skips).
    bool Open(const std::string& scene, bool withRenderer = false) {
        // The old world is destroyed before the new one is built. With the assignment alone the
        // two would exist side by side for a moment.
        world.reset();
        world = std::make_unique<eng::World>();
        world->AddSystem(std::make_unique<eng::InputState>());
        world->AddSystem(eng::AudioSystem::Create(eng::AudioSystem::Output::Silent));
        world->AddSystem(std::make_unique<eng::AnimationSystem>());
        if (withRenderer) {
            device = AddHeadlessRenderer(*world, kShotWidth, kShotHeight);
            if (device == nullptr) {
                return false;
            }
        } else {
            world->AddSystem(std::make_unique<eng::UISystem>());
        }
        // A failed load is reported as a test failure but still returns true, because the result
        // speaks only of the renderer. EXPECT is used since ASSERT cannot return from a function
        // that is not void.
        EXPECT_TRUE(eng::SceneIO::LoadScene(*world, scene));
        return true;
    }

    // Frames run until the world shows `scene`, or -1 when it does not within `limit` frames.
    int FramesUntil(const std::string& scene, int limit) {
        // The name is checked before each frame, so 0 means the scene was already showing. The
        // check after the loop covers the last frame: with a limit of 2 the possible results are
        // 0, 1, 2 and -1.
        for (int frame = 0; frame < limit; ++frame) {
            if (world->sceneName == scene) {
                return frame;
            }
            Frames(1);
        }
        return world->sceneName == scene ? limit : -1;
    }

    IntroSceneManager& Intro() { return Find<IntroSceneManager>(); }
    GameLoader& Loader() { return Find<GameLoader>(); }
    template <typename T>
    T& Find() {
        T* found = world->FindComponent<T>(true);
        if (found == nullptr) {
            ADD_FAILURE() << "the scene has no " << T::kTypeName;
            // A reference has to be returned, so there is no way to carry on without the
            // component. The failure is recorded first to name the missing type, then the throw
            // ends the test body.
            throw std::runtime_error("missing component");
        }
        return *found;
    }
    // Valid only because Open creates the audio system with silent output; the backend keeps the
    // requests that tests search.
    eng::SilentBackend& Sound() { return *eng::AudioSystem::Of(*world).silentBackend(); }

    // A finger down and up on the middle of the visible button at `path`, through the input
    // state and the UI system as a player's touch goes.
    bool Touch(const std::string& path) {
        for (const eng::UIElementInfo& element : eng::UIExplorer::List(*world)) {
            if (element.kind != eng::UIElementInfo::Kind::Button || element.path != path) {
                continue;
            }
            const eng::Rect& r = element.screenRect;
            // Element rectangles and touches measure height from opposite edges, so the y value is
            // flipped. On a screen 960 high, a button with y 100 and height 40 has its middle at
            // 120 and is touched at 840.
            eng::Vec2 finger{r.x + r.width / 2.0f, eng::Screen::height() - (r.y + r.height / 2.0f)};
            auto* input = world->GetSystem<eng::InputState>();
            input->BeginTouch(1, finger);
            // Down and up need a frame each, or the UI would never see the finger held. A touch
            // therefore costs two frames, which callers have to count in their timing.
            Frames(1);
            input->EndTouch(1, finger);
            Frames(1);
            return true;
        }
        return false;
    }

    // Not owned here. It stays null until Open is asked for a renderer.
    eng::SdlRenderDevice* device = nullptr;
};

TEST_F(StartScenesTest, TheIntroPlaysOncePerInstallation) {
    Open("Intro");
    // Read before a frame has run, so the key must be stored while the scene loads. An intro that
    // is interrupted still counts as played.
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kIntro), 1) << "stored as soon as it plays";
    Frames(60);
    EXPECT_EQ(world->sceneName, "Intro");
    EXPECT_TRUE(Intro().audio->isPlaying()) << "the intro has its sound";
    EXPECT_EQ(Sound().Find(eng::AudioRequestKind::Start, "intro_theme").size(), 1u);
    // Counting starts after the 60 frames already run, so the bounds of 360 and 480 further frames
    // mean a whole intro of seven to nine seconds.
    int framesToLoader = FramesUntil("Loader", 10 * 60);
    EXPECT_GE(framesToLoader, 6 * 60) << "the intro is not cut short";
    EXPECT_LE(framesToLoader, 8 * 60) << "its timeline ends it after about eight seconds";

    eng::Log::ClearCaptured();
    Open("Intro");
    // Exactly one frame: the intro scene does load, and its first update hands over to the loader.
    EXPECT_EQ(FramesUntil("Loader", 2), 1) << "a second start goes to the loader at once";
    for (const eng::LogLine& line : eng::Log::Captured()) {
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
    }
    // The second Open brought a new audio system, so the sound started in the first run is not in
    // this list.
    EXPECT_TRUE(Sound().Find(eng::AudioRequestKind::Start, "intro_theme").empty())
        << "nor is the intro's sound heard";
}

TEST_F(StartScenesTest, TheIntroTimelineAnimatesTheHeroesAndTheTitleAndPlaysItsSounds) {
    Open("Intro");
    struct Moment {
        float seconds;
        const char* blue;
        const char* red;
        const char* title;
    };
    // What the blue hero, the red hero and the title should be playing at moments well inside each
    // part of the timeline. An empty name means that no animation has started yet.
    const Moment moments[] = {
        {0.5f, "run", "run", ""},
        {2.2f, "idle1", "idle1", "logo2"},
        {3.2f, "wavehand", "wavehand", "logo_idle"},
        {4.6f, "jump", "jump", "logo_idle"},
        {6.5f, "win3", "win3", "logo_idle"},
    };
    IntroSceneManager& intro = Intro();
    // The order of this list is fixed by the scene: blue, red, title. The size is asserted because
    // the loop indexes all three.
    ASSERT_EQ(intro.anims.size(), 3u);
    float now = 0.0f;
    for (const Moment& m : moments) {
        // Advance takes a span while the table holds times since the start, so only the difference
        // is run: 0.5 seconds first, then 1.7, then 1.0.
        Advance(m.seconds - now);
        now = m.seconds;
        EXPECT_EQ(intro.anims[0]->CurrentAnimationName(), m.blue) << "blue at " << m.seconds;
        EXPECT_EQ(intro.anims[1]->CurrentAnimationName(), m.red) << "red at " << m.seconds;
        EXPECT_EQ(intro.anims[2]->CurrentAnimationName(), m.title) << "title at " << m.seconds;
    }
    for (const char* clip : {"whoosh", "pop", "jump", "cheer"}) {
        EXPECT_FALSE(Sound().Find(eng::AudioRequestKind::Start, clip).empty())
            << clip << " was played by the timeline";
    }
}

TEST_F(StartScenesTest, AnIntroWhoseTimelineNeverEndsStillGivesWayToTheLoader) {
    Open("Intro");
    // With the animator off the timeline never reaches its end, which leaves the time limit in the
    // manager as the way out.
    Find<eng::Animator>().SetEnabled(false);
    const int limit = static_cast<int>(Intro().maxIntroSeconds * 60.0f);
    // Ten frames beyond the limit let a late change show up as a number. If it does not come at
    // all the result is -1, which fails the lower bound.
    int frames = FramesUntil("Loader", limit + 10);
    EXPECT_GE(frames, limit - 2);
    EXPECT_LE(frames, limit + 2);
}

TEST_F(StartScenesTest, TheTitleAppearsOnlyWhenItsAnimationStarts) {
    Open("Intro");
    // The title object is inactive at first and must be switched on between one and two seconds,
    // in time for its first animation.
    eng::GameObject& title = Intro().anims[2]->gameObject();
    Advance(1.0f);
    EXPECT_FALSE(title.activeSelf()) << "the heroes run in first";
    Advance(1.0f);
    EXPECT_TRUE(title.activeSelf());
}

TEST_F(StartScenesTest, SkippingFadesTheSoundAndTheCoverAndStartsTheLoader) {
    Open("Intro");
    Frames(60);
    IntroSceneManager& intro = Intro();
    eng::AudioSource& audio = *intro.audio;
    eng::SpriteRenderer& cover = *intro.sr;
    // Taken before the touch, because the fade starts from the current volume and not from a fixed
    // one.
    const float volumeBefore = audio.volume();
    EXPECT_FLOAT_EQ(cover.color.a, 0.0f);

    ASSERT_TRUE(Touch(kSkipPath)) << "the skip button is on screen";
    EXPECT_TRUE(intro.isSkipped());
    EXPECT_FALSE(intro.skipBtn->activeSelf()) << "the button goes away";
    // The touch already ran one frame of the fade, so 13 frames have passed: 2 * 13 / 60 is about
    // 0.43. The tolerance of 0.05 allows for an offset of one frame, which is worth 0.033.
    Frames(12);
    EXPECT_NEAR(cover.color.a, 2.0f * 13.0f / 60.0f, 0.05f) << "the cover rises at 2 per second";
    EXPECT_NEAR(audio.volume(), volumeBefore - 2.0f * 13.0f / 60.0f, 0.05f)
        << "the sound falls at 2 per second";
    EXPECT_EQ(world->sceneName, "Intro");

    // At 2 per second the cover needs 30 frames to become opaque. Thirteen are done, so about 17
    // remain, inside the range of 10 to 20.
    int frames = FramesUntil("Loader", 60);
    EXPECT_GE(frames, 10) << "the loader waits for the cover";
    EXPECT_LE(frames, 20);
}

TEST_F(StartScenesTest, EveryWayOfSkippingEndsInTheLoader) {
    struct Case {
        const char* name;
        std::function<void(StartScenesTest&)> skip;
    };
    // The actions are switched on and never released, which does no harm to the next case because
    // Open gives it a new input state.
    const Case cases[] = {
        {"the driver's tap",
         [](StartScenesTest& t) {
             EXPECT_TRUE(eng::UIExplorer::Tap(*t.world, kSkipPath).clicked());
         }},
        {"the jump key",
         [](StartScenesTest& t) {
             t.world->GetSystem<eng::InputState>()->SetVirtualAction(eng::GameAction::Jump, true);
         }},
        {"the back key",
         [](StartScenesTest& t) {
             t.world->GetSystem<eng::InputState>()->SetVirtualAction(eng::GameAction::Back, true);
         }},
    };
    for (const Case& c : cases) {
        // The case before has stored the key. If it stayed, the intro would go straight to the
        // loader and there would be nothing to skip.
        PrefInfo::DeleteKey(pref_keys::kIntro);
        Open("Intro");
        Frames(30);
        c.skip(*this);
        Frames(2);
        EXPECT_TRUE(Intro().isSkipped()) << c.name;
        // The fade takes about 30 frames, so 45 are enough for a skip but far too few for the
        // intro to end by itself.
        EXPECT_NE(FramesUntil("Loader", 45), -1) << c.name;
    }
}

TEST_F(StartScenesTest, TheLoaderFillsItsBarSaysReadyAndStartsTheMainScene) {
    PrefInfo::SetInt(pref_keys::kIntro, 1);
    Open("Loader");
    GameLoader& loader = Loader();
    eng::Label& label = *loader.text;
    eng::Image& bar = *loader.loadingBar;
    eng::GameObject& spinner = *loader.loading;
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);

    std::vector<std::string> texts;
    float lastFill = 0.0f;
    bool fillFell = false;
    // The scene name is tested before the body touches the label, bar and spinner, since they go
    // away with the loader. The cap of 120 frames keeps a stuck loader from hanging the test.
    for (int frame = 0; frame < 120 && world->sceneName == "Loader"; ++frame) {
        // Only changes are kept, so the list shows the order of the texts no matter how many
        // frames each one stays.
        if (texts.empty() || texts.back() != label.text) {
            texts.push_back(label.text);
        }
        // Remembers a single step backwards, which comparing only the first and last values would
        // miss.
        fillFell = fillFell || bar.fillAmount < lastFill;
        lastFill = bar.fillAmount;
        if (frame == 10) {
            EXPECT_NEAR(spinner.localRotation(), 2.0f * 5.0f, 4.0f) << "2 degrees a frame";
            EXPECT_EQ(loader.anim->CurrentAnimationName(), "logo2");
        }
        Frames(1);
    }
    EXPECT_EQ(world->sceneName, "MainGame");
    EXPECT_FLOAT_EQ(lastFill, 1.0f) << "the last loader frame shows a full bar";
    EXPECT_FALSE(fillFell);
    // Asserted because the next lines index the first three texts.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Loading");
    EXPECT_EQ(texts[1], "Loading.");
    EXPECT_EQ(texts[2], "Loading..");
    EXPECT_EQ(texts.back(), "Ready!!!");
    Frames(5);  // start-up puts up its first screen
    EXPECT_EQ(Levels().currentLevel, 1) << "a new player goes straight into the first level";
}

TEST_F(StartScenesTest, AMainSceneThatCannotBeReadOffersARetryOnAnyKey) {
    namespace fs = std::filesystem;
    const fs::path shipped = eng::Resources::Root();
    test_support::ScratchFolder scratch{"tovarra-loader"};
    // Builds a resource root that links to everything shipped except the scenes folder. That one
    // is a real folder holding only Loader.json, so the loader works while MainGame cannot be
    // found.
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "scenes") {
            fs::create_directory_symlink(entry.path(), scratch.Path() / entry.path().filename());
        }
    }
    fs::create_directories(scratch.Path() / "scenes");
    fs::copy_file(shipped / "scenes" / "Loader.json", scratch.Path() / "scenes" / "Loader.json");
    // Puts the shipped root back however the test ends, including an exception from Find. It is
    // declared after the scratch folder and so runs first, while that folder still exists.
    struct RootBack {
        fs::path root;
        ~RootBack() {
            eng::Resources::SetRoot(root);
            eng::Resources::ClearCache();
        }
    } rootBack{shipped};
    eng::Resources::SetRoot(scratch.Path());
    // Anything cached under the shipped root has to go, or the main scene could still be served
    // from memory.
    eng::Resources::ClearCache();
    PrefInfo::SetInt(pref_keys::kIntro, 1);
    Open("Loader");
    Frames(30);
    eng::Label& label = *Loader().text;
    EXPECT_EQ(label.text, GameLoader::kRetryText) << "the screen says what happened";
    Frames(30);
    EXPECT_EQ(label.text, GameLoader::kRetryText) << "and waits for the player";

    // Now the missing scene appears on disk. Clearing the cache again makes the retry look at the
    // files afresh.
    fs::copy_file(shipped / "scenes" / "MainGame.json",
                  scratch.Path() / "scenes" / "MainGame.json");
    eng::Resources::ClearCache();
    eng::InputState& input = *world->GetSystem<eng::InputState>();
    // Held for one frame and released, like a single key press.
    input.SetVirtualAction(eng::GameAction::Jump, true);
    Frames(1);
    input.SetVirtualAction(eng::GameAction::Jump, false);
    EXPECT_GE(FramesUntil("MainGame", 120), 0) << "a key tried again, and the scene is there now";
}

TEST_F(StartScenesTest, TheLoaderTitlePopsInThenSettlesIntoItsIdleLoop) {
    PrefInfo::SetInt(pref_keys::kIntro, 1);
    Open("Loader");
    // A handle and not a reference, because the loader may be replaced during the loop below. It
    // then tests false, and the loop stops before using it.
    eng::Handle<eng::SkeletonAnimation> logo = Loader().anim;
    Frames(1);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->CurrentAnimationName(), "logo2");
    // The idle loop is already waiting behind the opening animation on track 0, so no later call
    // has to start it.
    EXPECT_EQ(logo->state().QueuedCount(0), 1u);
    bool idled = false;
    for (int frame = 0; frame < 120 && logo && !idled; ++frame) {
        idled = logo->CurrentAnimationName() == "logo_idle";
        Frames(1);
    }
    EXPECT_TRUE(idled) << "the idle loop follows before the main scene replaces the loader";
}

// Share of pixels in rows [top, bottom) (fractions of the height, from the top) that `match`.
template <typename Match>
double ShareOfRows(const SDL_Surface& image, double top, double bottom, Match match) {
    int hits = 0;
    int total = 0;
    for (int y = static_cast<int>(top * image.h); y < static_cast<int>(bottom * image.h); ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel. In an
        // image 960 high, the range 0.15 to 0.35 covers rows 144 to 335.
        const auto* row = static_cast<const Uint8*>(image.pixels) + y * image.pitch;
        for (int x = 0; x < image.w; ++x) {
            const Uint8* p = row + x * 4;
            hits += match(p[0], p[1], p[2]) ? 1 : 0;
            ++total;
        }
    }
    // An empty range of rows gives a share of zero instead of a division by zero.
    return total > 0 ? static_cast<double>(hits) / total : 0.0;
}

// Dark in all three channels, with a little more room for blue, so a navy tone such as (40, 50,
// 100) still counts.
bool IsOutline(int r, int g, int b) {
    return r < 70 && g < 80 && b < 110;
}
// Compares channels with each other instead of with fixed levels, so lighter and darker shades
// both count: (200, 90, 90) passes, while a grey never does.
bool IsRed(int r, int g, int b) {
    return r > g + 80 && r > b + 60;
}
// Blue has to lead red by more than green, which keeps purple tones out: (60, 110, 200) passes and
// (120, 100, 200) does not.
bool IsBlue(int r, int g, int b) {
    return b > g + 80 && b > r + 120;
}

TEST_F(StartScenesTest, HeadlessShotsOfTheIntroAndTheLoaderShowTheTitleAndTheHeroes) {
    struct Shot {
        const char* scene;
        float seconds;
        const char* file;
    };
    const Shot shots[] = {{"Intro", 3.0f, "intro_3s.png"}, {"Loader", 0.3f, "loader.png"}};
    for (const Shot& s : shots) {
        // The intro plays only while its key is not set, and the pass for the loader sets it.
        // Writing it in both passes keeps them independent of each other.
        PrefInfo::SetInt(pref_keys::kIntro, std::string(s.scene) == "Intro" ? 0 : 1);
        if (!Open(s.scene, true)) {
            GTEST_SKIP() << "no SDL video for a headless surface";
        }
        Advance(s.seconds);
        SurfacePtr shot = ShootFrame(*world, *device, s.file, 1);
        // Asserted because the checks below dereference the picture. Their shares are minimum
        // amounts, so small changes in the art or the moment of the shot do not break them.
        ASSERT_NE(shot, nullptr) << s.file;
        EXPECT_GT(CountDistinctColours(*shot), 200) << s.file << ": a picture, not a blank";
        EXPECT_GT(ShareOfRows(*shot, 0.15, 0.35, IsOutline), 0.04)
            << s.file << ": the title's dark outline in the upper part";
        EXPECT_GT(ShareOfRows(*shot, 0.55, 0.78, IsRed), 0.01) << s.file << ": the red hero";
        EXPECT_GT(ShareOfRows(*shot, 0.55, 0.78, IsBlue), 0.01) << s.file << ": the blue hero";
    }
}

}  // namespace
}  // namespace tovarra::test
