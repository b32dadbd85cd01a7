/*
 * Turns a Tiled JSON map into a scene tree whose nodes carry a name, a position, children and
 * either components or a prefab with overrides. Load finds and reads the map, then Convert hands
 * it to a MapConverter, which gathers object ids and tilesets first and then walks the layers
 * recursively, since properties and tile objects are resolved against both. Map pixels with y
 * pointing down become scene units with y pointing up. Problems collect in a list while the walk
 * goes on; those that make the map unusable also leave the result without a tree.
 */
#include "level/TiledLevelLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "level/TiledProject.h"

namespace tovarra {
namespace {

using eng::Json;

// Converts one map; collects every problem instead of stopping at the first.
class MapConverter {
public:
    // The name prefixes each error, gives the root node its name and supplies the folder that
    // tilesets are resolved from. Ids, tilesets and errors pile up in the members, so one
    // converter serves one map.
    explicit MapConverter(std::string fileName) : fileName_(std::move(fileName)) {}

    // Returns no tree if anything called Unusable; ordinary errors still give a tree, with the
    // faulty parts left out or kept as they are. The caller reads errors() in both cases.
    std::optional<Json> Convert(const Json& map) {
        if (!map.is_object() || !map.contains("layers") || !map["layers"].is_array()) {
            Unusable("map", "has no 'layers' array; is this a Tiled JSON map?");
            return std::nullopt;
        }
        // An error but not a refusal: conversion goes on as if the map were orthogonal.
        if (eng::TextMember(map, "orientation", "orthogonal") != "orthogonal") {
            Error("map", "field 'orientation' must be orthogonal");
        }
        // Must precede the layer walk: a property may point to an object that comes later in the
        // map, and would otherwise be reported as missing.
        CollectObjectIds(map["layers"]);
        ReadTilesets(map);

        Json root;
        root["name"] = StemOf(fileName_);
        // The required component is added even if the map has no properties at all.
        root["components"] = ComponentsFromProperties(map, "map", TiledLevelLoader::kRootComponent);
        Json children = Json::array();
        const Json* content = nullptr;
        for (const Json& layer : map["layers"]) {
            // The first group in map order wins; later groups are converted like other layers.
            if (content == nullptr && eng::TextMember(layer, "type") == "group") {
                content = &layer;
            }
        }
        if (content == nullptr) {
            Unusable("map", "has no group layer; the first group holds the playable content");
        } else {
            CheckDynamicGroup(*content);
            // The content group becomes the first child wherever it stands in the map: layers A,
            // B, C with B as the first group give the children B, A, C.
            children.push_back(ConvertLayer(*content));
        }
        for (const Json& layer : map["layers"]) {
            // Compared by address, so another layer with the same name is not mistaken for the
            // content group.
            if (&layer != content) {
                if (std::optional<Json> node = ConvertLayerIfUsable(layer)) {
                    children.push_back(std::move(*node));
                }
            }
        }
        root["children"] = std::move(children);
        // Tested only now, so that a refused map still reports the problems of its other layers.
        if (!unusable_.empty()) {
            return std::nullopt;
        }
        return root;
    }

    // Both accessors hand out changeable references so that TiledLevelLoader::Convert can move the
    // contents out when the work is done.
    std::vector<std::string>& errors() { return errors_; }
    std::string& unusable() { return unusable_; }

private:
    // Drops the folder and the last extension: "levels/a/12.tmj" gives "12".
    static std::string StemOf(const std::string& file) {
        return std::filesystem::path(file).stem().string();
    }

    void Error(const std::string& where, const std::string& problem) {
        errors_.push_back(fileName_ + ": " + where + " " + problem);
    }

    // A map without the parts every level run stands on would play as an empty level with no
    // heroes; the whole map is refused, though the rest is still checked for the report.
    void Unusable(const std::string& where, const std::string& problem) {
        Error(where, problem);
        // Only the first reason is kept here; later ones are found in errors_ alone.
        if (unusable_.empty()) {
            unusable_ = errors_.back();
        }
    }

