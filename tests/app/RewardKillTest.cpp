// Rewards survive the process being killed outright: a reward panel still open, a bonus paid
// just before its panel closes, and hearts still flying while the game is paused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "support/ScratchFolder.h"

namespace tovarra {
namespace {

using eng::Json;

// The intro, loader and start-up fade of a fresh profile, with slack.
constexpr int kKillStartUpFrames = 720;

// The game under automation in a child process, answering one line per command.
class KilledGame {
public:
    // Two pipes carry the talk: toChild feeds the game's standard input and fromChild carries its
    // standard output back. If a pipe cannot be made, the members keep their empty values and
    // isRunning reports false.
    explicit KilledGame(const std::string& profile) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // The pipe ends take the place of standard input and output before the exec, because
            // descriptors 0 and 1 stay open across it. Standard error is sent away so that log
            // text stays out of the test output.
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            FILE* quiet = freopen("/dev/null", "w", stderr);
            (void)quiet;
            // The child drops the parent's ends. If it kept the write end of its own input, it
            // would not see end of file when the parent closes that pipe.
            close(toChild[1]);
            close(fromChild[0]);
            execl(TOVARRA_BINARY, TOVARRA_BINARY, "--automation", "--headless", "--profile",
                  profile.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and stream flushing
            // inherited from the test process.
            _exit(127);
        }
        // The parent gives up the child's ends. While it held the write end of fromChild, a read
        // after the game's death would wait forever instead of meeting end of file.
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    // The kill comes before the streams close, so the game does not get a chance to notice its
    // input ending and shut down in an orderly way.
    ~KilledGame() {
        Kill();
        if (in_ != nullptr) {
            fclose(in_);
        }
        if (out_ != nullptr) {
            fclose(out_);
        }
    }
    KilledGame(const KilledGame&) = delete;
    KilledGame& operator=(const KilledGame&) = delete;

    bool isRunning() const { return pid_ > 0 && in_ != nullptr && out_ != nullptr; }

    // Sends one line and blocks until one full line or end of file comes back. A game that is not
    // running gives an empty object, on which callers' value lookups fall back to their defaults.
    Json Ask(const Json& command) {
        if (!isRunning()) {
            return Json::object();
        }
        fputs((command.dump() + "\n").c_str(), in_);
        // The stream is buffered; without the flush the command could stay in this process while
        // both sides wait for each other.
        fflush(in_);
        std::string line;
        for (int c; (c = fgetc(out_)) != EOF && c != '\n';) {
            line += static_cast<char>(c);
        }
        // With exceptions turned off, text that is not valid JSON gives a discarded value instead
        // of throwing.
        return Json::parse(line, nullptr, false);
    }
    // SIGKILL: no clean-up of any kind runs in the game.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            // Waiting reaps the child and makes sure it is gone before the profile is opened
            // again. Setting pid_ to -1 turns a second call, such as the destructor's after an
            // explicit Kill, into nothing.
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

struct Balances {
    int coin = 0;
    int heart = 0;
};

// Starts a second game on the same profile and asks it for the stored values, so only what reached
// the disk counts. A missing value reads as -1, which cannot be mistaken for a real balance of 0.
Balances ReadBack(const std::string& profile) {
    KilledGame reopened(profile);
    Balances read;
    const Json coin = reopened.Ask({{"cmd", "pref_get"}, {"key", "Coin"}});
    const Json heart = reopened.Ask({{"cmd", "pref_get"}, {"key", "Heart"}});
    read.coin = coin.value("value", -1);
    read.heart = heart.value("value", -1);
    reopened.Ask({{"cmd", "quit"}});
    return read;
}

struct KillCase {
    const char* name;
    // Commands after start-up that bring the game to the moment it is killed.
    std::vector<Json> drive;
    // Earnings are added to the starting balance: CoinPanelOpen starts from 40 coins and earns
    // 250, so 290 must be read back.
    int coinsEarned;
    int heartsEarned;
};

class RewardKillTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(RewardKillTest, KillingTheGameLosesNoEarnedCoinOrHeart) {
    const test_support::ScratchFolder folder("tovarra-kill");
    const std::string profile = (folder / "profile.db").string();
    Balances start;
    {
        // The inner scope ends this game before ReadBack opens the profile, so two processes do
        // not share it.
        KilledGame game(profile);
        ASSERT_TRUE(game.isRunning());
        game.Ask({{"cmd", "advance"}, {"frames", kKillStartUpFrames}});
        // Known balances replace whatever the start-up left, so the sums at the end are exact.
        game.Ask({{"cmd", "pref_set"}, {"key", "Coin"}, {"int", 40}});
        game.Ask({{"cmd", "pref_set"}, {"key", "Heart"}, {"int", 1}});
        start = {40, 1};
        for (const Json& command : GetParam().drive) {
            const Json answer = game.Ask(command);
            // A refused command would mean the game never reached the moment under test, so the
            // test stops here with the command and its answer.
            ASSERT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        }
        game.Kill();
    }
    const Balances after = ReadBack(profile);
    EXPECT_EQ(after.coin, start.coin + GetParam().coinsEarned);
    EXPECT_EQ(after.heart, start.heart + GetParam().heartsEarned);
}

const Json kPayAds = {{"cmd", "ads"}, {"rewarded", "pay"}};
const Json kTapBonus = {{"cmd", "tap"},
                        {"path", "Canvas/Panels/CoinHeartRewardPanel/Card/Panel/Bonus"}};

// In the bonus case the panel shows 2 hearts and the tapped bonus pays 2 more, hence 4. The paused
// case presses and releases back with frames between, so the key is seen down and then up before
// the hearts are sent flying.
INSTANTIATE_TEST_SUITE_P(
    Moments, RewardKillTest,
    ::testing::Values(
        KillCase{"CoinPanelOpen",
                 {{{"cmd", "reward"}, {"show", "coins"}, {"amount", 250}},
                  {{"cmd", "advance"}, {"seconds", 0.5}}},
                 250,
                 0},
        KillCase{"HeartPanelOpen",
                 {{{"cmd", "reward"}, {"show", "hearts"}, {"amount", 2}},
                  {{"cmd", "advance"}, {"seconds", 0.5}}},
                 0,
                 2},
        // The video has paid and the panel waits its second before closing.
        KillCase{"BonusPaidPanelClosing",
                 {kPayAds,
                  {{"cmd", "reward"}, {"show", "hearts"}, {"amount", 2}},
                  {{"cmd", "advance"}, {"seconds", 0.5}},
                  kTapBonus,
                  {{"cmd", "advance"}, {"seconds", 1.7}}},
                 0,
                 4},
        // The pause menu stops the game's clock: the pictures wait, their hearts do not.
        KillCase{"HeartsInFlightWhilePaused",
                 {{{"cmd", "play"}, {"mode", "Block"}, {"level", 2}},
                  {{"cmd", "advance"}, {"seconds", 1.5}},
                  {{"cmd", "press"}, {"key", "back"}, {"down", true}},
                  {{"cmd", "advance"}, {"frames", 2}},
                  {{"cmd", "press"}, {"key", "back"}, {"down", false}},
                  {{"cmd", "advance"}, {"frames", 2}},
                  {{"cmd", "reward"}, {"show", "flight"}, {"amount", 3}},
                  {{"cmd", "advance"}, {"seconds", 1.0}}},
                 0,
                 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovarra
