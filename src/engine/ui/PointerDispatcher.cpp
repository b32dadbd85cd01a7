#include "engine/ui/PointerDispatcher.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIRaycaster.h"

namespace eng {
namespace {

Button* ButtonUnder(const std::vector<CanvasBatch>& batches, Vec2 position, bool& overUi) {
    auto hit = UIRaycaster::Raycast(batches, position);
    overUi = hit.has_value();
    return hit ? UIRaycaster::ButtonFor(*hit) : nullptr;
}

}  // namespace

void PointerDispatcher::Dispatch(const PointerEvent& event,
                                 const std::vector<CanvasBatch>& batches) {
    bool overUi = false;
    switch (event.phase) {
        case PointerPhase::Down: {
            if (auto previous = pointers_.find(event.id); previous != pointers_.end()) {
                // A down without an up (a lost event) releases the old press first.
                if (Button* stale = previous->second.pressed.Get()) {
                    stale->PointerUp(false);
                }
                pointers_.erase(previous);
            }
            Button* button = ButtonUnder(batches, event.position, overUi);
            if (!overUi) {
                return;
            }
            Pointer& pointer = pointers_[event.id];
            if (button != nullptr && button->IsInteractable()) {
                pointer.pressed = button;
                button->PointerDown();
            }
            return;
        }
        case PointerPhase::Move: {
            auto it = pointers_.find(event.id);
            if (it == pointers_.end()) {
                return;
            }
            if (Button* pressed = it->second.pressed.Get()) {
                pressed->SetPointerInside(ButtonUnder(batches, event.position, overUi) == pressed);
            }
            return;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            auto it = pointers_.find(event.id);
            if (it == pointers_.end()) {
                return;
            }
            Handle<Button> pressed = it->second.pressed;
            pointers_.erase(it);
            if (Button* button = pressed.Get()) {
                bool over = event.phase == PointerPhase::Up &&
                            ButtonUnder(batches, event.position, overUi) == button;
                button->PointerUp(over);
            }
            return;
        }
    }
}

bool PointerDispatcher::IsCaptured(int64_t pointerId) const {
    return pointers_.contains(pointerId);
}

Button* PointerDispatcher::PressedButton(int64_t pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() ? it->second.pressed.Get() : nullptr;
}

void PointerDispatcher::CancelAll() {
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, pointer] : pointers) {
        if (Button* button = pointer.pressed.Get()) {
            button->PointerUp(false);
        }
    }
}

}  // namespace eng
