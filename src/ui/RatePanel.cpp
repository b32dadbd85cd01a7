#include "ui/RatePanel.h"

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RatePanel);

void RatePanel::SetUp() {
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Rate/RateUsText", "Rate us"),
            CardText::Entry("/Rate/EnjoyText", "Enjoying the game?"),
            {{kRateIcon, CardText::Entry("/Rate/RateText", "Rate"), [this] { RateNow(); }},
             {kLaterIcon, CardText::Entry("/Rate/LaterText", "Later"), [this] { Later(); }}});
    }
}

void RatePanel::RateNow() {
    eng::Log::Info("RatePanel.RateNow");
    PrefInfo::SetFlag(pref_keys::kRate, true);
    Close();
}

void RatePanel::Later() {
    eng::Log::Info("RatePanel.Later");
    Close();
}

}  // namespace tovarra
