/*
 * Turns two flags into one of three looks, remembers it for look() and puts the matching sprite on
 * the image.
 */
#include "ui/ProgressIcon.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ProgressIcon);

void ProgressIcon::Reflect(eng::Archive& archive) {
    archive.Field("currentSprite", currentSprite);
    archive.Field("passSprite", passSprite);
    archive.Field("lockSprite", lockSprite);
    archive.Field("image", image);
}

void ProgressIcon::Set(bool isCurrent, bool isLocked) {
    // Current wins over locked, so Set(true, true) gives Look::Current. The look is stored even
    // when no image is bound.
    look_ = isCurrent ? Look::Current : (isLocked ? Look::Locked : Look::Passed);
    const eng::AssetPath& sprite =
        look_ == Look::Current ? currentSprite : (look_ == Look::Locked ? lockSprite : passSprite);
    if (eng::Image* shown = image.Get()) {
        shown->SetSprite(sprite.path);
    }
}

}  // namespace tovarra
