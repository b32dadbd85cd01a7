/*
 * Shows the consent card and turns the player's choice into a single call of the stored answer.
 * Agree and Refuse finish with a value and then close; a plain Close or the destruction of the
 * panel finishes with none. Finish empties answer_, so the first of these calls decides.
 */
#include "services/ConsentPanel.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "ui/panels/CardText.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ConsentPanel);

// A form that goes with its scene still answers, so the flow waiting on it ends.
void ConsentPanel::OnDestroy() {
    Finish(std::nullopt);
    ReleaseInstance(*this);
}

void ConsentPanel::SetUp(Answer onAnswer) {
    if (isOpen()) {
        Close();
    }
    answer_ = std::move(onAnswer);
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Consent/Title", "Your privacy"),
            CardText::Entry("/Consent/Text", "Let our ad partners use data to pick ads for you?"),
            {{kAgreeIcon, CardText::Entry("/Consent/AgreeText", "I agree"), [this] { Agree(); }},
             {kRefuseIcon, CardText::Entry("/Consent/RefuseText", "Decline"),
              [this] { Refuse(); }}});
    }
}

void ConsentPanel::Agree() {
    // The answer goes out before Close, because Close finishes with none and would win if it came
    // first.
    Finish(true);
    Close();
}

void ConsentPanel::Refuse() {
    Finish(false);
    Close();
}

void ConsentPanel::Close() {
    if (!isOpen()) {
        return;
    }
    Panel::Close();
    Finish(std::nullopt);
}

void ConsentPanel::Finish(std::optional<bool> given) {
    if (Answer answer = std::exchange(answer_, nullptr)) {
        answer(given);
    }
}

}  // namespace tovarra
