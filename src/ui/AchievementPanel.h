#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/AchievementRow.h"
#include "ui/panels/Panel.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace tovarra {

class AchievementDataScripableObject;

// The achievements: a row per achievement with its tier, reward, progress and claim button,
// under the wallet's coin and gem counters, which the claimed rewards fly to. Rows are rebuilt
// at every opening and after every claim. A tier's target reached is told on the small notice,
// over whatever screen is up; several reached at once are told one after another.
class AchievementPanel : public Panel, public Singleton<AchievementPanel> {
    TOVARRA_COMPONENT(AchievementPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override;
    void PostInit() override;

    // Opens the screen, unless home is already starting something else.
    void SetUp();
    void Close() override;
    void Deactive() override;

    // The tier notice of achievement `id`: the highest reached tier whose notice has not been
    // shown yet, once. Called whenever an achievement's progress is stored.
    static void Check(int id);

    const std::vector<eng::Handle<AchievementRow>>& rows() const { return rows_; }
    // The notice's text while it is up; empty otherwise.
    std::string noticeShown() const;
    std::size_t noticesWaiting() const { return notices_.size(); }

private:
    struct Notice {
        std::string text;
        std::string icon;
    };

    void FindParts();
    void ShowRows();
    void ShowBalance();
    void QueueNotice(Notice notice);
    eng::Routine DoNotices();

    std::vector<eng::Handle<AchievementRow>> rows_;
    eng::Handle<eng::GameObject> view_;
    eng::Handle<eng::Label> coinText_, gemText_;
    std::deque<Notice> notices_;
    bool isNoticing_ = false;
    eng::RoutineHandle pop_;
    bool popped_ = false;
    eng::Event<const std::string&, const std::string&>::Token walletListener_ = 0;
};

}  // namespace tovarra
