/*
 * Tracks whether a panel is open; each Open call is counted, while closing a closed panel does
 * nothing.
 */
#include "ui/Panel.h"

#include "engine/Log.h"

namespace tovarra {

void Panel::Open() {
    isOpen_ = true;
    ++openCount_;
    eng::Log::Info("{}.Open", LogName());
}

void Panel::Close() {
    if (!isOpen_) {
        return;
    }
    isOpen_ = false;
    eng::Log::Info("{}.Close", LogName());
}

}  // namespace tovarra
