#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/common/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/panels/Panel.h"

namespace eng {
class Label;
}

namespace tovarra {

// Lets the player pick the interface language. The choice is stored at once and every
// localized text follows it at once.
class LanguagePanel : public Panel, public Singleton<LanguagePanel> {
    TOVARRA_COMPONENT(LanguagePanel)
public:
    struct Offered {
        std::string_view code;
        std::string_view label;
        std::string_view objectName;
    };
    // Each language is offered under its own name, in its own script and font, so a player who
    // cannot read the current language still finds theirs.
    static constexpr std::array<Offered, 3> kOffered{{{"en", "English", "English"},
                                                      {"kr", "한국어", "Korean"},
                                                      {"vi", "Tiếng Việt", "Vietnamese"}}};
    static constexpr std::string_view kButtonsPath = "View/Card/Languages";

    // Label colours: the other languages, and the current one.
    eng::Color defC{0.5294118f, 0.5294118f, 0.5294118f, 1.0f};
    eng::Color pickC{1.0f, 0.4745098f, 0.19607843f, 1.0f};

    // Switches the localization service to the stored "Language"; a code without a table
    // switches to English.
    static void ApplyStored();

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override;
    void SetUp(bool first);
    void Select(std::string_view code);
    void UpdateSelected();
    void Close() override;

    const std::string& currentLang() const { return currentLang_; }

private:
    void ShowView(bool shown);

    std::array<eng::Handle<eng::Label>, kOffered.size()> texts_;
    std::string currentLang_ = "en";
    bool first_ = false;
};

}  // namespace tovarra
