#include "hero/OnScreenKeyHandler.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(OnScreenKeyHandler);

void OnScreenKeyHandler::ShowSwitchZoom() {
    isSwitchZoomShown = true;
    eng::Log::Info("OnScreenKeyHandler.ShowSwitchZoom");
}

void OnScreenKeyHandler::HideSwitchZoom() {
    isSwitchZoomShown = false;
    eng::Log::Info("OnScreenKeyHandler.HideSwitchZoom");
}

void OnScreenKeyHandler::ShowMoveTut() {
    isMoveTutShown = true;
    eng::Log::Info("OnScreenKeyHandler.ShowMoveTut");
}

void OnScreenKeyHandler::ShowZoomTut() {
    isZoomTutShown = true;
    eng::Log::Info("OnScreenKeyHandler.ShowZoomTut");
}

}  // namespace tovarra
