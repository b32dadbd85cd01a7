/*
 * Shows a short toast with a sound and fireworks, then closes it by tap or by timer. SetUp fills
 * in the parts, opens the panel and arms the timer in hide_; the tap bound in Awake and the timer
 * both end in Close, which cancels the timer.
 */
#include "ui/SmallNoticePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "level/EffectManager.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SmallNoticePanel);

void SmallNoticePanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("text", text);
    archive.Field("iconImg", iconImg);
    archive.Field("tapBtn", tapBtn);
    archive.Field("clip", clip);
}

void SmallNoticePanel::Awake() {
    ClaimInstance(*this);
    if (eng::Button* tap = tapBtn.Get()) {
        tap->onClick.Add(*this, [this] { Close(); });
    }
}

void SmallNoticePanel::SetUp(const std::string& message, const std::string& icon) {
    if (eng::Image* image = iconImg.Get(); image != nullptr && !icon.empty()) {
        image->SetSprite(icon);
    }
    if (eng::Label* label = text.Get()) {
        label->SetText(message);
    }
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr && !clip.empty()) {
        sound->PlaySFX(std::string_view(clip), kClipVolume);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork();
    }
    Open();
    // Drops the timer of an earlier message. Without this, a message arriving 2 seconds after
    // another would vanish after 1 second, not 3.
    StopRoutine(hide_);
    hide_ = Invoke([this] { Close(); }, kShownSeconds, /*realTime=*/true);
}

void SmallNoticePanel::Close() {
    // A call on a closed toast must not play the closing sound again.
    if (!isOpen()) {
        return;
    }
    StopRoutine(hide_);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(SFX::popUpClose, kCloseVolume);
    }
    CardPanel::Close();
}

}  // namespace tovarra
