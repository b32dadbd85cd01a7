#pragma once

#include "engine/Event.h"

namespace tovarra {

// What happens in play that the economy above keeps count of: a hero's death and prisoners set
// free. The heroes and the prisons raise these; the achievements listen from start-up.
class PlayEvents {
public:
    static eng::Event<>& onHeroDied();
    // Raised with the number of prisoners a prison lets out.
    static eng::Event<int>& onPrisonersFreed();
};

}  // namespace tovarra
