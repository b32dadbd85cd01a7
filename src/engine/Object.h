#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Base of everything the engine owns (objects and components). Each live instance holds a slot
// in one table; the slot's generation changes when the instance dies, so handles never dangle.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // A stable id for logs and the automation driver; unique while the instance lives.
    uint64_t InstanceId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

    static Object* Resolve(uint32_t slot, uint32_t generation);
    static std::size_t LiveCount();

protected:
    Object();

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
