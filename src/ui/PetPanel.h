#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/PetShopButton.h"
#include "ui/panels/Panel.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// The pets: a slot per pet of the catalogue, the pet pointed at with its name and what it does,
// and a video button that counts toward it. An owned pet is chosen by its slot; the chosen pet
// follows the heroes in every level.
class PetPanel : public Panel, public Singleton<PetPanel> {
    TOVARRA_COMPONENT(PetPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override;

    void SetUp();
    void OnSelected(PetShopButton& slot);
    void OnWatchAd();
    void PlayNow();
    void Close() override;

private:
    void SetButton();

    std::vector<eng::Handle<PetShopButton>> buttons_;
    eng::Handle<eng::GameObject> view_;
    eng::Handle<eng::GameObject> selectedBtn_, adBtn_, playBtn_;
    eng::Handle<eng::Image> preview_;
    eng::Handle<eng::Label> statText_, adText_, nameText_;
    eng::Handle<PetShopButton> currentSelected_;
};

}  // namespace tovarra
