/*
 * Runs the paging, swiping and open-close cycle of a level grid, leaving the tiles' content to the
 * derived class. Buttons and swipes both go through Next and Previous, which change the page index
 * and then rebuild tiles and paging. A grid takes the home screen with ClaimHome before opening,
 * and Deactive gives it back once the panel has really closed.
 */
#include "ui/LevelGridPanel.h"

#include <fmt/format.h>

#include "core/common/LevelMenu.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/Home.h"
#include "ui/LevelButton.h"

namespace tovarra {
namespace {

void ShowObject(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

// Page buttons are held as game objects so that ShowPaging can hide them whole, which is why the
// Button is looked up here. An empty handle or an object without a Button is left unbound.
void BindClick(eng::Component& owner, const eng::Handle<eng::GameObject>& object,
               std::function<void()> onClick) {
    if (eng::GameObject* found = object.Get()) {
        if (eng::Button* button = found->GetComponent<eng::Button>()) {
            button->onClick.Add(owner, std::move(onClick));
        }
    }
}

}  // namespace

void LevelGridPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("buttons", buttons);
    archive.Field("nextText", nextText);
    archive.Field("previousText", previousText);
    archive.Field("pageText", pageText);
    archive.Field("nextBtn", nextBtn);
    archive.Field("prevBtn", prevBtn);
    archive.Field("closeBtn", closeBtn);
    archive.Field("levelPerPage", levelPerPage);
}

void LevelGridPanel::PostInit() {
    BindClick(*this, nextBtn, [this] { Next(); });
    BindClick(*this, prevBtn, [this] { Previous(); });
    if (eng::Button* close = closeBtn.Get()) {
        close->onClick.Add(*this, [this] { Close(); });
    }
}

int LevelGridPanel::TotalLevels() const {
    // A mode without a known total counts as empty: one page, with no level numbers to show.
    return LevelMenu::TotalLevel(gridMode()).value_or(0);
}

bool LevelGridPanel::ClaimHome() {
    Home* home = Home::Instance();
    // Without a home screen there is nothing to guard, so the grid may open.
    if (home == nullptr) {
        return true;
    }
    if (home->isStarted) {
        return false;
    }
    home->isStarted = true;
    home->isQuitActive = true;
    return true;
}

void LevelGridPanel::Open() {
    gameObject().SetActive(true);
    Panel::Open();
}

void LevelGridPanel::Close() {
    // Read before the base call, which may change it; closing a grid that is not open must not run
    // Deactive and release a claim another screen holds.
    const bool wasOpen = isOpen();
    Panel::Close();
    if (wasOpen && !ani) {
        // Without a closing animation nothing else would end the grid.
        Deactive();
    }
}

void LevelGridPanel::Deactive() {
    Panel::Deactive();
    // Still open after the base call means the panel has not ended, so the swipe state and the
    // home claim stay.
    if (isOpen()) {
        return;
    }
    swipe_.Reset();
    if (Home* home = Home::Instance()) {
        home->isQuitActive = false;
        // A level picked here is still opening; the home screen stays claimed until it has.
        if (!LevelMenu::IsStarting()) {
            home->isStarted = false;
        }
    }
}

void LevelGridPanel::ShowPaging() {
    const int total = TotalLevels();
    // Exactly one full page needs no buttons: 12 levels at 12 per page hide them, 13 show them.
    const bool paged = levelPerPage < total;
    ShowObject(nextBtn, paged);
    ShowObject(prevBtn, paged);
    if (eng::Label* label = pageText.Get()) {
        label->SetText(
            fmt::format("{}/{}", current + 1, LevelPage::PageCount(total, levelPerPage)));
    }
}

// Returning null for a hidden tile lets the caller skip filling it with a level past the mode's
// end.
LevelButton* LevelGridPanel::ShowTile(const eng::Handle<LevelButton>& button, bool shown) {
    LevelButton* tile = button.Get();
    if (tile == nullptr) {
        return nullptr;
    }
    tile->gameObject().SetActive(shown);
    return shown ? tile : nullptr;
}

void LevelGridPanel::Next() {
    current = LevelPage::Next(current, TotalLevels(), levelPerPage);
    Rebuild();
}

void LevelGridPanel::Previous() {
    current = LevelPage::Previous(current, TotalLevels(), levelPerPage);
    Rebuild();
}

// Expects the page index to be updated already, since both calls read it.
void LevelGridPanel::Rebuild() {
    PrepareButton();
    ShowPaging();
}

void LevelGridPanel::Update() {
    if (!isOpen() || !CanSwipe()) {
        return;
    }
    const auto* input = world().GetSystem<eng::InputState>();
    if (input == nullptr) {
        return;
    }
    // Sweeping left brings in the following page, as the next button does.
    if (const auto swiped = swipe_.Read(input->touches())) {
        if (*swiped == SwipeReader::Swipe::Left) {
            Next();
        } else {
            Previous();
        }
    }
}

}  // namespace tovarra
