/*
 * Fills a card with texts, a picture and a row of buttons, and runs the callback of the one
 * picked. Show stores the content in members before it calls LayOutButtons and WriteTexts, because
 * both read it from there. Button clicks and the jump key both end in Choose, which hides the card
 * before the callback runs. isShown_ gates input and language refreshes; popped_ additionally
 * holds back the jump key.
 */
#include "ui/panels/ChoiceCard.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/CardPop.h"

namespace tovarra {
namespace {

// Distance between the centres of two neighbouring buttons (canvas reference pixels).
constexpr float kButtonSpacing = 240.0f;

}  // namespace

TOVARRA_REGISTER_COMPONENT(ChoiceCard);

void ChoiceCard::Reflect(eng::Archive& archive) {
    archive.Field("card", card);
    archive.Field("title", title);
    archive.Field("message", message);
    archive.Field("picture", picture);
    archive.Field("buttons", buttons);
    archive.Field("icons", icons);
    archive.Field("captions", captions);
}

void ChoiceCard::Awake() {
    // Tied to the card: a button that outlives it by a frame cannot reach it then.
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (eng::Button* button = buttons[index].Get()) {
            button->onClick.Add(*this, [this, index] { Choose(index); });
        }
    }
    if (eng::GameObject* shown = card.Get()) {
        shown->SetActive(false);
    }
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        // A hidden card needs no refresh, since Show writes the texts anew.
        if (isShown_) {
            WriteTexts();
        }
    });
}

void ChoiceCard::Update() {
    if (!isShown_ || !popped_ || choices_.empty()) {
        return;
    }
    const auto* input = world().GetSystem<eng::InputState>();
    if (input != nullptr && input->GetActionDown(eng::GameAction::Jump)) {
        Choose(0);
    }
}

void ChoiceCard::Show(CardText heading, CardText line, std::vector<Choice> choices,
                      const std::string& pictureSprite) {
    if (choices.size() > buttons.size()) {
        eng::Log::Warn("ChoiceCard on '{}': {} choices for {} buttons; the rest are dropped",
                       gameObject().name, choices.size(), buttons.size());
        // Choices are cut from the end: five choices on three buttons keep indexes 0 to 2.
        choices.resize(buttons.size());
    }
    choices_ = std::move(choices);
    heading_ = std::move(heading);
    line_ = std::move(line);
    if (eng::Image* shownPicture = picture.Get()) {
        shownPicture->SetSprite(pictureSprite);
        shownPicture->gameObject().SetActive(!pictureSprite.empty());
    }
    LayOutButtons();
    WriteTexts();
    isShown_ = true;
    eng::GameObject* shownCard = card.Get();
    if (shownCard == nullptr) {
        // Without a card object no pop routine runs, so the flag is set here or Update would keep
        // ignoring the jump key.
        popped_ = true;
        return;
    }
    shownCard->SetActive(true);
    popped_ = false;
    // Stops a pop left from an earlier Show, so two routines do not drive the same card and flag.
    StopRoutine(pop_);
    pop_ = StartRoutine(CardPop::Run(*this, card, popped_));
}

void ChoiceCard::LayOutButtons() {
    // Centres the row on x = 0: three choices start at -0.5 * 240 * 2 = -240 and sit at -240, 0
    // and 240; two sit at -120 and 120. With no choices, the buttons are all skipped below before
    // firstX is read.
    const float firstX = -0.5f * kButtonSpacing * static_cast<float>(choices_.size() - 1);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        eng::Button* button = buttons[index].Get();
        if (button == nullptr) {
            continue;
        }
        const bool used = index < choices_.size();
        button->gameObject().SetActive(used);
        if (!used) {
            continue;
        }
        if (auto* rect = button->gameObject().GetComponent<eng::RectTransform>()) {
            rect->anchoredPosition.x = firstX + kButtonSpacing * static_cast<float>(index);
        }
        if (index < icons.size()) {
            if (eng::Image* icon = icons[index].Get()) {
                icon->SetSprite(choices_[index].icon);
            }
        }
    }
}

void ChoiceCard::WriteTexts() {
    if (eng::Label* headingLabel = title.Get()) {
        headingLabel->SetText(heading_.Text());
    }
    if (eng::Label* lineLabel = message.Get()) {
        lineLabel->SetText(line_.Text());
    }
    // Stops at the shorter list, so a choice without a caption label is passed over.
    for (std::size_t index = 0; index < choices_.size() && index < captions.size(); ++index) {
        if (eng::Label* caption = captions[index].Get()) {
            caption->SetText(choices_[index].caption.Text());
        }
    }
}

void ChoiceCard::Hide() {
    isShown_ = false;
    StopRoutine(pop_);
    if (eng::GameObject* shown = card.Get()) {
        shown->SetActive(false);
    }
}

void ChoiceCard::Choose(std::size_t index) {
    // After a first pick the card is hidden, so a second tap does nothing unless the callback
    // showed it again.
    if (!isShown_ || index >= choices_.size()) {
        return;
    }
    // Taken before hiding: the choice may show this card again with other choices.
    std::function<void()> chosen = std::move(choices_[index].onChosen);
    // Hiding after the callback would take down a card it had just shown.
    Hide();
    if (chosen) {
        chosen();
    }
}

}  // namespace tovarra
