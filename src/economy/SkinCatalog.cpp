#include "economy/SkinCatalog.h"

#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"

namespace tovarra {
namespace {

std::vector<int> Locked(const std::vector<int>& ids) {
    std::vector<int> locked;
    for (int id : ids) {
        if (!PrefInfo::IsUnlocked(id, PrefInfo::kSkinType)) {
            locked.push_back(id);
        }
    }
    return locked;
}

const std::vector<int>& BuiltInSkins() {
    static const std::vector<int> skins{0, 1, 2, 3, 4, 5};
    return skins;
}

const std::vector<int>& NoSkins() {
    static const std::vector<int> none;
    return none;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(SkinCatalog);

void SkinCatalog::Reflect(eng::Archive& archive) {
    archive.Field("skins", skins);
    archive.Field("freeSkins", freeSkins);
}

const std::vector<int>& SkinCatalog::Skins() {
    const SkinCatalog* scene = Instance();
    return scene != nullptr ? scene->skins : BuiltInSkins();
}

const std::vector<int>& SkinCatalog::FreeSkins() {
    const SkinCatalog* scene = Instance();
    return scene != nullptr ? scene->freeSkins : NoSkins();
}

std::vector<int> SkinCatalog::LockedSkins() {
    return Locked(Skins());
}

std::vector<int> SkinCatalog::LockedFreeSkins() {
    return Locked(FreeSkins());
}

void SkinCatalog::StartTrial(int skin) {
    const int running = PrefInfo::GetTrialSkin();
    PrefInfo::SetTrialSkin(skin);
    if (running == PrefInfo::kNoSkin) {
        PrefInfo::SetBeforeTrialSkin(PrefInfo::GetCurrentSkin(PrefInfo::kSkinType));
    }
    PrefInfo::SetCurrentSkin(skin, PrefInfo::kSkinType);
    PrefInfo::SetLastTrialTime(PrefInfo::Now());
    onSkinChanged().Invoke();
}

eng::Event<>& SkinCatalog::onSkinChanged() {
    static eng::Event<> changed;
    return changed;
}

bool SkinCatalog::HasTrialRunOut() {
    if (PrefInfo::GetTrialSkin() == PrefInfo::kNoSkin) {
        return false;
    }
    const auto started = PrefInfo::GetLastTrialTime().ToSeconds();
    return PrefInfo::Now().ToSeconds() - started >= kTrialSeconds;
}

}  // namespace tovarra
