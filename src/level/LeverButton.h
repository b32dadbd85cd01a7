#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "level/ColorType.h"
#include "level/IChannelOwner.h"
#include "level/IOnTriggered.h"

namespace tovarra {

// A pressure plate, held down while a hero or a box stands on it. The plates of one channel
// under one parent form a group: they go down together and each of them holds the listeners.
// The group belongs to the body that pressed it; when that body leaves while another still
// stands on the group, the group is released and at once pressed again for the one that stays.
class LeverButton : public eng::Component, public IChannelOwner {
    TOVARRA_COMPONENT(LeverButton)
public:
    // The plate settles onto the ground this long after the level starts, once loose bodies
    // have landed.
    static constexpr float kSettleDelaySeconds = 0.4f;
    // The cap's local rest and pressed positions, and the share of the remaining way it
    // covers each frame.
    static constexpr eng::Vec2 kCapUp{0.0f, 0.115f};
    static constexpr eng::Vec2 kCapDown{0.0f, -0.4f};
    static constexpr float kCapEasePerFrame = 0.25f;
    // This close to its target the cap settles exactly on it.
    static constexpr float kCapArrivedUnits = 0.02f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    ColorType Channel() const override { return type; }

    // Whether a body still stands on this plate.
    bool IsHeld();
    // Whether a body still stands on any plate of the group.
    bool IsGroupHeld();

    ColorType type = ColorType::Red;
    eng::Handle<eng::GameObject> buttonTransform;
    std::vector<eng::Handle<IOnTriggered>> triggerListenners;
    std::vector<eng::Handle<LeverButton>> otherButtons;
    // The body that pressed the group; while others still stand on it, one of them.
    eng::Handle<eng::Collider2D> lastObj;
    std::string pressSFX = "switch";
    std::string releaseSFX = "click";
    eng::Handle<eng::BoxCollider2D> bc;
    bool isTriggered = false;

private:
    void Press(eng::Collider2D& body);
    void Release();
    eng::Collider2D* AnyHolderInGroup();
    void Notify(bool pressed);
    void PlaySFX(const std::string& clip) const;
    void AnimateCap(eng::Vec2 target);
    std::vector<eng::Handle<LeverButton>> FindGroup() const;
    eng::Routine DoSettle();
    eng::Routine DoMoveCap(eng::Vec2 target);

    // Every body standing on this plate, the pressing one included.
    std::vector<eng::Handle<eng::Collider2D>> holders_;
    eng::RoutineHandle settle_;
    eng::RoutineHandle cap_;
};

}  // namespace tovarra
