#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

// The game binary running `--headless --automation` in a child process: one command line in,
// one answer line out, and a SIGKILL at any moment, to show what a killed game keeps.
class AutomationChild {
public:
    AutomationChild(const std::string& binary, const std::filesystem::path& profile) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            throw std::runtime_error("no pipes for the child game");
        }
        pid_ = fork();
        if (pid_ < 0) {
            throw std::runtime_error("cannot fork the child game");
        }
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            const std::string profileText = profile.string();
            execl(binary.c_str(), binary.c_str(), "--headless", "--automation", "--profile",
                  profileText.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~AutomationChild() {
        Kill();
        if (in_ != nullptr) {
            fclose(in_);
        }
        if (out_ != nullptr) {
            fclose(out_);
        }
    }
    AutomationChild(const AutomationChild&) = delete;
    AutomationChild& operator=(const AutomationChild&) = delete;

    // Sends one command and waits for its answer line; empty when the child has gone.
    std::string Ask(const std::string& line) {
        if (in_ == nullptr || out_ == nullptr || pid_ <= 0) {
            return {};
        }
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
        std::string answer;
        for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_)) {
            answer.push_back(static_cast<char>(c));
        }
        return answer;
    }

    // SIGKILL, then waits; true when the child died of it.
    bool Kill() {
        if (pid_ <= 0) {
            return false;
        }
        kill(pid_, SIGKILL);
        int status = 0;
        const bool reaped = waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

}  // namespace test_support
