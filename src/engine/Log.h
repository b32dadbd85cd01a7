#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Diagnostics are plain text lines on stderr; the automation driver and tests read them back
// from a bounded in-memory capture, so nothing in the game may depend on them.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Lines written since the previous call.
    static std::vector<LogLine> TakeCaptured();
    // Every line still held, without consuming them.
    static const std::vector<LogLine>& Captured();
    static bool Contains(std::string_view fragment);
    static void ClearCaptured();

    static void SetEchoToStderr(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);
};

}  // namespace eng
