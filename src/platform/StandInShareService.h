#pragma once

#include <string>
#include <vector>

#include "platform/IShareService.h"

namespace tovarra {

// Our own stand-in for a social network's sharing. On a desktop a shared link is put on the
// clipboard and opened in the browser; headless it is only recorded. There is no account to
// log in to, so the player always counts as logged in.
class StandInShareService final : public IShareService {
public:
    explicit StandInShareService(bool desktop) : desktop_(desktop) {}

    bool isLoggedIn() const override { return true; }
    bool Login() override { return true; }
    std::string ShareLink(const SharedLink& link) override;
    std::string SendGameRequest(const std::string& title, const std::string& message) override;
    const std::vector<SharedLink>& Shared() const override { return shared_; }

    int requestCount() const { return requests_; }

private:
    bool desktop_;
    std::vector<SharedLink> shared_;
    int requests_ = 0;
};

}  // namespace tovarra
