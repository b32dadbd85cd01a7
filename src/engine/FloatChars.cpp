/*
 * Parses float and double text through std::from_chars where the library supports it, and
 * otherwise through strtof and strtod behind a check of the first characters. Both overloads
 * forward to whichever Parse was compiled.
 */
#include "engine/FloatChars.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {
namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}

#else

bool StartsLikeFromChars(const char* first, const char* last) {
    if (first == last) {
        return false;
    }
    // Looks past one leading minus, so "-5" is judged by its 5 and a lone "-" is refused.
    const char c = *first == '-' && last - first > 1 ? first[1] : *first;
    // strtod would also take spaces, a '+' and hexadecimal; from_chars takes none of them.
    const bool hex = c == '0' && last - first > 1 &&
                     (first[1] == 'x' || first[1] == 'X' ||
                      (*first == '-' && last - first > 2 && (first[2] == 'x' || first[2] == 'X')));
    return !hex &&
           ((c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N');
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    if (!StartsLikeFromChars(first, last)) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, last);  // strtod wants a terminated string
    char* stop = nullptr;
    // The C functions do not reset errno on success, so an old ERANGE would be taken for this
    // call's.
    errno = 0;
    // strtof applies the range of float: "1e50" gives ERANGE here, while strtod would accept it.
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &stop))
                                                : static_cast<T>(std::strtod(text.c_str(), &stop));
    // Maps the stop position in the copy back to the caller's range: for "2.5kg" it is first + 3,
    // at the k.
    const char* end = first + (stop - text.c_str());
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc{}};
}

#endif

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

}  // namespace eng
