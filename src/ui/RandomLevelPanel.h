#pragma once

#include "core/common/Singleton.h"
#include "engine/Random.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Once the last campaign level is won: an offer to play one of the campaign's levels at random.
class RandomLevelPanel : public Panel, public Singleton<RandomLevelPanel> {
    TOVARRA_COMPONENT(RandomLevelPanel)
public:
    static constexpr const char* kPlayIcon = "sprites/ui/icon_play.svg";
    static constexpr const char* kHomeIcon = "sprites/ui/icon_home.svg";
    // The first level teaches the controls; the last one stays the finale.
    static constexpr int kFirstRandomLevel = 2;

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void SetUp();
    void PlayRandom();
    // The level PlayRandom would start, drawn from `random`.
    static int PickLevel(eng::Random& random, int total);
    // The back key, like the home button, leaves for home.
    void OnBack() override { GoHome(); }
    void GoHome();
};

}  // namespace tovarra
