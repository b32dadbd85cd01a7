#pragma once

#include <functional>
#include <memory>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "platform/IShareService.h"
#include "services/ServiceSettings.h"

namespace tovarra {

// Shares a link to the game through the social network. The link, its title and its
// description come from the settings file. Lives on the persistent master object.
class SocialManager : public eng::Component, public Singleton<SocialManager> {
    TOVARRA_COMPONENT(SocialManager)
public:
    static constexpr const char* kRequestTitle = "Tovarra";
    static constexpr const char* kRequestMessage = "This game is real!!";

    void Awake() override;
    void OnDestroy() override;

    // Logged out: logs in only; the share is not repeated.
    void ShareLink();
    void SendGameRequest();
    void Login(std::function<void(bool)> done = {});

    IShareService* service() { return service_.get(); }
    void UseService(std::unique_ptr<IShareService> service);

private:
    std::unique_ptr<IShareService> service_;
    ServiceSettings settings_;
    bool isPrimary_ = false;
};

}  // namespace tovarra
