#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Image;
}

namespace tovarra {

// The special skins' button picture: it shows each special skin in turn, one every two seconds.
class SpecialSkinIcon : public eng::Component {
    TOVARRA_COMPONENT(SpecialSkinIcon)
public:
    static constexpr float kSecondsPerPicture = 2.0f;

    void Reflect(eng::Archive& archive) override;
    void Update() override;

    std::vector<std::string> sprites;
    eng::Handle<eng::Image> icon;
    float timer = kSecondsPerPicture;
    int index = 0;
};

}  // namespace tovarra
