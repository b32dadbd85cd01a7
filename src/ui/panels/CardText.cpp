/*
 * Holds each text as a function that composes it: fixed text returns its own copy, while keyed
 * text is looked up in Localization whenever the function runs.
 */
#include "ui/panels/CardText.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/TextFormat.h"

namespace tovarra {

CardText::CardText(std::string fixed) : compose_([text = std::move(fixed)] { return text; }) {}

// Null becomes empty text, because building a std::string from a null pointer is undefined.
CardText::CardText(const char* fixed) : CardText(std::string(fixed != nullptr ? fixed : "")) {}

CardText CardText::Entry(std::string key, std::string fallback) {
    return CardText([key = std::move(key), fallback = std::move(fallback)] {
        return eng::Localization::Shared().Get(key, fallback);
    });
}

CardText CardText::Formatted(std::string key, std::string fallback,
                             std::vector<std::string> arguments) {
    // The arguments are captured now but filled in after the lookup, so they go into whichever
    // wording the key or fallback gives then.
    return CardText([key = std::move(key), fallback = std::move(fallback),
                     arguments = std::move(arguments)] {
        return eng::FormatPlaceholders(eng::Localization::Shared().Get(key, fallback), arguments);
    });
}

}  // namespace tovarra
