#pragma once

#include <optional>

#include "core/GameMode.h"
#include "core/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Stand-in for the in-game HUD: it remembers what the level run asked it to show.
class GameUI : public eng::Component, public Singleton<GameUI> {
    TOVARRA_COMPONENT(GameUI)
public:
    struct Shown {
        int level = 0;
        int coin = 0;
        int gem = 0;
    };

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
};

}  // namespace tovarra
