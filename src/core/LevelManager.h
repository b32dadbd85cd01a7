#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelMap.h"
#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// Loads level templates and keeps the map of the current run. Retrying the same level reuses
// the loaded template; another level or mode replaces it.
class LevelManager : public eng::Component, public Singleton<LevelManager> {
    TOVARRA_COMPONENT(LevelManager)
public:
    // Level totals of Block, Dungeon, Dig, Tower and Goblin; the modes after them have no
    // levels until their content ships.
    static constexpr int kDefaultTotalLevels[] = {275, 70, 70, 60, 60};
    static constexpr int kNoLevel = 9999;

    // What a template source made of a resource path (core/TemplateLoad.h), kept apart so that
    // the many users of the level manager do not parse the JSON library.
    struct TemplateLoad;
    // Why the last SetUp holds no map.
    enum class LoadFailure { None, Missing, Broken };

    // Turns a resource path like "Block/Level 12" into the template's object tree.
    using TemplateSource = std::function<TemplateLoad(std::string_view resourcePath)>;
    // Replaces where templates come from (tests build them in code); an empty function restores
    // the Tiled maps under assets/levels.
    static void SetTemplateSource(TemplateSource source);
    static TemplateLoad LoadLevelTemplate(std::string_view resourcePath);
    // Mode name + "/Level " + level, e.g. "Block/Level 12".
    static std::string TemplatePath(int level, GameMode mode);

    int ExecutionOrder() const override { return -500; }
    void Awake() override;
    void Start() override { ClaimInstance(*this); }
    void Reflect(eng::Archive& archive) override;

    int GetTotalLevel(GameMode mode) const;
    void Init();
    // Forgets the map without destroying it.
    void Clear();
    // Loads or reuses the level's map and sets it up; false (with a log line) when the template
    // is missing or broken, leaving no map held; loadFailure and loadProblem then say why.
    bool SetUp(int level, GameMode mode);
    // Deactivates, forgets and destroys the held map.
    void DiscardMap();

    eng::Handle<LevelMap> selectedLevelMap;
    int currentLevel = kNoLevel;
    int currentMode = -1;
    std::vector<int> totalLevels{std::begin(kDefaultTotalLevels), std::end(kDefaultTotalLevels)};
    bool isInit = false;

    LoadFailure loadFailure() const { return loadFailure_; }
    // The reason of a failed SetUp in one line, naming the template or its file.
    const std::string& loadProblem() const { return loadProblem_; }

private:
    eng::GameObject* BuildTemplate(const std::string& path);
    void Fail(LoadFailure failure, std::string problem, bool alreadyLogged = false);

    LoadFailure loadFailure_ = LoadFailure::None;
    std::string loadProblem_;
};

}  // namespace tovarra
