/*
 * Reads the hazard components of one object and reports each setting they could not work with.
 * Check ties the object, the file and the error list into one FieldProblems and passes it to a
 * helper for each hazard it finds; CheckLightning is called every time and looks up its own two
 * components. The helpers change nothing on the object and carry on after a fault, so one pass can
 * report several.
 */
#include "level/HazardDataCheck.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "level/Arrow.h"
#include "level/ArrowTrap.h"
#include "level/ChainLightning.h"
#include "level/ElectricTrap.h"
#include "level/FieldProblems.h"
#include "level/FlameThrower.h"
#include "level/LightningBolt.h"
#include "level/LightningEffect.h"
#include "level/Saw.h"
#include "level/SpikeRock.h"

namespace tovarra {
namespace {

// A saw needs somewhere to go; an electric barrier runs between exactly two poles.
constexpr std::size_t kSawLeastWaypoints = 2;
constexpr std::size_t kBarrierPoles = 2;
// Poles closer than this make no barrier (units).
constexpr float kShortestBarrierUnits = 0.05f;

void CheckSaw(const Saw& saw, FieldProblems& report) {
    std::size_t named = 0;
    for (std::size_t i = 0; i < saw.wps.size(); ++i) {
        if (saw.wps[i]) {
            ++named;
        } else {
            // An empty entry is an error of its own, even when other entries or the plain points
            // would give the saw a path.
            report.Add("Saw", "wps", fmt::format("entry {} names no object", i));
        }
    }
    // Waypoint objects and plain points are alternatives, so the points are counted only when no
    // entry of `wps` names an object. With no named entry and one point, 1 < 2 is reported; with
    // one named entry, `points` may be empty.
    if (named == 0 && saw.points.size() < kSawLeastWaypoints) {
        report.Add("Saw", "points",
                   fmt::format("has {} waypoints; a saw needs at least {}", saw.points.size(),
                               kSawLeastWaypoints));
    }
    if (!saw.rb2d) {
        report.Add("Saw", "rb2d", "names no body; the saw could not move");
    }
}

void CheckArrowTrap(const ArrowTrap& trap, FieldProblems& report) {
    if (trap.arrows.empty()) {
        report.Add("ArrowTrap", "arrows", "is empty; the launcher has nothing to fire");
    }
    // With an empty list this loop does not run, so that case yields just the one error above.
    for (std::size_t i = 0; i < trap.arrows.size(); ++i) {
        if (!trap.arrows[i]) {
            report.Add("ArrowTrap", "arrows", fmt::format("entry {} names no arrow", i));
        }
    }
}

void CheckArrow(const eng::GameObject& object, const Arrow& arrow, FieldProblems& report) {
    // Either body will do: the one the field names or one on the arrow's own object. The error
    // needs both to be absent.
    if (!arrow.rb2d && object.GetComponent<eng::Rigidbody2D>() == nullptr) {
        report.Add("Arrow", "rb2d", "names no body, and the arrow's object has none");
    }
}

void CheckElectricTrap(const ElectricTrap& trap, FieldProblems& report) {
    if (!trap.lightningEffect) {
        report.Add("ElectricTrap", "lightningEffect", "names no lightning effect");
    }
    if (!trap.left) {
        report.Add("ElectricTrap", "left", "names no pole");
    }
    if (!trap.right) {
        report.Add("ElectricTrap", "right", "names no pole");
    }
    // An empty list passes, so points are optional, but a list that is filled must hold exactly
    // two. The distance is taken only once the count is known to be two, which keeps both indexes
    // in range: points at x = 0 and x = 0.03 lie closer than 0.05 and are reported.
    if (!trap.points.empty() && trap.points.size() != kBarrierPoles) {
        report.Add("ElectricTrap", "points",
                   fmt::format("has {} points; a barrier runs between {} poles", trap.points.size(),
                               kBarrierPoles));
    } else if (trap.points.size() == kBarrierPoles &&
               eng::Vec2::Distance(trap.points[0], trap.points[1]) < kShortestBarrierUnits) {
        report.Add("ElectricTrap", "points", "puts both poles in one place");
    }
}

void CheckFlameThrower(const FlameThrower& flame, FieldProblems& report) {
    if (!flame.flamePS) {
        report.Add("FlameThrower", "flamePS", "names no particle system; the flame cannot burn");
    }
    // Zero is refused along with negative values.
    if (flame.duration <= 0.0f) {
        report.Add("FlameThrower", "duration",
                   fmt::format("is {}; a burst must last some time", flame.duration));
    }
}

void CheckSpikeRock(const eng::GameObject& object, FieldProblems& report) {
    // The count is tested before child(0) is asked for, so a rock without children becomes null
    // and gets the same error as a first child without a body.
    const eng::GameObject* rock = object.childCount() > 0 ? object.child(0) : nullptr;
    if (rock == nullptr || rock->GetComponent<eng::Rigidbody2D>() == nullptr) {
        report.Add("SpikeRock", "_transform",
                   "(the object's first child) has no body; the rock could not fall");
    }
}

void CheckLightning(const eng::GameObject& object, FieldProblems& report) {
    // An object without this component is no fault; the error is for an effect that is there but
    // has an empty `lightning`.
    if (const auto* effect = object.GetComponent<LightningEffect>();
        effect != nullptr && !effect->lightning) {
        report.Add("LightningEffect", "lightning", "names no bolt");
    }
    if (const auto* chain = object.GetComponent<ChainLightning>(); chain != nullptr) {
        // An empty template and a template object that lacks the LightningBolt end in the same
        // single error.
        const eng::GameObject* bolt = chain->boltTemplate.Get();
        if (bolt == nullptr || bolt->GetComponent<LightningBolt>() == nullptr) {
            report.Add("ChainLightning", "boltTemplate", "names no object with a LightningBolt");
        }
    }
}

}  // namespace

void HazardDataCheck::Check(const eng::GameObject& object, const std::string& file,
                            std::vector<std::string>& errors) {
    FieldProblems report(object, file, errors);
    // These tests are separate rather than an else-if chain, so an object that carries two hazards
    // has both checked.
    if (const Saw* saw = object.GetComponent<Saw>()) {
        CheckSaw(*saw, report);
    }
    if (const ArrowTrap* trap = object.GetComponent<ArrowTrap>()) {
        CheckArrowTrap(*trap, report);
    }
    if (const Arrow* arrow = object.GetComponent<Arrow>()) {
        CheckArrow(object, *arrow, report);
    }
    if (const ElectricTrap* barrier = object.GetComponent<ElectricTrap>()) {
        CheckElectricTrap(*barrier, report);
    }
    if (const FlameThrower* flame = object.GetComponent<FlameThrower>()) {
        CheckFlameThrower(*flame, report);
    }
    if (object.GetComponent<SpikeRock>() != nullptr) {
        CheckSpikeRock(object, report);
    }
    CheckLightning(object, report);
}

}  // namespace tovarra
