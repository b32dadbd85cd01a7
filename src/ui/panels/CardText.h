#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovarra {

// A text on a card, read again whenever the language changes: either fixed (numbers, names) or
// composed from the language tables at the moment it is shown.
class CardText {
public:
    CardText() = default;
    // A fixed text, shown as it stands in every language.
    CardText(std::string fixed);  // NOLINT(google-explicit-constructor)
    CardText(const char* fixed);  // NOLINT(google-explicit-constructor)
    explicit CardText(std::function<std::string()> compose) : compose_(std::move(compose)) {}

    // The entry of `key` in the current language.
    static CardText Entry(std::string key, std::string fallback);
    // The entry of `key` with {0}, {1}... replaced by `arguments`.
    static CardText Formatted(std::string key, std::string fallback,
                              std::vector<std::string> arguments);

    std::string Text() const { return compose_ ? compose_() : std::string(); }

private:
    std::function<std::string()> compose_;
};

}  // namespace tovarra
