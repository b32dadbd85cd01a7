/*
 * Turns object trees into JSON and JSON into live objects, for scenes, prefabs and copies alike.
 * Reading goes in steps: build the objects switched off and queue their components, read the
 * queued fields, apply prefab overrides, restore the active flags, then activate the top object.
 * The order matters, since a reference can be resolved only once its target exists, and an
 * override must land on top of the prefab's own value. Ids count within one tree or one placed
 * prefab, so each has its own scope. Copying an object is a write followed by a read.
 */
#include "engine/SceneIO.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tags.h"
#include "engine/World.h"

namespace eng {
namespace {

constexpr int kMaxPrefabNesting = 16;

// Writes internal references as ids and external ones as live handles.
class TreeWriter final : public ReferenceMapper {
public:
    explicit TreeWriter(const GameObject& root) : root_(root) {}

    // Inside the tree an id makes the copy refer to its own parts; outside it, slot and generation
    // make the copy refer to the same live object as the original. Such a handle means something
    // only within the running program.
    Json WriteObject(const GameObject* object) override {
        if (object == nullptr) {
            return nullptr;
        }
        if (object->IsChildOf(root_)) {
            return Json{{"id", IdOf(object)}};
        }
        return Json{{"handle", Json::array({object->slot(), object->generation()})}};
    }

    GameObject* ReadObject(const Json&) override { return nullptr; }

    // Numbers count up from 1 in the order objects are first met, whether by writing or by
    // reference. If the root, as 1, refers to a grandchild, that becomes 2 and keeps it when its
    // own node is written; a child met later gets 3.
    int IdOf(const GameObject* object) {
        auto [it, inserted] = ids_.emplace(object, static_cast<int>(ids_.size()) + 1);
        return it->second;
    }

    Json Write(const GameObject& object) {
        Json node;
        node["id"] = IdOf(&object);
        node["name"] = object.name;
        if (object.tag != "Untagged") {
            node["tag"] = object.tag;
        }
        // A layer without a name is written as its number, and the reader takes both forms.
        std::string layerName = Layers::LayerToName(object.layer);
        node["layer"] = layerName.empty() ? Json(object.layer) : Json(layerName);
        node["active"] = object.activeSelf();
        node["position"] = Json::array({object.localPosition().x, object.localPosition().y});
        node["rotation"] = object.localRotation();
        node["scale"] = Json::array({object.localScale().x, object.localScale().y});
        Json components = Json::array();
        for (const auto& component : object.components()) {
            if (component->isDestroying()) {
                continue;
            }
            Json fields = Json::object();
            Archive archive = Archive::Writer(fields, *this);
            component->Reflect(archive);
            // Written after Reflect, so these two keys win over a reflected field of the same
            // name.
            fields["type"] = std::string(component->TypeName());
            fields["enabled"] = component->enabled();
            components.push_back(std::move(fields));
        }
        node["components"] = std::move(components);
        Json children = Json::array();
        for (const auto& childObject : object.children()) {
            if (!childObject->isDestroying()) {
                children.push_back(Write(*childObject));
            }
        }
        node["children"] = std::move(children);
        return node;
    }

private:
    const GameObject& root_;
    std::unordered_map<const GameObject*, int> ids_;
};

// A component that exists but whose fields are still unread. It points into the JSON tree and into
// a scope the reader owns, so the tree, be it the caller's or one in the Resources cache, has to
// stay in place until ReadAllFields is done.
struct PendingComponent {
    Handle<Component> component;
    const Json* fields;
    std::string context;
    std::unordered_map<int, Handle<GameObject>>* scope;
    GameObject* scopeRoot;
};

// Builds objects first and reads fields second, so references may point forward in the file.
class TreeReader final : public ReferenceMapper {
public:
    TreeReader(World& world, std::string fileName)
        : world_(world), fileName_(std::move(fileName)) {}

