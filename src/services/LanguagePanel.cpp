/*
 * Fills the language buttons and turns a tap into a stored preference, a switch of
 * eng::Localization and new label colours. PostInit comes before SetUp, since it finds the labels,
 * connects the taps and hides the view. The view is a child object, so hiding it leaves the
 * panel's own object as it is. UpdateSelected works from the stored preference and not from
 * currentLang_.
 */
#include "services/LanguagePanel.h"

#include <fmt/format.h>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LanguagePanel);

void LanguagePanel::ApplyStored() {
    const std::string stored =
        PrefInfo::GetString(pref_keys::kLanguage, std::string(eng::Localization::kDefaultLanguage));
    eng::Localization::Shared().SetLanguage(stored);
}

void LanguagePanel::PostInit() {
    ClaimInstance(*this);
    currentLang_ = PrefInfo::GetString(pref_keys::kLanguage, "en");
    ApplyStored();
    for (std::size_t i = 0; i < kOffered.size(); ++i) {
        const Offered& offered = kOffered[i];
        eng::GameObject* button =
            gameObject().Find(fmt::format("{}/{}", kButtonsPath, offered.objectName));
        // A missing button leaves its slot in texts_ empty, and UpdateSelected skips it; the other
        // languages still work.
        if (button == nullptr) {
            eng::Log::Warn("LanguagePanel: no button for {}", offered.objectName);
            continue;
        }
        if (eng::GameObject* text = button->FindChild("Text")) {
            texts_[i] = text->GetComponent<eng::Label>();
            if (eng::Label* label = texts_[i].Get()) {
                label->font = eng::Localization::Shared().FontFor(offered.code).path.string();
                label->SetText(std::string(offered.label));
            }
        }
        if (eng::Button* tap = button->GetComponent<eng::Button>()) {
            // An owned copy, so the handler keeps the code of its own button after the loop moves
            // on.
            const std::string code(offered.code);
            tap->onClick.Add(*this, [this, code] { Select(code); });
        }
    }
    if (eng::GameObject* close = gameObject().Find("View/Card/Close")) {
        if (eng::Button* tap = close->GetComponent<eng::Button>()) {
            tap->onClick.Add(*this, [this] { Close(); });
        }
    }
    // The view stays hidden until SetUp, even if the scene has it active.
    ShowView(false);
}

void LanguagePanel::ShowView(bool shown) {
    if (eng::GameObject* view = gameObject().FindChild("View")) {
        view->SetActive(shown);
    }
}

void LanguagePanel::SetUp(bool first) {
    first_ = first;
    UpdateSelected();
    if (!first) {
        AnalyticsManager::LogEvent("Panel_LanguageOpen");
    }
    ShowView(true);
    Open();
}

void LanguagePanel::Close() {
    if (!isOpen()) {
        return;
    }
    Panel::Close();
    ShowView(false);
}

void LanguagePanel::Select(std::string_view code) {
    currentLang_ = code;
    // Written before UpdateSelected, which compares against the stored code and would otherwise
    // keep the old language marked.
    PrefInfo::SetString(pref_keys::kLanguage, std::string(code));
    eng::Localization::Shared().SetLanguage(code);
    UpdateSelected();
    AnalyticsManager::LogEvent(fmt::format("Panel_LanguageSwitch_{}", code));
}

void LanguagePanel::UpdateSelected() {
    const std::string stored = PrefInfo::GetString(pref_keys::kLanguage, "en");
    for (std::size_t i = 0; i < kOffered.size(); ++i) {
        if (eng::Label* label = texts_[i].Get()) {
            // With "vi" stored, index 2 gets pickC while indexes 0 and 1 get defC.
            label->color = kOffered[i].code == stored ? pickC : defC;
        }
    }
}

}  // namespace tovarra
