#pragma once

#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class Button;
class ScrollRect;

// Follows each pointer from down to up: the button under the pointer when it goes down is
// pressed, it looks pressed while the pointer stays over it, and it is clicked when the
// pointer comes up over it again, however many frames later. A pointer that moves far enough
// inside a scroll view drags it instead and lets go of its button.
class PointerDispatcher {
public:
    void Dispatch(const PointerEvent& event, const std::vector<CanvasBatch>& batches);
    // Whether this pointer went down on the UI (a button or any other raycast target), so
    // gameplay input can ignore it.
    bool IsCaptured(int64_t pointerId) const;
    Button* PressedButton(int64_t pointerId) const;
    void CancelAll();

private:
    struct Pointer {
        Handle<Button> pressed;
        Handle<ScrollRect> scroll;  // what a drag from here would move
        Vec2 downPosition{};
        bool dragging = false;
    };
    void Move(Pointer& pointer, Vec2 position, const std::vector<CanvasBatch>& batches);
    std::map<int64_t, Pointer> pointers_;
};

}  // namespace eng
