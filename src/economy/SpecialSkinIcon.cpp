/*
 * Steps an image through `sprites` on a countdown, starting over after the last one.
 */
#include "economy/SpecialSkinIcon.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialSkinIcon);

void SpecialSkinIcon::Reflect(eng::Archive& archive) {
    archive.Field("sprites", sprites);
    archive.Field("icon", icon);
    archive.Field("timer", timer);
    archive.Field("index", index);
}

void SpecialSkinIcon::Update() {
    timer -= time().deltaTime();
    if (timer > 0.0f) {
        return;
    }
    // Set afresh rather than added to, so one long frame moves on by a single picture.
    timer = kSecondsPerPicture;
    if (sprites.empty()) {
        return;
    }
    if (eng::Image* shown = icon.Get()) {
        const auto count = static_cast<int>(sprites.size());
        // The double remainder keeps the position valid for a negative `index` too: with 3
        // sprites, 4 gives 1 and -1 gives 2.
        shown->SetSprite(sprites[static_cast<std::size_t>(((index % count) + count) % count)]);
    }
    ++index;
}

}  // namespace tovarra