    // Gives texts such as "object 'Gate' (id 12)", so that an unnamed object can still be found in
    // the editor by its id.
    static std::string Describe(const Json& object) {
        std::string name = eng::TextMember(object, "name");
        std::string text = "object '" + (name.empty() ? std::string("(unnamed)") : name) + "'";
        if (object.contains("id") && object["id"].is_number_integer()) {
            text += " (id " + std::to_string(object["id"].get<int>()) + ")";
        }
        return text;
    }

    // Tiled may store an object's or tile's class under either key; "class" wins when both are
    // filled. Not for layers, whose "type" is always their kind.
    static std::string ClassOf(const Json& item) {
        std::string cls = eng::TextMember(item, "class");
        return cls.empty() ? eng::TextMember(item, "type") : cls;
    }

    // Goes down into nested groups, so a reference may cross layers. Objects without an integer id
    // are passed over.
    void CollectObjectIds(const Json& layers) {
        for (const Json& layer : layers) {
            if (!layer.is_object()) {
                continue;
            }
            if (layer.contains("layers") && layer["layers"].is_array()) {
                CollectObjectIds(layer["layers"]);
            }
            if (layer.contains("objects") && layer["objects"].is_array()) {
                for (const Json& object : layer["objects"]) {
                    if (object.is_object() && object.contains("id") &&
                        object["id"].is_number_integer()) {
                        objectIds_.insert(object["id"].get<int>());
                    }
                }
            }
        }
    }

    // A picture tile: the prefab it shows and where the picture sits from the prefab's origin.
    struct PictureTile {
        // The class of the tile, empty if it has none.
        std::string prefab;
        eng::Vec2 offset;
        float width = 0;  // pixels, to scale the offset of a resized tile object
        float height = 0;
    };
    struct Tileset {
        // The map-wide id of the set's first tile. The keys of tiles are local ids, counted from 0
        // within the set.
        int firstGid = 1;
        std::map<int, PictureTile> tiles;
    };

    // Tilesets are named from the map's folder, as Tiled resolves them.
    std::string BesideMap(const std::string& source) const {
        // Normalising removes the inner "..": for the map "levels/a/1.tmj", the source
        // "../../tiles/x.tsj" becomes "tiles/x.tsj". A path that climbs too far keeps its ".." at
        // the front, which is what ReadTilesets tests for.
        std::filesystem::path folder = std::filesystem::path(fileName_).parent_path();
        return (folder / source).lexically_normal().generic_string();
    }

    // A tileset that cannot be used is reported and left out, while the others are still read.
    void ReadTilesets(const Json& map) {
        if (!map.contains("tilesets") || !map["tilesets"].is_array()) {
            return;
        }
        for (const Json& entry : map["tilesets"]) {
            Tileset tileset;
            tileset.firstGid = eng::IntMember(entry, "firstgid", 1);
            // The tiles come from the entry itself when the set is embedded, or from the file it
            // names. firstgid is read from the map's entry in both cases, because it depends on
            // the map and not on the set.
            const Json* body = &entry;
            std::string source = eng::TextMember(entry, "source");
            if (!source.empty()) {
                std::string file = BesideMap(source);
                if (file.starts_with("..") || std::filesystem::path(file).is_absolute()) {
                    // Content reads only the assets folder, whatever a map names.
                    Error("tileset '" + source + "'", "lies outside the assets folder");
                    continue;
                }
                // A missing file and an unreadable one both end as nullptr and share one error
                // message.
                body = eng::Resources::Exists(file) ? eng::Resources::LoadJson(file) : nullptr;
                if (body == nullptr) {
                    Error("tileset '" + source + "'", "cannot be read as " + file);
                    continue;
                }
            }
            if (body->contains("tiles") && (*body)["tiles"].is_array()) {
                for (const Json& tile : (*body)["tiles"]) {
                    // A tile without an id lands under -1, which no lookup reaches, since TileOf
                    // only asks for local ids of 0 and up.
                    tileset.tiles[eng::IntMember(tile, "id", -1)] = ReadPictureTile(tile);
                }
            }
            tilesets_.push_back(std::move(tileset));
        }
        // TileOf relies on this ascending order to find the owner of a gid.
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    }

