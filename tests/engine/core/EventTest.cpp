// One event type serves the engine and the game, with one rule for changes made during a call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/TestComponents.h"

namespace eng {
namespace {

// The listeners capture by reference because they change the very event that is calling them.
TEST(Event, CallsInOrderAndChangesDuringACallFollowOneRule) {
    Event<int> event;
    std::vector<std::string> calls;
    // The first listener needs this token before it exists; it is filled in below, ahead of the
    // Invoke that reads it.
    Event<int>::Token second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Removing a listener whose turn has not come yet takes effect within the same Invoke, so
        // "second 1" is missing.
        event.Remove(second);
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Add([&](int v) {
        calls.push_back("third " + std::to_string(v));
        // A listener added during a call waits for a later Invoke, but it counts at once: three
        // added, one removed, one late makes a size of 3.
        event.Add([&](int) { calls.push_back("late"); });
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_EQ(event.size(), 3u);
}

TEST(Event, AListenerWithAnOwnerEndsWithIt) {
    World world;
    GameObject& holder = world.CreateObject("Holder");
    auto* owner = holder.AddComponent<test::Recorder>();
    Event<int> event;
    int heard = 0;
    event.Add(*owner, [&](int v) { heard += v; });
    // The factor of ten shows who ran: 1 + 10 = 11 with both, then only 10 more, 21, once the
    // owner is gone.
    event.Add([&](int v) { heard += 10 * v; });
    event.Invoke(1);
    EXPECT_EQ(heard, 11);
    world.Destroy(holder);
    world.StepFrames(1);
    event.Invoke(1);
    EXPECT_EQ(heard, 21) << "the destroyed owner's listener is not called";
    EXPECT_EQ(event.size(), 1u);
}

}  // namespace
}  // namespace eng
