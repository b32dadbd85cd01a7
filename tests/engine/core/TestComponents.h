/*
 * Two components for engine tests: one writes its lifecycle calls to a journal, the other offers
 * many kinds of reflected field. Reflect gives each field its key in the scene files, so renaming
 * a key breaks the JSON in the tests.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace eng::test {

// Records every lifecycle hook into a shared journal as "<name>.<Hook>".
class Recorder : public Component {
    TOVARRA_COMPONENT(Recorder)
public:
    // One journal for all Recorders, which keeps the order of calls across objects. It lasts for
    // the whole process, so a test must clear it before relying on its contents.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "r";
    int order = 0;

    int ExecutionOrder() const override { return order; }
    void Reflect(Archive& archive) override {
        archive.Field("label", label);
        archive.Field("order", order);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Fields of every kind, for serialization and instantiation tests.
enum class Mood { Calm, Angry, Sleepy };

class Everything : public Component {
    TOVARRA_COMPONENT(Everything)
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string text;
    Mood mood = Mood::Calm;
    Vec2 offset{};
    Color tint = Color::White();
    LayerMask mask{};
    std::vector<int> numbers;
    std::vector<Vec2> path;
    Handle<GameObject> target;
    Handle<Everything> peer;
    AssetPath sprite;
    // Left out of Reflect on purpose of the check: it holds what Awake saw, not something read
    // from a file.
    std::string awakeSawTargetName;

    void Reflect(Archive& archive) override {
        archive.Field("count", count);
        archive.Field("speed", speed);
        archive.Field("flag", flag);
        archive.Field("text", text);
        archive.Field("mood", mood);
        archive.Field("offset", offset);
        archive.Field("tint", tint);
        archive.Field("mask", mask);
        archive.Field("numbers", numbers);
        archive.Field("path", path);
        archive.Field("target", target);
        archive.Field("peer", peer);
        archive.Field("sprite", sprite);
    }
    // Records whether the target was already resolved when Awake ran.
    void Awake() override { awakeSawTargetName = target ? target->name : "<none>"; }
};

}  // namespace eng::test

// Names follow the order of the enumerators, so "Sleepy" stands for the third. The macro is used
// at global scope, hence the full type name.
TOVARRA_ENUM_NAMES(eng::test::Mood, "Calm", "Angry", "Sleepy");