    static PictureTile ReadPictureTile(const Json& tile) {
        // Missing sizes read as 0, and ConvertObject then leaves the picture offset out instead of
        // dividing by zero.
        PictureTile picture{
            ClassOf(tile), {}, ToFloat(tile, "imagewidth"), ToFloat(tile, "imageheight")};
        if (tile.contains("properties") && tile["properties"].is_array()) {
            for (const Json& property : tile["properties"]) {
                if (eng::TextMember(property, "name") == TiledProject::kPictureOffset &&
                    property.contains("value") && property["value"].is_object()) {
                    picture.offset = {ToFloat(property["value"], "x"),
                                      ToFloat(property["value"], "y")};
                }
            }
        }
        return picture;
    }

    // The tile a tile object shows; Tiled keeps flips in the gid's top bits.
    const PictureTile* TileOf(const Json& object) const {
        // Needs an object that has a "gid"; the caller checks. Returns nullptr if the value is not
        // an integer or no tileset holds the tile.
        constexpr uint32_t kFlipBits = 0xF0000000u;
        if (!object["gid"].is_number_unsigned() && !object["gid"].is_number_integer()) {
            return nullptr;
        }
        // Read as unsigned because a flip in the top bit does not fit a signed int: 0x80000005
        // gives tile 5. After masking, the value always fits.
        int gid = static_cast<int>(object["gid"].get<uint32_t>() & ~kFlipBits);
        const Tileset* owner = nullptr;
        // The last set starting at or below the gid owns it: with sets starting at 1 and 101, gid
        // 105 belongs to the second one as local tile 4.
        for (const Tileset& tileset : tilesets_) {
            if (tileset.firstGid <= gid) {
                owner = &tileset;
            }
        }
        if (owner == nullptr) {
            return nullptr;
        }
        auto it = owner->tiles.find(gid - owner->firstGid);
        return it == owner->tiles.end() ? nullptr : &it->second;
    }

    // Only the direct sublayers of the content group count; a layer of that name nested deeper
    // does not satisfy the check.
    void CheckDynamicGroup(const Json& content) {
        if (content.contains("layers") && content["layers"].is_array()) {
            for (const Json& layer : content["layers"]) {
                if (eng::TextMember(layer, "name") == TiledLevelLoader::kDynamicGroupName) {
                    return;
                }
            }
        }
        Unusable("layer '" + eng::TextMember(content, "name") + "'",
                 "(the content group) has no layer named 'Dynamic'");
    }

    // Tiled colours are "#AARRGGBB" or "#RRGGBB"; ours are "#RRGGBBAA".
    static Json ConvertColor(const std::string& text) {
        // Moves the alpha from front to back: "#80FF0000" becomes "#FF000080". Text of another
        // length, such as "#RRGGBB", is returned unchanged.
        if (text.size() == 9 && text[0] == '#') {
            return "#" + text.substr(3) + text.substr(1, 2);
        }
        return text;
    }

    // An empty optional means the problem is reported and the property must be skipped. A JSON
    // null is a real value: an object property set to nothing, or a property that has no value.
    std::optional<Json> PropertyValue(const Json& property, const std::string& where) {
        std::string type = eng::TextMember(property, "type", "string");
        const Json& value = property.contains("value") ? property["value"] : Json();
        std::string name = eng::TextMember(property, "name");
        if (type == "object") {
            if (!value.is_number_integer()) {
                Error(where, "property '" + name + "' is not an object id");
                return std::nullopt;
            }
            int id = value.get<int>();
            // Tiled writes 0 for an object property that points nowhere, so it is not looked up
            // among the ids.
            if (id == 0) {
                return Json(nullptr);
            }
            if (!objectIds_.contains(id)) {
                Error(where, "property '" + name + "' references object id " + std::to_string(id) +
                                 ", which is not in the map");
                return std::nullopt;
            }
            // Wrapped in an object so that a reference can be told from a plain number.
            return Json{{"id", id}};
        }
        if (type == "color" && value.is_string()) {
            return ConvertColor(value.get<std::string>());
        }
        return value;
    }

