#pragma once

namespace eng {
class GameObject;
}

namespace tovarra {

// What a mechanism offers the switches of its channel. A switch always passes its own game
// object, so a listener can tell its switches apart (and recognise a lever by its tag).
class IOnTriggered {
public:
    virtual ~IOnTriggered() = default;

    // The switch `obj` has been switched on.
    virtual void OnActivated(eng::GameObject& obj) = 0;
    // The switch `obj` has been switched off.
    virtual void OnReleased(eng::GameObject& obj) = 0;
    // Whether the listener counts itself as on, as it defines it; switches show it on their
    // indicators.
    virtual bool IsActive() const = 0;
    // Fans answer true; a lever drives either fans only or everything else.
    virtual bool IsFan() const = 0;
};

}  // namespace tovarra
