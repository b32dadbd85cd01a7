#include "level/ScrollTexture.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ScrollTexture);

void ScrollTexture::Reflect(eng::Archive& archive) {
    archive.Field("material", material);
    archive.Field("speed", speed);
    archive.Field("down", down);
}

void ScrollTexture::Start() {
    if (!ClaimInstance(*this)) {
        SetEnabled(false);
    }
}

void ScrollTexture::Update() {
    eng::LineRenderer* line = material.Get();
    if (line == nullptr) {
        return;
    }
    const float sense = down.y > 0.0f ? -1.0f : 1.0f;
    line->textureOffset += sense * down.Length() * speed * time().deltaTime();
}

void ScrollTexture::OnDisable() {
    // A second scroller switching itself off must not take the slot from the one that runs.
    ReleaseInstance(*this);
}

}  // namespace tovarra
