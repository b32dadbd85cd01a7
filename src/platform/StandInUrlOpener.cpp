/*
 * Each address is recorded before the browser setting is looked at, so the list also holds
 * addresses SDL failed to open; with the browser off, recording alone counts as success.
 */
#include "platform/StandInUrlOpener.h"

#include <SDL.h>

#include "engine/Log.h"

namespace tovarra {

StandInUrlOpener& StandInUrlOpener::Shared() {
    static StandInUrlOpener opener;
    return opener;
}

bool StandInUrlOpener::Open(const std::string& url) {
    opened_.push_back(url);
    eng::Log::Info("OPEN URL: {}", url);
    if (!usesBrowser_) {
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        eng::Log::Warn("StandInUrlOpener: the system did not open the address: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace tovarra
