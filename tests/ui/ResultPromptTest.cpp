// The card over a lost level, and the notice past the last level: each button goes on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/GameUI.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPrompt.h"
#include "ui/panels/CardPop.h"

namespace tovarra::test {
namespace {

// Celebration (0.2 s + 1 s) or loss pause (1 s), with a frame to spare.
constexpr float kPromptOutcomeSeconds = 1.25f;

class ResultPromptTest : public CoreFixture {
protected:
    // The game started and level `level` in play; `missing` maps are not in the assets.
    void StartAt(int level, std::set<std::string> missing = {}) {
        missingTemplates = std::move(missing);
        StartGame();
        Play(level);
    }
    ResultPrompt& Prompt() {
        ResultPrompt* prompt = Get<GameUI>().resultPrompt.Get();
        if (prompt == nullptr) {
            throw std::runtime_error("the main scene's HUD has no result prompt");
        }
        return *prompt;
    }
    bool CardShown() { return Prompt().card->activeInHierarchy(); }
    void Press() { Prompt().button->onClick.Invoke(); }
};

constexpr int kPromptGaugeFrames = 300;

TEST_F(ResultPromptTest, PastTheLastLevelANoticeOffersToPlayItAgain) {
    StartAt(3, {"Block/Level 4"});
    Map().Finish();
    Advance(kPromptOutcomeSeconds + GameUI::kResultDelaySeconds);
    // The gift gauge counts the first win up before the way on opens.
    for (int frame = 0; frame < kPromptGaugeFrames && !Get<ResultPanel>().canClick(); ++frame) {
        Frames(1);
    }
    Get<ResultPanel>().Next();
    Advance(ResultPanel::kNextCoinWaitSeconds + 0.1f);

    ResultPrompt* notice = Get<FinishEndlessPanel>().notice.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->state(), ResultPrompt::State::Notice);
    EXPECT_TRUE(notice->card->activeInHierarchy());
    EXPECT_EQ(notice->message->text, "More levels are coming soon!");
    EXPECT_FALSE(CardShown()) << "the run's own card went with the run";

    notice->button->onClick.Invoke();
    Advance(1.0f);
    EXPECT_EQ(Run().currentLevel, 3) << "the last level there is plays again";
    EXPECT_TRUE(Levels().selectedLevelMap);
    EXPECT_FALSE(notice->card->activeInHierarchy());
}

}  // namespace
}  // namespace tovarra::test
