#pragma once

#include "../HeroFixture.h"

namespace tovarra {
class CheckPoint;
class SafePointManager;
}  // namespace tovarra

namespace tovarra::test {

// Hero worlds with ground along y = 0 and helpers for checkpoint posts from the shipped prefab.
class CheckPointFixture : public HeroFixture {
public:
    // Frames from a post's creation until its ground snap has run, with a little to spare.
    static constexpr int kFramesUntilSnapped = 25;

    void SetUp() override;

    CheckPoint& MakePost(eng::Vec2 at, eng::GameObject* parent = nullptr);
    SafePointManager& MakeManager(eng::Vec2 at = {});
    // Walks the hero right until it has passed `post`; fails the test after two seconds.
    void WalkInto(PlayerController& hero, const CheckPoint& post);
};

}  // namespace tovarra::test
