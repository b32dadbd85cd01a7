#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;

// Maps the type names used in content files to factories. Types register from static
// initialisers in their own source file with TOVARRA_REGISTER_COMPONENT.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static bool Add(std::string_view typeName, Factory factory);
    template <typename T>
    static bool Register() {
        return Add(T::kTypeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    static std::vector<std::string> Names();
};

}  // namespace eng

#define TOVARRA_REGISTER_COMPONENT(Type)                   \
    [[maybe_unused]] static const bool kRegistered##Type = \
        ::eng::ComponentRegistry::Register<Type>()
