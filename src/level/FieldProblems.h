#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace tovarra {

// Collects the validator's errors about one object, each naming the file, the object and the
// component's field, so every data check words them alike.
class FieldProblems {
public:
    FieldProblems(const eng::GameObject& object, const std::string& file,
                  std::vector<std::string>& errors)
        : object_(object), file_(file), errors_(errors) {}

    void Add(const char* component, const char* field, const std::string& problem) {
        errors_.push_back(fmt::format("{}: object '{}' {} field '{}' {}", file_, object_.Path(),
                                      component, field, problem));
    }

private:
    const eng::GameObject& object_;
    const std::string& file_;
    std::vector<std::string>& errors_;
};

}  // namespace tovarra
