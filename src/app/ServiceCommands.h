#pragma once

namespace tovarra {

class AutomationDriver;

// What the stand-ins for the phone's services saw or will answer: "events" (analytics events
// sent so far), "ads" (how the ad stand-in answers) and "notifications" (scheduled reminders).
void RegisterServiceCommands(AutomationDriver& driver);

}  // namespace tovarra
