#include "economy/FreePurchaseSkinPanel.h"

#include "core/common/PrefInfo.h"
#include "economy/SkinCatalog.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/i18n/Localization.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FreePurchaseSkinPanel);

void FreePurchaseSkinPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("skin", skin);
}

bool FreePurchaseSkinPanel::SetUp() {
    const std::vector<int> locked = SkinCatalog::LockedFreeSkins();
    if (locked.empty()) {
        return false;
    }
    skin = random().Pick(locked);
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Skin/FreeSkinTitle", "Free skin!"),
            CardText::Entry("/Skin/FreeSkinText", "Watch a video to keep this skin"),
            {{kClaimIcon, CardText::Entry("/Skin/GetText", "Get"), [this] { Claim(); }},
             {kSkipIcon, CardText::Entry("/Common/NoThank", "No, thanks"), [this] { Skip(); }}});
    }
    AnalyticsManager::LogEvent("Mone_Endgame_GetFreeSkin");
    return true;
}

void FreePurchaseSkinPanel::Claim() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        return;
    }
    const int offered = skin;
    master->ShowRewardedAd([this, offered](bool paid) {
        if (!paid) {
            return;
        }
        PrefInfo::SetUnlocked(offered, true, PrefInfo::kSkinType);
        PrefInfo::SetCurrentSkin(offered, PrefInfo::kSkinType);
        SkinCatalog::onSkinChanged().Invoke();
        Close();
        AnalyticsManager::LogEvent("Mone_Endgame_GetFreeSkin_Success");
    });
}

void FreePurchaseSkinPanel::Skip() {
    eng::Log::Info("FreePurchaseSkinPanel.Skip");
    Close();
}

}  // namespace tovarra
