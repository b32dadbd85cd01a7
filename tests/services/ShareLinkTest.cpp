/*
 * Checks how a link travels from the service settings through the social manager to a share
 * service, and what stops it on the way. One test shares the configured link and reads it back
 * through the automation driver's "shares" command. Another swaps in a network that refuses to log
 * in and counts the calls that reach it. The last one calls a share service directly with an empty
 * link.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../app/AutomationTestRig.h"
#include "engine/World.h"
#include "platform/StandInShareService.h"
#include "services/ServiceSettings.h"
#include "services/SocialManager.h"

namespace tovarra {
namespace {

using eng::Json;

// A network on which the player is not logged in and does not log in.
class LoggedOutShare final : public IShareService {
public:
    bool isLoggedIn() const override { return false; }
    bool Login() override {
        ++logins;
        return false;
    }
    std::string ShareLink(const SharedLink& link) override {
        // Links and requests are recorded even though the player is logged out, so a call that
        // slips past the login check shows up in the test.
        shared_.push_back(link);
        return {};
    }
    std::string SendGameRequest(const std::string&, const std::string&) override {
        ++requests;
        return {};
    }
    const std::vector<SharedLink>& Shared() const override { return shared_; }

    int logins = 0;
    int requests = 0;

private:
    std::vector<SharedLink> shared_;
};

TEST(ShareLink, SharesTheLinkFromTheSettingsAndTheDriverListsIt) {
    testing::AutomationRig rig;
    auto* social = rig.app().world().CreateObject("Master").AddComponent<SocialManager>();
    const ServiceSettings settings = ServiceSettings::Load();
    ASSERT_FALSE(settings.shareLink.empty());
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(settings.shareLink.rfind("https://", 0), 0u);
    EXPECT_EQ(rig.Ask(R"({"cmd":"shares"})")["shares"], Json::array());
    social->ShareLink();
    const Json shares = rig.Ask(R"({"cmd":"shares"})")["shares"];
    ASSERT_EQ(shares.size(), 1u) << shares.dump();
    EXPECT_EQ(shares[0]["url"], settings.shareLink);
    EXPECT_EQ(shares[0]["title"], settings.shareTitle);
    EXPECT_EQ(shares[0]["description"], settings.shareDescription);
}

TEST(ShareLink, LoggedOutOnlyLogsInAndSharesNothing) {
    testing::AutomationRig rig;
    auto* social = rig.app().world().CreateObject("Master").AddComponent<SocialManager>();
    auto owned = std::make_unique<LoggedOutShare>();
    // UseService takes ownership of the network, so the reference must be taken before the move;
    // afterwards the unique_ptr is null.
    LoggedOutShare& network = *owned;
    social->UseService(std::move(owned));
    social->ShareLink();
    social->SendGameRequest();
    // One login attempt comes from ShareLink and one from SendGameRequest. Both fail, so neither
    // call may go on to the network.
    EXPECT_EQ(network.logins, 2);
    EXPECT_TRUE(network.Shared().empty());
    EXPECT_EQ(network.requests, 0);
}

TEST(ShareLink, AnEmptyLinkIsNeverShared) {
    StandInShareService service(false);
    // The returned text is the refusal; a non-empty result goes with nothing being added to the
    // shared list.
    EXPECT_FALSE(service.ShareLink({"Tovarra", "text", ""}).empty());
    EXPECT_TRUE(service.Shared().empty());
}

}  // namespace
}  // namespace tovarra
