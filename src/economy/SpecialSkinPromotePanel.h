#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "economy/SpecialSkinButton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// The special skins, each sold for its own count of videos, in a list shuffled a little at
// every opening so a different one catches the eye.
class SpecialSkinPromotePanel : public CardPanel, public Singleton<SpecialSkinPromotePanel> {
    TOVARRA_COMPONENT(SpecialSkinPromotePanel)
public:
    // Canvas units from one row's centre to the next.
    static constexpr float kRowHeight = 300.0f;
    static constexpr float kFirstRowY = -160.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override { ClaimInstance(*this); }

    void SetUp();
    void Refresh();
    void Close() override;

    std::vector<eng::Handle<SpecialSkinButton>> buttons;
    eng::Handle<eng::GameObject> content;
    eng::Handle<eng::GameObject> closeBtn;

private:
    void Shuffle();
    // Rows follow the buttons' order under `content`.
    void PlaceRows();
};

}  // namespace tovarra
