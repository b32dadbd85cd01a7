#pragma once

#include "level/ColorType.h"

namespace tovarra {

// Anything that sits on a colour channel: switches and the mechanisms they drive. A channel
// symbol shows the channel of the nearest owner above it.
class IChannelOwner {
public:
    virtual ~IChannelOwner() = default;
    virtual ColorType Channel() const = 0;
};

}  // namespace tovarra
