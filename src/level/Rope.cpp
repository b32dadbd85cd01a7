/*
 * Gathers a rope's hinges, bodies and boxes, ties its ends to hooks and cuts it by hiding
 * segments. Start must collect the parts first, because hanging, marking and both Slice calls work
 * from those lists. The order of segmentRBs matters: entry 0 is treated as the top segment and the
 * last entry as the bottom one. One Slice cuts from the top, the other at a given body, and both
 * set isSliced.
 */
#include "level/Rope.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Rope);

void Rope::Reflect(eng::Archive& archive) {
    archive.Field("HangFirstSegment", HangFirstSegment);
    archive.Field("HangLastSegment", HangLastSegment);
    archive.Field("belowHook", belowHook);
    archive.Field("topHook", topHook);
}

void Rope::Start() {
    CollectParts();
    HangEnds();
    MarkSegments();
}

void Rope::CollectParts() {
    // Emptied first so that collecting again would not list a part twice.
    joints.clear();
    segmentRBs.clear();
    bcs.clear();
    for (eng::HingeJoint2D* joint : gameObject().GetComponentsInChildren<eng::HingeJoint2D>(true)) {
        joints.emplace_back(joint);
    }
    for (eng::Rigidbody2D* body : gameObject().GetComponentsInChildren<eng::Rigidbody2D>(true)) {
        segmentRBs.emplace_back(body);
    }
    for (eng::BoxCollider2D* box : gameObject().GetComponentsInChildren<eng::BoxCollider2D>(true)) {
        bcs.emplace_back(box);
    }
}

// Gives the first or last hinge on one segment's object, or null if the index is out of range, the
// body is gone or it has no hinge. Callers test for null.
eng::HingeJoint2D* Rope::HingeOf(std::size_t index, bool last) const {
    if (index >= segmentRBs.size()) {
        return nullptr;
    }
    const eng::Rigidbody2D* body = segmentRBs[index].Get();
    if (body == nullptr) {
        return nullptr;
    }
    std::vector<eng::HingeJoint2D*> hinges = body->gameObject().GetComponents<eng::HingeJoint2D>();
    if (hinges.empty()) {
        return nullptr;
    }
    return last ? hinges.back() : hinges.front();
}

void Rope::HangEnds() {
    if (segmentRBs.empty()) {
        return;
    }
    // The lower hook takes the second hinge and the top hook the first, so a rope of one segment
    // with two hinges can hang from both.
    if (eng::Rigidbody2D* below = belowHook.Get(); HangLastSegment && below != nullptr) {
        const eng::Rigidbody2D* lastBody = segmentRBs.back().Get();
        std::vector<eng::HingeJoint2D*> hinges =
            lastBody != nullptr ? lastBody->gameObject().GetComponents<eng::HingeJoint2D>()
                                : std::vector<eng::HingeJoint2D*>{};
        // The last segment's second hinge is the one meant for the hook below.
        if (hinges.size() >= 2) {
            hinges[1]->SetConnectedBody(below);
        }
    }
    if (eng::Rigidbody2D* top = topHook.Get(); HangFirstSegment && top != nullptr) {
        if (eng::HingeJoint2D* first = HingeOf(0, false)) {
            first->SetConnectedBody(top);
        }
    }
}

// Each box's object takes the rope's layer and tag, so whatever looks these up on a touched
// segment sees the rope's own values.
void Rope::MarkSegments() {
    for (const eng::Handle<eng::BoxCollider2D>& box : bcs) {
        if (eng::BoxCollider2D* collider = box.Get()) {
            collider->gameObject().layer = gameObject().layer;
            collider->gameObject().tag = gameObject().tag;
        }
    }
}

eng::Vec2 Rope::GetPos() const {
    if (segmentRBs.empty()) {
        return gameObject().position();
    }
    // Halving rounds down: 5 segments give index 2, and 6 give index 3. If that body is gone, the
    // rope's own position stands in.
    const eng::Rigidbody2D* middle = segmentRBs[segmentRBs.size() / 2].Get();
    return middle != nullptr ? middle->gameObject().position() : gameObject().position();
}