    GameObject* Build(const Json& node, GameObject* parent, int depth) {
        std::unordered_map<int, Handle<GameObject>>& scope = NewScope();
        return BuildNode(node, parent, depth, scope, nullptr);
    }

    // Each component reads with the scope and root of the tree it came from, since id 1 in a
    // prefab and id 1 in the scene are different objects. Overrides come last so they replace what
    // was just read.
    void ReadAllFields() {
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            PendingComponent& entry = pending_[i];
            Component* component = entry.component.Get();
            if (component == nullptr) {
                continue;
            }
            currentScope_ = entry.scope;
            currentRoot_ = entry.scopeRoot;
            Archive archive = Archive::Reader(*entry.fields, *this, entry.context);
            component->Reflect(archive);
            errors_ += archive.errorCount();
        }
        ApplyOverrides();
    }

    Json WriteObject(const GameObject*) override { return nullptr; }

    // Tries id, then path, then handle. An id with no entry in the current scope reads as null, as
    // does a reference of any other shape; a path is looked up from the current root.
    GameObject* ReadObject(const Json& reference) override {
        if (!reference.is_object()) {
            return nullptr;
        }
        if (auto id = reference.find("id"); id != reference.end() && id->is_number_integer()) {
            if (currentScope_ == nullptr) {
                return nullptr;
            }
            auto it = currentScope_->find(id->get<int>());
            return it != currentScope_->end() ? it->second.Get() : nullptr;
        }
        if (auto path = reference.find("path"); path != reference.end() && path->is_string()) {
            return currentRoot_ != nullptr ? currentRoot_->Find(path->get<std::string>()) : nullptr;
        }
        if (auto handle = reference.find("handle");
            handle != reference.end() && handle->is_array() && handle->size() == 2) {
            return Handle<GameObject>::FromRaw((*handle)[0].get<uint32_t>(),
                                               (*handle)[1].get<uint32_t>())
                .Get();
        }
        return nullptr;
    }

    int errors() const { return errors_; }

private:
    struct Override {
        Handle<GameObject> target;
        const Json* overrides;
        std::string context;
        std::unordered_map<int, Handle<GameObject>>* scope;
        GameObject* scopeRoot;
    };

    // Components and overrides keep pointers to their scope, so each map lives on the heap and
    // does not move when the list grows.
    std::unordered_map<int, Handle<GameObject>>& NewScope() {
        scopes_.push_back(std::make_unique<std::unordered_map<int, Handle<GameObject>>>());
        return *scopes_.back();
    }

    void Error(const std::string& object, std::string_view problem) {
        ++errors_;
        Log::Error("{}: object '{}' {}", fileName_, object, problem);
    }

    // Builds one node and everything below it. A node that fails yields null and its subtree is
    // skipped, while its siblings are still built. Children get the same depth, since it counts
    // nested prefabs and not tree levels.
    GameObject* BuildNode(const Json& node, GameObject* parent, int depth,
                          std::unordered_map<int, Handle<GameObject>>& scope,
                          GameObject* scopeRoot) {
        if (!node.is_object()) {
            Error(parent != nullptr ? parent->Path() + "/?" : "?", "is not a JSON object");
            return nullptr;
        }
        std::string name = TextMember(node, "name", "GameObject");
        currentBuildScope_ = &scope;
        GameObject* object = nullptr;
        if (auto prefab = node.find("prefab"); prefab != node.end()) {
            object = BuildPrefabInstance(node, *prefab, parent, depth, name);
        } else {
            object = &world_.CreateObject(name, parent);
        }
        if (object == nullptr) {
            return nullptr;
        }
        if (scopeRoot == nullptr) {
            scopeRoot = object;
        }
        // For a placed prefab this is the placing file's id; the prefab root's own id went into
        // the inner scope, so equal numbers do not clash.
        if (auto id = node.find("id"); id != node.end() && id->is_number_integer()) {
            scope[id->get<int>()] = object;
        }
        ApplyObjectFields(node, *object);
        // A placing node gets its components from the prefab file and changes them through
        // overrides; its children are added below the instance.
        if (!node.contains("prefab")) {
            BuildComponents(node, *object, scope, scopeRoot);
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                Error(object->Path(), "field 'children' is not an array");
            } else {
                for (const Json& childNode : *children) {
                    BuildNode(childNode, object, depth, scope, scopeRoot);
                }
            }
        }
        return object;
    }

