/*
 * Sends log lines to stderr and to an in-memory capture that can be searched or drained. Both live
 * in one shared state created on first use. The echo switch and minimum level affect stderr only;
 * every line is captured whatever they say.
 */
#include "engine/Log.h"

#include <cstdio>

namespace eng {
namespace {

constexpr std::size_t kMaxCapturedLines = 20000;

struct LogState {
    std::vector<LogLine> captured;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.echo && level >= state.minimumEcho) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (state.captured.size() >= kMaxCapturedLines) {
        // Drops the oldest half at once, so the costly shift of the remaining lines happens once
        // per 10000 writes rather than on each.
        state.captured.erase(state.captured.begin(),
                             state.captured.begin() + kMaxCapturedLines / 2);
    }
    state.captured.push_back({level, std::string(text)});
}

std::vector<LogLine> Log::TakeCaptured() {
    std::vector<LogLine> lines;
    lines.swap(State().captured);
    return lines;
}

// Refers to the live buffer, so a later Write, TakeCaptured or ClearCaptured changes what the
// caller sees.
const std::vector<LogLine>& Log::Captured() {
    return State().captured;
}

bool Log::Contains(std::string_view fragment) {
    for (const LogLine& line : State().captured) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::ClearCaptured() {
    State().captured.clear();
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    State().minimumEcho = level;
}

}  // namespace eng
