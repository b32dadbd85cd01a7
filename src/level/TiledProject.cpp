#include "level/TiledProject.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"

namespace tovarra {
namespace {

using eng::Json;

// Folders of prefabs a map places; the others (screens, effects) are spawned by code.
constexpr const char* kMapPrefabFolders[] = {"", "decor/"};

// Tiled's own default class colour, so the editor shows declared classes as it always has.
constexpr const char* kClassColor = "#ffa0a0a4";
constexpr int kJsonIndent = 4;

// References to other objects have no default a map could show, so they are left out of the
// declarations; the describer only needs somewhere to write them.
class NoReferences : public eng::ReferenceMapper {
public:
    Json WriteObject(const eng::GameObject*) override { return nullptr; }
    eng::GameObject* ReadObject(const Json&) override { return nullptr; }
};

// "#RRGGBBAA" in content, "#AARRGGBB" in Tiled.
std::string TiledColor(const std::string& color) {
    std::string lower = color;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.size() == 9) {
        return "#" + lower.substr(7, 2) + lower.substr(1, 6);
    }
    return lower;
}

// Fields are floats; written through a double they would show as 1.600000023841858.
Json ShortestNumber(const Json& value) {
    if (!value.is_number_float()) {
        return value;
    }
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value.get<float>());
    if (error != std::errc{}) {
        return value;
    }
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return shortest;
}

class ProjectBuilder {
public:
    void AddPrefab(const std::string& name, const eng::GameObject& prefab) {
        Json members = Json::array();
        for (const auto& component : prefab.components()) {
            AddComponent(*component, members);
        }
        classes_.push_back({name, std::move(members)});
    }

    Json Project() const {
        Json types = Json::array();
        int id = 1;
        types.push_back(
            {{"color", kClassColor},
             {"drawFill", true},
             {"id", id++},
             {"members", Json::array({Member("x", "float", 0.0), Member("y", "float", 0.0)})},
             {"name", TiledProject::kVectorType},
             {"type", "class"},
             {"useAs", Json::array({"property"})}});
        for (const auto& [name, values] : enums_) {
            types.push_back({{"id", id++},
                             {"name", name},
                             {"storageType", "string"},
                             {"type", "enum"},
                             {"values", values},
                             {"valuesAsFlags", false}});
        }
        for (const auto& [name, members] : classes_) {
            Json projectMembers = members;
            for (Json& member : projectMembers) {
                // The project spells it in camel case, maps and object types in lower case.
                if (member.contains("propertytype")) {
                    member["propertyType"] = member["propertytype"];
                    member.erase("propertytype");
                }
            }
            types.push_back({{"color", kClassColor},
                             {"drawFill", true},
                             {"id", id++},
                             {"members", std::move(projectMembers)},
                             {"name", name},
                             {"type", "class"},
                             {"useAs", Json::array({"layer", "object"})}});
        }
        return {
            {"automappingRulesFile", ""},    {"commands", Json::array()},
            {"compatibilityVersion", 1100},  {"extensionsPath", "extensions"},
            {"folders", Json::array({"."})}, {"objectTypesFile", TiledProject::kObjectTypesFile},
            {"properties", Json::array()},   {"propertyTypes", std::move(types)}};
    }

    Json ObjectTypes() const {
        Json types = Json::array();
        for (const auto& [name, members] : classes_) {
            types.push_back({{"color", kClassColor}, {"name", name}, {"properties", members}});
        }
        return types;
    }

private:
    static Json Member(const std::string& name, const char* type, Json value) {
        return {{"name", name}, {"type", type}, {"value", std::move(value)}};
    }

    // The component as the prefab built it, so a default is what the game would hold, in the
    // form the game writes it.
    void AddComponent(eng::Component& component, Json& members) {
        std::string type(component.TypeName());
        NoReferences references;
        Json values = Json::object();
        std::vector<eng::FieldShape> shapes;
        eng::Archive describer = eng::Archive::Describer(values, shapes, references);
        component.Reflect(describer);
        for (const eng::FieldShape& shape : shapes) {
            if (std::optional<Json> member =
                    ToMember(type + "." + shape.name, shape, values[shape.name])) {
                members.push_back(std::move(*member));
            }
        }
    }

    std::optional<Json> ToMember(const std::string& name, const eng::FieldShape& shape,
                                 const Json& value) {
        switch (shape.kind) {
            case eng::FieldKind::Whole:
                return Member(name, "int", value);
            case eng::FieldKind::Number:
                return Member(name, "float", ShortestNumber(value));
            case eng::FieldKind::Flag:
                return Member(name, "bool", value);
            case eng::FieldKind::Text:
            case eng::FieldKind::Asset:
                // Asset paths are relative to the assets folder, which Tiled's file type is not.
                return Member(name, "string", value.is_string() ? value : Json(""));
            case eng::FieldKind::Color:
                return Member(name, "color", TiledColor(value.get<std::string>()));
            case eng::FieldKind::Vec2: {
                Json member =
                    Member(name, "class",
                           {{"x", ShortestNumber(value[0])}, {"y", ShortestNumber(value[1])}});
                member["propertytype"] = TiledProject::kVectorType;
                return member;
            }
            case eng::FieldKind::Enum: {
                if (!value.is_string()) {
                    return std::nullopt;  // a value outside the name table has no Tiled form
                }
                auto& values = enums_[std::string(shape.enumType)];
                values = Json::array();
                for (std::string_view option : shape.enumNames) {
                    values.push_back(std::string(option));
                }
                Json member = Member(name, "string", value);
                member["propertytype"] = std::string(shape.enumType);
                return member;
            }
            case eng::FieldKind::Other:
                break;
        }
        return std::nullopt;
    }

    std::map<std::string, Json> enums_;
    std::vector<std::pair<std::string, Json>> classes_;
};

std::vector<std::string> MapPrefabs() {
    std::vector<std::string> names;
    for (const char* folder : kMapPrefabFolders) {
        std::filesystem::path dir = eng::Resources::Root() / "prefabs" / folder;
        std::vector<std::string> inFolder;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                inFolder.push_back(folder + entry.path().stem().string());
            }
        }
        std::sort(inFolder.begin(), inFolder.end());
        names.insert(names.end(), inFolder.begin(), inFolder.end());
    }
    return names;
}

}  // namespace

TiledProject::Files TiledProject::Generate() {
    ProjectBuilder builder;
    // Each prefab is built inactive in a scratch world: every field is read as in a level, but
    // no game behaviour wakes up.
    eng::World scratch;
    for (const std::string& name : MapPrefabs()) {
        Json tree = {{"name", name}, {"prefab", name}, {"active", false}};
        if (eng::GameObject* prefab =
                eng::SceneIO::ReadTree(scratch, tree, nullptr, eng::SceneIO::PrefabFile(name))) {
            builder.AddPrefab(name, *prefab);
        }
    }
    return {builder.Project().dump(kJsonIndent) + "\n",
            builder.ObjectTypes().dump(kJsonIndent) + "\n"};
}

bool TiledProject::Write(const std::filesystem::path& projectFile, std::string& problem) {
    Files files = Generate();
    std::filesystem::path objectTypes = projectFile.parent_path() / kObjectTypesFile;
    for (const auto& [path, text] :
         {std::pair{projectFile, &files.project}, std::pair{objectTypes, &files.objectTypes}}) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << *text;
        if (!out) {
            problem = path.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

}  // namespace tovarra