bool Rope::SegmentActive(std::size_t index) const {
    const eng::Rigidbody2D* body = index < segmentRBs.size() ? segmentRBs[index].Get() : nullptr;
    return body != nullptr && body->gameObject().activeSelf();
}

void Rope::HideSegment(std::size_t index, bool disableFirstJoint) const {
    if (disableFirstJoint) {
        if (eng::HingeJoint2D* first = HingeOf(index, false)) {
            first->SetEnabled(false);
        }
    }
    // The index is not checked here, so callers must pass one inside segmentRBs.
    if (eng::Rigidbody2D* body = segmentRBs[index].Get()) {
        body->gameObject().SetActive(false);
    }
}

void Rope::Slice() {
    std::vector<std::size_t> collected;
    // Walks down from the top and stops at the first hidden segment. If no last hinge on the way
    // is unconnected, the whole run is hidden; with 5 active segments that is 0 to 4. If segment 0
    // is already hidden, nothing is collected.
    for (std::size_t i = 0; i < segmentRBs.size() && SegmentActive(i); ++i) {
        collected.push_back(i);
        const eng::HingeJoint2D* lastHinge = HingeOf(i, true);
        if (lastHinge != nullptr && lastHinge->connectedBody() == nullptr) {
            // A rope whose lower end hangs free loses only its top segment: the rest falls.
            collected.assign(1, 0);
            break;
        }
    }
    for (std::size_t index : collected) {
        HideSegment(index, true);
    }
    isSliced = true;
}

void Rope::Slice(const eng::Rigidbody2D& part) {
    std::size_t a = segmentRBs.size();
    for (std::size_t i = 0; i < segmentRBs.size(); ++i) {
        if (segmentRBs[i].Get() == &part) {
            a = i;
        }
    }
    // The size serves as "not found": a body that is no segment of this rope leaves the rope
    // untouched and isSliced unchanged.
    if (a == segmentRBs.size()) {
        return;
    }
    // Done for the whole rope, so the pieces left after the cut also leave the layer MarkSegments
    // gave them.
    for (const eng::Handle<eng::Rigidbody2D>& segment : segmentRBs) {
        if (eng::Rigidbody2D* body = segment.Get()) {
            body->gameObject().layer = 0;
        }
    }
    // Signed on purpose: the upward loops count below zero, where an unsigned index would wrap
    // round to a huge number.
    const auto count = static_cast<int>(segmentRBs.size());
    const auto cut = static_cast<int>(a);
    auto tied = [](const eng::Handle<eng::HingeJoint2D>& joint) {
        const eng::HingeJoint2D* hinge = joint.Get();
        return hinge != nullptr && hinge->connectedBody() != nullptr;
    };
    std::vector<int> collected;
    // A tied lower end would leave a stump hanging from its hook, so the active run from the cut
    // down goes. With 10 active segments, both ends tied and a cut at 4, this takes 4 to 9 and the
    // upward loop 3 to 0.
    if (!joints.empty() && tied(joints.back())) {
        for (int i = cut; i < count && SegmentActive(static_cast<std::size_t>(i)); ++i) {
            collected.push_back(i);
        }
    } else {
        // A loose end falls by itself, so just the cut segment and the next kLooseCutSegments
        // below it go.
        for (int i = cut; i <= cut + kLooseCutSegments; ++i) {
            collected.push_back(i);
        }
    }
    // The same choice for the upper part. It starts at cut - 1 because the cut segment was
    // collected above.
    if (!joints.empty() && tied(joints.front())) {
        for (int i = cut - 1; i >= 0 && SegmentActive(static_cast<std::size_t>(i)); --i) {
            collected.push_back(i);
        }
    } else {
        for (int i = cut - 1; i >= cut - kLooseCutSegments; --i) {
            collected.push_back(i);
        }
    }
    for (int index : collected) {
        // The loose loops do not look at the rope's ends, so a cut near one can collect -1 or
        // count; those are dropped here.
        if (index >= 0 && index < count) {
            HideSegment(static_cast<std::size_t>(index), false);
        }
    }
    isSliced = true;
}

}  // namespace tovarra