    // Properties named "Component.field" grouped by component; others are object fields.
    struct SplitProperties {
        // Component properties are kept in two forms: nested here, to build components from, and
        // flat as "Component.field" in overrides, for nodes made from a prefab.
        std::map<std::string, Json> byComponent;
        Json objectFields = Json::object();
        Json overrides = Json::object();
    };

    // Sorts an item's properties by name. A bad property is reported and dropped without losing
    // the rest.
    SplitProperties Split(const Json& item, const std::string& where) {
        SplitProperties split;
        if (!item.contains("properties")) {
            return split;
        }
        if (!item["properties"].is_array()) {
            Error(where, "field 'properties' is not an array");
            return split;
        }
        for (const Json& property : item["properties"]) {
            std::string name =
                property.is_object() ? eng::TextMember(property, "name") : std::string{};
            if (name.empty()) {
                Error(where, "has a property without a name");
                continue;
            }
            std::optional<Json> value = PropertyValue(property, where);
            if (!value) {
                continue;
            }
            // Cut at the first dot only: "Door.speed" gives the component "Door" and the field
            // "speed", and "Door.a.b" gives the field "a.b". A name without a dot goes to the
            // object fields.
            std::size_t dot = name.find('.');
            if (dot == std::string::npos) {
                split.objectFields[name] = *value;
                continue;
            }
            split.byComponent[name.substr(0, dot)][name.substr(dot + 1)] = *value;
            split.overrides[name] = *value;
        }
        return split;
    }

    Json ComponentsFromProperties(const Json& item, const std::string& where,
                                  const char* requiredComponent) {
        // Builds one component per name found before a dot, in alphabetical order because the map
        // is sorted. Object fields are not used here; callers apply them separately.
        SplitProperties split = Split(item, where);
        Json components = Json::array();
        if (requiredComponent != nullptr) {
            // Indexing the map inserts a null entry if there is none, which the loop below turns
            // into an empty object.
            split.byComponent[requiredComponent];  // always present, even without properties
        }
        for (auto& [type, fields] : split.byComponent) {
            Json component = fields.is_null() ? Json::object() : fields;
            // Set after the fields are copied, so a property named "Something.type" cannot change
            // which component is made.
            component["type"] = type;
            components.push_back(std::move(component));
        }
        return components;
    }

    // Only these three keys reach the node; other names without a dot are ignored. It runs after
    // the map's visibility is written to "active", so an explicit "active" property wins.
    static void ApplyObjectFields(Json& node, const Json& fields) {
        for (const char* key : {"tag", "layer", "active"}) {
            if (fields.contains(key)) {
                node[key] = fields[key];
            }
        }
    }

    // Returns nothing both for layers that are skipped with a warning and for unknown kinds, which
    // count as errors; callers just leave the child out.
    std::optional<Json> ConvertLayerIfUsable(const Json& layer) {
        std::string type = eng::TextMember(layer, "type");
        if (type == "group" || type == "objectgroup") {
            return ConvertLayer(layer);
        }
        if (type == "tilelayer" || type == "imagelayer") {
            eng::Log::Warn("{}: layer '{}' is a {} and is ignored; draw ground as polygons",
                           fileName_, eng::TextMember(layer, "name"), type);
            return std::nullopt;
        }
        Error("layer '" + eng::TextMember(layer, "name") + "'",
              "has an unknown type '" + type + "'");
        return std::nullopt;
    }