    // Builds the prefab's tree in a fresh scope, so two instances of one file never share ids. The
    // file name and build scope are swapped for the inner build and put back afterwards, so later
    // errors and overrides belong to the placing file again.
    GameObject* BuildPrefabInstance(const Json& node, const Json& prefab, GameObject* parent,
                                    int depth, const std::string& name) {
        std::string where = parent != nullptr ? parent->Path() + "/" + name : name;
        if (!prefab.is_string()) {
            Error(where, "field 'prefab' is not a text");
            return nullptr;
        }
        // The outer tree has depth 0 and each prefab adds one, so 16 prefabs may sit inside each
        // other and the 17th is refused. A prefab that places itself ends here with an error
        // instead of recursing without end.
        if (depth >= kMaxPrefabNesting) {
            Error(where, "nests prefabs too deeply");
            return nullptr;
        }
        std::string file = SceneIO::PrefabFile(prefab.get<std::string>());
        const Json* tree = Resources::LoadJson(file);
        if (tree == nullptr) {
            Error(where, "names a prefab that cannot be loaded: " + prefab.get<std::string>());
            return nullptr;
        }
        std::string outerFile = std::exchange(fileName_, file);
        std::unordered_map<int, Handle<GameObject>>* outerScope = currentBuildScope_;
        std::unordered_map<int, Handle<GameObject>>& innerScope = NewScope();
        GameObject* object = BuildNode(*tree, parent, depth + 1, innerScope, nullptr);
        fileName_ = outerFile;
        currentBuildScope_ = outerScope;
        if (object != nullptr) {
            // Without a name on the placing node, name holds the default and would overwrite the
            // prefab's own.
            if (node.contains("name")) {
                object->name = name;
            }
            if (auto overrides = node.find("overrides"); overrides != node.end()) {
                // An instance inside the prefab has queued its overrides already, so those of the
                // outermost placing node are applied last and win. They carry the outer scope: id
                // 3 in an override means object 3 of the placing file.
                overrides_.push_back({object, &*overrides,
                                      fileName_ + ": object '" + object->Path() + "'", outerScope,
                                      nullptr});
            }
        }
        return object;
    }

    void ApplyObjectFields(const Json& node, GameObject& object) {
        std::string where = object.Path();
        Json fields = node;
        fields.erase("components");
        fields.erase("children");
        fields.erase("overrides");
        Archive archive = Archive::Reader(fields, *this, fileName_ + ": object '" + where + "'");
        if (auto tag = node.find("tag"); tag != node.end()) {
            archive.Field("tag", object.tag);
            if (!Tags::IsDeclared(object.tag)) {
                archive.ReportError("tag", "names a tag the project does not declare: " +
                                               QuoteShortText(object.tag));
            }
        }
        if (auto layer = node.find("layer"); layer != node.end()) {
            if (layer->is_string()) {
                // An unknown name is reported and leaves the layer as it was.
                int index = Layers::NameToLayer(layer->get<std::string>());
                if (index < 0) {
                    archive.ReportError("layer", "names an unknown layer: " + QuoteShort(*layer));
                } else {
                    object.layer = index;
                }
            } else {
                archive.Field("layer", object.layer);
            }
        }
        Vec2 position = object.localPosition();
        float rotation = object.localRotation();
        Vec2 scale = object.localScale();
        archive.Field("position", position);
        archive.Field("rotation", rotation);
        archive.Field("scale", scale);
        object.SetLocalPosition(position);
        object.SetLocalRotation(rotation);
        object.SetLocalScale(scale);
        // A prefab instance passes here twice (its own file, then the placing node); the flag
        // the first pass wanted stands unless the placing node says otherwise.
        auto known = deferredIndex_.find(&object);
        // On the second pass activeSelf says nothing useful, since the first switched the object
        // off: a prefab wanting true would come back as false.
        bool active = known != deferredIndex_.end() ? deferredActive_[known->second].second
                                                    : object.activeSelf();
        archive.Field("active", active);
        errors_ += archive.errorCount();
        // Activation is applied after every field is read, so Awake sees a complete tree.
        if (known != deferredIndex_.end()) {
            deferredActive_[known->second].second = active;
        } else {
            deferredIndex_[&object] = deferredActive_.size();
            deferredActive_.push_back({&object, active});
        }
        // Switched off before BuildComponents runs, so a component is added to an inactive object
        // and does not wake with its fields unread.
        object.SetActive(false);
    }

