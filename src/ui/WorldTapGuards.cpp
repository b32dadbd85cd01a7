// The pop-ups that take taps away from the buttons standing in a level say when they are shown.
#include "hero/TapGuard.h"
#include "ui/ContinuePanel.h"
#include "ui/MessagePanel.h"
#include "ui/UINoInternetPanel.h"

namespace tovarra {
namespace {

template <typename PanelType>
TapGuard::Shown OpenPanel() {
    return [] {
        const PanelType* panel = PanelType::Instance();
        return panel != nullptr && panel->isOpen();
    };
}

const bool kGuardsFilled = [] {
    TapGuard::SetShown(TapGuard::Screen::Message, OpenPanel<MessagePanel>());
    TapGuard::SetShown(TapGuard::Screen::NoInternet, OpenPanel<UINoInternetPanel>());
    TapGuard::SetShown(TapGuard::Screen::Continue, OpenPanel<ContinuePanel>());
    return true;
}();

}  // namespace
}  // namespace tovarra