    // Calls itself through ConvertLayerIfUsable for sublayers, so the node tree mirrors the
    // nesting of groups in the map.
    Json ConvertLayer(const Json& layer) {
        std::string name = eng::TextMember(layer, "name", "Layer");
        std::string where = "layer '" + name + "'";
        Json node;
        node["name"] = name;
        node["active"] = eng::BoolMember(layer, "visible", true);
        // The vertical offset is negated because y points down in the map and up in the scene.
        node["position"] =
            Json::array({ToFloat(layer, "offsetx") / TiledLevelLoader::kPixelsPerUnit,
                         -ToFloat(layer, "offsety") / TiledLevelLoader::kPixelsPerUnit});
        SplitProperties split = Split(layer, where);
        ApplyObjectFields(node, split.objectFields);
        std::string cls = eng::TextMember(layer, "class");  // a layer's "type" is its kind
        if (!cls.empty()) {
            // A layer with a class is made from a prefab and takes its properties as overrides;
            // one without gets plain components. Both still receive children below.
            node["prefab"] = cls;
            CheckPrefab(cls, split, where);
            node["overrides"] = split.overrides;
        } else {
            node["components"] = ComponentsFromProperties(layer, where, nullptr);
        }
        Json children = Json::array();
        // Sublayers come before objects in the list of children, and each keeps the map's order.
        if (layer.contains("layers") && layer["layers"].is_array()) {
            for (const Json& sublayer : layer["layers"]) {
                if (std::optional<Json> child = ConvertLayerIfUsable(sublayer)) {
                    children.push_back(std::move(*child));
                }
            }
        }
        if (layer.contains("objects") && layer["objects"].is_array()) {
            for (const Json& object : layer["objects"]) {
                if (std::optional<Json> child = ConvertObject(object)) {
                    children.push_back(std::move(*child));
                }
            }
        }
        node["children"] = std::move(children);
        return node;
    }

    // A missing or non-numeric member reads as 0, so callers that must tell the two apart have to
    // check for themselves, as ConvertObject does for x and y.
    static float ToFloat(const Json& item, const char* key) {
        return item.contains(key) && item[key].is_number() ? item[key].get<float>() : 0.0f;
    }

    // The points are relative to the object's own position, so they are scaled and flipped but not
    // moved.
    static Json ToPoints(const Json& points) {
        Json converted = Json::array();
        for (const Json& p : points) {
            converted.push_back(Json::array({ToFloat(p, "x") / TiledLevelLoader::kPixelsPerUnit,
                                             -ToFloat(p, "y") / TiledLevelLoader::kPixelsPerUnit}));
        }
        return converted;
    }

    // The prefab's root components, to check overrides and to find shape fields.
    const Json* PrefabComponents(const std::string& prefab) {
        // Returns nullptr both when the prefab file is missing and when it has no list of
        // components. The result points into the tree LoadJson returned and is not a copy.
        std::string file = eng::SceneIO::PrefabFile(prefab);
        if (!eng::Resources::Exists(file)) {
            return nullptr;
        }
        const Json* tree = eng::Resources::LoadJson(file);
        if (tree == nullptr || !tree->is_object() || !tree->contains("components") ||
            !(*tree)["components"].is_array()) {
            return nullptr;
        }
        return &(*tree)["components"];
    }

    void CheckPrefab(const std::string& prefab, const SplitProperties& split,
                     const std::string& where) {
        std::string file = eng::SceneIO::PrefabFile(prefab);
        if (!eng::Resources::Exists(file)) {
            Error(where, "has class '" + prefab + "', but there is no prefab " + file);
            // Stops after one message; checking the properties as well would repeat the same cause
            // for each component.
            return;
        }
        const Json* components = PrefabComponents(prefab);
        for (const auto& [type, fields] : split.byComponent) {
            // Only root components are searched. A missing component is reported once, naming one
            // of its fields, however many the map sets. Whether the field itself exists is not
            // checked.
            bool found = false;
            if (components != nullptr) {
                for (const Json& component : *components) {
                    found = found || eng::TextMember(component, "type") == type;
                }
            }
            if (!found) {
                Error(where, "property '" + type + "." +
                                 (fields.empty() ? "" : fields.begin().key()) + "': the prefab '" +
                                 prefab + "' has no component '" + type + "'");
            }
        }
    }

