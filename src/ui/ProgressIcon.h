#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Image;
}

namespace tovarra {

// One level of the HUD's level group: the level in play, one passed, or one still locked.
class ProgressIcon : public eng::Component {
    TOVARRA_COMPONENT(ProgressIcon)
public:
    enum class Look { Locked, Passed, Current };

    void Reflect(eng::Archive& archive) override;
    void Set(bool isCurrent, bool isLocked);
    Look look() const { return look_; }

    eng::AssetPath currentSprite;
    eng::AssetPath passSprite;
    eng::AssetPath lockSprite;
    eng::Handle<eng::Image> image;

private:
    Look look_ = Look::Locked;
};

}  // namespace tovarra
