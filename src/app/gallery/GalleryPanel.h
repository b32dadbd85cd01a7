#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/UIEvent.h"

namespace eng {
class Button;
class Label;
class ParticleSystem;
}  // namespace eng

namespace tovarra {

class LanguageCycler;

// The gallery's canvas panel: one button switches the game's language, one fires a burst of
// particles, and a status line names the language and counts the clicks, so a tap (a player's
// or the driver's) shows on screen.
class GalleryPanel final : public eng::Component {
    TOVARRA_COMPONENT(GalleryPanel)
public:
    static constexpr int kDefaultBurstCount = 30;

    eng::Handle<eng::Button> languageButton;
    eng::Handle<eng::Button> burstButton;
    eng::Handle<LanguageCycler> languages;
    // A world path: the particles live outside the canvas's tree, where ids do not reach.
    std::string burstParticlesPath;
    eng::Handle<eng::Label> status;
    int burstCount = kDefaultBurstCount;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnDestroy() override;

    int clicks() const { return clicks_; }
    std::string StatusText() const;

private:
    void OnLanguageClicked();
    void OnBurstClicked();
    void RefreshStatus();

    eng::Handle<eng::ParticleSystem> burstParticles_;
    int clicks_ = 0;
    eng::UIEvent<>::Token languageToken_ = 0;
    eng::UIEvent<>::Token burstToken_ = 0;
    eng::Event<const std::string&>::Token languageSubscription_ = 0;
};

}  // namespace tovarra
