#pragma once

#include <vector>

#include "core/common/GameMode.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/LevelPage.h"
#include "ui/SwipeReader.h"
#include "ui/panels/Panel.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace tovarra {

class LevelButton;

// What both level grids share: a page of level tiles with page buttons, swipes that turn it,
// a close button and the home screen's guard against opening two screens at once.
class LevelGridPanel : public Panel {
public:
    void Reflect(eng::Archive& archive) override;
    // Binds the page and close buttons.
    void PostInit() override;
    void Update() override;
    void Open() override;
    void Close() override;
    void Deactive() override;

    void Next();
    void Previous();
    int page() const { return current; }
    // A finger is sweeping the page aside: a tile it lets go over is not a pick.
    bool isSwiping() const { return swipe_.dragged(); }

    std::vector<eng::Handle<LevelButton>> buttons;
    eng::Handle<eng::Label> nextText;
    eng::Handle<eng::Label> previousText;
    eng::Handle<eng::Label> pageText;
    eng::Handle<eng::GameObject> nextBtn;
    eng::Handle<eng::GameObject> prevBtn;
    eng::Handle<eng::Button> closeBtn;
    int levelPerPage = LevelPage::kDefaultLevelsPerPage;
    int current = 0;

protected:
    // The mode whose levels the grid pages through, and how many it has.
    virtual GameMode gridMode() const = 0;
    int TotalLevels() const;
    // The tiles of the current page and the texts that go with it.
    virtual void PrepareButton() = 0;
    virtual bool CanSwipe() const { return true; }
    // Claims the home screen for this grid; false while another screen is starting.
    static bool ClaimHome();
    void ShowPaging();
    // Shows or hides a tile; the tile when it is shown.
    static LevelButton* ShowTile(const eng::Handle<LevelButton>& button, bool shown);

private:
    void Rebuild();

    SwipeReader swipe_;
};

}  // namespace tovarra
