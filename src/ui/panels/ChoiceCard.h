#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/CardText.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// A small card over whatever is on screen: a heading, a line of text, an optional picture and
// up to three buttons, each with an icon and a caption. Panels whose full screens come later
// show themselves on one, so the player always has a way on. The first choice is the main one:
// the jump key presses it once the card has popped up.
class ChoiceCard : public eng::Component {
    TOVARRA_COMPONENT(ChoiceCard)
public:
    struct Choice {
        std::string icon;
        CardText caption;
        std::function<void()> onChosen;
    };

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;

    // Choices beyond the card's buttons are dropped with a warning. The texts are read again
    // whenever the language changes while the card is up.
    void Show(CardText heading, CardText line, std::vector<Choice> choices,
              const std::string& pictureSprite = {});
    void Hide();
    bool isShown() const { return isShown_; }
    // As if the button of choice `index` were tapped: the card hides, then the choice runs.
    void Choose(std::size_t index);

    eng::Handle<eng::GameObject> card;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> message;
    eng::Handle<eng::Image> picture;
    std::vector<eng::Handle<eng::Button>> buttons;
    std::vector<eng::Handle<eng::Image>> icons;
    std::vector<eng::Handle<eng::Label>> captions;

private:
    void LayOutButtons();
    void WriteTexts();

    CardText heading_;
    CardText line_;
    std::vector<Choice> choices_;
    eng::RoutineHandle pop_;
    bool isShown_ = false;
    bool popped_ = false;
};

}  // namespace tovarra
