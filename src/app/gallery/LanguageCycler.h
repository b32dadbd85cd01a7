#pragma once

#include <string>

#include "engine/Component.h"

namespace tovarra {

// Steps the game's language through every language that has a table, on a timer and on
// request, so the gallery's localized labels show that they follow a switch. The language the
// game had before comes back when the cycler goes away.
class LanguageCycler final : public eng::Component {
    TOVARRA_COMPONENT(LanguageCycler)
public:
    // 0 switches only on request.
    float intervalSeconds = 0.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Switches to the next language in code order, wrapping; returns the new code.
    std::string Next();
    const std::string& language() const;

private:
    std::string languageBefore_;
    float sinceSwitchSeconds_ = 0.0f;
};

}  // namespace tovarra
