#include "app/UrlCommands.h"

#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "platform/StandInUrlOpener.h"

namespace tovarra {

void RegisterUrlCommands(AutomationDriver& driver) {
    driver.Register("urls", [](const CommandArgs&) {
        return eng::Json{{"urls", StandInUrlOpener::Shared().opened()}};
    });
}

}  // namespace tovarra
