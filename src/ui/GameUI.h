#pragma once

#include <optional>

#include "core/GameMode.h"
#include "core/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/ResultPrompt.h"

namespace tovarra {

// Stand-in for the in-game HUD: it remembers what the level run asked it to show, and puts a
// result card over a finished level so the player can go on.
class GameUI : public eng::Component, public Singleton<GameUI> {
    TOVARRA_COMPONENT(GameUI)
public:
    struct Shown {
        int level = 0;
        int coin = 0;
        int gem = 0;
    };

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }

    void SetUp(int level, GameMode mode);
    void Active();
    void Deactive();
    void Close();
    void ShowResult(int level, int coin, int gem);
    void ShowResultFail(int level, int coin);

    bool isActive = false;
    int level = 0;
    GameMode mode = GameMode::Block;
    std::optional<Shown> shownResult;
    std::optional<Shown> shownResultFail;
    int resultCount = 0;
    int resultFailCount = 0;
    eng::Handle<ResultPrompt> resultPrompt;

private:
    void HidePrompt();
};

}  // namespace tovarra
