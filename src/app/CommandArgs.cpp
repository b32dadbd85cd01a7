/*
 * Checks the fields of one command and converts them to C++ values. The typed getters fetch their
 * field through Require, which refuses a missing key, then check type and range and throw a
 * CommandError quoting the offending value. Handlers can therefore use the results directly and
 * let the exception become the answer.
 */
#include "app/CommandArgs.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tovarra {

bool CommandArgs::Has(std::string_view key) const {
    return command_.contains(key);
}

// The reference points into the command's JSON, so it is valid only as long as that object lives.
const eng::Json& CommandArgs::Require(std::string_view key) const {
    auto it = command_.find(key);
    if (it == command_.end()) {
        throw CommandError(fmt::format("missing '{}'", key));
    }
    return *it;
}

int64_t CommandArgs::Int(std::string_view key, int64_t min, int64_t max) const {
    const eng::Json& value = Require(key);
    // A float with no fraction counts as whole: 3.0 is accepted as 3, while 3.5 is refused.
    bool whole = value.is_number_integer() ||
                 (value.is_number_float() && std::isfinite(value.get<double>()) &&
                  std::nearbyint(value.get<double>()) == value.get<double>());
    if (!whole) {
        throw CommandError(fmt::format("'{}' must be an integer, got {}", key, value.dump()));
    }
    // Range-checked as a double first, so a huge value cannot wrap when converted.
    double approximate = value.get<double>();
    bool inRange =
        approximate >= static_cast<double>(min) && approximate <= static_cast<double>(max);
    int64_t number = 0;
    if (inRange) {
        number = value.is_number_float() ? static_cast<int64_t>(approximate) : value.get<int64_t>();
        // Doubles cannot tell large neighbours apart, so the integer is compared again. With a max
        // of 9007199254740992, the value 9007199254740993 rounds down to the max and passes the
        // first test, but fails here.
        inRange = number >= min && number <= max;
    }
    if (!inRange) {
        throw CommandError(
            fmt::format("'{}' must be from {} to {}, got {}", key, min, max, value.dump()));
    }
    return number;
}

double CommandArgs::Number(std::string_view key, double min, double max) const {
    const eng::Json& value = Require(key);
    if (!value.is_number()) {
        throw CommandError(fmt::format("'{}' must be a number, got {}", key, value.dump()));
    }
    double number = value.get<double>();
    // NaN compares false with both bounds, so it needs the finiteness test to be refused.
    if (!std::isfinite(number) || number < min || number > max) {
        throw CommandError(
            fmt::format("'{}' must be from {} to {}, got {}", key, min, max, value.dump()));
    }
    return number;
}

std::string CommandArgs::Text(std::string_view key) const {
    const eng::Json& value = Require(key);
    if (!value.is_string()) {
        throw CommandError(fmt::format("'{}' must be a text, got {}", key, value.dump()));
    }
    return value.get<std::string>();
}

bool CommandArgs::Bool(std::string_view key) const {
    const eng::Json& value = Require(key);
    if (!value.is_boolean()) {
        throw CommandError(fmt::format("'{}' must be true or false, got {}", key, value.dump()));
    }
    return value.get<bool>();
}

std::size_t CommandArgs::OneOf(std::initializer_list<std::string_view> keys) const {
    // The list is built up front because both errors below quote it, for example 'a' or 'b'.
    std::string names;
    for (std::string_view key : keys) {
        names += fmt::format("{}'{}'", names.empty() ? "" : " or ", key);
    }
    // The size of the list is no valid index, so it stands for "none found yet". With keys a and b
    // and only b present, found goes from 2 to 1.
    std::size_t found = keys.size();
    std::size_t index = 0;
    for (std::string_view key : keys) {
        // Presence alone counts, whatever the value: a key set to null is still given.
        if (Has(key)) {
            if (found != keys.size()) {
                throw CommandError(fmt::format("give only one of {}", names));
            }
            found = index;
        }
        ++index;
    }
    if (found == keys.size()) {
        throw CommandError(fmt::format("give one of {}", names));
    }
    return found;
}

}  // namespace tovarra
