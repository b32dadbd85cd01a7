/*
 * Ties an action to a button so that a tap plays the click sound first and then runs it.
 */
#include "ui/PanelClick.h"

#include <utility>

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "services/SoundManager.h"

namespace tovarra {

void PanelClick::Bind(const eng::Component& owner, const eng::Handle<eng::Button>& button,
                      std::function<void()> answer) {
    eng::Button* pressed = button.Get();
    if (pressed == nullptr) {
        return;
    }
    // The listener takes over the action, which therefore outlives this call; an empty button
    // handle gets no listener.
    pressed->onClick.Add(owner, [answer = std::move(answer)] {
        PlayClick();
        answer();
    });
}

void PanelClick::PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
    }
}

}  // namespace tovarra
