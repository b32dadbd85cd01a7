#include "platform/StandInShareService.h"

#include <SDL.h>

namespace tovarra {

std::string StandInShareService::ShareLink(const SharedLink& link) {
    if (link.url.empty()) {
        return "no link to share";
    }
    shared_.push_back(link);
    if (!desktop_) {
        return {};
    }
    std::string error;
    if (SDL_SetClipboardText(link.url.c_str()) != 0) {
        error = SDL_GetError();
    }
    if (SDL_OpenURL(link.url.c_str()) != 0) {
        error = error.empty() ? std::string(SDL_GetError()) : error;
    }
    return error;
}

// Nobody to send a request to without a social network: it is only counted.
std::string StandInShareService::SendGameRequest(const std::string&, const std::string&) {
    ++requests_;
    return {};
}

}  // namespace tovarra
