#pragma once

namespace tovarra {

class AutomationDriver;

// `{"cmd":"reward","show":"coins"|"hearts"|"gift"|"flight","amount":N}` hands a reward over
// the way the game's screens do: the coin or heart reward panel, the gift gauge's offer, or
// hearts flying to their counter; the answer carries the stored and the shown balances.
void RegisterRewardCommands(AutomationDriver& driver);

}  // namespace tovarra
