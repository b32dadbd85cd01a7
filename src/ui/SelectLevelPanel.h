#pragma once

#include "core/common/Singleton.h"
#include "ui/LevelGridPanel.h"

namespace tovarra {

// The paged grid of campaign levels, opened on the page of the level the player is at.
class SelectLevelPanel : public LevelGridPanel, public Singleton<SelectLevelPanel> {
    TOVARRA_COMPONENT(SelectLevelPanel)
public:
    static constexpr const char* kOpenEvent = "PANEL_SelectLevel_Open";

    void PostInit() override {
        LevelGridPanel::PostInit();
        ClaimInstance(*this);
    }
    void OnDestroy() override { ReleaseInstance(*this); }

    // Opens the grid; nothing while another screen is starting from home.
    void SetUp();
    void OnSelected(const LevelButton& button);
    // What the home screen's level button calls; false when no grid is in the scene or
    // another screen is starting.
    static bool OpenCampaignGrid();

protected:
    GameMode gridMode() const override { return GameMode::Block; }
    void PrepareButton() override;
};

}  // namespace tovarra
