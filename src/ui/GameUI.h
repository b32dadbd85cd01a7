#pragma once

#include <optional>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/ResultPrompt.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// The in-game HUD, for now: it remembers what the level run asked it to show, puts a result
// card over a finished level so the player can go on, and opens the pause menu on the back key
// while a level is in play.
class GameUI : public Panel, public Singleton<GameUI> {
    TOVARRA_COMPONENT(GameUI)
public:
    struct Shown {
        int level = 0;
        int coin = 0;
        int gem = 0;
    };

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(int level, GameMode mode);
    void Active();
    void Deactive();
    void Close() override;
    // Opens the pause menu while a level is in play; the HUD stays on the back stack under it.
    void OnBack() override;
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
