#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/CardText.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// The pause menu over a level in play: the game stands still (time scale 0) while it is open.
// Resume and the back key close it; Retry restarts the level; Home leaves it.
class PausePanel : public Panel, public Singleton<PausePanel> {
    TOVARRA_COMPONENT(PausePanel)
public:
    static constexpr const char* kResumeIcon = "sprites/ui/icon_play.svg";
    static constexpr const char* kRetryIcon = "sprites/ui/icon_retry.svg";
    static constexpr const char* kHomeIcon = "sprites/ui/icon_home.svg";
    static constexpr const char* kSettingsButton = "Settings Button";
    // Levels come in chapters of this many for the heading.
    static constexpr int kLevelsPerChapter = 4;

    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp();
    void Resume();
    void Retry();
    void BackHome();
    // The gear: the pause panel gives way to the settings, which pause the game themselves.
    void OpenSettings();
    void Close() override;

    // "Chapter 1-Level 3" for level 3.
    static constexpr const char* kChapterLevelKey = "/Pause/ChapterLevelText";
    static constexpr const char* kChapterLevelFallback = "Chapter {0}-Level {1}";
    static CardText LevelText(int level);

private:
    void ShowSettingsButton(bool shown);

    float timeScaleBefore_ = 1.0f;
};

}  // namespace tovarra
