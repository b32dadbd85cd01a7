/*
 * Turns a press on one choice into a verdict, then reports it to CurrentRun through CheckMap or
 * LoseMap. A choice already answered and a finished level both swallow the press.
 */
#include "hero/SelectionHandler.h"

#include "core/common/CurrentRun.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SelectionHandler);

void SelectionHandler::Reflect(eng::Archive& archive) {
    archive.Field("isCorrect", isCorrect);
    archive.Field("rightMark", rightMark);
    archive.Field("wrongMark", wrongMark);
    archive.Field("correctSFX", correctSFX);
    archive.Field("wrongSFX", wrongSFX);
}

void SelectionHandler::OnPointerDown() {
    if (isAnswered_ || CurrentRun::IsLevelDone()) {
        return;
    }
    // Set before anything is shown or reported, so a second press on this choice stops at the
    // guard above.
    isAnswered_ = true;
    if (isCorrect) {
        Reveal(rightMark, correctSFX);
        CurrentRun::CheckMap();
    } else {
        Reveal(wrongMark, wrongSFX);
        CurrentRun::LoseMap();
    }
}

void SelectionHandler::Reveal(const eng::Handle<eng::GameObject>& mark,
                              const std::string& clip) const {
    if (eng::GameObject* shown = mark.Get()) {
        shown->SetActive(true);
    }
    // An empty clip name means a silent choice; its mark still appears.
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

}  // namespace tovarra
