#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class SpriteRenderer;
}

namespace tovarra {

// The level's backdrop: a picture and two lights behind it, all three changing with the
// level's band of eight.
class BackGroundManager : public eng::Component {
    TOVARRA_COMPONENT(BackGroundManager)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override { SetUp(); }

    void SetUp();
    // Shows look `id`; a renderer whose list is too short keeps what it shows.
    void Set(int id);

    eng::Handle<eng::SpriteRenderer> backGroundImg;
    eng::Handle<eng::SpriteRenderer> backLightImg;
    eng::Handle<eng::SpriteRenderer> backLight2Img;
    std::vector<eng::AssetPath> bgSprites;
    std::vector<eng::AssetPath> backLightSprites;
    std::vector<eng::AssetPath> backLight2Sprites;
};

}  // namespace tovarra
