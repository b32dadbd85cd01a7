#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A multicast callback list. Listeners added or removed while it is being invoked take effect
// from the next invocation, so a handler may safely unsubscribe itself or close its panel.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = int;

    Token Add(Listener listener) {
        Token token = ++lastToken_;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    void Remove(Token token) {
        for (auto& entry : listeners_) {
            if (entry.token == token) {
                entry.token = 0;
            }
        }
        Prune();
    }
    void Clear() {
        for (auto& entry : listeners_) {
            entry.token = 0;
        }
        Prune();
    }
    std::size_t size() const {
        std::size_t live = 0;
        for (const auto& entry : listeners_) {
            live += entry.token != 0 ? 1 : 0;
        }
        return live;
    }
    bool empty() const { return size() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].token != 0) {
                // Copied so a listener that clears the event does not destroy the running call.
                Listener call = listeners_[i].call;
                call(args...);
            }
        }
        --depth_;
        Prune();
    }

private:
    struct Entry {
        Token token;
        Listener call;
    };
    void Prune() {
        if (depth_ > 0) {
            return;
        }
        std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
    }

    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace eng
