// The finish marker waits hidden at its parent's origin, shows when asked and closes itself.
#include "DoorsTestSupport.h"
#include "engine/anim/Animator.h"
#include "level/FinishMark.h"

namespace tovarra::test {
namespace {

class FinishMarkTest : public LevelElementTest {};

TEST_F(FinishMarkTest, WaitsHiddenThenShowsAndClosesASecondLater) {
    eng::GameObject& holder = world.CreateObject("Holder");
    // Spawned away from the origin, so the zero local position expected below has to come from the
    // marker's first frame.
    eng::GameObject& object = Spawn("FinishMark", {2.0f, 3.0f});
    object.SetParent(&holder, true);
    Frames(1);
    FinishMark* mark = FinishMark::Instance();
    ASSERT_EQ(mark, object.GetComponent<FinishMark>());
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(object.localPosition(), (eng::Vec2{0.0f, 0.0f}));
    ASSERT_TRUE(mark->anim);

    mark->SetUp();
    EXPECT_TRUE(object.activeSelf());
    // Half a delay, then a full one: the checks fall at 0.5 and 1.5 delays, on either side of the
    // closing.
    Seconds(FinishMark::kCloseDelaySeconds * 0.5f);
    EXPECT_TRUE(mark->anim->IsInState("Wave"));
    Seconds(FinishMark::kCloseDelaySeconds);
    EXPECT_TRUE(mark->anim->IsInState("Closed"));

    // Called by hand; the check is that this hides the object itself.
    mark->Deactive();
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
}  // namespace tovarra::test
