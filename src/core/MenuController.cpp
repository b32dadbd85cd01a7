/*
 * Readies the home screen on Start, and sets it up and shows it on SetUp.
 */
#include "core/MenuController.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "ui/Home.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MenuController);

void MenuController::Reflect(eng::Archive& archive) {
    archive.Field("home", home);
}

// The handle set in content wins over the Home singleton; the result can be null, so callers test
// it.
Home* MenuController::HomeScreen() const {
    return home ? home.Get() : Home::Instance();
}

void MenuController::Start() {
    ClaimInstance(*this);
    if (Home* screen = HomeScreen()) {
        screen->PostInit();
    }
}

void MenuController::SetUp() {
    if (Home* screen = HomeScreen()) {
        screen->SetUp();
        screen->Show();
    }
}

}  // namespace tovarra
