/*
 * Checks that while an AnswerStream lives, ordinary prints to standard output land on stderr and
 * its own answers still reach stdout. Two CapturedDescriptor objects swap both descriptors for
 * pipes, and Restore puts them back before the results are compared, so failure messages show
 * normally.
 */
#include "app/AnswerStream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace tovarra {
namespace {

// Points one standard descriptor at a pipe for the life of the object and collects what was
// written to it.
class CapturedDescriptor {
public:
    explicit CapturedDescriptor(int fd) : fd_(fd) {
        // Text buffered earlier must leave through the old descriptor, or it would end up in the
        // capture.
        std::fflush(nullptr);
        saved_ = ::dup(fd_);
        ok_ = saved_ >= 0 && ::pipe(pipe_) == 0 && ::dup2(pipe_[1], fd_) >= 0;
        ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    }
    ~CapturedDescriptor() { Restore(); }

    bool ok() const { return ok_; }

    std::string Restore() {
        if (saved_ >= 0) {
            // Flushed while fd_ still leads to the pipe, so buffered output is captured too.
            std::fflush(nullptr);
            ::dup2(saved_, fd_);
            ::close(saved_);
            ::close(pipe_[1]);
            // Marks the descriptor as restored, so the destructor's later call just returns the
            // text.
            saved_ = -1;
            char buffer[4096];
            for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) {
                text_.append(buffer, static_cast<std::size_t>(n));
            }
            ::close(pipe_[0]);
        }
        return text_;
    }

private:
    int fd_;
    int saved_ = -1;
    int pipe_[2] = {-1, -1};
    bool ok_ = false;
    std::string text_;
};

TEST(AnswerStream, StrayPrintsGoToStderrWhileAnswersKeepStdout) {
    CapturedDescriptor out(STDOUT_FILENO);
    CapturedDescriptor err(STDERR_FILENO);
    ASSERT_TRUE(out.ok() && err.ok());
    {
        AnswerStream answers;
        std::printf("stray printf\n");
        std::cout << "stray cout" << std::endl;
        answers.stream() << R"({"ok":true})" << '\n';
        answers.stream().flush();
    }
    // Printed once the AnswerStream is gone, to show that stdout is back in place.
    std::printf("after\n");
    std::string written = out.Restore();
    std::string logged = err.Restore();
    EXPECT_EQ(written, "{\"ok\":true}\nafter\n");
    EXPECT_NE(logged.find("stray printf"), std::string::npos) << logged;
    EXPECT_NE(logged.find("stray cout"), std::string::npos) << logged;
}

}  // namespace
}  // namespace tovarra
