#pragma once

namespace tovarra {

class AutomationDriver;

// "notice": opens one of the small pop-ups the way its callers do, for trying them by hand
// and for screenshots: {"cmd":"notice","show":"rate"} (also "quit", "newgame", "coins",
// "nointernet", "toast", "message", "fade").
void RegisterPanelCommands(AutomationDriver& driver);

}  // namespace tovarra
