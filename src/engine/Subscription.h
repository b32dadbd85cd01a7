#pragma once

#include <functional>
#include <utility>

#include "engine/Event.h"

namespace eng {

// A listener's place on an event, removed when the subscription goes (or is reset), so a
// widget that ends never leaves its listener behind on an event that outlives it. The event
// must outlive the subscription; the game's shared events are process-wide.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Listener listener)
        : remove_([&event, token = event.Add(std::move(listener))] { event.Remove(token); }) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool isActive() const { return static_cast<bool>(remove_); }
    void Reset() {
        if (remove_) {
            std::exchange(remove_, {})();
        }
    }

private:
    std::function<void()> remove_;
};

}  // namespace eng
