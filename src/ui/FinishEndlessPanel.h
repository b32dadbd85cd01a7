#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/ResultPrompt.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the screen telling the player that no more levels exist yet: it shows the
// message on a notice card whose button plays the last level reached again.
class FinishEndlessPanel : public Panel, public Singleton<FinishEndlessPanel> {
    TOVARRA_COMPONENT(FinishEndlessPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void Reflect(eng::Archive& archive) override;
    void SetUp(CardText message);
    std::string shownMessage;
    eng::Handle<ResultPrompt> notice;

protected:
    // Its notice card takes the back key.
    bool usesBackStack() const override { return false; }
};

}  // namespace tovarra
