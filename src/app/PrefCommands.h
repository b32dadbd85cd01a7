#pragma once

namespace eng {
class KeyValueStore;
}

namespace tovarra {

class AutomationDriver;

// pref_get, pref_set, pref_delete and prefs: read and write the profile store directly.
void RegisterPrefCommands(AutomationDriver& driver, eng::KeyValueStore& store);

}  // namespace tovarra
