/*
 * Routes pointer events to buttons and scroll views, keeping one entry per pointer id from a Down
 * that hits the UI until its Up or Cancel. A Move either updates the pressed button or, past the
 * drag threshold, hands the pointer to the scroll view for the rest of the gesture. Targets are
 * held as handles and tested for null at each use, since they may go away between events. The
 * batches come in with each event and are not kept.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRaycaster.h"

namespace eng {
namespace {

// A miss and a hit on a graphic without a button both give null; overUi tells them apart.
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
            // A press that misses the UI leaves no entry, so IsCaptured stays false and the
            // pointer's later events are ignored here.
            if (!overUi) {
                return;
            }
            // The entry is made even when no button or scroll view is found, because a press on a
            // plain graphic captures the pointer too.
            Pointer& pointer = pointers_[event.id];
            pointer.downPosition = event.position;
            if (auto hit = UIRaycaster::Raycast(batches, event.position)) {
                // The search starts at the graphic that was hit, not at a button, so a list can
                // also be dragged by its plain content.
                auto* scroll = hit->graphic->GetComponentInParent<ScrollRect>();
                if (scroll != nullptr && scroll->isActiveAndEnabled()) {
                    pointer.scroll = scroll;
                }
            }
            if (button != nullptr && button->IsInteractable()) {
                pointer.pressed = button;
                button->PointerDown();
            }
            return;
        }
        case PointerPhase::Move: {
            if (auto it = pointers_.find(event.id); it != pointers_.end()) {
                Move(it->second, event.position, batches);
            }
            return;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            auto it = pointers_.find(event.id);
            if (it == pointers_.end()) {
                return;
            }
            if (ScrollRect* scroll = it->second.scroll.Get();
                scroll != nullptr && it->second.dragging) {
                // Only an Up applies its position; a Cancel ends the drag where the last Move left
                // it.
                if (event.phase == PointerPhase::Up) {
                    scroll->Drag(event.position);
                }
                scroll->EndDrag();
            }
            // The handle is copied out and the entry erased before PointerUp, so whatever that
            // call sets off finds the pointer released and cannot disturb the iterator.
            Handle<Button> pressed = it->second.pressed;
            pointers_.erase(it);
            if (Button* button = pressed.Get()) {
                // A Cancel skips the raycast and counts as not over the button.
                bool over = event.phase == PointerPhase::Up &&
                            ButtonUnder(batches, event.position, overUi) == button;
                button->PointerUp(over);
            }
            return;
        }
    }
}

void PointerDispatcher::Move(Pointer& pointer, Vec2 position,
                             const std::vector<CanvasBatch>& batches) {
    ScrollRect* scroll = pointer.scroll.Get();
    if (scroll != nullptr && !pointer.dragging && scroll->isActiveAndEnabled() &&
        scroll->PassesThreshold(pointer.downPosition, position)) {
        pointer.dragging = true;
        // The button is released as not hit, and its handle reset, so the Up that ends the drag
        // cannot click it as well.
        if (Button* pressed = pointer.pressed.Get()) {
            pressed->PointerUp(false);
        }
        pointer.pressed.Reset();
        // The drag starts from the down position, so the distance spent reaching the threshold is
        // not lost when Drag gets the current position below.
        scroll->BeginDrag(pointer.downPosition);
    }
    // Once dragging, the pointer never returns to button handling, even if the scroll view is
    // gone.
    if (pointer.dragging) {
        if (scroll != nullptr) {
            scroll->Drag(position);
        }
        return;
    }
    if (Button* pressed = pointer.pressed.Get()) {
        bool overUi = false;
        pressed->SetPointerInside(ButtonUnder(batches, position, overUi) == pressed);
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
    // The entries are moved to a local map first, so a call back into this dispatcher from a
    // released target cannot change the map being walked.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, pointer] : pointers) {
        if (Button* button = pointer.pressed.Get()) {
            button->PointerUp(false);
        }
        if (ScrollRect* scroll = pointer.scroll.Get(); scroll != nullptr && pointer.dragging) {
            scroll->EndDrag();
        }
    }
}

}  // namespace eng
