/*
 * Reads the laser, crystal and mirror components of one object and reports settings they could not
 * work with. Check finds each component by type and hands it to a helper along with one shared
 * FieldProblems; the mirror's axis is tested on the spot. Crystal and FrostLaser share CheckBeam,
 * which takes the component's name so that the error points at the right one. The tests do not
 * depend on each other, so an object with several of these parts has each examined.
 */
#include "level/LaserDataCheck.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Crystal.h"
#include "level/CrystalReceiver.h"
#include "level/FieldProblems.h"
#include "level/FrostLaser.h"
#include "level/LaserTrap.h"
#include "level/MirrorControlBar.h"
#include "level/RotateMirror.h"
#include "level/TriggerableObject.h"
#include "level/Water.h"

namespace tovarra {
namespace {

void CheckLaserTrap(const LaserTrap& trap, FieldProblems& problems) {
    const eng::GameObject* near = trap.left.Get();
    const eng::GameObject* far = trap.right.Get();
    if (near == nullptr) {
        problems.Add("LaserTrap", "left", "names no post; the beam needs both ends");
    }
    if (far == nullptr) {
        problems.Add("LaserTrap", "right", "names no post; the beam needs both ends");
    }
    if (!trap.edgeCollider2D) {
        problems.Add("LaserTrap", "edgeCollider2D",
                     "names no edge collider; the beam kills nobody");
    }
    // The distance needs both posts; a missing one has already been reported above.
    if (near != nullptr && far != nullptr) {
        // A span that isn't zero decides where the far end lies, and the right post's own position
        // is then ignored. With the near post at (1, 0) and a span of (3, 0) the far end is (4,
        // 0), wherever the right post was placed. A zero span falls back to that post's position.
        const eng::Vec2 farAt = trap.span.LengthSquared() > 0.0f ? near->localPosition() + trap.span
                                                                 : far->localPosition();
        if (eng::Vec2::Distance(near->localPosition(), farAt) < LaserTrap::kMinSpanUnits) {
            problems.Add("LaserTrap", "span",
                         "puts both posts on one spot; the beam has no length");
        }
    }
    // An empty list is accepted; only an entry that names nothing is an error.
    for (std::size_t i = 0; i < trap.ps.size(); ++i) {
        if (!trap.ps[i]) {
            problems.Add("LaserTrap", "ps", fmt::format("entry {} names no particle system", i));
        }
    }
}

void CheckBeam(const CrystalBeam& beam, const char* component, FieldProblems& problems) {
    if (!beam.lr) {
        problems.Add(component, "lr", "names no line renderer; the beam cannot be seen");
    }
    // The limit counts rays, not just bounces, so 1 is the lowest value that passes.
    if (beam.bounceLimit < 1) {
        problems.Add(component, "bounceLimit",
                     fmt::format("is {}; a beam needs at least one ray", beam.bounceLimit));
    }
    if (beam.mask.bits == 0) {
        problems.Add(component, "mask", "names no layer; the beam passes through everything");
    }
}

void CheckReceiver(const CrystalReceiver& receiver, const eng::GameObject& object,
                   FieldProblems& problems) {
    if (!receiver.bc) {
        problems.Add("CrystalReceiver", "bc", "names no box collider; no beam can reach it");
    }
    // The search starts from the parent, because what a receiver drives sits beside it and not
    // under it. A receiver without a parent has nowhere to look and is reported just like one
    // without a match.
    const eng::GameObject* parent = object.parent();
    bool drivesSomething = false;
    if (parent != nullptr) {
        for (const TriggerableObject* listener :
             parent->GetComponentsInChildren<TriggerableObject>(true)) {
            // One listener of the receiver's colour is enough; those of other colours neither help
            // nor count as faults.
            drivesSomething = drivesSomething || listener->type == receiver.type;
        }
    }
    if (!drivesSomething) {
        // The colour's value serves as the index into the name table, so the table has to list its
        // names in the order of the enum's values.
        problems.Add(
            "CrystalReceiver", "colorType",
            fmt::format(
                "is {}, and nothing of that colour sits beside it to drive",
                eng::EnumNames<ColorType>::kNames[static_cast<std::size_t>(receiver.type)]));
    }
}

void CheckBar(const MirrorControlBar& bar, FieldProblems& problems) {
    if (!bar.barRB) {
        problems.Add("MirrorControlBar", "barRB", "names no handle body to slide");
    }
    if (!bar.rotateMirror) {
        problems.Add("MirrorControlBar", "rotateMirror", "names no mirror to turn");
    }
    const eng::GameObject* leftEnd = bar.left.Get();
    const eng::GameObject* rightEnd = bar.right.Get();
    if (leftEnd == nullptr) {
        problems.Add("MirrorControlBar", "left", "names no end of the slot");
    }
    if (rightEnd == nullptr) {
        problems.Add("MirrorControlBar", "right", "names no end of the slot");
    }
    // The difference is signed and taken along x alone. Ends at x = 2 and x = -1 give -3, not a
    // length of 3, so swapped ends do not pass as a slot, and a difference in height adds nothing.
    if (leftEnd != nullptr && rightEnd != nullptr &&
        rightEnd->localPosition().x - leftEnd->localPosition().x < MirrorControlBar::kMinLength) {
        problems.Add("MirrorControlBar", "right",
                     fmt::format("lies {} right of the left end; the slot needs a length",
                                 rightEnd->localPosition().x - leftEnd->localPosition().x));
    }
}

}  // namespace

void LaserDataCheck::Check(const eng::GameObject& object, const std::string& file,
                           std::vector<std::string>& errors) {
    // One report serves all the checks below, so every error carries the same object and file.
    FieldProblems problems(object, file, errors);
    if (const auto* trap = object.GetComponent<LaserTrap>()) {
        CheckLaserTrap(*trap, problems);
    }
    if (const auto* crystal = object.GetComponent<Crystal>()) {
        CheckBeam(crystal->beam, "Crystal", problems);
    }
    if (const auto* frost = object.GetComponent<FrostLaser>()) {
        CheckBeam(frost->beam, "FrostLaser", problems);
    }
    if (const auto* receiver = object.GetComponent<CrystalReceiver>()) {
        CheckReceiver(*receiver, object, problems);
    }
    if (const auto* bar = object.GetComponent<MirrorControlBar>()) {
        CheckBar(*bar, problems);
    }
    // Only a list that is too short is reported; entries beyond the third are let through.
    if (const auto* mirror = object.GetComponent<RotateMirror>();
        mirror != nullptr && mirror->axis.size() < 3) {
        problems.Add("RotateMirror", "axis",
                     fmt::format("has {} numbers; an axis has x, y and z", mirror->axis.size()));
    }
}

}  // namespace tovarra
