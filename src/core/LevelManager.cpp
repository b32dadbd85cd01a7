/*
 * Keeps at most one level map in hand and swaps it when another level or mode is asked for. SetUp
 * reuses the held map if it matches; otherwise it destroys that map, tries to reset physics, and
 * has BuildTemplate turn the level's template into objects. A failure on that path is recorded
 * through Fail, and the caller gets false. Awake also installs hooks through which other code can
 * finish, check or look into the current map without holding it.
 */
#include "core/LevelManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/TemplateLoad.h"
#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/TiledLevelLoader.h"

namespace tovarra {
namespace {

// A function-local static is built on first use, so one source serves every manager and can be set
// before any exists.
LevelManager::TemplateSource& CustomSource() {
    static LevelManager::TemplateSource source;
    return source;
}

// The content pattern is built inactive, so none of its objects wakes up or claims a singleton
// before the live copy does.
void KeepContentPatternAsleep(eng::Json& tree) {
    // Only the root's first child is taken as the content pattern, so the order of children
    // matters; a tree of another shape is left unchanged.
    auto children = tree.find("children");
    if (children != tree.end() && children->is_array() && !children->empty() &&
        (*children)[0].is_object()) {
        (*children)[0]["active"] = false;
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(LevelManager);

void LevelManager::Awake() {
    ClaimInstance(*this);
    // The hooks capture nothing and look up the instance and its map at each call, so they answer
    // false or null when either is gone.
    CurrentRun::hooks().finishMap = [] {
        LevelManager* levels = Instance();
        LevelMap* map = levels != nullptr ? levels->selectedLevelMap.Get() : nullptr;
        if (map == nullptr) {
            return false;
        }
        map->Finish();
        return true;
    };
    CurrentRun::hooks().checkMap = [] {
        LevelManager* levels = Instance();
        LevelMap* map = levels != nullptr ? levels->selectedLevelMap.Get() : nullptr;
        if (map == nullptr) {
            return false;
        }
        map->Check();
        return true;
    };
    CurrentRun::hooks().mapContent = []() -> eng::GameObject* {
        LevelManager* levels = Instance();
        LevelMap* map = levels != nullptr ? levels->selectedLevelMap.Get() : nullptr;
        return map != nullptr ? map->content.Get() : nullptr;
    };
}

void LevelManager::SetTemplateSource(TemplateSource source) {
    CustomSource() = std::move(source);
}

LevelManager::TemplateLoad LevelManager::LoadLevelTemplate(std::string_view resourcePath) {
    if (CustomSource()) {
        return CustomSource()(resourcePath);
    }
    if (!TiledLevelLoader::Exists(resourcePath)) {
        // No tree and no problem together mean a missing level; BuildTemplate relies on this to
        // tell it from a broken one.
        return {};
    }
    TiledLevelLoader::Result loaded = TiledLevelLoader::Load(resourcePath);
    return {std::move(loaded.tree), std::move(loaded.unusable)};
}

std::string LevelManager::TemplatePath(int level, GameMode mode) {
    return fmt::format("{}/Level {}", ModeName(mode), level);
}

void LevelManager::Reflect(eng::Archive& archive) {
    archive.Field("totalLevels", totalLevels);
}

int LevelManager::GetTotalLevel(GameMode mode) const {
    // A negative mode becomes a huge unsigned index, so the one upper bound check covers both
    // ends.
    auto index = static_cast<std::size_t>(mode);
    return index < totalLevels.size() ? totalLevels[index] : 0;
}

void LevelManager::Init() {
    isInit = true;
}

void LevelManager::Clear() {
    // This only lets go of the map; destroying it is up to DiscardMap or SetUp.
    selectedLevelMap.Reset();
    currentLevel = kNoLevel;
    currentMode = 0;
}

void LevelManager::DiscardMap() {
    if (LevelMap* map = selectedLevelMap.Get()) {
        map->Deactive();
        world().Destroy(map->gameObject());
    }
    Clear();
}

void LevelManager::Fail(LoadFailure failure, std::string problem, bool alreadyLogged) {
    loadFailure_ = failure;
    loadProblem_ = std::move(problem);
    if (!alreadyLogged) {
        eng::Log::Error("LevelManager: {}", loadProblem_);
    }
}

bool LevelManager::SetUp(int level, GameMode mode) {
    eng::Log::Info("LEVEL MANAGER: {} {}", level, ModeNumber(mode));
    loadFailure_ = LoadFailure::None;
    loadProblem_.clear();
    if (LevelMap* held = selectedLevelMap.Get();
        held != nullptr && currentMode == ModeNumber(mode) && currentLevel == level) {
        held->SetUp(level);
        held->Show();
        return true;
    }
    if (LevelMap* held = selectedLevelMap.Get()) {
        // Deactivating first takes the map's bodies out of physics, which ResetIfEmpty below
        // depends on.
        held->gameObject().SetActive(false);
        world().Destroy(held->gameObject());
    }
    Clear();
    // The old map's bodies left with its deactivation; a fresh physics world makes this run
    // step the same as in a new process.
    if (!world().physics().ResetIfEmpty()) {
        eng::Log::Warn(
            "LevelManager: bodies outside the level are left; physics keeps its history");
    }

    std::string path = TemplatePath(level, mode);
    eng::GameObject* root = BuildTemplate(path);
    if (root == nullptr) {
        return false;
    }
    LevelMap* map = root->GetComponent<LevelMap>();
    selectedLevelMap = map;
    map->Init();
    // Recorded only after a successful build: a failed one leaves no map and kNoLevel behind.
    currentLevel = level;
    currentMode = ModeNumber(mode);
    map->SetUp(level);
    map->Show();
    return true;
}

eng::GameObject* LevelManager::BuildTemplate(const std::string& path) {
    TemplateLoad loaded = LoadLevelTemplate(path);
    // Tested before the tree, since a broken map that comes without one would otherwise be
    // reported as missing.
    if (!loaded.problem.empty()) {
        // The loader has logged every problem of the map with its file.
        Fail(LoadFailure::Broken, std::move(loaded.problem), true);
        return nullptr;
    }
    if (!loaded.tree) {
        Fail(LoadFailure::Missing, fmt::format("there is no level template {}", path));
        return nullptr;
    }
    if (!loaded.tree->is_object()) {
        Fail(LoadFailure::Broken,
             fmt::format("the level template {} is broken: it is not an object tree", path));
        return nullptr;
    }
    // This has to happen before ReadTree, which creates the objects from the tree.
    KeepContentPatternAsleep(*loaded.tree);
    eng::GameObject* root = eng::SceneIO::ReadTree(world(), *loaded.tree, &gameObject(), path);
    if (root == nullptr) {
        Fail(LoadFailure::Broken, fmt::format("the level template {} could not be built", path));
        return nullptr;
    }
    if (root->GetComponent<LevelMap>() == nullptr) {
        Fail(LoadFailure::Broken,
             fmt::format("the level template {} has no level map on its root", path));
        root->SetActive(false);
        world().Destroy(*root);
        return nullptr;
    }
    return root;
}

}  // namespace tovarra
