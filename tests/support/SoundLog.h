#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/SilentBackend.h"

namespace eng {
class World;
}

namespace test_support {

// The effects and tracks a world's silent audio back-end started, from the last Clear on. It
// takes the back-end's new requests as it reads, so a test uses one log per world.
// Every start of `clip` ("" for any) the world's silent back-end still holds, oldest first,
// without taking them from a SoundLog.
std::vector<eng::AudioRequest> StartsOf(eng::World& world, std::string_view clip = {});

class SoundLog {
public:
    explicit SoundLog(eng::World& world) : world_(&world) {}

    void Clear();
    // Every start since Clear, oldest first.
    const std::vector<eng::AudioRequest>& Started();
    int Count(std::string_view clip);
    // The last start of `clip`, or nullptr.
    const eng::AudioRequest* Last(std::string_view clip);

private:
    eng::SilentBackend& Backend() const;
    void Take();

    eng::World* world_;
    std::vector<eng::AudioRequest> started_;
};

}  // namespace test_support
