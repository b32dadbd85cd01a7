/*
 * Offers a random Block level or the way home. SetUp opens the panel and fills its card; the
 * card's buttons lead to PlayRandom, which draws a level through PickLevel and starts it, or to
 * GoHome, which closes the run.
 */
#include "ui/RandomLevelPanel.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RandomLevelPanel);

void RandomLevelPanel::SetUp() {
    Open();
    if (ChoiceCard* card = Card()) {
        const eng::Localization& texts = eng::Localization::Shared();
        card->Show(
            texts.Get("/Common/CongratulationText", "Congratulations!"),
            texts.Get("/Common/PlayRandomText", "Play a random level"),
            {{kPlayIcon, texts.Get("/Common/RandomText", "Random"), [this] { PlayRandom(); }},
             {kHomeIcon, texts.Get("/Common/HomeText", "Home"), [this] { GoHome(); }}});
    }
}

int RandomLevelPanel::PickLevel(eng::Random& random, int total) {
    // From the second level to the one before the last, both included.
    const int last = std::max(total - 1, kFirstRandomLevel);
    // The upper bound is exclusive, hence the + 1. A total of 10 draws from 2 to 9; a total of 1
    // or 2 leaves only level 2.
    return random.Range(kFirstRandomLevel, last + 1);
}

void RandomLevelPanel::PlayRandom() {
    if (!isOpen()) {
        return;
    }
    // With no known total the fallback makes PickLevel return kFirstRandomLevel.
    const int total = LevelMenu::TotalLevel(GameMode::Block).value_or(kFirstRandomLevel);
    const int level = PickLevel(world().random(), total);
    LevelMenu::PlayChallenge(level, GameMode::Block);
    PrefInfo::SetRound(level, GameMode::Block, 0);
    LevelMenu::MarkRandomPlay();
    Close();
}

void RandomLevelPanel::GoHome() {
    if (!isOpen()) {
        return;
    }
    Close();
    CurrentRun::Close();
}

}  // namespace tovarra
