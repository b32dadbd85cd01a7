#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace eng {

// The one multicast event of the engine and the game: listeners are called in the order they
// were added. A listener may add or remove listeners (itself included) while it is called:
// one removed during a call is not called later in that call, one added during a call waits
// for the next. A listener added with an owner ends with it: once the owner is destroyed it is
// never called again, so a subscriber from an unloaded scene cannot be reached.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = int;

    Token Add(Listener listener) { return Push(std::move(listener), Handle<Object>{}, false); }
    Token Add(const Object& owner, Listener listener) {
        return Push(std::move(listener), Handle<Object>(const_cast<Object*>(&owner)), true);
    }
    void Remove(Token token) {
        for (Entry& entry : listeners_) {
            if (entry.token == token) {
                entry.token = kRemoved;
            }
        }
        Prune();
    }
    void Clear() {
        for (Entry& entry : listeners_) {
            entry.token = kRemoved;
        }
        Prune();
    }
    std::size_t size() const {
        std::size_t live = 0;
        for (const Entry& entry : listeners_) {
            live += IsLive(entry) ? 1 : 0;
        }
        return live;
    }
    bool empty() const { return size() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (IsLive(listeners_[i])) {
                // Copied so a listener that clears the event does not destroy the running call.
                Listener call = listeners_[i].call;
                call(args...);
            }
        }
        --depth_;
        Prune();
    }

private:
    static constexpr Token kRemoved = 0;

    struct Entry {
        Token token;
        Listener call;
        Handle<Object> owner;
        bool hasOwner;
    };

    static bool IsLive(const Entry& entry) {
        return entry.token != kRemoved && (!entry.hasOwner || entry.owner);
    }
    Token Push(Listener listener, Handle<Object> owner, bool hasOwner) {
        const Token token = ++lastToken_;
        listeners_.push_back({token, std::move(listener), owner, hasOwner});
        return token;
    }
    void Prune() {
        if (depth_ > 0) {
            return;
        }
        std::erase_if(listeners_, [](const Entry& entry) { return !IsLive(entry); });
    }

    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace eng
