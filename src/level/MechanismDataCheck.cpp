/*
 * Looks over one object's mechanisms and reports the links and lists they lack. Check finds each
 * kind of component and passes it to its own function, and they all write through one
 * FieldProblems report. The checks only read the components, and a finding does not stop the ones
 * after it, so one pass can report several faults of the same object.
 */
#include "level/MechanismDataCheck.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerController.h"
#include "level/AirFan.h"
#include "level/BreakablePlatform.h"
#include "level/Elevator.h"
#include "level/FieldProblems.h"
#include "level/MoveablePlatform.h"
#include "level/RailCart.h"
#include "level/TeleportPortal.h"

namespace tovarra {
namespace {

// A cart and a switched platform each travel between at least two points.
constexpr std::size_t kLeastWaypoints = 2;

// Counts the entries that name something and reports each one that does not by its zero-based
// index. With entries A, nothing, B it returns 2 and reports entry 1. An empty list returns 0
// without an error, so callers that need entries must test for that themselves.
template <typename Entries>
std::size_t CountNamed(const Entries& entries, const char* component, const char* field,
                       FieldProblems& report) {
    std::size_t named = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]) {
            ++named;
        } else {
            report.Add(component, field, fmt::format("entry {} names nothing", i));
        }
    }
    return named;
}

void CheckRailCart(const RailCart& cart, FieldProblems& report) {
    const std::size_t named = CountNamed(cart.wps, "RailCart", "wps", report);
    // The plain points matter only when no entry of wps names anything; a single named entry is
    // enough to skip this test. With two empty entries in wps and one point, the cart gets three
    // errors: one for each entry and one for the points.
    if (named == 0 && cart.points.size() < kLeastWaypoints) {
        report.Add("RailCart", "points",
                   fmt::format("has {} waypoints; a cart needs at least {}", cart.points.size(),
                               kLeastWaypoints));
    }
    if (!cart.rb2d) {
        report.Add("RailCart", "rb2d", "names no body; the cart could not move");
    }
}

void CheckMoveablePlatform(const MoveablePlatform& platform, FieldProblems& report) {
    // A platform drawn without waypoint objects simply stays put; one with too few would be sent
    // to a waypoint that is not there.
    const eng::GameObject* holder = platform.wpHolder.Get();
    // The holder's children are counted rather than wps, because MoveablePlatform::Start refills
    // wps from them. Child 0 is the resting place and child 1 the switched one.
    if (holder != nullptr && holder->childCount() < kLeastWaypoints) {
        report.Add("MoveablePlatform", "wpHolder",
                   fmt::format("has {} waypoints; a platform needs a rest and a switched one",
                               holder->childCount()));
    }
}

void CheckAirFan(const AirFan& fan, FieldProblems& report) {
    // CountNamed says nothing about an empty list, so that case needs its own error. Its count is
    // not needed here, only its errors for single entries.
    if (fan.fanSprites.empty()) {
        report.Add("AirFan", "fanSprites", "is empty; the blade has no frames to turn through");
    }
    CountNamed(fan.fanSprites, "AirFan", "fanSprites", report);
    if (!fan.bc) {
        report.Add("AirFan", "bc", "names no wind zone");
    }
    if (!fan.pointEffector2D) {
        report.Add("AirFan", "pointEffector2D", "names no area force; the wind would push nothing");
    }
}

void CheckBreakablePlatform(const BreakablePlatform& platform, FieldProblems& report) {
    if (!platform.main) {
        report.Add("BreakablePlatform", "main", "names no platform to break");
    }
}

// Serves both portals and lifts: the type needs an `other` handle to its own kind and a
// gameObject() to name in the message.
template <typename Linked>
void CheckPartner(const Linked& self, const char* component, FieldProblems& report) {
    // The order of the tests matters. The null test comes first because the last one reads through
    // the partner. The self test must come before the link back, since an object that names itself
    // would pass that one. If A names B and B names C, the error for A gives B's path; B is judged
    // when its own object is checked.
    const Linked* partner = self.other.Get();
    if (partner == nullptr) {
        report.Add(component, "other", "names no partner; a hero sent here would be lost");
    } else if (partner == &self) {
        report.Add(component, "other", "names the object itself; it needs a partner elsewhere");
    } else if (partner->other.Get() != &self) {
        report.Add(component, "other",
                   fmt::format("names '{}', which does not name this one back",
                               partner->gameObject().Path()));
    }
}

void CheckElevator(const Elevator& lift, FieldProblems& report) {
    CheckPartner(lift, "Elevator", report);
    if (!lift.doorLeft || !lift.doorRight) {
        // The pair yields one error at most. With both leaves missing it names doorLeft.
        report.Add("Elevator", lift.doorLeft ? "doorRight" : "doorLeft", "names no door leaf");
    }
}

}  // namespace

// The tests are independent rather than a chain of else branches, so an object that carries
// several of these components has each kind checked.
void MechanismDataCheck::Check(const eng::GameObject& object, const std::string& file,
                               std::vector<std::string>& errors) {
    FieldProblems report(object, file, errors);
    if (const auto* cart = object.GetComponent<RailCart>()) {
        CheckRailCart(*cart, report);
    }
    if (const auto* platform = object.GetComponent<MoveablePlatform>()) {
        CheckMoveablePlatform(*platform, report);
    }
    if (const auto* fan = object.GetComponent<AirFan>()) {
        CheckAirFan(*fan, report);
    }
    if (const auto* platform = object.GetComponent<BreakablePlatform>()) {
        CheckBreakablePlatform(*platform, report);
    }
    if (const auto* portal = object.GetComponent<TeleportPortal>()) {
        CheckPartner(*portal, "TeleportPortal", report);
    }
    if (const auto* lift = object.GetComponent<Elevator>()) {
        CheckElevator(*lift, report);
    }
}

}  // namespace tovarra
