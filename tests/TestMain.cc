#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the captured log; echoing every line would bury the failures.
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Error);
    return RUN_ALL_TESTS();
}
