#include "economy/SkinTrialPanel.h"

#include "economy/SkinCatalog.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/i18n/Localization.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SkinTrialPanel);

void SkinTrialPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("skin", skin);
}

bool SkinTrialPanel::SetUp() {
    const std::vector<int> locked = SkinCatalog::LockedSkins();
    if (locked.empty()) {
        return false;
    }
    skin = random().Pick(locked);
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Skin/TryNewSkinTitle", "New skin!"),
            CardText::Entry("/Skin/TryNewSkinText", "Try this skin for 3 minutes?"),
            {{kTryIcon, CardText::Entry("/Skin/TryText", "Try"), [this] { OnTry(); }},
             {kNoIcon, CardText::Entry("/Common/NoThank", "No, thanks"), [this] { NoThanks(); }}});
    }
    AnalyticsManager::LogEvent("Mone_Endgame_TryNewSkin");
    return true;
}

void SkinTrialPanel::OnTry() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        return;
    }
    const int offered = skin;
    master->ShowRewardedAd([this, offered](bool paid) {
        if (!paid) {
            return;
        }
        SkinCatalog::StartTrial(offered);
        Close();
        AnalyticsManager::LogEvent("Mone_Endgame_TryNewSkin_Success");
    });
}

void SkinTrialPanel::NoThanks() {
    eng::Log::Info("SkinTrialPanel.NoThanks");
    Close();
}

}  // namespace tovarra
