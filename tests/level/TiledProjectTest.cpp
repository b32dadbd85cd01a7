/*
 * Checks the declarations Tiled reads about the game's prefabs, generated from the prefabs
 * themselves. Each test starts from a fresh generation against the real assets folder, keeping the
 * raw text for comparison with the shipped files and parsed JSON for looking inside. The later
 * tests close the circle: they build maps out of the generated declarations and picture tiles,
 * convert them with the level loader, and expect the same prefabs, values and positions back. The
 * assets root has to be set and the project settings loaded before anything is generated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProjectSettings.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "level/TiledLevelLoader.h"
#include "level/TiledProject.h"

namespace tovarra {
namespace {

using eng::Json;

// Added to each stale-file message, so whoever changed a prefab sees at once how to write the
// files anew.
const char* const kRefreshCommand =
    "refresh it with: ./build/tovarra --write-tiled-project "
    "assets/levels/Block/Block.tiled-project";

// An absent file yields a marker text instead of failing, so it shows up as an ordinary difference
// in the first line.
std::string ShippedText(const std::string& relativePath) {
    return eng::Resources::LoadText(relativePath).value_or("(missing)");
}

// Swaps the last part of the project's path for `file`: "a/b.tiled-project" with "c" gives "a/c".
// Without a slash, rfind returns npos, adding 1 wraps to 0, and the bare file name is left.
std::string BesideProject(const char* file) {
    std::string project = TiledProject::kProjectFile;
    return project.substr(0, project.rfind('/') + 1) + file;
}

std::string ObjectTypesPath() {
    return BesideProject(TiledProject::kObjectTypesFile);
}

// "line 12: wanted ... shipped ...", or empty when the texts are the same; whole files would
// bury the one line that changed.
std::string FirstDifference(const std::string& wanted, const std::string& shipped) {
    std::istringstream a(wanted);
    std::istringstream b(shipped);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(a, lineA));
        bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return {};
        }
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(line) + ": generated '" + (moreA ? lineA : "(end)") +
                   "', shipped '" + (moreB ? lineB : "(end)") + "'";
        }
    }
}

// Gives the first match, or null when no item has the name. The pointer leads into the list passed
// in, so that list must outlive it and stay unchanged meanwhile.
const Json* FindByName(const Json& list, const std::string& name) {
    for (const Json& item : list) {
        if (item.value("name", "") == name) {
            return &item;
        }
    }
    return nullptr;
}

class TiledProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::SetRoot(TOVARRA_DEFAULT_ASSETS_DIR);
        ASSERT_TRUE(ProjectSettings::Load());  // the prefabs name layers declared there
        // Comes after the root and the settings, as generation reads the prefabs from that root.
        // Parsing throws on malformed JSON, which fails the test before its body runs.
        files_ = TiledProject::Generate();
        project_ = Json::parse(files_.project);
        objectTypes_ = Json::parse(files_.objectTypes);
        tileset_ = Json::parse(files_.tileset);
    }

    TiledProject::Files files_;
    Json project_;
    Json objectTypes_;
    Json tileset_;
};

TEST_F(TiledProjectTest, ShippedDeclarationsAreCurrent) {
    EXPECT_EQ(FirstDifference(files_.project, ShippedText(TiledProject::kProjectFile)), "")
        << TiledProject::kProjectFile << " no longer matches the prefabs; " << kRefreshCommand;
    EXPECT_EQ(FirstDifference(files_.objectTypes, ShippedText(ObjectTypesPath())), "")
        << ObjectTypesPath() << " no longer matches the prefabs; " << kRefreshCommand;
    std::string tileset = BesideProject(TiledProject::kTilesetFile);
    EXPECT_EQ(FirstDifference(files_.tileset, ShippedText(tileset)), "")
        << tileset << " no longer matches the prefabs; " << kRefreshCommand;
    // Without this, an empty set of pictures would let the loop below pass without having compared
    // anything.
    ASSERT_FALSE(files_.pictures.empty());
    for (const auto& [name, text] : files_.pictures) {
        std::string picture = BesideProject(TiledProject::kPictureFolder) + "/" + name;
        EXPECT_EQ(FirstDifference(text, ShippedText(picture)), "")
            << picture << " no longer matches its sprite; " << kRefreshCommand;
    }
}

// A designer opens every mode's maps from the one project, so each reads the same classes.
TEST_F(TiledProjectTest, ListsTheFolderOfEveryModeThatHoldsLevels) {
    const Json& folders = project_["folders"];
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders[0], ".") << "the project's own maps come first";
    for (const std::string mode : {"Dungeon"}) {
        // A mode whose folder is absent is passed over, so the list may name modes that have no
        // levels yet.
        if (!std::filesystem::is_directory(eng::Resources::Root() / "levels" / mode)) {
            continue;
        }
        EXPECT_NE(std::find(folders.begin(), folders.end(), "../" + mode), folders.end())
            << folders.dump();
    }
    // The "." checked above already stands for this folder; naming it a second time through its
    // parent would list the same maps twice.
    EXPECT_EQ(std::find(folders.begin(), folders.end(), "../Block"), folders.end())
        << "the project's own folder is listed once: " << folders.dump();
}

TEST_F(TiledProjectTest, DeclaresFieldsWithTheirTiledTypesAndPrefabDefaults) {
    struct Case {
        const char* prefab;
        const char* member;
        const char* type;
        const char* propertyType;  // "" when the member has none
        Json value;
    };
    // Each row names a prefab, one of its fields, and the type and default Tiled should offer.
    // Water and RedPuddle share the field Water.waterType but differ in value, -1 against 1, so
    // the defaults must come from the prefab and not from the component. Tiled writes colours with
    // alpha first, so in "#99ffe27a" the 99 is the opacity.
    const std::vector<Case> cases = {
        {"Key", "Key.id", "int", "", 0},
        {"Key", "SpriteRenderer.color", "color", "", "#99ffe27a"},
        {"Lever", "Lever.colorType", "string", "ColorType", "Red"},
        {"MoveablePlatform", "MoveablePlatform.travel", "class", "Vec2", {{"x", 0}, {"y", 0}}},
        {"MoveablePlatform", "MoveablePlatform.speed", "float", "", 1.5},
        {"Hero", "PlayerController.id", "int", "", 0},
        {"Water", "Water.waterType", "int", "", -1},
        {"RedPuddle", "Water.waterType", "int", "", 1},
        {"Door", "BoxCollider2D.isTrigger", "bool", "", true},
        {"decor/Tree", "SpriteRenderer.sprite", "string", "", "sprites/level/tree.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " " + c.member);
        // Every row is looked up in both generated files, as they have to agree.
        const Json* type = FindByName(objectTypes_, c.prefab);
        ASSERT_NE(type, nullptr);
        const Json* member = FindByName((*type)["properties"], c.member);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ((*member)["type"], c.type);
        // The object types file spells this key in small letters, while the project file below has
        // a capital T. A member without one reads as empty text, which matches the rows that leave
        // it blank.
        EXPECT_EQ(member->value("propertytype", ""), c.propertyType);
        EXPECT_EQ((*member)["value"], c.value);

        const Json* cls = FindByName(project_["propertyTypes"], c.prefab);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ((*cls)["type"], "class");
        const Json* projectMember = FindByName((*cls)["members"], c.member);
        ASSERT_NE(projectMember, nullptr);
        EXPECT_EQ(projectMember->value("propertyType", ""), c.propertyType);
        EXPECT_EQ((*projectMember)["value"], c.value);
    }
}

TEST_F(TiledProjectTest, NamedFieldsBecomeEnums) {
    const Json* colors = FindByName(project_["propertyTypes"], "ColorType");
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ((*colors)["type"], "enum");
    EXPECT_EQ((*colors)["storageType"], "string");
    // Array comparison is ordered, so a reordered enum fails here just as a missing name does.
    EXPECT_EQ((*colors)["values"],
              Json::array({"Red", "Blue", "Purple", "Green", "Yellow", "Cyan", "Orange"}));
    // Code-only prefabs are no map classes.
    EXPECT_EQ(FindByName(objectTypes_, "ui/ChoiceCard"), nullptr);
    EXPECT_EQ(FindByName(objectTypes_, "effects/SmokePuff"), nullptr);
}

// A map holding one object of the prefab with every declared member set as Tiled writes it.
Json MapWithEveryMember(const std::string& prefab, const Json& members) {
    // The declared members already have the name, type and value form of an object's properties,
    // so they go in unchanged.
    Json object = {{"id", 1}, {"name", "Probe"}, {"type", prefab},
                   {"x", 64}, {"y", 64},         {"properties", members}};
    // Dynamic is listed first, which puts the Things layer at index 1. The tests rely on this when
    // they reach the object through children 0, 1 and 0.
    Json dynamic = {{"type", "objectgroup"}, {"name", "Dynamic"}, {"objects", Json::array()}};
    Json things = {{"type", "objectgroup"}, {"name", "Things"}, {"objects", {object}}};
    Json content = {{"type", "group"}, {"name", "Content"}, {"layers", {dynamic, things}}};
    return {{"orientation", "orthogonal"}, {"layers", {content}}};
}

// A describing archive needs a mapper, but the comparison is about plain values. Writing each
// reference as null keeps two separately built objects from differing merely by whom they point
// to.
class NoReferences : public eng::ReferenceMapper {
public:
    Json WriteObject(const eng::GameObject*) override { return nullptr; }
    eng::GameObject* ReadObject(const Json&) override { return nullptr; }
};

// Every field of the object's components, by "Component.field".
Json FieldsOf(const eng::GameObject& object) {
    Json fields = Json::object();
    for (const auto& component : object.components()) {
        // Each component writes its own fields through Reflect, the same method that loading uses,
        // so the names match those in the declarations. The shapes are collected because the
        // archive asks for them and are then dropped. Two components of one type would share their
        // keys, and the later would win.
        NoReferences references;
        Json values = Json::object();
        std::vector<eng::FieldShape> shapes;
        eng::Archive describer = eng::Archive::Describer(values, shapes, references);
        component->Reflect(describer);
        for (const auto& [field, value] : values.items()) {
            fields[std::string(component->TypeName()) + "." + field] = value;
        }
    }
    return fields;
}

// Fields are floats: a value survives when it is the same float.
bool SameValue(const Json& a, const Json& b) {
    // Compared as floats because 0.1 read from JSON is a double and differs from a stored 0.1f
    // widened to double, although both narrow to the same float.
    if (a.is_number() && b.is_number()) {
        return a.get<float>() == b.get<float>();
    }
    // Vectors and colours arrive as arrays, so the float rule is applied item by item. Arrays of
    // different length fall through to the plain comparison and are unequal.
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameValue(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

// Whatever a designer sets from the declarations loads without a complaint and lands in the
// field it names, in the game's own form.
TEST_F(TiledProjectTest, EveryDeclaredMemberLoadsIntoItsField) {
    // Goes over the generated list rather than a fixed one, so a newly declared prefab is covered
    // without touching the test.
    for (const Json& type : objectTypes_) {
        const std::string prefab = type["name"];
        SCOPED_TRACE(prefab);
        TiledLevelLoader::Result converted =
            TiledLevelLoader::Convert(MapWithEveryMember(prefab, type["properties"]), "probe");
        ASSERT_TRUE(converted.tree.has_value()) << converted.unusable;
        EXPECT_TRUE(converted.errors.empty()) << converted.errors.front();
        // A copy of the single object's node, so that switching it off leaves the converted tree
        // alone. The plain prefab below is read inactive as well, which keeps the two alike apart
        // from the members set.
        Json node = (*converted.tree)["children"][0]["children"][1]["children"][0];
        node["active"] = false;

        // Emptied for each prefab, so an error found below belongs to this one.
        eng::Log::ClearCaptured();
        eng::World scratch;
        eng::GameObject* built = eng::SceneIO::ReadTree(scratch, node, nullptr, "probe");
        ASSERT_NE(built, nullptr);
        for (const eng::LogLine& line : eng::Log::Captured()) {
            EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        }
        // Setting every member to its declared default changes nothing the prefab holds.
        eng::GameObject* plain = eng::SceneIO::ReadTree(
            scratch, {{"prefab", prefab}, {"active", false}}, nullptr, "probe");
        ASSERT_NE(plain, nullptr);
        Json withMembers = FieldsOf(*built);
        Json asShipped = FieldsOf(*plain);
        for (const Json& member : type["properties"]) {
            const std::string name = member["name"];
            // Checked before indexing, since the index operator on a JSON object would add a
            // missing key as null instead of reporting it.
            ASSERT_TRUE(withMembers.contains(name)) << name;
            EXPECT_TRUE(SameValue(withMembers[name], asShipped[name]))
                << name << ": " << withMembers[name] << " instead of " << asShipped[name];
        }
    }
}

// A map in the project's folder whose one object layer holds `objects`, with the prefab pictures.
Json MapOfPictures(const Json& objects) {
    Json dynamic = {{"type", "objectgroup"}, {"name", "Dynamic"}, {"objects", Json::array()}};
    Json things = {{"type", "objectgroup"}, {"name", "Things"}, {"objects", objects}};
    Json content = {{"type", "group"}, {"name", "Content"}, {"layers", {dynamic, things}}};
    // With firstgid at 1, the tile with id 0 has gid 1, which is why the helper below adds one to
    // the id. The source is a bare file name and is found relative to the map.
    return {{"orientation", "orthogonal"},
            {"tilesets", {{{"firstgid", 1}, {"source", TiledProject::kTilesetFile}}}},
            {"layers", {content}}};
}

TiledLevelLoader::Result ConvertBesideProject(const Json& map) {
    // The path puts the map in the project's folder, where the relative tileset source leads to
    // the shipped tileset.
    return TiledLevelLoader::Convert(map, BesideProject("Probe.tmj"));
}

// The tile object Tiled keeps for a picture showing the prefab at `origin` (world units) turned
// `turn` degrees clockwise: anchored at the picture's bottom-left corner, turned about it.
Json TileObjectFor(const Json& tile, eng::Vec2 origin, float turn, uint32_t gidBits) {
    // The first property of a tile holds the way from the prefab's origin to the centre of its
    // picture, in world units.
    const Json& offset = tile["properties"][0]["value"];
    // A clockwise turn is negative with y up and positive with y down, hence -turn here and turn
    // for the anchor. For origin (5, 3), offset (1, 0) and a turn of 90, the centre is (5, 2), or
    // (160, -64) in pixels at 32 a unit. A 64 by 32 picture then has its anchor at (160, -64)
    // minus (16, 32), which is (144, -96).
    eng::Vec2 centre =
        origin + eng::Vec2{offset["x"].get<float>(), offset["y"].get<float>()}.Rotated(-turn);
    eng::Vec2 mapCentre{centre.x * TiledLevelLoader::kPixelsPerUnit,
                        -centre.y * TiledLevelLoader::kPixelsPerUnit};
    float width = tile["imagewidth"];
    float height = tile["imageheight"];
    eng::Vec2 anchor = mapCentre - eng::Vec2{width * 0.5f, -height * 0.5f}.Rotated(turn);
    return {{"id", tile["id"].get<int>() + 1},
            {"gid", (tile["id"].get<uint32_t>() + 1) | gidBits},
            {"x", anchor.x},
            {"y", anchor.y},
            {"width", width},
            {"height", height},
            {"rotation", turn}};
}

TEST_F(TiledProjectTest, PictureTilesPlaceTheirPrefabWhereThePictureShows) {
    // Tiled keeps the horizontal flip in the highest bit of the gid, beside the tile number. It is
    // set for the turned case, so the loader has to take it off before looking up the tile: gid 5
    // arrives as 0x80000005 and must still find tile 4.
    constexpr uint32_t kFlippedAcross = 0x80000000u;
    const eng::Vec2 origin{5.0f, 3.0f};
    ASSERT_FALSE(tileset_["tiles"].empty());
    for (const Json& tile : tileset_["tiles"]) {
        // Tiled sizes an image collection tile by its image: the picture is drawn at map scale.
        std::string image = tile["image"];
        // Looks for the size as the picture's text spells it, for example width="64" height="32".
        // If the two differed, the picture in the editor would not match the area the prefab
        // covers.
        std::string size = "width=\"" + std::to_string(tile["imagewidth"].get<int>()) +
                           "\" height=\"" + std::to_string(tile["imageheight"].get<int>()) + "\"";
        bool sized = false;
        for (const auto& [name, text] : files_.pictures) {
            // Both conditions must hold for the same picture; another one that happens to have
            // this size does not count.
            sized = sized || (image.ends_with("/" + name) && text.find(size) != std::string::npos);
        }
        EXPECT_TRUE(sized) << image << " is not drawn at " << size;
        for (float turn : {0.0f, 90.0f}) {
            SCOPED_TRACE(tile["type"].get<std::string>() + " turned " + std::to_string(turn));
            Json object = TileObjectFor(tile, origin, turn, turn > 0 ? kFlippedAcross : 0u);
            TiledLevelLoader::Result converted =
                ConvertBesideProject(MapOfPictures(Json::array({object})));
            ASSERT_TRUE(converted.tree.has_value()) << converted.unusable;
            EXPECT_TRUE(converted.errors.empty()) << converted.errors.front();
            const Json& node = (*converted.tree)["children"][0]["children"][1]["children"][0];
            // The object carries neither a class nor a name of its own, so both have to be taken
            // from the tile.
            EXPECT_EQ(node["prefab"], tile["type"]);
            EXPECT_EQ(node["name"], tile["type"]);
            // The position went from units to pixels and through two rotations in floats, so it
            // comes back only to within a small rounding error.
            EXPECT_NEAR(node["position"][0].get<float>(), origin.x, 1e-3f);
            EXPECT_NEAR(node["position"][1].get<float>(), origin.y, 1e-3f);
            EXPECT_FLOAT_EQ(node["rotation"].get<float>(), -turn);
        }
    }
}

// Three faults, each of which must be named in the error: a gid beyond the tiles, a tileset file
// that does not exist, and a tileset path that leaves the assets folder.
TEST_F(TiledProjectTest, UnknownTilesAndUnreadableTilesetsAreErrorsNamingThem) {
    Json object = {{"id", 7}, {"name", "Lost"}, {"gid", 999}, {"x", 0}, {"y", 0}};
    TiledLevelLoader::Result converted = ConvertBesideProject(MapOfPictures(Json::array({object})));
    ASSERT_EQ(converted.errors.size(), 1u);
    EXPECT_NE(converted.errors[0].find("object 'Lost' (id 7) field 'gid'"), std::string::npos)
        << converted.errors[0];

    Json missing = MapOfPictures(Json::array({object}));
    missing["tilesets"][0]["source"] = "Nowhere.tsj";
    converted = ConvertBesideProject(missing);
    ASSERT_FALSE(converted.errors.empty());
    EXPECT_NE(converted.errors[0].find("Nowhere.tsj"), std::string::npos) << converted.errors[0];

    Json outside = MapOfPictures(Json::array({object}));
    // The map lies only two folders below the assets root, so four steps up lead out of it. The
    // error has to speak of where the path points and not merely of an unreadable file.
    outside["tilesets"][0]["source"] = "../../../../etc/Prefabs.tsj";
    converted = ConvertBesideProject(outside);
    ASSERT_FALSE(converted.errors.empty());
    EXPECT_NE(converted.errors[0].find("outside the assets folder"), std::string::npos)
        << converted.errors[0];
}

}  // namespace
}  // namespace tovarra
