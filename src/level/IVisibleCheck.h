#pragma once

namespace tovarra {

// Something that wants to know when a renderer on another object comes into or out of view.
class IVisibleCheck {
public:
    virtual ~IVisibleCheck() = default;
    virtual void OnVisible() = 0;
    virtual void OnInvisible() = 0;
};

}  // namespace tovarra
