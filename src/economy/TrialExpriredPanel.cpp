#include "economy/TrialExpriredPanel.h"

#include "core/common/PrefInfo.h"
#include "economy/SkinCatalog.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(TrialExpriredPanel);

void TrialExpriredPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("skin", skin);
}

void TrialExpriredPanel::SetUp() {
    skin = PrefInfo::GetTrialSkin();
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Skin/TrialEndedTitle", "Trial over"),
            CardText::Entry("/Skin/TrialEndedText", "Try this skin once more?"),
            {{kTryIcon, CardText::Entry("/Skin/TryText", "Try"), [this] { OnTry(); }},
             {kNoIcon, CardText::Entry("/Common/NoThank", "No, thanks"), [this] { NoThank(); }}});
    }
}

void TrialExpriredPanel::OnTry() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || skin == PrefInfo::kNoSkin) {
        NoThank();
        return;
    }
    const int tried = skin;
    master->ShowRewardedAd([this, tried](bool paid) {
        if (!paid) {
            return;
        }
        // The result screen cleared the trial already, so the skin to come back to is taken anew.
        SkinCatalog::StartTrial(tried);
        Close();
        AnalyticsManager::LogEvent("Mone_Endgame_ReTrial_Continue");
    });
}

void TrialExpriredPanel::NoThank() {
    eng::Log::Info("TrialExpriredPanel.NoThank");
    Close();
}

}  // namespace tovarra
