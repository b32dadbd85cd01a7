/*
 * Moves values through three maps: Publish fills the server's, a successful fetch copies that to
 * the fetched one, and activation copies it to the active one that GetText reads. Step drives both
 * countdowns. A failed fetch leaves the earlier fetched and active values in place.
 */
#include "platform/StandInRemoteConfig.h"

namespace tovarra {

void StandInRemoteConfig::Publish(std::map<std::string, std::string, std::less<>> values,
                                  bool reachable) {
    server_ = std::move(values);
    isReachable_ = reachable;
}

void StandInRemoteConfig::Fetch() {
    status_ = FetchStatus::Pending;
    fetchFramesLeft_ = kFramesToFetch;
}

void StandInRemoteConfig::Activate() {
    // Ignored unless the last fetch succeeded, and while an activation is already running.
    if (status_ == FetchStatus::Success && activateFramesLeft_ < 0) {
        isActivated_ = false;
        activateFramesLeft_ = kFramesToActivate;
    }
}

void StandInRemoteConfig::Step() {
    // 30 calls count down and the 31st finishes the fetch, taking what the server holds then.
    if (fetchFramesLeft_ > 0) {
        --fetchFramesLeft_;
    } else if (fetchFramesLeft_ == 0) {
        fetchFramesLeft_ = -1;
        status_ = isReachable_ ? FetchStatus::Success : FetchStatus::Failure;
        if (isReachable_) {
            fetched_ = server_;
        }
    }
    if (activateFramesLeft_ > 0) {
        --activateFramesLeft_;
    } else if (activateFramesLeft_ == 0) {
        activateFramesLeft_ = -1;
        active_ = fetched_;
        isActivated_ = true;
    }
}

std::string StandInRemoteConfig::GetText(std::string_view key) const {
    auto found = active_.find(key);
    return found == active_.end() ? std::string() : found->second;
}

}  // namespace tovarra
