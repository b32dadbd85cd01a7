#pragma once

#include <string>

#include "engine/Component.h"

namespace tovarra {

// The least of a pop-up screen that the game core needs: open, closed, and who asked. The full
// panel framework with the back-key stack replaces this.
class Panel : public eng::Component {
public:
    bool isOpen() const { return isOpen_; }
    int openCount() const { return openCount_; }
    virtual void Open();
    virtual void Close();

protected:
    // Name used in log lines, e.g. "RatePanel".
    std::string LogName() const { return std::string(TypeName()); }

private:
    bool isOpen_ = false;
    int openCount_ = 0;
};

}  // namespace tovarra
