/*
 * Ties a card's visibility to its panel's opening and closing, keeping the running pop in pop_ so
 * that either can stop it.
 */
#include "ui/panels/CardPanel.h"

#include "engine/GameObject.h"
#include "ui/panels/CardPop.h"

namespace tovarra {

void CardPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("card", card);
}

bool CardPanel::isCardShown() const {
    const eng::GameObject* shown = card.Get();
    return isOpen() && shown != nullptr && shown->activeInHierarchy();
}

void CardPanel::Open() {
    gameObject().SetActive(true);
    Panel::Open();
    eng::GameObject* shown = card.Get();
    if (shown == nullptr) {
        return;
    }
    shown->SetActive(true);
    // A pop left from an earlier Open would go on scaling the same card and writing popped_ beside
    // the new one.
    StopRoutine(pop_);
    popped_ = false;
    // Under an inactive parent the panel stays inactive despite SetActive, so no pop starts and
    // popped_ stays false.
    if (gameObject().activeInHierarchy()) {
        pop_ = StartRoutine(CardPop::Run(*this, card, popped_));
    }
}

void CardPanel::Close() {
    Panel::Close();
    StopRoutine(pop_);
    if (eng::GameObject* shown = card.Get()) {
        shown->SetActive(false);
    }
}

}  // namespace tovarra
