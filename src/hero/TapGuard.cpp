/*
 * Keeps one question per screen, indexed by its Screen value, and asks it afresh on each query. A
 * new Screen value needs kScreenCount raised too, or indexing runs past the array.
 */
#include "hero/TapGuard.h"

#include <array>

namespace tovarra {
namespace {

// Built on first use, so registration order between files does not matter.
std::array<TapGuard::Shown, TapGuard::kScreenCount>& Questions() {
    static std::array<TapGuard::Shown, TapGuard::kScreenCount> questions;
    return questions;
}

}  // namespace

void TapGuard::SetShown(Screen screen, Shown shown) {
    Questions()[static_cast<std::size_t>(screen)] = std::move(shown);
}

bool TapGuard::IsShown(Screen screen) {
    const Shown& shown = Questions()[static_cast<std::size_t>(screen)];
    return shown && shown();
}

bool TapGuard::AnyShown(std::initializer_list<Screen> screens) {
    for (Screen screen : screens) {
        if (IsShown(screen)) {
            return true;
        }
    }
    return false;
}

}  // namespace tovarra
