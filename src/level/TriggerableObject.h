#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "level/ColorType.h"
#include "level/IChannelOwner.h"
#include "level/IOnTriggered.h"

namespace tovarra {

// Base of every mechanism a switch can drive. Switches find their listeners by channel among
// the objects under their own parent, so a level wires nothing by hand.
//
// A listener keeps two kinds of routines apart: start-up work (ground snaps, warm-ups, the
// level's look) and reactions to its switches. A switch may fire in the very first physics step
// (a box resting on a plate at level start), so a reaction only ever replaces the previous
// reaction and never cuts the start-up work short.
class TriggerableObject : public eng::Component, public IOnTriggered, public IChannelOwner {
public:
    // Subclasses reflect the channel through this before their own fields.
    void Reflect(eng::Archive& archive) override;

    void OnActivated(eng::GameObject& obj) override {}
    void OnReleased(eng::GameObject& obj) override {}
    // A listener that does not say otherwise counts as a fan.
    bool IsFan() const override { return true; }
    bool IsActive() const override { return true; }
    ColorType Channel() const override { return type; }

    // Index of `obj` among the switches holding this object, or -1.
    int Find(const eng::GameObject& obj) const;
    bool IsTriggered() const { return !triggerObjs.empty(); }

    // The listeners a switch of channel `channel` drives: for every TriggerableObject of that
    // channel on an active object under the switch's parent (the parent included), depth
    // first, parent before children, siblings in order, the first IOnTriggered of its object.
    // A switch at the top of the hierarchy looks among the world's top objects.
    static std::vector<eng::Handle<IOnTriggered>> FindListeners(const eng::GameObject& switchObject,
                                                                ColorType channel);

    // A source tagged "Lever": listeners that know levers toggle on it instead of being held by
    // it, since a lever never releases.
    static bool IsLever(const eng::GameObject& source);

    ColorType type = ColorType::Red;
    // The switches that currently hold this object.
    std::vector<eng::Handle<eng::GameObject>> triggerObjs;

protected:
    // The standard listener bookkeeping: true when `source` newly holds this object.
    bool AddTrigger(eng::GameObject& source);
    // True when `source` held this object and no longer does.
    bool RemoveTrigger(eng::GameObject& source);

    // Start-up work runs to its end whatever the switches do.
    eng::RoutineHandle StartStartupRoutine(eng::Routine routine);
    bool IsStartingUp() const;

    // Stops the running reaction and starts `routine` in its place.
    eng::RoutineHandle RestartReaction(eng::Routine routine);
    // Adds a routine to the running reaction (a look fading while the object travels).
    eng::RoutineHandle StartReaction(eng::Routine routine);
    void StopReactions();
    bool IsReacting() const;

private:
    static void Prune(std::vector<eng::RoutineHandle>& handles, const eng::Component& owner);

    std::vector<eng::RoutineHandle> startupRoutines_;
    std::vector<eng::RoutineHandle> reactionRoutines_;
};

}  // namespace tovarra
