/*
 * Sets up and drives the isolated game that the core tests play. SetUp points the static services
 * at this fixture's profile, clock and template source before any world exists; StartGame then
 * loads the scene, and Play, Frames and Advance move it along. Level loads come back into the
 * fixture through the template source, which counts them for the tests. TearDown destroys the
 * world first and only then detaches what it was using.
 */
#include "CoreFixture.h"

#include <cmath>

#include "core/Controller.h"
#include "core/TemplateLoad.h"
#include "core/common/PrefInfo.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/Time.h"
#include "level/TiledLevelLoader.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/SettingPanel.h"

namespace tovarra::test {

void CoreFixture::SetUp() {
    store = eng::KeyValueStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    PrefInfo::SetStore(store.get());
    PrefInfo::SetClock(&clock);
    // Has to follow SetStore, so that the settings are loaded from this test's profile.
    SettingPanel::LoadFromProfile();
    Config::homeAd = false;
    Config::focusAd = false;
    AnalyticsManager::ClearSentEvents();
    eng::Log::ClearCaptured();
    // The request is counted before anything else, so a template listed as missing still counts as
    // asked for. The lambda holds `this`, which is why TearDown must replace it before the fixture
    // goes.
    LevelManager::SetTemplateSource([this](std::string_view path) -> LevelManager::TemplateLoad {
        std::string key(path);
        ++templateLoads[key];
        if (missingTemplates.contains(key)) {
            return {};
        }
        if (auto map = tiledMaps.find(key); map != tiledMaps.end()) {
            TiledLevelLoader::Result loaded =
                TiledLevelLoader::Convert(map->second, TiledLevelLoader::MapFile(key));
            for (const std::string& error : loaded.errors) {
                eng::Log::Error("{}", error);
            }
            return {std::move(loaded.tree), std::move(loaded.unusable)};
        }
        // The name is what follows the first slash: "Block/Level 4" gives "Level 4". Without a
        // slash, npos + 1 wraps to 0 and the whole key is used.
        return LevelManager::TemplateLoad{LevelTemplate(key.substr(key.find('/') + 1))};
    });
}

void CoreFixture::TearDown() {
    world.reset();
    LevelManager::SetTemplateSource({});
    PrefInfo::SetClock(nullptr);
    PrefInfo::SetStore(nullptr);
}

eng::Json CoreFixture::LevelTemplate(const std::string& name) {
    eng::Json tree = eng::Json::parse(R"({
        "components": [{"type": "TapLevelMap"}],
        "children": [{
            "name": "Content",
            "children": [
                {"name": "Dynamic", "children": [{"name": "Crate", "position": [2, 1]}]},
                {"name": "Ground"}
            ]
        }]
    })");
    tree["name"] = name;
    return tree;
}

void CoreFixture::StartGame() {
    // The old world goes before the new one is built, so the singletons of two worlds never exist
    // side by side.
    world.reset();
    world = std::make_unique<eng::World>();
    ASSERT_TRUE(eng::SceneIO::LoadScene(*world, "MainGame"));
    for (int frame = 0; frame < 5; ++frame) {
        Controller* app = Controller::Instance();
        ASSERT_NE(app, nullptr);
        if (app->hasShownFirstScreen()) {
            return;
        }
        Frames(1);
    }
    FAIL() << "start-up did not put up a first screen";
}

void CoreFixture::Advance(float seconds) {
    // Rounding up means at least the requested time passes, never less.
    Frames(static_cast<int>(std::ceil(seconds / eng::Time::kHeadlessFrameSeconds)));
}

void CoreFixture::Frames(int count) {
    world->StepFrames(count);
}

void CoreFixture::Play(int level, GameMode mode) {
    Run().SetUp(level, mode, false, false);
}

GameController& CoreFixture::Run() {
    return Get<GameController>();
}

LevelManager& CoreFixture::Levels() {
    return Get<LevelManager>();
}

TapLevelMap& CoreFixture::Map() {
    auto* map = dynamic_cast<TapLevelMap*>(Levels().selectedLevelMap.Get());
    // A reference cannot stand for "no map", and ASSERT macros do not work in a function that
    // returns a value, so the failure is recorded and the exception ends the test.
    if (map == nullptr) {
        ADD_FAILURE() << "no level map is held";
        throw std::runtime_error("no level map");
    }
    return *map;
}

}  // namespace tovarra::test
