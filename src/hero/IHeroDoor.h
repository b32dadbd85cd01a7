#pragma once

namespace eng {
class GameObject;
}

namespace tovarra {

// An exit door, as the heroes see it: the hero carrying the key of the door's id enters it and
// counts as done while it stays inside.
class IHeroDoor {
public:
    virtual ~IHeroDoor() = default;

    // The id of the key that opens it.
    virtual int DoorId() const = 0;
    // The hero with the matching key came in.
    virtual void OnActivated(eng::GameObject& hero) = 0;
    // That hero left again.
    virtual void OnReleased(eng::GameObject& hero) = 0;
    // The celebration while the hero wins in this door.
    virtual void PlayPS() = 0;
};

}  // namespace tovarra
