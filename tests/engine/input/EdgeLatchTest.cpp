/*
 * Feeds presses and releases from numbered sources into an EdgeLatch and checks what each frame
 * sees. Events gather until Latch() is called, and down, held and up then describe that frame, so
 * the order is events, Latch, read.
 */
#include <gtest/gtest.h>

#include "engine/input/EdgeLatch.h"

namespace eng {
namespace {

struct Step {
    std::vector<std::pair<EdgeLatch::SourceId, bool>> events;  // (source, pressed) before the latch
    bool down, held, up;
};

struct Case {
    const char* name;
    // Run in order on one latch, so a frame builds on the sources still pressed from earlier ones.
    std::vector<Step> frames;
};

TEST(EdgeLatch, FramesSeeOneEdgePerChange) {
    // Down and up can both be true in one frame. A tap gives both with held false at the end; a
    // release and new press gives both with held true.
    const Case cases[] = {
        {"press, hold, release",
         {{{{1, true}}, true, true, false},
          {{}, false, true, false},
          {{{1, false}}, false, false, true},
          {{}, false, false, false}}},
        {"a tap between two frames still counts as down once",
         {{{{1, true}, {1, false}}, true, false, true}, {{}, false, false, false}}},
        {"two sources: the action stays held until both let go",
         {{{{1, true}}, true, true, false},
          {{{2, true}}, false, true, false},
          {{{1, false}}, false, true, false},
          {{{2, false}}, false, false, true}}},
        {"key repeat does not make new edges",
         {{{{1, true}}, true, true, false}, {{{1, true}, {1, true}}, false, true, false}}},
        {"a release from a source that never pressed is ignored",
         {{{{2, false}}, false, false, false}, {{{1, true}, {2, false}}, true, true, false}}},
        {"let go and pressed again within one frame",
         {{{{1, true}}, true, true, false}, {{{1, false}, {1, true}}, true, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so no source stays pressed from the one before.
        EdgeLatch latch;
        int frame = 0;
        for (const Step& step : c.frames) {
            for (auto [source, pressed] : step.events) {
                pressed ? latch.Press(source) : latch.Release(source);
            }
            latch.Latch();
            EXPECT_EQ(latch.down(), step.down) << "frame " << frame;
            EXPECT_EQ(latch.held(), step.held) << "frame " << frame;
            EXPECT_EQ(latch.up(), step.up) << "frame " << frame;
            ++frame;
        }
    }
}

TEST(EdgeLatch, ReleaseIfDropsOnlyMatchingSources) {
    EdgeLatch latch;
    latch.Press(10);
    latch.Press(20);
    latch.Latch();
    // Source 20 is still pressed, so the action stays held and no up edge appears.
    latch.ReleaseIf([](EdgeLatch::SourceId source) { return source == 10; });
    latch.Latch();
    EXPECT_TRUE(latch.held());
    EXPECT_FALSE(latch.up());
    // Drops the last source, and only now does the next Latch report up.
    latch.ReleaseAll();
    latch.Latch();
    EXPECT_FALSE(latch.held());
    EXPECT_TRUE(latch.up());
}

}  // namespace
}  // namespace eng
