/*
 * Adds the "notice" automation command, which looks up its 'show' text in a table of openers and
 * runs the one it finds. An opener fetches its panel only when it runs, so registering touches no
 * panel, and one that is absent from the scene becomes a CommandError. The answer repeats the name
 * and does not report what the panel did with the call.
 */
#include "app/PanelCommands.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AutomationDriver.h"
#include "ui/Fader.h"
#include "ui/MessagePanel.h"
#include "ui/NewGamePanel.h"
#include "ui/QuitPanel.h"
#include "ui/RatePanel.h"
#include "ui/SmallNoticePanel.h"
#include "ui/UINoInternetPanel.h"
#include "ui/UINotEnoughCoins.h"

namespace tovarra {
namespace {

// Shown coins missing on the not-enough-coins notice.
constexpr int kShownMissingCoins = 250;

// T has to offer a static Instance() and a kTypeName for the error text. The instance is asked for
// anew on each call, so no pointer to a panel is kept between commands.
template <typename T>
T& Need() {
    T* panel = T::Instance();
    if (panel == nullptr) {
        throw CommandError("the scene has no " + std::string(T::kTypeName));
    }
    return *panel;
}

const std::map<std::string, std::function<void()>, std::less<>>& Openers() {
    static const std::map<std::string, std::function<void()>, std::less<>> openers{
        {"rate", [] { Need<RatePanel>().SetUp(); }},
        {"quit", [] { Need<QuitPanel>().SetUp(); }},
        {"newgame", [] { Need<NewGamePanel>().SetUp(); }},
        {"coins", [] { Need<UINotEnoughCoins>().SetUp(kShownMissingCoins); }},
        {"nointernet", [] { Need<UINoInternetPanel>().SetUp(); }},
        {"toast", [] { Need<SmallNoticePanel>().SetUp("Achievement reached!"); }},
        {"message", [] { Need<MessagePanel>().ShowComingSoon(); }},
        {"fade", [] { Need<Fader>().Fade(); }},
    };
    return openers;
}

}  // namespace

void RegisterPanelCommands(AutomationDriver& driver) {
    driver.Register("notice", [](const CommandArgs& args) {
        const std::string show = args.Text("show");
        const auto found = Openers().find(show);
        if (found == Openers().end()) {
            // The names are spelled out by hand here, so a new opener has to be added to this text
            // as well as to the table.
            throw CommandError("unknown notice '" + show +
                               "'; one of rate, quit, newgame, coins, nointernet, toast, "
                               "message, fade");
        }
        found->second();
        return eng::Json{{"show", show}};
    });
}

}  // namespace tovarra