    // Adds the components in file order and queues their JSON. Only the enabled flag is set at
    // once; the rest waits until every object exists, because a field may refer to one built
    // later. An entry with a missing or unknown type is counted as an error and skipped without
    // losing the others.
    void BuildComponents(const Json& node, GameObject& object,
                         std::unordered_map<int, Handle<GameObject>>& scope,
                         GameObject* scopeRoot) {
        auto components = node.find("components");
        if (components == node.end()) {
            return;
        }
        if (!components->is_array()) {
            Error(object.Path(), "field 'components' is not an array");
            return;
        }
        for (const Json& fields : *components) {
            std::string type = TextMember(fields, "type");
            if (type.empty()) {
                Error(object.Path(), "has a component without a 'type'");
                continue;
            }
            std::unique_ptr<Component> created = ComponentRegistry::Create(type);
            if (!created) {
                Error(object.Path(), "uses an unknown component type '" + type + "'");
                continue;
            }
            Component* component = object.AddComponentByName(type);
            if (component == nullptr) {
                continue;
            }
            if (auto enabled = fields.find("enabled");
                enabled != fields.end() && enabled->is_boolean()) {
                component->SetEnabled(enabled->get<bool>());
            }
            pending_.push_back({component, &fields,
                                fileName_ + ": object '" + object.Path() + "' " + type, &scope,
                                scopeRoot});
        }
    }

    void ApplyOverrides() {
        for (const Override& entry : overrides_) {
            GameObject* target = entry.target.Get();
            if (target == nullptr || !entry.overrides->is_object()) {
                continue;
            }
            currentScope_ = entry.scope;
            currentRoot_ = target;
            for (const auto& [key, value] : entry.overrides->items()) {
                ApplyOverride(*target, key, value, entry.context);
            }
        }
    }

    // The key splits at its first dot: Door.speed sets speed on the component of type Door.
    // Reflect then runs over an object holding just that field, so the others keep their values.
    // If the object has two components of that type, the first one takes the override.
    void ApplyOverride(GameObject& target, const std::string& key, const Json& value,
                       const std::string& context) {
        std::size_t dot = key.find('.');
        if (dot == std::string::npos) {
            ++errors_;
            Log::Error("{} override '{}' is not of the form Component.field", context, key);
            return;
        }
        std::string type = key.substr(0, dot);
        std::string field = key.substr(dot + 1);
        for (const auto& component : target.components()) {
            if (component->TypeName() == type) {
                Json fields = Json::object();
                fields[field] = value;
                Archive archive = Archive::Reader(fields, *this, context + " " + type);
                component->Reflect(archive);
                errors_ += archive.errorCount();
                if (!archive.WasAskedFor(field)) {
                    // A misspelt property would otherwise change nothing, without a word.
                    ++errors_;
                    Log::Error("{} override '{}' names no field of {}", context, key, type);
                }
                return;
            }
        }
        ++errors_;
        Log::Error("{} override '{}' names a component the object does not have", context, key);
    }

public:
    std::vector<std::pair<Handle<GameObject>, bool>>& deferredActive() { return deferredActive_; }

private:
    World& world_;
    std::string fileName_;
    std::vector<std::unique_ptr<std::unordered_map<int, Handle<GameObject>>>> scopes_;
    std::unordered_map<int, Handle<GameObject>>* currentScope_ = nullptr;
    std::unordered_map<int, Handle<GameObject>>* currentBuildScope_ = nullptr;
    GameObject* currentRoot_ = nullptr;
    std::vector<PendingComponent> pending_;
    std::vector<Override> overrides_;
    std::vector<std::pair<Handle<GameObject>, bool>> deferredActive_;
    std::unordered_map<const GameObject*, std::size_t> deferredIndex_;
    int errors_ = 0;
};

}  // namespace

