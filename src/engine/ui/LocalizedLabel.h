#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace eng {

class Label;

// Keeps the Label on its object showing a localized text: the entry of `key` with {0}, {1}...
// replaced by `arguments`, written again whenever the language changes. The label's font
// follows the language too when the label names none.
class LocalizedLabel : public Component {
    TOVARRA_COMPONENT(LocalizedLabel)
public:
    std::string key;
    std::vector<std::string> arguments;
    std::string fallback;  // shown when no table has the key; empty shows the key itself

    void Reflect(Archive& archive) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    void SetKey(std::string newKey);
    void SetArguments(std::vector<std::string> values);
    template <typename... Args>
    void SetArgumentsOf(const Args&... values) {
        SetArguments({fmt::format("{}", values)...});
    }
    // Writes the current text into the label.
    void Refresh();
    std::string CurrentText() const;

private:
    Event<const std::string&>::Token subscription_ = 0;
};

}  // namespace eng
