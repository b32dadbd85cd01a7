#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/KeyValueStore.h"
#include "support/ScratchFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Far more writes than the child can finish before the kill lands, so the kill is mid-run.
constexpr std::uint32_t kChildWriteCount = 20000;

std::string KeyFor(std::uint32_t index) {
    return "progress." + std::to_string(index);
}
std::int32_t IntFor(std::uint32_t index) {
    return static_cast<std::int32_t>(index * 7919u) - 5;
}
float FloatFor(std::uint32_t index) {
    return static_cast<float>(index) * 0.25f + 0.125f;
}
std::string TextFor(std::uint32_t index) {
    return "hero-" + std::to_string(index) + "-скин";
}

// Cycles through the three value types so each kind of write is exercised by the kill.
bool WriteFor(KeyValueStore& store, std::uint32_t index) {
    switch (index % 3) {
        case 0:
            return store.SetInt(KeyFor(index), IntFor(index));
        case 1:
            return store.SetFloat(KeyFor(index), FloatFor(index));
        default:
            return store.SetString(KeyFor(index), TextFor(index));
    }
}

bool HoldsValueFor(const KeyValueStore& store, std::uint32_t index) {
    switch (index % 3) {
        case 0:
            return store.GetInt(KeyFor(index), -1) == IntFor(index);
        case 1:
            return store.GetFloat(KeyFor(index), -1.0f) == FloatFor(index);
        default:
            return store.GetString(KeyFor(index), "") == TextFor(index);
    }
}

[[noreturn]] void RunWritingChild(const fs::path& file, int reportFd) {
    auto store = KeyValueStore::Open(file);
    if (store == nullptr || !store->IsPersistent()) {
        _exit(2);
    }
    for (std::uint32_t index = 0; index < kChildWriteCount; ++index) {
        if (!WriteFor(*store, index)) {
            _exit(3);
        }
        const std::uint32_t completed = index + 1;
        if (write(reportFd, &completed, sizeof completed) != sizeof completed) {
            _exit(4);
        }
    }
    _exit(0);
}

// Pipe writes this small are atomic, so each read yields one whole count or end of file.
bool ReadCount(int fd, std::uint32_t& count) {
    ssize_t got = 0;
    do {
        got = read(fd, &count, sizeof count);
    } while (got < 0 && errno == EINTR);
    return got == sizeof count;
}

using TempDir = test_support::ScratchFolder;

class KeyValueStoreKilledWriter : public testing::TestWithParam<std::uint32_t> {};

TEST_P(KeyValueStoreKilledWriter, KeepsEveryWriteTheChildReportedBeforeSigkill) {
    const std::uint32_t killAfter = GetParam();
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const fs::path file = dir.Path() / "profile.db";

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        RunWritingChild(file, fds[1]);
    }
    close(fds[1]);

    std::uint32_t reported = 0;
    std::uint32_t count = 0;
    while (reported < killAfter && ReadCount(fds[0], count)) {
        reported = count;
    }
    kill(child, SIGKILL);
    // Counts already in the pipe were written before the kill and count as completed too.
    while (ReadCount(fds[0], count)) {
        reported = count;
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_GE(reported, killAfter);
    ASSERT_LT(reported, kChildWriteCount) << "the kill landed after the run was over";

    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    for (std::uint32_t index = 0; index < reported; ++index) {
        ASSERT_TRUE(HoldsValueFor(*store, index)) << KeyFor(index) << " of " << reported;
    }
    // Writes are sequential, so what survived must be a gap-free prefix with correct values;
    // at most the one write in flight at the kill may be there unreported.
    const auto entries = store->All();
    ASSERT_GE(entries.size(), reported);
    ASSERT_LE(entries.size(), static_cast<std::size_t>(reported) + 1);
    ASSERT_TRUE(HoldsValueFor(*store, static_cast<std::uint32_t>(entries.size()) - 1));
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a killed writer must not leave a store that looks damaged";
    }
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KeyValueStoreKilledWriter, testing::Values(1u, 150u, 1500u));

}  // namespace
}  // namespace eng
