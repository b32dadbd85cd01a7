/*
 * Builds every prefab a map can place in a scratch world, lets its components describe their
 * fields, and turns the result into JSON texts for the Tiled editor: a project, an object types
 * list and a tileset, plus resized SVG pictures. Generate feeds the prefabs one by one to a single
 * ProjectBuilder, which gathers classes, enums and pictures. The texts are made from that gathered
 * state, so all prefabs must be added before the first text is asked for. Write runs Generate and
 * puts the texts on disk, stopping at the first file that fails.
 */
#include "level/TiledProject.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>

#include "core/common/GameMode.h"
#include "engine/Component.h"
#include "engine/FloatChars.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "level/TiledLevelLoader.h"

namespace tovarra {
namespace {

using eng::Json;

// The project's own folder, then the folder of every other mode that holds levels, so maps of
// every mode are opened from the one project and read its classes.
Json ProjectFolders() {
    const std::filesystem::path project = TiledProject::kProjectFile;
    // This is "Block", the folder that "." already stands for, so the loop skips that mode. The
    // other modes are sibling folders, hence the "../" before their names.
    const std::string own = project.parent_path().filename().string();
    Json folders = Json::array({"."});
    for (int number = 0; number < kGameModeCount; ++number) {
        const std::string mode(ModeName(static_cast<GameMode>(number)));
        // With an error code, a missing or unreadable mode folder counts as no directory instead
        // of throwing, so that mode is left out.
        std::error_code error;
        if (mode != own &&
            std::filesystem::is_directory(eng::Resources::Root() / "levels" / mode, error)) {
            folders.push_back("../" + mode);
        }
    }
    return folders;
}

// Folders of prefabs a map places; the others (screens, effects) are spawned by code.
constexpr const char* kMapPrefabFolders[] = {"", "decor/"};

// Tiled's own default class colour, so the editor shows declared classes as it always has.
constexpr const char* kClassColor = "#ffa0a0a4";
constexpr int kJsonIndent = 4;
constexpr const char* kEngineSprites = "sprites/engine/";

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
    // "#11223380" has nine characters, so its last two move to the front: "#80112233". A colour
    // without alpha, such as "#FFAA00", only becomes lower case.
    if (lower.size() == 9) {
        return "#" + lower.substr(7, 2) + lower.substr(1, 6);
    }
    return lower;
}

// Fields are floats; written through a double they would show as 1.600000023841858.
Json ShortestNumber(float value) {
    // Formatting the float itself gives the fewest digits that read back as the same float, "1.6"
    // for 1.6f. Reading those digits as a double gives the value the JSON dump prints equally
    // short.
    const std::string text = fmt::format("{}", value);
    double shortest = value;
    eng::FloatFromChars(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

Json ShortestNumber(const Json& value) {
    // Whole numbers and values that are no numbers keep their JSON type; only floats need the
    // detour through text.
    if (!value.is_number_float()) {
        return value;
    }
    return ShortestNumber(value.get<float>());
}

// The prefab's look in the editor: its largest sprite, since a tile shows one image. Engine
// sprites (plain fills) and see-through ones (glows) only when there is nothing else.
struct Picture {
    std::string sprite;
    eng::Rect bounds;  // world units, about the prefab's origin
    bool fill = false;
    bool faint = false;
};

// The tests run in order of weight: engine fill first, then see-through, then area. A 1 x 1 opaque
// sprite thus beats a 10 x 10 engine fill, and even a see-through sprite beats an opaque fill.
// With equal areas the picture found first stays, because the last comparison is strict.
bool Better(const Picture& candidate, const std::optional<Picture>& best) {
    if (!best) {
        return true;
    }
    if (best->fill != candidate.fill) {
        return !candidate.fill;
    }
    if (best->faint != candidate.faint) {
        return !candidate.faint;
    }
    return candidate.bounds.width * candidate.bounds.height >
           best->bounds.width * best->bounds.height;
}

// Walks the tree parent first and keeps the winner so far in best. The root is exempt from the
// active test because Generate builds each prefab inactive; without that exemption no prefab would
// get a picture. An inactive child is skipped together with everything below it.
void FindPicture(const eng::GameObject& object, bool isRoot, std::optional<Picture>& best) {
    if (!isRoot && !object.activeSelf()) {
        return;  // hidden until the game shows it (a shield, a hint)
    }
    if (const auto* renderer = object.GetComponent<eng::SpriteRenderer>()) {
        std::optional<eng::Rect> bounds = renderer->WorldBounds();
        // When no object passes this test, best stays empty: the prefab still gets its class but
        // no tile.
        if (bounds && bounds->width > 0 && bounds->height > 0 && !renderer->sprite.empty()) {
            Picture candidate{renderer->sprite.path, *bounds,
                              renderer->sprite.path.starts_with(kEngineSprites),
                              renderer->color.a < 1.0f};
            if (Better(candidate, best)) {
                best = candidate;
            }
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        FindPicture(*object.child(i), false, best);
    }
}

// The number in the tag's attribute `name`, or 0.
float NumberAttribute(const std::string& tag, const char* name) {
    std::smatch found;
    // The whitespace before the name keeps "width" from matching inside "stroke-width". strtof
    // reads the leading number only, so "64px" gives 64.
    std::regex pattern(std::string("\\s") + name + "=\"([^\"]*)\"");
    return std::regex_search(tag, found, pattern) ? std::strtof(found[1].str().c_str(), nullptr)
                                                  : 0.0f;
}

// The sprite's SVG drawn at `width` x `height` pixels, stretched as the game stretches it.
std::optional<std::string> SizedSvg(const std::string& sprite, int width, int height) {
    // A text that cannot be loaded, has no "<svg" or never closes that tag ends in nullopt, and
    // Tileset then points the tile at the sprite itself.
    std::optional<std::string> text = eng::Resources::LoadText(sprite);
    std::size_t start = text ? text->find("<svg") : std::string::npos;
    std::size_t end = start == std::string::npos ? start : text->find('>', start);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::string tag = text->substr(start, end - start);
    // The sprite's own size must be read before the attributes are removed below, since the
    // viewBox may have to be made from it.
    float ownWidth = NumberAttribute(tag, "width");
    float ownHeight = NumberAttribute(tag, "height");
    static const std::regex kSizing(R"re(\s(width|height|preserveAspectRatio)="[^"]*")re");
    tag = std::regex_replace(tag, kSizing, "");
    // The viewBox keeps the drawing's own coordinates while width and height change. A 64 x 32
    // sprite without one gets "0 0 64 32", and with preserveAspectRatio "none" that area fills the
    // new size in both directions.
    if (tag.find("viewBox") == std::string::npos) {
        tag += fmt::format(" viewBox=\"0 0 {} {}\"", ownWidth, ownHeight);
    }
    tag += fmt::format(" width=\"{}\" height=\"{}\" preserveAspectRatio=\"none\"", width, height);
    // The tag was cut just before its ">", so the rest of the text starts with that character and
    // the new attributes land inside the tag.
    return text->substr(0, start) + tag + text->substr(end);
}

// Each AddPrefab call adds one class, the enums its fields use and at most one picture. Project,
// ObjectTypes and Tileset only read what was gathered, so they can be called in any order
// afterwards.
class ProjectBuilder {
public:
    void AddPrefab(const std::string& name, const eng::GameObject& prefab) {
        Json members = Json::array();
        for (const auto& component : prefab.components()) {
            AddComponent(*component, members);
        }
        classes_.push_back({name, std::move(members)});
        std::optional<Picture> picture;
        FindPicture(prefab, true, picture);
        if (picture) {
            pictures_.push_back({name, *picture});
        }
    }

    Json Project() const {
        Json types = Json::array();
        // One counter numbers all types in the project: the vector type gets 1, with two enums
        // those get 2 and 3, and the first class gets 4.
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
            // The members are copied because ObjectTypes writes the same list with the lower-case
            // key; renaming it in classes_ would change that text as well.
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
        return {{"automappingRulesFile", ""},   {"commands", Json::array()},
                {"compatibilityVersion", 1100}, {"extensionsPath", "extensions"},
                {"folders", ProjectFolders()},  {"objectTypesFile", TiledProject::kObjectTypesFile},
                {"properties", Json::array()},  {"propertyTypes", std::move(types)}};
    }

    Json ObjectTypes() const {
        Json types = Json::array();
        for (const auto& [name, members] : classes_) {
            types.push_back({{"color", kClassColor}, {"name", name}, {"properties", members}});
        }
        return types;
    }

    Json Tileset(std::vector<std::pair<std::string, std::string>>& pictureFiles) const {
        // Images are named from the tileset's own folder, as Tiled resolves them.
        std::string project = TiledProject::kProjectFile;
        // One "../" for each slash in the project path: "levels/Block/Block.tiled-project" has
        // two, so "../../" leads from the tileset's folder back to the assets root, where sprite
        // paths begin.
        std::string up;
        for (char c : project) {
            up += c == '/' ? "../" : "";
        }
        Json tiles = Json::array();
        // Starting at 1 keeps the tile size valid when no prefab has a picture.
        int widest = 1;
        int tallest = 1;
        // A tile's id is its index among the prefabs that have a picture, not among all classes.
        for (std::size_t id = 0; id < pictures_.size(); ++id) {
            const auto& [prefab, picture] = pictures_[id];
            int width = PixelsOf(picture.bounds.width);
            int height = PixelsOf(picture.bounds.height);
            widest = std::max(widest, width);
            tallest = std::max(tallest, height);
            eng::Vec2 centre = picture.bounds.Center();
            Json offset =
                Member(TiledProject::kPictureOffset, "class",
                       {{"x", ShortestNumber(centre.x)}, {"y", ShortestNumber(centre.y)}});
            offset["propertytype"] = TiledProject::kVectorType;
            std::string image = up + picture.sprite;
            std::string file = prefab + ".svg";
            // The pictures share one flat folder, so the slash in a prefab name has to go:
            // "decor/bush" becomes "decor_bush.svg".
            std::replace(file.begin(), file.end(), '/', '_');
            // The image path is put together before file is moved into the list. If no sized copy
            // can be made, image keeps the path to the sprite and no picture file is written.
            if (std::optional<std::string> sized = SizedSvg(picture.sprite, width, height)) {
                image = std::string(TiledProject::kPictureFolder) + "/" + file;
                pictureFiles.emplace_back(std::move(file), std::move(*sized));
            }
            tiles.push_back({{"id", id},
                             {"image", image},
                             {"imageheight", height},
                             {"imagewidth", width},
                             {"properties", Json::array({offset})},
                             {"type", prefab}});
        }
        // Zero columns mark an image collection in Tiled, where each tile brings its own image and
        // the tile size is that of the largest one.
        return {{"columns", 0},
                {"grid", {{"height", 1}, {"orientation", "orthogonal"}, {"width", 1}}},
                {"margin", 0},
                {"name", "Prefabs"},
                {"spacing", 0},
                {"tilecount", pictures_.size()},
                {"tileheight", tallest},
                {"tiles", std::move(tiles)},
                {"tilewidth", widest},
                {"type", "tileset"},
                {"version", "1.8"}};
    }

private:
    // A width of 1.5 units gives 48 pixels. A width of 0.01 gives 0.32, which rounds to 0 and is
    // raised to 1, so no picture ends up with an empty side.
    static int PixelsOf(float units) {
        return std::max(1, static_cast<int>(std::lround(units * TiledLevelLoader::kPixelsPerUnit)));
    }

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
        // The describer fills two outputs during Reflect: values holds each field's current value
        // by name, shapes holds the kinds in the order the fields were reflected. Looping over
        // shapes keeps that order in the editor.
        eng::Archive describer = eng::Archive::Describer(values, shapes, references);
        component.Reflect(describer);
        for (const eng::FieldShape& shape : shapes) {
            if (std::optional<Json> member =
                    ToMember(type + "." + shape.name, shape, values[shape.name])) {
                members.push_back(std::move(*member));
            }
        }
    }

    // Gives the Tiled form of one field, or nullopt for a field Tiled cannot show, which
    // AddComponent then leaves out. Enum fields also record their value list in enums_, which is
    // why Project has to run after the prefabs are added.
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
                // Each field of the same enum type writes the list anew under one key, so the enum
                // is declared once however many fields use it.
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

    // Sorted by name, so the enums come out in the same order whichever prefab mentions them
    // first.
    std::map<std::string, Json> enums_;
    std::vector<std::pair<std::string, Json>> classes_;
    std::vector<std::pair<std::string, Picture>> pictures_;
};

std::vector<std::string> MapPrefabs() {
    std::vector<std::string> names;
    for (const char* folder : kMapPrefabFolders) {
        std::filesystem::path dir = eng::Resources::Root() / "prefabs" / folder;
        std::vector<std::string> inFolder;
        // A folder that is missing or cannot be opened yields no entries instead of an exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                inFolder.push_back(folder + entry.path().stem().string());
            }
        }
        // A directory is listed in no fixed order, so sorting keeps classes and tile ids the same
        // from run to run. Each folder is sorted by itself, which leaves the plain prefabs before
        // those of "decor/".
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
        // A prefab that cannot be read gives null and is left out, while the others still go in.
        if (eng::GameObject* prefab =
                eng::SceneIO::ReadTree(scratch, tree, nullptr, eng::SceneIO::PrefabFile(name))) {
            builder.AddPrefab(name, *prefab);
        }
    }
    Files files{builder.Project().dump(kJsonIndent) + "\n",
                builder.ObjectTypes().dump(kJsonIndent) + "\n",
                "",
                {}};
    // Tileset fills files.pictures while it builds its text, so both come from the same pass and
    // their file names agree.
    files.tileset = builder.Tileset(files.pictures).dump(kJsonIndent) + "\n";
    return files;
}

bool TiledProject::Write(const std::filesystem::path& projectFile, std::string& problem) {
    Files files = Generate();
    std::filesystem::path folder = projectFile.parent_path();
    // The list holds pointers into files, which therefore must stay alive and unchanged until the
    // last write.
    std::vector<std::pair<std::filesystem::path, const std::string*>> outputs = {
        {projectFile, &files.project},
        {folder / kObjectTypesFile, &files.objectTypes},
        {folder / kTilesetFile, &files.tileset}};
    std::error_code error;
    // This also creates the project's own folder, so it has to come before any write. Its error is
    // not looked at here; a picture folder that could not be made shows up when a picture in it
    // fails to open.
    std::filesystem::create_directories(folder / kPictureFolder, error);
    for (const auto& [name, text] : files.pictures) {
        outputs.emplace_back(folder / kPictureFolder / name, &text);
    }
    for (const auto& [path, text] : outputs) {
        // Binary mode keeps line ends as "\n" on every platform. A failed open leaves the stream
        // in a failed state, so the test after the write catches that too. Files written before a
        // failure stay on disk.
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
