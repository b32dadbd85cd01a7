#pragma once

namespace tovarra {

class AutomationDriver;

// "urls": the addresses the game asked the system to open (store pages, links), in order.
void RegisterUrlCommands(AutomationDriver& driver);

}  // namespace tovarra
