/*
 * Fills in a connection dialog, opens it and logs an analytics event when it closes. A tap on the
 * retry button leads through PanelClick to Close, which hides the dialog but starts no new
 * connection attempt itself.
 */
#include "ui/MessagePanel2.h"

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "ui/PanelClick.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MessagePanel2);

void MessagePanel2::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("messageText", messageText);
    archive.Field("titleText", titleText);
    archive.Field("retryText", retryText);
    archive.Field("retryBtn", retryBtn);
}

void MessagePanel2::Awake() {
    ClaimInstance(*this);
    PanelClick::Bind(*this, retryBtn, [this] { Close(); });
}

void MessagePanel2::Init() {
    // A repeated call stops here, so Panel::Init runs once through this method.
    if (isInit) {
        return;
    }
    isInit = true;
    Panel::Init();
    eng::Log::Info("MessagePanel2.Init");
}

void MessagePanel2::SetUp(const std::string& message, const std::string& title,
                          bool /*overrideBack*/) {
    if (eng::Label* label = messageText.Get()) {
        label->SetText(message);
    }
    if (eng::Label* label = titleText.Get()) {
        label->SetText(title);
    }
    if (eng::Label* label = retryText.Get()) {
        // The caption is read at each SetUp, so a changed value shows the next time the dialog is
        // set up.
        label->SetText(PrefInfo::GetString(pref_keys::kPopUpInternet, kRetryFallback));
    }
    Open();
}

void MessagePanel2::Close() {
    // Closing a dialog that is not open must not log another retry.
    if (!isOpen()) {
        return;
    }
    CardPanel::Close();
    AnalyticsManager::LogEvent(kRetryEvent);
}

}  // namespace tovarra
