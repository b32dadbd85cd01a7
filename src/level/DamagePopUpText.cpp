/*
 * Pops a number up by scaling its object. SetUp writes the label and the hold time, and if the
 * object was hidden it shows it and starts DoPopUp, which grows, holds, shrinks and finally hides
 * it again.
 */
#include "level/DamagePopUpText.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(DamagePopUpText);

void DamagePopUpText::Reflect(eng::Archive& archive) {
    archive.Field("text", text);
    archive.Field("timer", timer);
}

std::string DamagePopUpText::LabelFor(int damage, int multiply) {
    // A multiplier above 1 replaces the damage in the text: (50, 3) gives "X3" and (0, 3) gives
    // "3", while (50, 1) gives "+50".
    if (multiply > 1) {
        return damage > 0 ? fmt::format("X{}", multiply) : std::to_string(multiply);
    }
    return damage > 0 ? fmt::format("+{}", damage) : std::to_string(damage);
}

void DamagePopUpText::SetUp(int damage, int multiply) {
    if (eng::Label* label = text.Get()) {
        label->SetText(LabelFor(damage, multiply));
    }
    timer = kHoldSeconds;
    // While the pop-up is growing or holding, its running routine picks up the renewed timer, so a
    // second one would only fight over the scale.
    if (gameObject().activeSelf()) {
        return;
    }
    gameObject().SetActive(true);
    StartRoutine(DoPopUp());
}

void DamagePopUpText::OnDisable() {
    if (eng::Label* label = text.Get()) {
        label->SetText({});
    }
}

eng::Routine DamagePopUpText::DoPopUp() {
    eng::GameObject& self = gameObject();
    self.SetLocalScale({0.0f, 0.0f});
    while (self.localScale().x < kGrownScale) {
        float grown = eng::Lerp(self.localScale().x, 1.0f, kGrowShare);
        self.SetLocalScale({grown, grown});
        co_await eng::NextFrame{};
    }
    while (timer > 0.0f) {
        timer -= time().deltaTime();
        co_await eng::NextFrame{};
    }
    while (self.localScale().x > kGoneScale) {
        float shrunk = eng::Lerp(self.localScale().x, 0.0f, kShrinkShare);
        self.SetLocalScale({shrunk, shrunk});
        co_await eng::NextFrame{};
    }
    self.SetActive(false);
}

}  // namespace tovarra