    // Shapes drawn in the map fill the prefab's components that declare the matching field:
    // polygons and polylines fill "points" (colliders, paths) and "controlPoints" (drawn
    // shapes), rectangles fill "size".
    void ApplyShape(const std::string& prefab, const char* field, const Json& value,
                    Json& overrides) {
        // Without a component list there is nothing to match, and CheckPrefab has already reported
        // a missing prefab file.
        const Json* components = PrefabComponents(prefab);
        if (components == nullptr) {
            return;
        }
        for (const Json& component : *components) {
            std::string type = eng::TextMember(component, "type");
            std::string key = type + "." + field;
            // The prefab must list the field itself to receive the shape, and if several
            // components list it, each one does. A property typed in the map has already filled
            // its key and wins over the drawn shape.
            if (component.contains(field) && !overrides.contains(key)) {
                overrides[key] = value;
            }
        }
    }

    // Makes one node from one map object. An object that cannot be placed or whose tile is unknown
    // is reported and left out; other problems are reported and the node is still made.
    std::optional<Json> ConvertObject(const Json& object) {
        if (!object.is_object()) {
            Error("layer", "has an object that is not a JSON object");
            return std::nullopt;
        }
        std::string where = Describe(object);
        // Only the position is required. Width, height and rotation fall back to 0, which is
        // normal for points and polygons.
        for (const char* key : {"x", "y"}) {
            if (!object.contains(key) || !object[key].is_number() ||
                !std::isfinite(object[key].get<double>())) {
                Error(where, std::string("field '") + key + "' is missing or not a number");
                return std::nullopt;
            }
        }
        float x = ToFloat(object, "x");
        float y = ToFloat(object, "y");
        float width = ToFloat(object, "width");
        float height = ToFloat(object, "height");
        float rotation = ToFloat(object, "rotation");  // clockwise in the map
        bool isTile = object.contains("gid");
        // For these objects x and y already are the origin their points are measured from, so they
        // must not be shifted to a centre.
        bool hasShape = object.contains("polygon") || object.contains("polyline") ||
                        eng::BoolMember(object, "point", false);
        const PictureTile* tile = isTile ? TileOf(object) : nullptr;
        // With no tileset loaded the gid is let through, and the prefab can then come only from
        // the object's own class.
        if (isTile && tile == nullptr && !tilesets_.empty()) {
            Error(where, "field 'gid' names no tile of the map's tilesets");
            return std::nullopt;
        }
        // Rectangles are placed by their centre, turned about their top-left corner as Tiled
        // does; tile objects hang from their bottom-left corner and turn about it.
        eng::Vec2 origin{x, y};
        // A 40 by 20 rectangle at (100, 200) without rotation gets its centre at (120, 210); a
        // tile object with the same numbers gets (120, 190), because it extends upwards from its
        // corner. The half size is turned first, so a rotated object's centre swings about that
        // corner.
        if (!hasShape && (width > 0 || height > 0)) {
            eng::Vec2 half{width * 0.5f, isTile ? -height * 0.5f : height * 0.5f};
            origin = origin + half.Rotated(rotation);
        }

        Json node;
        // Keeps the map's id, the number that references from PropertyValue carry.
        node["id"] = eng::IntMember(object, "id", 0);
        std::string name = eng::TextMember(object, "name");
        std::string prefab = ClassOf(object);
        if (prefab.empty() && tile != nullptr) {
            prefab = tile->prefab;  // a tile object takes the class of its tile
        }
        if (name.empty()) {
            name = prefab.empty() ? std::string("Object") : prefab;
        }
        node["name"] = name;
        eng::Vec2 position{origin.x / TiledLevelLoader::kPixelsPerUnit,
                           -origin.y / TiledLevelLoader::kPixelsPerUnit};
        // A zero picture size would make the division below fail, so the offset is then left out.
        if (tile != nullptr && tile->width > 0 && tile->height > 0) {
            // The tile shows the prefab's picture where the game draws it; the prefab's origin
            // is that far from the picture's centre, turned and stretched with the tile.
            eng::Vec2 stretch{width / tile->width, height / tile->height};
            // The offset is already in scene units, so it is stretched but not divided by pixels:
            // a 100 pixel picture drawn 50 wide has a stretch of 0.5, and an offset of 2 counts as
            // 1. The angle is negated because position has y pointing up by now.
            position = position -
                       eng::Vec2{tile->offset.x * stretch.x, tile->offset.y * stretch.y}.Rotated(
                           -rotation);
        }
        node["position"] = Json::array({position.x, position.y});
        // Clockwise angles in the map become counter-clockwise ones in the scene.
        node["rotation"] = -rotation;
        node["active"] = eng::BoolMember(object, "visible", true);
        SplitProperties split = Split(object, where);
        ApplyObjectFields(node, split.objectFields);

        // An object without a class becomes a plain node with the components its properties name.
        // It is finished here, as the shape steps below only fill fields a prefab declares.
        if (prefab.empty()) {
            node["components"] = ComponentsFromProperties(object, where, nullptr);
            return node;
        }
        CheckPrefab(prefab, split, where);
        // Starts from the typed properties, so that ApplyShape sees which keys are already taken.
        Json overrides = split.overrides;
        const char* shapeKey = object.contains("polygon")    ? "polygon"
                               : object.contains("polyline") ? "polyline"
                                                             : nullptr;
        if (shapeKey != nullptr) {
            Json points = ToPoints(object[shapeKey]);
            // Both names are tried for each shape; ApplyShape does nothing for components that
            // lack the field.
            for (const char* field : {"points", "controlPoints"}) {
                ApplyShape(prefab, field, points, overrides);
            }
        } else if (!isTile && width > 0 && height > 0) {
            // Tile objects are kept out, since their width and height only stretch the picture.
            ApplyShape(prefab, "size",
                       Json::array({width / TiledLevelLoader::kPixelsPerUnit,
                                    height / TiledLevelLoader::kPixelsPerUnit}),
                       overrides);
        }
        node["prefab"] = prefab;
        node["overrides"] = std::move(overrides);
        return node;
    }

