/*
 * Adds four automation commands that read, write, delete and list entries of the key-value store.
 * Reads go through the store's full entry list and come out as key, type and value; writes choose
 * the store's setter by which field the command carries. A key that is absent is a normal answer,
 * while an empty key or a write the store turns down is a CommandError.
 */
#include "app/PrefCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/AutomationDriver.h"
#include "engine/FloatChars.h"
#include "engine/KeyValueStore.h"

namespace tovarra {
namespace {

using eng::Json;
using eng::KeyValueStore;

// A float is written in its shortest form ("0.1"), not as the double nearest to it.
Json FloatJson(float value) {
    // JSON has no way to write infinity or NaN, so these come out as null.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // Widening the float 0.1f directly would print as 0.10000000149011612. Formatting it gives
    // "0.1", and reading that back gives the double that prints as 0.1 again.
    const std::string shortest = fmt::format("{}", value);
    double nearest = 0.0;
    eng::FloatFromChars(shortest.data(), shortest.data() + shortest.size(), nearest);
    return nearest;
}

// Floats are taken out first because the generic visit below would widen them as they are; the
// other held types convert to JSON directly.
Json ValueJson(const KeyValueStore::Value& value) {
    if (const float* number = std::get_if<float>(&value)) {
        return FloatJson(*number);
    }
    return std::visit([](const auto& held) { return Json(held); }, value);
}

Json EntryJson(const KeyValueStore::Entry& entry) {
    return Json{{"key", entry.key},
                {"type", KeyValueStore::TypeName(entry.Type())},
                {"value", ValueJson(entry.value)}};
}

std::string NonEmptyKey(const CommandArgs& args) {
    std::string key = args.Text("key");
    if (key.empty()) {
        throw CommandError("'key' must not be empty");
    }
    return key;
}

Json PrefGet(const KeyValueStore& store, const CommandArgs& args) {
    std::string key = NonEmptyKey(args);
    // The store has no typed lookup, and the driver is not on any hot path.
    std::vector<KeyValueStore::Entry> entries = store.All();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const KeyValueStore::Entry& e) { return e.key == key; });
    // The caller tells an absent key from a stored one by 'found', so asking for an unknown key
    // does not fail the command.
    if (found == entries.end()) {
        return Json{{"key", key}, {"found", false}};
    }
    Json answer = EntryJson(*found);
    answer["found"] = true;
    return answer;
}

Json PrefSet(KeyValueStore& store, const CommandArgs& args) {
    std::string key = NonEmptyKey(args);
    bool written = false;
    // The case numbers are positions in this list of field names, so the list and the cases must
    // be reordered together. The last one, "text", is handled by the default branch.
    switch (args.OneOf({"int", "float", "text"})) {
        case 0:
            written = store.SetInt(
                key, static_cast<int32_t>(args.Int("int", std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max())));
            break;
        case 1: {
            // The limits keep the number within what a float can hold, since narrowing a double
            // beyond that range is undefined.
            double largest = std::numeric_limits<float>::max();
            written =
                store.SetFloat(key, static_cast<float>(args.Number("float", -largest, largest)));
            break;
        }
        default:
            written = store.SetString(key, args.Text("text"));
            break;
    }
    if (!written) {
        // A read-only store is named separately, because there a repeated command would fail the
        // same way.
        throw CommandError(store.IsReadOnly() ? "the profile store is read-only; nothing is written"
                                              : "the store did not take the write (see the log)");
    }
    return nullptr;
}

Json PrefDelete(KeyValueStore& store, const CommandArgs& args) {
    std::string key = NonEmptyKey(args);
    // Asked before the delete, as afterwards the key would be gone either way and the answer could
    // not tell the two cases apart.
    bool existed = store.HasKey(key);
    if (!store.DeleteKey(key)) {
        throw CommandError(store.IsReadOnly() ? "the profile store is read-only; nothing is deleted"
                                              : "the store did not take the delete (see the log)");
    }
    return Json{{"existed", existed}};
}

Json Prefs(const KeyValueStore& store) {
    Json entries = Json::array();
    for (const KeyValueStore::Entry& entry : store.All()) {
        entries.push_back(EntryJson(entry));
    }
    return Json{{"prefs", std::move(entries)}};
}

}  // namespace

// The handlers keep a reference to the store, so it has to live as long as the driver may run
// them.
void RegisterPrefCommands(AutomationDriver& driver, eng::KeyValueStore& store) {
    driver.Register("pref_get", [&store](const CommandArgs& args) { return PrefGet(store, args); });
    driver.Register("pref_set", [&store](const CommandArgs& args) { return PrefSet(store, args); });
    driver.Register("pref_delete",
                    [&store](const CommandArgs& args) { return PrefDelete(store, args); });
    driver.Register("prefs", [&store](const CommandArgs&) { return Prefs(store); });
}

}  // namespace tovarra