// Both enemy and prefabs/enemy.json give prefabs/enemy.json, so the two spellings share one cache
// entry.
std::string SceneIO::PrefabFile(std::string_view prefabPath) {
    std::string file(prefabPath);
    if (!file.ends_with(".json")) {
        file += ".json";
    }
    if (!file.starts_with("prefabs/")) {
        file = "prefabs/" + file;
    }
    return file;
}

GameObject* SceneIO::ReadTree(World& world, const Json& tree, GameObject* parent,
                              std::string_view fileName) {
    TreeReader reader(world, std::string(fileName));
    GameObject* root = reader.Build(tree, parent, 0);
    if (root == nullptr) {
        return nullptr;
    }
    reader.ReadAllFields();
    // Every object was built inactive; restore the flags bottom-up silently, then activate the
    // top object so Awake and OnEnable run once over the finished tree.
    bool rootActive = true;
    for (auto& [handle, active] : reader.deferredActive()) {
        GameObject* object = handle.Get();
        if (object == root) {
            rootActive = active;
        }
    }
    for (auto& [handle, active] : reader.deferredActive()) {
        if (GameObject* object = handle.Get(); object != nullptr && object != root) {
            // Set directly and not through SetActive, so nothing wakes yet. With the top active
            // and a child inactive, the child's false is in place before the top object switches
            // on, and the child stays asleep.
            object->activeSelf_ = active;
        }
    }
    root->SetActive(rootActive);
    return root;
}

Json SceneIO::WriteTree(const GameObject& root) {
    TreeWriter writer(root);
    return writer.Write(root);
}

// Only what Reflect visits and the node fields above are carried over; other members of a
// component start as constructed. The local position is kept, so under another parent the copy
// sits at the same offset from that parent.
GameObject* SceneIO::Instantiate(const GameObject& original, GameObject* parent) {
    Json tree = WriteTree(original);
    return ReadTree(original.world(), tree, parent, "copy of " + original.Path());
}

GameObject* SceneIO::InstantiatePrefab(World& world, std::string_view prefabPath,
                                       GameObject* parent) {
    std::string file = PrefabFile(prefabPath);
    const Json* tree = Resources::LoadJson(file);
    if (tree == nullptr) {
        return nullptr;
    }
    return ReadTree(world, *tree, parent, file);
}

// The world is cleared first, so a scene that cannot be read still costs the old one.
bool SceneIO::LoadScene(World& world, std::string_view sceneName) {
    world.ClearScene();
    std::string file = "scenes/" + std::string(sceneName) + ".json";
    const Json* scene = Resources::LoadJson(file);
    if (scene == nullptr) {
        return false;
    }
    const Json* objects =
        scene->is_object() && scene->contains("objects") ? &(*scene)["objects"] : nullptr;
    if (objects == nullptr || !objects->is_array()) {
        Log::Error("{}: field 'objects' is missing or not an array", file);
        return false;
    }
    world.sceneName = std::string(sceneName);
    // Each entry gets its own reader: ids do not reach from one top-level object to another, and a
    // tree is activated before the next is built. An entry that fails does not make the load fail.
    for (const Json& node : *objects) {
        ReadTree(world, node, nullptr, file);
    }
    return true;
}

}  // namespace eng
