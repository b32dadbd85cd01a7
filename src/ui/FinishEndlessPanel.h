#pragma once

#include <string>

#include "core/Singleton.h"
#include "ui/Panel.h"

namespace tovarra {

// Stand-in for the screen telling the player that no more levels exist yet.
class FinishEndlessPanel : public Panel, public Singleton<FinishEndlessPanel> {
    TOVARRA_COMPONENT(FinishEndlessPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void SetUp(std::string message);
    std::string shownMessage;
};

}  // namespace tovarra
