#pragma once

#include "core/common/GameTags.h"
#include "engine/GameObject.h"

namespace tovarra {

// Heroes and pushable boxes work levers and plates; every other body passes through them.
inline bool PressesSwitches(const eng::GameObject& body) {
    return body.CompareTag(tags::kHero) || body.CompareTag(tags::kBox);
}

}  // namespace tovarra
