#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Object.h"

namespace eng {

// A weak reference to an engine object or component. It reads as empty once the target has
// been destroyed, even if the memory slot was reused.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (target != nullptr) {
            const Object* object = ToObject(target);
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const {
        Object* object = Object::Resolve(slot_, generation_);
        if (object == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(const T* other) const { return Get() == other; }

    template <typename U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    static Handle FromRaw(uint32_t slot, uint32_t generation) {
        Handle handle;
        handle.slot_ = slot;
        handle.generation_ = generation;
        return handle;
    }
    void Reset() { slot_ = generation_ = 0; }

private:
    static const Object* ToObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng

// Both halves go into one 64-bit key first: where size_t has 32 bits (a browser page), shifting
// it by 32 is undefined, and the optimiser then let the same handle hash differently from one
// call to the next, so sets of handles lost their members.
template <typename T>
struct std::hash<eng::Handle<T>> {
    std::size_t operator()(const eng::Handle<T>& h) const noexcept {
        const std::uint64_t key = (static_cast<std::uint64_t>(h.generation()) << 32) | h.slot();
        return std::hash<std::uint64_t>{}(key);
    }
};
