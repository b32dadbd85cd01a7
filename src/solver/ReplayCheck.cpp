/*
 * Runs the game headless on a replay as a child process and turns its exit code into a yes or no.
 * ReplayWins makes a temporary profile folder, spawns the program with its output discarded and
 * waits for it to end. Failing at one of these steps gives false, the same as a replay that does
 * not win.
 */
#include "solver/ReplayCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace tovarra::solver {
namespace {

// Owns a uniquely named folder and deletes it with its contents. Copying is off because two owners
// would delete the same folder.
class ProfileFolder {
public:
    ProfileFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovarra-solve-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable string. On failure path_ stays
        // empty, which usable reports.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ProfileFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    bool usable() const { return !path_.empty(); }
    std::filesystem::path profile() const { return path_ / "profile.db"; }

private:
    std::filesystem::path path_;
};

}  // namespace

bool ReplayWins(const std::filesystem::path& program, const std::filesystem::path& replay,
                const std::optional<std::filesystem::path>& assets) {
    ProfileFolder folder;
    if (!folder.usable()) {
        return false;
    }
    std::vector<std::string> arguments{program.string(), "--headless", "--replay",
                                       replay.string(),  "--profile",  folder.profile().string()};
    if (assets) {
        arguments.push_back("--assets");
        arguments.push_back(assets->string());
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, which must not change from here until the
    // spawn.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return false;
    }
    // A child ended by a signal has no exit code and counts as not winning.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tovarra::solver
