#pragma once

#include <string>

namespace tovarra {

// What the phone's system offers for opening an address (a store page, a web page). A real
// SDK implements it; the game never opens anything another way.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // True when the system took the address.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace tovarra
