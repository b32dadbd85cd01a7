/*
 * Opens its card when MasterControl raises the no-internet event, and closes it when OK is
 * clicked.
 */
#include "ui/UINoInternetPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/MasterControl.h"
#include "ui/PanelClick.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(UINoInternetPanel);

void UINoInternetPanel::Reflect(eng::Archive& archive) {
    // The base call reflects the inherited card; while that handle is null, Open has no card to
    // pop up.
    CardPanel::Reflect(archive);
    archive.Field("okBtn", okBtn);
}

void UINoInternetPanel::Awake() {
    ClaimInstance(*this);
    PanelClick::Bind(*this, okBtn, [this] { Close(); });
    MasterControl::onNoInternet().Add(*this, [this] { SetUp(); });
}

}  // namespace tovarra
