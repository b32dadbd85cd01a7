#pragma once

#include <string>
#include <string_view>

namespace tovarra {

// The ids and addresses of the device services (consent provider, notification channel, share
// link), kept in a settings file beside the content so no build carries them in code.
struct ServiceSettings {
    static constexpr std::string_view kFile = "settings/services.json";

    std::string consentProviderId;
    std::string channelId;
    std::string channelName;
    std::string shareTitle;
    std::string shareDescription;
    std::string shareLink;

    // Reads the file; a missing or wrong entry is named in one error line and left empty, and
    // the service that needs it then does nothing.
    static ServiceSettings Load();
};

}  // namespace tovarra
