#include "ui/RatePanel.h"

#include "core/PrefInfo.h"
#include "core/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RatePanel);

void RatePanel::SetUp() {
    Open();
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
