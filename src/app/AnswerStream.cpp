/*
 * Gives automation answers a private path to the real stdout by swapping descriptors. The
 * constructor duplicates descriptor 1, points descriptor 1 at stderr and hangs a small buffered
 * stream on the duplicate. The destructor drains both sides and puts the descriptor back, in an
 * order that keeps stray text and answers apart.
 */
#include "app/AnswerStream.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <iostream>

namespace tovarra {

// Collects an answer and writes it to the descriptor on every flush, so each answer leaves the
// process as soon as it is complete.
class AnswerStream::DescriptorBuffer final : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~DescriptorBuffer() override { sync(); }

protected:
    int_type overflow(int_type ch) override {
        if (sync() != 0) {
            return traits_type::eof();
        }
        // A call with eof only asks for a flush. Otherwise sync() has just emptied the buffer, so
        // there is room for ch.
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override {
        const char* data = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        // write may take only part: of 100 bytes it may accept 60, and the next turn sends the
        // other 40.
        while (left > 0) {
            ssize_t written = ::write(fd_, data, left);
            if (written <= 0) {
                // A failed write drops the unsent bytes; the -1 makes the stream's flush set its
                // bad state.
                setp(buffer_.data(), buffer_.data() + buffer_.size());
                return -1;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return 0;
    }

private:
    int fd_;
    std::array<char, 4096> buffer_{};
};

AnswerStream::AnswerStream() : stream_(nullptr) {
    // Text buffered before the swap belongs to the real stdout, so it must leave before descriptor
    // 1 changes.
    std::cout.flush();
    std::fflush(stdout);
    answerFd_ = ::dup(STDOUT_FILENO);
    if (answerFd_ < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        // Without a spare descriptor the answers share stdout with everything else.
        if (answerFd_ >= 0) {
            ::close(answerFd_);
        }
        // The -1 also tells the destructor that there is nothing to restore.
        answerFd_ = -1;
        stream_.rdbuf(std::cout.rdbuf());
        return;
    }
    buffer_ = std::make_unique<DescriptorBuffer>(answerFd_);
    stream_.rdbuf(buffer_.get());
}

AnswerStream::~AnswerStream() {
    stream_.flush();
    if (answerFd_ < 0) {
        return;
    }
    // Stray prints still buffered must go out while descriptor 1 points at stderr, or they would
    // land among the answers.
    std::cout.flush();
    std::fflush(stdout);
    // The stream lets go of the buffer before it is destroyed, and the buffer's last sync needs
    // answerFd_ still open.
    stream_.rdbuf(nullptr);
    buffer_.reset();
    ::dup2(answerFd_, STDOUT_FILENO);
    ::close(answerFd_);
}

}  // namespace tovarra
