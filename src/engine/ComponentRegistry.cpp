/*
 * Holds one process-wide map from type name to factory, which Add fills and Create, Has and Names
 * read.
 */
#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/Component.h"
#include "engine/Log.h"

namespace eng {
namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so it exists whichever source file's static initialiser registers first.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

bool ComponentRegistry::Add(std::string_view typeName, Factory factory) {
    // emplace leaves an existing entry alone, so on a duplicate name the first factory stays.
    auto [it, inserted] = Factories().emplace(std::string(typeName), std::move(factory));
    if (!inserted) {
        Log::Error("Component type '{}' registered twice", typeName);
    }
    return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) {
        // An unknown name gives null, which AddComponentByName logs.
        return nullptr;
    }
    return it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Factories().contains(typeName);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) {
        names.push_back(name);
    }
    return names;
}

}  // namespace eng
