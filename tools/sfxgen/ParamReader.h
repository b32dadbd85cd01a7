#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "sfxgen/SoundParams.h"

namespace sfxgen {

// A parameter file that cannot be rendered: names the field and what is wrong with it.
class ParamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parameter files are strict: an unknown field is an error, so a typo cannot silently fall back
// to a default and change a sound.
Effect ReadEffect(const nlohmann::json& document, uint32_t defaultSeed);
Song ReadSong(const nlohmann::json& document, uint32_t defaultSeed);

// Stable seed from a file's stem, so two effects with the same noise settings still differ.
uint32_t SeedFromName(const std::string& name);

}  // namespace sfxgen
