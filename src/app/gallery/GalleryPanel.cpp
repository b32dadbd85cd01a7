/*
 * Connects two buttons, a language cycler, a particle system and a status label. Start looks up
 * the particles and subscribes to the clicks and to the language-changed event; OnDestroy takes
 * those subscriptions back. Each click handler counts first, then acts, then rewrites the status.
 * Missing parts are tolerated, so the panel works with whatever is connected.
 */
#include "app/gallery/GalleryPanel.h"

#include <fmt/format.h>

#include "app/gallery/LanguageCycler.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(GalleryPanel);

void GalleryPanel::Reflect(eng::Archive& archive) {
    archive.Field("languageButton", languageButton);
    archive.Field("burstButton", burstButton);
    archive.Field("languages", languages);
    archive.Field("burstParticlesPath", burstParticlesPath);
    archive.Field("status", status);
    archive.Field("burstCount", burstCount);
}

void GalleryPanel::Start() {
    eng::GameObject* particles = world().Find(burstParticlesPath);
    burstParticles_ =
        particles != nullptr ? particles->GetComponent<eng::ParticleSystem>() : nullptr;
    // Only logged: the burst button still counts clicks without particles.
    if (!burstParticles_) {
        eng::Log::Error("GalleryPanel: no ParticleSystem at '{}' for the burst button",
                        burstParticlesPath);
    }
    if (eng::Button* button = languageButton.Get()) {
        languageToken_ = button->onClick.Add([this] { OnLanguageClicked(); });
    }
    if (eng::Button* button = burstButton.Get()) {
        burstToken_ = button->onClick.Add([this] { OnBurstClicked(); });
    }
    // The language can also change without a click here, for example by the cycler's own timer, so
    // the status listens to the event as well.
    languageSubscription_ = eng::Localization::Shared().languageChanged.Add(
        [this](const std::string&) { RefreshStatus(); });
    RefreshStatus();
}

void GalleryPanel::OnDestroy() {
    // Zero means Start never subscribed. The removal matters because the shared Localization is
    // not owned by the panel and its callback holds `this`.
    if (languageSubscription_ != 0) {
        eng::Localization::Shared().languageChanged.Remove(languageSubscription_);
    }
    // The buttons may outlive the panel by a frame; their clicks must not reach it then.
    if (eng::Button* button = languageButton.Get()) {
        button->onClick.Remove(languageToken_);
    }
    if (eng::Button* button = burstButton.Get()) {
        button->onClick.Remove(burstToken_);
    }
}

std::string GalleryPanel::StatusText() const {
    return fmt::format("language <b>{}</b>   clicks <b>{}</b>",
                       eng::Localization::Shared().language(), clicks_);
}

void GalleryPanel::OnLanguageClicked() {
    ++clicks_;
    if (LanguageCycler* cycler = languages.Get()) {
        cycler->Next();  // the status follows through the language-changed event
    }
    // Still needed beside the event: with no cycler connected no language change follows, yet the
    // click count has gone up.
    RefreshStatus();
}

void GalleryPanel::OnBurstClicked() {
    ++clicks_;
    if (eng::ParticleSystem* particles = burstParticles_.Get()) {
        // Reads burstCount at each click, so a changed value applies to the next burst.
        particles->Emit(burstCount);
    }
    RefreshStatus();
}

void GalleryPanel::RefreshStatus() {
    if (eng::Label* label = status.Get()) {
        label->SetText(StatusText());
    }
}

}  // namespace tovarra
