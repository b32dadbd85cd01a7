/*
 * Connects the daily-reward panel to the home screen and the message box by filling its hooks from
 * a static initialiser. holdHome and releaseHome work as a pair and share one flag.
 */
#include "ui/GiftScreenLinks.h"

#include <utility>

#include "economy/DailyRewardPanel.h"
#include "ui/Home.h"
#include "ui/MessagePanel.h"

namespace tovarra {

namespace {

// Whether the daily panel took the home screen's start guard, to hand back only what it took.
bool& HomeHeld() {
    static bool held = false;
    return held;
}

const bool kInstalled = [] {
    GiftScreenLinks::Install();
    return true;
}();

}  // namespace

void GiftScreenLinks::Install() {
    DailyRewardPanel::Hooks& daily = DailyRewardPanel::hooks();
    // Returns false when home has already begun a start, and true with nothing taken when home is
    // not shown.
    daily.holdHome = [] {
        HomeHeld() = false;
        Home* home = Home::Instance();
        if (home == nullptr || !home->isShown()) {
            return true;
        }
        if (home->isStarted) {
            return false;
        }
        home->isStarted = true;
        HomeHeld() = true;
        return true;
    };
    daily.releaseHome = [] {
        Home* home = Home::Instance();
        // Clearing the flag while reading it makes a second release do nothing.
        if (std::exchange(HomeHeld(), false) && home != nullptr) {
            home->isStarted = false;
        }
    };
    daily.showMessage = [](CardText message) {
        if (MessagePanel* panel = MessagePanel::Instance()) {
            panel->SetUp(std::move(message));
        }
    };
}

}  // namespace tovarra
