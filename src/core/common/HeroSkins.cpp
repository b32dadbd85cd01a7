/*
 * Turns a skin number and hero id into a skin name, dresses skeletons with it and finds the
 * matching picture. Figures and pictures both go through SkinName, so a change to the format
 * affects both.
 */
#include "core/common/HeroSkins.h"

#include <fmt/format.h>

#include "core/common/PrefInfo.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/SkeletonAnimation.h"

namespace tovarra {

// Hero ids count from 0 but names from 1: skin 3 of hero 0 is "3_1".
std::string HeroSkins::SkinName(int skin, int heroId) {
    return fmt::format("{}_{}", skin, heroId + 1);
}

// Returns the skin actually put on, which is kDefaultSkin when the requested one is not in the
// skeleton.
int HeroSkins::Dress(eng::SkeletonAnimation& figure, int skin, int heroId) {
    eng::Skeleton& skeleton = figure.skeleton();
    const std::string name = SkinName(skin, heroId);
    if (skeleton.data().FindSkin(name) != nullptr) {
        skeleton.SetSkin(name);
        return skin;
    }
    eng::Log::Warn("HeroSkins: the hero skeleton has no skin \"{}\"; showing \"{}\"", name,
                   SkinName(kDefaultSkin, heroId));
    skeleton.SetSkin(SkinName(kDefaultSkin, heroId));
    return kDefaultSkin;
}

int HeroSkins::DressEquipped(eng::SkeletonAnimation& figure, int heroId) {
    return Dress(figure, PrefInfo::GetCurrentSkin(PrefInfo::kSkinType), heroId);
}

std::string HeroSkins::FairyPicture(int skin, int heroId) {
    std::string picture = fmt::format("{}fairy_{}.svg", kFairyFolder, SkinName(skin, heroId));
    // An empty string tells the caller there is no picture for this pair.
    return eng::Resources::Exists(picture) ? picture : std::string{};
}

void HeroSkins::Refresh() {
    onRefresh().Invoke();
}

// Created on first use, so subscribers and Refresh share the one event whichever comes first.
eng::Event<>& HeroSkins::onRefresh() {
    static eng::Event<> refresh;
    return refresh;
}

}  // namespace tovarra
