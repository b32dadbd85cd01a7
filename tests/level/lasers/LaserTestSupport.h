#pragma once

#include <string>

#include "engine/Archive.h"
#include "level/switches/SwitchTestSupport.h"

namespace tovarra {
class Crystal;
class CrystalReceiver;
class RotateMirror;
}  // namespace tovarra

namespace tovarra::test {

// Switch scenes with the shipped laser prefabs placed the way a level places them.
class LaserTest : public SwitchTest {
protected:
    eng::GameObject& PlacePrefab(const std::string& prefab, eng::Vec2 position,
                                 eng::Json overrides = eng::Json::object(),
                                 eng::GameObject* parent = nullptr, float degrees = 0.0f);
    // A crystal whose beam leaves `position` heading `degrees` from +x.
    Crystal& MakeCrystal(eng::Vec2 position, float degrees, eng::GameObject* parent = nullptr);
    // A receiver standing where a level would put it, not snapping to any ground.
    CrystalReceiver& MakeReceiver(const std::string& name, eng::Vec2 position, ColorType channel,
                                  eng::GameObject* parent);
    RotateMirror& MakeMirror(eng::Vec2 position, float degrees);
    // Runs until the beams have warmed up.
    void WarmUp();
};

}  // namespace tovarra::test
