#pragma once

#include "engine/GameObject.h"

namespace tovarra {

// Heroes and pushable boxes work levers and plates; every other body passes through them.
inline bool PressesSwitches(const eng::GameObject& body) {
    return body.CompareTag("Hero") || body.CompareTag("Box");
}

}  // namespace tovarra
