/*
 * Registers the shell's command groups on one driver. A later registration under the same name
 * replaces the earlier one, so call order decides any clash.
 */
#include "app/BuiltInCommands.h"

#include "app/Application.h"
#include "app/EngineCommands.h"
#include "app/InputCommands.h"
#include "app/PrefCommands.h"
#include "app/StateCommand.h"
#include "app/UiCommands.h"

namespace tovarra {

void RegisterBuiltInCommands(AutomationDriver& driver, Application& app) {
    RegisterEngineCommands(driver, app);
    RegisterPrefCommands(driver, app.store());
    RegisterStateCommand(driver, app);
    RegisterUiCommands(driver, app);
    RegisterInputCommands(driver, app);
}

}  // namespace tovarra
