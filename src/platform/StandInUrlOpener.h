#pragma once

#include <string>
#include <vector>

#include "platform/IUrlOpener.h"

namespace tovarra {

// The desktop's stand-in: in a window it hands the address to the browser; headless (and in
// tests) it only keeps it, so a run can tell what would have opened.
class StandInUrlOpener : public IUrlOpener {
public:
    static StandInUrlOpener& Shared();

    bool Open(const std::string& url) override;

    // Off by default: nothing leaves the process until the windowed game says so.
    void SetUsesBrowser(bool usesBrowser) { usesBrowser_ = usesBrowser; }
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
    bool usesBrowser_ = false;
};

}  // namespace tovarra
