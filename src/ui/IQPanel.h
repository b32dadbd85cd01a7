#pragma once

#include "ui/panels/Panel.h"

namespace tovarra {

// The home screen's chooser of IQ packs. It sits on the back stack while open, so the back key
// closes it as its close button does.
class IQPanel : public Panel {
    TOVARRA_COMPONENT(IQPanel)
public:
    void Open() override;
    void Close() override;
};

}  // namespace tovarra
