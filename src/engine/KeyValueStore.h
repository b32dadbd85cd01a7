#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

namespace detail {
struct StoreConnection;
}

// The player's whole profile lives here and there is no save step: every Set/Delete is committed
// before it returns, so a process that is killed right after a call keeps that write.
//
// A key holds exactly one value of one type; setting another type replaces it. Reading a key that
// holds another type (or is absent, or cannot be read) returns the caller's fallback, so a caller
// never has to tell "missing" from "wrong type" apart.
//
// Write methods return false, and log an error, when the write did not reach the store. A
// profile that may be read but not written (the file or its folder is read-only) is still read;
// its writes are refused with one warning for the first of them and silence after.
//
// A store is used from one thread at a time.
class KeyValueStore {
public:
    enum class ValueType { Int, Float, Text };
    // Alternatives are in ValueType order, so value.index() is the type tag.
    using Value = std::variant<std::int32_t, float, std::string>;

    struct Entry {
        std::string key;
        Value value;

        ValueType Type() const { return static_cast<ValueType>(value.index()); }
        bool operator==(const Entry&) const = default;
    };

    // Long enough to ride out a checkpoint by another connection, short enough that a stuck lock
    // shows up as a logged failed write instead of a frozen frame.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

    // Opens or creates the store at `file`, creating missing parent directories. A damaged file
    // (not a database, truncated, failing its integrity check, or holding some other schema) is
    // renamed to "<name>.corrupt-<timestamp>" together with its -wal/-shm companions, one warning
    // is logged and a fresh store is started in its place. If the file cannot be used at all
    // (e.g. the directory is not writable) the error is logged and an in-memory store is returned
    // so the game still runs; IsPersistent() tells the two apart. An existing file that is not
    // writable, or lies in a folder that is not, is opened for reading only (IsReadOnly()).
    static std::unique_ptr<KeyValueStore> Open(
        const std::filesystem::path& file,
        std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    // A store that vanishes when destroyed, for tests and as the fallback above. Null only if
    // SQLite cannot allocate even that, which also logs an error.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool SetInt(std::string_view key, std::int32_t value);
    // NaN is refused (returns false): SQLite would silently turn it into NULL.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view utf8Value);

    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string fallback) const;

    bool HasKey(std::string_view key) const;
    // Succeeds (returns true) whether or not the key existed; false means a storage error.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every entry sorted by key (byte order of the UTF-8 text), for debug dumps.
    std::vector<Entry> All() const;

    bool IsPersistent() const;
    // Every write is refused: the profile is read-only on disk.
    bool IsReadOnly() const;
    // Empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

    static std::string_view TypeName(ValueType type);

private:
    KeyValueStore(std::unique_ptr<detail::StoreConnection> connection,
                  std::string readOnlyReason = {});
    static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::filesystem::path& file,
                                                       std::chrono::milliseconds busyTimeout,
                                                       std::string reason);

    // Logs the one warning of a read-only store at its first refused write; always false.
    bool RefuseWrite(std::string_view what);
    // Logs a write that did not reach the store; always false.
    bool FailedWrite(std::string_view what);
    bool WriteValue(std::string_view key, const Value& value);
    template <typename ReadColumn>
    void ReadValue(std::string_view key, ReadColumn&& readColumn) const;

    std::unique_ptr<detail::StoreConnection> store_;
    // Why writes are refused; empty while they are taken.
    std::string readOnlyReason_;
    bool refusalLogged_ = false;
};

}  // namespace eng
