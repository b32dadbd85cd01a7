#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
class Localization;
}

namespace tovarra {

// Shows texts of one fixed language on the Label of its object, whatever language the game is
// in, drawn in that language's font: the gallery puts every language side by side this way.
// `pattern` is rich text in which {0}, {1}, ... stand for the texts of `keys`.
class LanguageSample final : public eng::Component {
    TOVARRA_COMPONENT(LanguageSample)
public:
    LanguageSample();
    ~LanguageSample() override;

    std::string language = "en";
    std::string pattern = "{0}";
    std::vector<std::string> keys;

    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // Writes the texts and the font into the label.
    void Refresh();
    // The pattern filled with this language's texts.
    std::string ComposedText();
    std::string FontPath() const;

private:
    void UseLanguage();

    // A table of its own, so switching the game's language leaves this sample alone.
    std::unique_ptr<eng::Localization> texts_;
};

}  // namespace tovarra
