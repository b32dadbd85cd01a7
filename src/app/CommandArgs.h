#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Archive.h"

namespace tovarra {

// Thrown by a command handler to answer {"ok":false,"error":message}.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed access to the fields of one automation command; a missing or mistyped field throws a
// CommandError that names the field and what was expected.
class CommandArgs {
public:
    explicit CommandArgs(const eng::Json& command) : command_(command) {}

    const eng::Json& json() const { return command_; }
    bool Has(std::string_view key) const;

    int64_t Int(std::string_view key, int64_t min, int64_t max) const;
    double Number(std::string_view key, double min, double max) const;
    std::string Text(std::string_view key) const;
    bool Bool(std::string_view key) const;

    // Exactly one of the keys must be present; returns its index in `keys`.
    std::size_t OneOf(std::initializer_list<std::string_view> keys) const;

private:
    const eng::Json& Require(std::string_view key) const;

    const eng::Json& command_;
};

}  // namespace tovarra
