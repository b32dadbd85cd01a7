#pragma once

namespace tovarra {

class AutomationDriver;

// The consent and sharing stand-ins: "consent" (how the consent form is answered, and what the
// ads were told) and "shares" (the links shared so far).
void RegisterDeviceServiceCommands(AutomationDriver& driver);

}  // namespace tovarra
