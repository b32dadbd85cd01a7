/*
 * Keeps a growing list of reward pictures, each a scene object paired with the `RewardFlight` that
 * moves it. `Take` hands out a picture by index, and `Step` and `StopAll` then drive the whole
 * list. The holder should be set before the first `Take`, since pictures get their parent when
 * they are made.
 */
#include "economy/RewardPicturePool.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tovarra {

RewardFlight& RewardPicturePool::Take(eng::World& world, std::size_t index,
                                      const std::string& sprite, eng::Vec2 size) {
    // Fills every gap up to `index`: with 3 pictures, index 5 makes "Picture 3" to "Picture 5".
    // Growing the vector may move the flights, so a reference from an earlier `Take` must not be
    // kept across this one.
    while (flights_.size() <= index) {
        eng::GameObject& object =
            world.CreateObject(fmt::format("Picture {}", flights_.size()), holder_.Get());
        auto* rect = object.AddComponent<eng::RectTransform>();
        rect->sizeDelta = size;
        auto* image = object.AddComponent<eng::Image>();
        image->preserveAspect = true;
        // Pictures only show the way; taps go through them to what lies beneath.
        image->raycastTarget = false;
        object.SetActive(false);
        flights_.emplace_back(eng::Handle<eng::RectTransform>(rect),
                              eng::Handle<eng::Image>(image));
    }
    RewardFlight& flight = flights_[index];
    // The sprite is set on reused pictures too, whereas `size` counts only when a picture is made.
    if (eng::Image* image = flight.image()) {
        image->SetSprite(sprite);
    }
    return flight;
}

std::size_t RewardPicturePool::FlyingCount() const {
    return static_cast<std::size_t>(std::count_if(
        flights_.begin(), flights_.end(), [](const RewardFlight& f) { return f.isFlying(); }));
}

void RewardPicturePool::Step(float deltaSeconds) {
    for (RewardFlight& flight : flights_) {
        flight.Step(deltaSeconds);
    }
}

void RewardPicturePool::StopAll() {
    for (RewardFlight& flight : flights_) {
        flight.Stop();
    }
}

}  // namespace tovarra
