/*
 * Connects the game's features to a run before a scene loads: core services first, then the
 * command groups, some of which need only the driver and others the app as well. The demo part
 * adds a field to object state instead of a command.
 */
#include "app/GameModules.h"

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/AutomationDriver.h"
#include "app/ControlAutomation.h"
#include "app/CoreAutomation.h"
#include "app/DeviceServiceCommands.h"
#include "app/EntryCounter.h"
#include "app/PanelCommands.h"
#include "app/PointerCommands.h"
#include "app/RewardCommands.h"
#include "app/ServiceCommands.h"
#include "app/SoundCommands.h"
#include "app/UrlCommands.h"
#include "engine/GameObject.h"

namespace tovarra {
namespace {

// Only objects that carry an EntryCounter get the "entries" field from here; for others nothing is
// added, not a zero.
void InstallDemo(AutomationDriver& driver) {
    driver.AddObjectStateContributor([](const eng::GameObject& object, eng::Json& entry) {
        if (const auto* counter = object.GetComponent<EntryCounter>()) {
            entry["entries"] = counter->entries();
        }
    });
}

}  // namespace

void InstallGameModules(Application& app, AutomationDriver& driver) {
    InstallCoreServices(app);
    RegisterCoreAutomation(driver, app);
    RegisterControlAutomation(driver, app);
    RegisterServiceCommands(driver);
    RegisterDeviceServiceCommands(driver);
    RegisterRewardCommands(driver);
    RegisterSoundCommands(driver, app);
    RegisterUrlCommands(driver);
    RegisterPanelCommands(driver);
    RegisterPointerCommands(driver, app);
    InstallDemo(driver);
}

}  // namespace tovarra
