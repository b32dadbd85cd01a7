#pragma once

#include <charconv>

namespace eng {

// std::from_chars for floating point, which the browser build's standard library lacks: the
// same contract (no leading space or '+', decimal or exponent form, `ptr` past the number) on
// every compiler.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

}  // namespace eng
