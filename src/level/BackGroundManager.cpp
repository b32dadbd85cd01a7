/*
 * Dresses the level's background by choosing one index and showing the matching entry of each
 * sprite list on its own renderer. SetUp chooses the index from the current level, and Set applies
 * a given one directly.
 */
#include "level/BackGroundManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelLook.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(BackGroundManager);

namespace {
void ShowEntry(eng::SpriteRenderer* renderer, const std::vector<eng::AssetPath>& sprites, int id) {
    // A missing renderer or an id outside the list leaves the picture as it is, so a light list
    // shorter than bgSprites is not read past its end.
    if (renderer != nullptr && id >= 0 && static_cast<std::size_t>(id) < sprites.size()) {
        renderer->SetSprite(sprites[static_cast<std::size_t>(id)]);
    }
}
}  // namespace

void BackGroundManager::Reflect(eng::Archive& archive) {
    archive.Field("backGroundImg", backGroundImg);
    archive.Field("backLightImg", backLightImg);
    archive.Field("backLight2Img", backLight2Img);
    archive.Field("bgSprites", bgSprites);
    archive.Field("backLightSprites", backLightSprites);
    archive.Field("backLight2Sprites", backLight2Sprites);
}

void BackGroundManager::SetUp() {
    // With no sprites there is no index to choose.
    if (bgSprites.empty()) {
        return;
    }
    Set(static_cast<int>(
        LevelLook::ForCurrentLevel(LevelLook::kGroundBandLevels, bgSprites.size())));
}

void BackGroundManager::Set(int id) {
    ShowEntry(backGroundImg.Get(), bgSprites, id);
    ShowEntry(backLightImg.Get(), backLightSprites, id);
    ShowEntry(backLight2Img.Get(), backLight2Sprites, id);
}

}  // namespace tovarra
