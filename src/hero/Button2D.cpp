/*
 * Invokes the callback the moment the pointer goes down, provided none of the four listed screens
 * is shown and the level is not done at that instant.
 */
#include "hero/Button2D.h"

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "hero/TapGuard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Button2D);

bool Button2D::CanPress() {
    using Screen = TapGuard::Screen;
    return !TapGuard::AnyShown(
               {Screen::Message, Screen::NoInternet, Screen::Continue, Screen::Rewind}) &&
           !CurrentRun::IsLevelDone();
}

void Button2D::OnPointerDown() {
    if (CanPress()) {
        callback.Invoke();
    }
}

}  // namespace tovarra
