#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "level/TriggerableObject.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// A mouth in the floor that eats a hero walking into it while it is open. Every accepted switch
// activation shuts an open trap or opens a shut one; releases change nothing.
class OctopusTrap : public TriggerableObject {
    TOVARRA_COMPONENT(OctopusTrap)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void OnActivated(eng::GameObject& obj) override;
    // Changes nothing but lets the switch go, so a plate shuts or opens the trap again on its
    // next press.
    void OnReleased(eng::GameObject& obj) override { RemoveTrigger(obj); }
    bool IsFan() const override { return false; }
    bool IsActive() const override { return isActive; }

    std::string attackSFX = "octopus_bite";
    std::string shutSFX = "octopus_shut";
    eng::Handle<eng::SkeletonAnimation> anim;
    eng::Handle<eng::BoxCollider2D> bc;
    // Open: the mouth's trigger is on.
    bool isActive = true;

private:
    void ShowOpen(bool open);
};

}  // namespace tovarra
