#pragma once

namespace tovarra {

class Application;
class AutomationDriver;

// "ui": the visible buttons and labels with their object paths, texts, screen rectangles and
// whether they can be tapped; "tap" {"path":P}: a player's tap on the button at P, refused with
// the reason when it would not click.
void RegisterUiCommands(AutomationDriver& driver, Application& app);

}  // namespace tovarra
