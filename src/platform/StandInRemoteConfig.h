#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tovarra {

enum class FetchStatus { None, Pending, Success, Failure };

// Stands in for the remote-configuration service: values published on the "server" are
// fetched and then activated, each step completing a fixed number of frames after it was
// asked for, as a real service's would after a round trip. Reads see only activated values;
// an unknown key reads as an empty text, as the service answers.
class StandInRemoteConfig {
public:
    static constexpr int kFramesToFetch = 30;
    static constexpr int kFramesToActivate = 6;

    // What the server holds. `reachable` false makes every fetch fail.
    void Publish(std::map<std::string, std::string, std::less<>> values, bool reachable = true);

    void Fetch();
    void Activate();
    // One frame passes for whatever is under way.
    void Step();

    FetchStatus lastFetchStatus() const { return status_; }
    bool isFetchDone() const {
        return status_ == FetchStatus::Success || status_ == FetchStatus::Failure;
    }
    bool isActivated() const { return isActivated_; }
    std::string GetText(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> server_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    FetchStatus status_ = FetchStatus::None;
    int fetchFramesLeft_ = -1;
    int activateFramesLeft_ = -1;
    bool isReachable_ = true;
    bool isActivated_ = false;
};

}  // namespace tovarra
