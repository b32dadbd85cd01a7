/*
 * Records which sounds a world started by draining its silent audio back-end. Each query first
 * pulls in the new requests, so the answers are current without a separate update call.
 */
#include "support/SoundLog.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"

namespace test_support {

namespace {

// Throws when the world has no silent back-end, so a test cannot mistake missing recording for
// silence.
eng::SilentBackend& SilentOf(eng::World& world) {
    eng::SilentBackend* backend = eng::AudioSystem::Of(world).silentBackend();
    if (backend == nullptr) {
        throw std::logic_error("this world's sound goes to a device, so nothing is recorded");
    }
    return *backend;
}

}  // namespace

std::vector<eng::AudioRequest> StartsOf(eng::World& world, std::string_view clip) {
    return SilentOf(world).Find(eng::AudioRequestKind::Start, clip);
}

eng::SilentBackend& SoundLog::Backend() const {
    return SilentOf(*world_);
}

void SoundLog::Take() {
    for (eng::AudioRequest& request : Backend().TakeRequests()) {
        // Requests of other kinds are taken from the back-end too, but not kept.
        if (request.kind == eng::AudioRequestKind::Start) {
            started_.push_back(std::move(request));
        }
    }
}

void SoundLog::Clear() {
    // Drains the back-end as well; otherwise starts from before the call would turn up in the next
    // query.
    Backend().TakeRequests();
    started_.clear();
}

const std::vector<eng::AudioRequest>& SoundLog::Started() {
    Take();
    return started_;
}

int SoundLog::Count(std::string_view clip) {
    int count = 0;
    for (const eng::AudioRequest& request : Started()) {
        count += request.clip == clip ? 1 : 0;
    }
    return count;
}

// The pointer leads into the log's own list, so a later query that adds starts, or Clear, can
// invalidate it.
const eng::AudioRequest* SoundLog::Last(std::string_view clip) {
    const std::vector<eng::AudioRequest>& started = Started();
    for (auto it = started.rbegin(); it != started.rend(); ++it) {
        if (it->clip == clip) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace test_support
