#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tovarra {

// A multicast event. Listeners tied to a component are dropped once it is destroyed, so a
// subscriber from an unloaded scene is never called.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int Connect(Listener listener) { return Add(std::move(listener), nullptr, false); }
    int Connect(const eng::Component& owner, Listener listener) {
        return Add(std::move(listener), const_cast<eng::Component*>(&owner), true);
    }
    void Disconnect(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void DisconnectAll() { entries_.clear(); }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.hasOwner && !e.owner; });
        // A listener may connect or disconnect others while we call it.
        std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (!entry.hasOwner || entry.owner) {
                entry.listener(args...);
            }
        }
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        int id;
        Listener listener;
        eng::Handle<eng::Component> owner;
        bool hasOwner;
    };

    int Add(Listener listener, eng::Component* owner, bool hasOwner) {
        entries_.push_back({++lastId_, std::move(listener), owner, hasOwner});
        return lastId_;
    }

    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace tovarra
