#pragma once

#include <cstddef>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class BoxCollider2D;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace eng

namespace tovarra {

// A hanging rope of segments, each a body with a box collider and hinge joints to its
// neighbours. A hero grabs any segment by its tag; the rope itself only ties its ends to hooks
// at start and can be cut.
class Rope : public eng::Component {
    TOVARRA_COMPONENT(Rope)
public:
    // Segments collected around a cut when the rope hangs free at that end.
    static constexpr int kLooseCutSegments = 3;

    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // The body the last segment hangs on (used when HangLastSegment is on).
    void Attach(eng::Rigidbody2D& body) { belowHook = &body; }
    bool IsPassed() const { return isSliced; }
    // The middle segment's position; the rope's own position when it has no segments.
    eng::Vec2 GetPos() const;
    // Cuts the rope at its top: the segments hanging from it fall away.
    void Slice();
    // Cuts the rope at `part`, dropping the segments on either side of the cut.
    void Slice(const eng::Rigidbody2D& part);

    bool HangFirstSegment = false;
    bool HangLastSegment = false;
    eng::Handle<eng::Rigidbody2D> belowHook;
    eng::Handle<eng::Rigidbody2D> topHook;
    std::vector<eng::Handle<eng::Rigidbody2D>> segmentRBs;
    std::vector<eng::Handle<eng::BoxCollider2D>> bcs;
    std::vector<eng::Handle<eng::HingeJoint2D>> joints;
    bool isSliced = false;

private:
    void CollectParts();
    void HangEnds();
    void MarkSegments();
    bool SegmentActive(std::size_t index) const;
    void HideSegment(std::size_t index, bool disableFirstJoint) const;
    eng::HingeJoint2D* HingeOf(std::size_t index, bool last) const;
};

}  // namespace tovarra
