#include "ui/panels/Panel.h"

#include "engine/Log.h"
#include "ui/panels/BackButtonController.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

void Panel::Reflect(eng::Archive& archive) {
    archive.Field("choiceCard", choiceCard);
    archive.Field("overrideBack", overrideBack);
}

ChoiceCard* Panel::Card() const {
    return choiceCard.Get();
}

void Panel::Open() {
    isOpen_ = true;
    ++openCount_;
    eng::Log::Info("{}.Open", LogName());
    if (usesBackStack()) {
        if (BackButtonController* back = BackButtonController::Instance()) {
            back->Register(*this, overrideBack);
        }
    }
    overrideBack = false;
}

void Panel::Close() {
    if (!isOpen_) {
        return;
    }
    isOpen_ = false;
    eng::Log::Info("{}.Close", LogName());
    if (BackButtonController* back = BackButtonController::Instance()) {
        back->UnRegister(*this);
    }
    if (ChoiceCard* shown = choiceCard.Get()) {
        shown->Hide();
    }
}

}  // namespace tovarra