    std::string fileName_;
    std::vector<std::string> errors_;
    // The first reason to refuse the map; empty means the map can be used.
    std::string unusable_;
    // Filled by CollectObjectIds before the conversion and only read afterwards.
    std::set<int> objectIds_;
    // Sorted by firstGid once ReadTilesets has finished.
    std::vector<Tileset> tilesets_;
};

}  // namespace

std::string TiledLevelLoader::MapFile(std::string_view resourcePath) {
    // The resource path has neither folder nor extension: "a/3" gives "levels/a/3.tmj".
    return "levels/" + std::string(resourcePath) + ".tmj";
}

bool TiledLevelLoader::Exists(std::string_view resourcePath) {
    return eng::Resources::Exists(MapFile(resourcePath));
}

TiledLevelLoader::Result TiledLevelLoader::Convert(const eng::Json& map,
                                                   std::string_view fileName) {
    // Works on JSON already in memory, but still reads tilesets and prefabs through Resources.
    // fileName therefore has to be the path within the assets, or relative tilesets will not be
    // found. Errors are returned here, not logged.
    MapConverter converter{std::string(fileName)};
    Result result;
    result.tree = converter.Convert(map);
    result.errors = std::move(converter.errors());
    result.unusable = std::move(converter.unusable());
    return result;
}

TiledLevelLoader::Result TiledLevelLoader::Load(std::string_view resourcePath) {
    std::string file = MapFile(resourcePath);
    Result result;
    if (!eng::Resources::Exists(file)) {
        // Both early failures fill unusable and errors alike, so a caller may look at either one;
        // the tree stays empty.
        result.unusable = file + ": there is no such map";
        result.errors.push_back(result.unusable);
        eng::Log::Error("{}", result.unusable);
        return result;
    }
    const eng::Json* map = eng::Resources::LoadJson(file);
    if (map == nullptr) {
        // The resource cache has already logged why.
        result.unusable = file + ": not valid JSON";
        result.errors.push_back(result.unusable);
        return result;
    }
    result = Convert(*map, file);
    // Logs the full list, including the reason for a refusal, because Unusable adds that to the
    // errors too.
    for (const std::string& error : result.errors) {
        eng::Log::Error("{}", error);
    }
    return result;
}

std::optional<eng::Json> TiledLevelLoader::LoadTemplate(std::string_view resourcePath) {
    // The result is empty if the map is missing, invalid or refused. The reasons are then found
    // only in the log.
    return Load(resourcePath).tree;
}

}  // namespace tovarra
