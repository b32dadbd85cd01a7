#pragma once

#include <memory>
#include <ostream>
#include <streambuf>

namespace tovarra {

// The automation answers own stdout. While one of these lives, the process's stdout descriptor
// points at stderr, so a stray print from any library lands among the logs instead of breaking
// the one-JSON-line-per-command protocol; stream() writes to the real stdout.
class AnswerStream {
public:
    AnswerStream();
    ~AnswerStream();
    AnswerStream(const AnswerStream&) = delete;
    AnswerStream& operator=(const AnswerStream&) = delete;

    std::ostream& stream() { return stream_; }

private:
    class DescriptorBuffer;

    int answerFd_ = -1;
    std::unique_ptr<DescriptorBuffer> buffer_;
    std::ostream stream_;
};

}  // namespace tovarra
