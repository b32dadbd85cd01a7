#include "engine/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/Log.h"
#include "engine/PageStorage.h"

namespace eng {
namespace {

// Marks files written by this store, so a database left by something else is never mistaken for
// a profile. The bytes spell "Tova".
constexpr std::int32_t kApplicationId = 0x546F7661;
constexpr std::int32_t kSchemaVersion = 1;

// The value column has no declared type on purpose: with no affinity SQLite keeps each value in
// the storage class it was bound with (INTEGER, REAL or TEXT), which is the entry's type tag.
constexpr const char* kCreateSchemaSql =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
constexpr std::array<std::string_view, 2> kExpectedColumns = {"key", "value"};

enum class Query { Select, Exists, Upsert, Delete, DeleteAll, SelectAll };
constexpr std::size_t kQueryCount = 6;

constexpr std::array<const char*, kQueryCount> kQuerySql = {
    "SELECT value FROM entries WHERE key = ?1",
    "SELECT 1 FROM entries WHERE key = ?1",
    "INSERT INTO entries(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM entries WHERE key = ?1",
    "DELETE FROM entries",
    "SELECT key, value FROM entries ORDER BY key",
};

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using ConnectionHandle = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Cached statements must be reset after every use: a SELECT left mid-way keeps a read
// transaction open, which stops WAL checkpoints and lets the -wal file grow without bound.
class StatementRun {
public:
    explicit StatementRun(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementRun() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    // Texts are bound without copying; the reset above drops them before the caller's view dies.
    bool BindText(int index, std::string_view text) {
        return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8) == SQLITE_OK;
    }
    bool BindValue(int index, const KeyValueStore::Value& value) {
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            return sqlite3_bind_int64(statement_, index, *integer) == SQLITE_OK;
        }
        if (const auto* real = std::get_if<float>(&value)) {
            return sqlite3_bind_double(statement_, index, *real) == SQLITE_OK;
        }
        return BindText(index, std::get<std::string>(value));
    }
    int Step() { return sqlite3_step(statement_); }
    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

// Only values this store could have written count; anything else came from outside.
std::optional<KeyValueStore::Value> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 integer = sqlite3_column_int64(statement, column);
            if (integer < std::numeric_limits<std::int32_t>::min() ||
                integer > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return KeyValueStore::Value(static_cast<std::int32_t>(integer));
        }
        case SQLITE_FLOAT:
            return KeyValueStore::Value(
                static_cast<float>(sqlite3_column_double(statement, column)));
        case SQLITE_TEXT:
            return KeyValueStore::Value(ColumnText(statement, column));
        default:
            return std::nullopt;
    }
}

// Damage means the file itself is bad and should be set aside; anything else (locked, no
// permission, disk full) would be just as bad with a fresh file, so the original is left alone.
enum class OpenFailure { Damaged, Unavailable };

struct OpenProblem {
    OpenFailure failure;
    std::string reason;
};

bool IsDamageCode(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

OpenProblem ProblemFrom(sqlite3* connection, int resultCode, std::string_view action) {
    return {IsDamageCode(resultCode) ? OpenFailure::Damaged : OpenFailure::Unavailable,
            fmt::format("{}: {}", action, sqlite3_errmsg(connection))};
}

OpenProblem Damaged(std::string reason) {
    return {OpenFailure::Damaged, std::move(reason)};
}

// For the fixed setup statements only; nothing here ever carries a key or a value.
std::optional<OpenProblem> ForEachRow(sqlite3* connection, const std::string& sql,
                                      const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(connection, sql.c_str(), -1, &raw, nullptr);
    StatementHandle statement(raw);
    if (result != SQLITE_OK) {
        return ProblemFrom(connection, result, sql);
    }
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        onRow(statement.get());
    }
    if (result != SQLITE_DONE) {
        return ProblemFrom(connection, result, sql);
    }
    return std::nullopt;
}

std::optional<OpenProblem> Execute(sqlite3* connection, const std::string& sql) {
    char* rawMessage = nullptr;
    const int result = sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &rawMessage);
    if (result == SQLITE_OK) {
        return std::nullopt;
    }
    OpenProblem problem = ProblemFrom(connection, result, sql);
    sqlite3_free(rawMessage);
    return problem;
}

std::optional<OpenProblem> ReadInt(sqlite3* connection, const std::string& sql,
                                   sqlite3_int64& out) {
    out = 0;
    return ForEachRow(connection, sql,
                      [&](sqlite3_stmt* row) { out = sqlite3_column_int64(row, 0); });
}

// WAL lets a commit be a single append to the -wal file. With synchronous=NORMAL that append
// reaches the OS before the commit returns but is not fsynced, so a killed process loses
// nothing (the kernel still writes it out) and only a power cut can roll back the last few
// writes. FULL would fsync on every Set, which on phones costs far more than that risk is worth.
std::optional<OpenProblem> ConfigureFileConnection(sqlite3* connection) {
#ifdef __EMSCRIPTEN__
    // A page's files live in memory until the page copies them to IndexedDB after a commit, and
    // WAL needs shared memory a page does not have: the rollback journal stays in memory too.
    if (auto problem = Execute(connection, "PRAGMA journal_mode=MEMORY")) {
        return problem;
    }
    return Execute(connection, "PRAGMA synchronous=OFF");
#endif
    std::string journalMode;
    if (auto problem = ForEachRow(connection, "PRAGMA journal_mode=WAL",
                                  [&](sqlite3_stmt* row) { journalMode = ColumnText(row, 0); })) {
        return problem;
    }
    if (journalMode != "wal") {
        return OpenProblem{OpenFailure::Unavailable,
                           fmt::format("journal mode is '{}' instead of 'wal'", journalMode)};
    }
    return Execute(connection, "PRAGMA synchronous=NORMAL");
}

// The profile is small, so checking every page at launch is cheap and catches damage before a
// write lands on top of it.
std::optional<OpenProblem> CheckIntegrity(sqlite3* connection) {
    std::vector<std::string> findings;
    if (auto problem = ForEachRow(connection, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
            findings.push_back(ColumnText(row, 0));
        })) {
        return problem;
    }
    if (findings.size() == 1 && findings.front() == "ok") {
        return std::nullopt;
    }
    return Damaged(fmt::format("integrity check failed: {}",
                               findings.empty() ? std::string("no result") : findings.front()));
}

std::optional<OpenProblem> CreateSchema(sqlite3* connection) {
    return Execute(connection, fmt::format("BEGIN IMMEDIATE; {} PRAGMA application_id={}; "
                                           "PRAGMA user_version={}; COMMIT;",
                                           kCreateSchemaSql, kApplicationId, kSchemaVersion));
}

// `walFirst`: a new file goes to WAL before its schema is written, so making a profile costs
// one append instead of rollback-journal commits and a journal switch, each with its syncs.
std::optional<OpenProblem> CheckOrCreateSchema(sqlite3* connection, bool walFirst) {
    sqlite3_int64 applicationId = 0;
    sqlite3_int64 schemaVersion = 0;
    sqlite3_int64 objectCount = 0;
    if (auto problem = ReadInt(connection, "PRAGMA application_id", applicationId)) {
        return problem;
    }
    if (auto problem = ReadInt(connection, "PRAGMA user_version", schemaVersion)) {
        return problem;
    }
    if (auto problem = ReadInt(connection, "SELECT count(*) FROM sqlite_master", objectCount)) {
        return problem;
    }
    if (applicationId == 0 && schemaVersion == 0 && objectCount == 0) {
        if (walFirst) {
            // An empty file holds nothing to lose, so the switch itself need not wait for the
            // disk; a file damaged by a crash just then is set aside and made again.
            if (auto problem = Execute(connection, "PRAGMA synchronous=OFF")) {
                return problem;
            }
            if (auto problem = ConfigureFileConnection(connection)) {
                return problem;
            }
        }
        return CreateSchema(connection);
    }
    if (applicationId != kApplicationId) {
        return Damaged(fmt::format("application id {:#x} is not a profile store", applicationId));
    }
    if (schemaVersion != kSchemaVersion) {
        return Damaged(
            fmt::format("schema version {} instead of {}", schemaVersion, kSchemaVersion));
    }
    std::vector<std::string> columns;
    if (auto problem = ForEachRow(connection, "PRAGMA table_info(entries)", [&](sqlite3_stmt* row) {
            columns.push_back(ColumnText(row, 1));
        })) {
        return problem;
    }
    if (!std::equal(columns.begin(), columns.end(), kExpectedColumns.begin(),
                    kExpectedColumns.end())) {
        return Damaged("entries table is missing or has other columns");
    }
    return std::nullopt;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

std::filesystem::path FreeAsidePath(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int attempt = 2; std::filesystem::exists(candidate, error); ++attempt) {
        candidate = base + "-" + std::to_string(attempt);
    }
    return candidate;
}

// The companions belong to the damaged file; left in place they would be replayed into the
// fresh store.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              std::string& error) {
    const std::filesystem::path aside = FreeAsidePath(file);
    std::error_code renameError;
    std::filesystem::rename(file, aside, renameError);
    if (renameError) {
        error = renameError.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = file.string() + suffix;
        std::error_code ignored;
        if (std::filesystem::exists(companion, ignored)) {
            std::filesystem::rename(companion, aside.string() + suffix, ignored);
        }
    }
    return aside;
}

}  // namespace

namespace detail {

// The open database and its cached statements, kept out of the header so only this file sees
// SQLite.
struct StoreConnection {
    std::filesystem::path file;
    ConnectionHandle connection;
    std::array<StatementHandle, kQueryCount> statements;

    sqlite3_stmt* Statement(Query query) const {
        return statements[static_cast<std::size_t>(query)].get();
    }
    std::string LastError() const { return sqlite3_errmsg(connection.get()); }
};

}  // namespace detail

namespace {

std::optional<OpenProblem> PrepareStatements(detail::StoreConnection& store) {
    for (std::size_t index = 0; index < kQueryCount; ++index) {
        sqlite3_stmt* raw = nullptr;
        const int result = sqlite3_prepare_v3(store.connection.get(), kQuerySql[index], -1,
                                              SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        store.statements[index].reset(raw);
        if (result != SQLITE_OK) {
            OpenProblem problem = ProblemFrom(store.connection.get(), result, kQuerySql[index]);
            // A statement that does not fit the tables means the schema is not ours.
            problem.failure = OpenFailure::Damaged;
            return problem;
        }
    }
    return std::nullopt;
}

void SetCheckpointOnClose(sqlite3* connection, bool checkpoint) {
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

struct OpenAttempt {
    std::unique_ptr<detail::StoreConnection> store;
    std::optional<OpenProblem> problem;
};

// How a file is opened: for writing, for reading with the usual locking, or as a file nobody
// changes while we read it (no locks, no companion files).
enum class Access { Write, Read, ReadImmutable };

// A URI, so the read-only modes can be asked for; '?', '#' and '%' would end or bend the path.
std::string FileUri(const std::filesystem::path& file, Access access) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    if (access == Access::Read) {
        uri += "?mode=ro";
    } else if (access == Access::ReadImmutable) {
        uri += "?mode=ro&immutable=1";
    }
    return uri;
}

OpenAttempt AttemptOpen(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout,
                        Access access = Access::Write) {
    const bool inMemory = file.empty();
    const bool writable = access == Access::Write;
    auto store = std::make_unique<detail::StoreConnection>();
    store->file = file;
    sqlite3* raw = nullptr;
    const std::string location = inMemory ? std::string(":memory:") : FileUri(file, access);
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int result = sqlite3_open_v2(location.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    store->connection.reset(raw);
    if (result != SQLITE_OK) {
        return {nullptr, ProblemFrom(raw, result, "opening")};
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
    // Closing normally would checkpoint and delete the -wal (and -shm) of a file we are about to
    // set aside; until the file has passed its checks, closing leaves them as they are.
    SetCheckpointOnClose(raw, false);

    // Everything that only reads comes first, so a file that turns out not to be ours is set
    // aside exactly as it was found.
    std::optional<OpenProblem> problem = inMemory ? std::nullopt : CheckIntegrity(raw);
    if (!problem) {
        problem = CheckOrCreateSchema(raw, !inMemory && writable);
    }
    if (!problem && !inMemory && writable) {
        problem = ConfigureFileConnection(raw);
    }
    if (!problem) {
        problem = PrepareStatements(*store);
    }
    if (problem) {
        if (!writable) {
            // A profile we may not write is never set aside, whatever is wrong with it.
            problem->failure = OpenFailure::Unavailable;
        }
        return {nullptr, std::move(problem)};
    }
    SetCheckpointOnClose(raw, writable);
    return {std::move(store), std::nullopt};
}

// The reason a profile file that exists may be read but not written, or nothing. A file or
// folder without any write permission counts as read-only even for a user who could override
// that: the player marked it so.
std::optional<std::string> ReadOnlyReason(const std::filesystem::path& file) {
    auto notWritable = [](const std::filesystem::path& path) {
        std::error_code error;
        const auto permissions = std::filesystem::status(path, error).permissions();
        if (error) {
            return false;
        }
        constexpr auto kAnyWrite = std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write;
        return (permissions & kAnyWrite) == std::filesystem::perms::none ||
               access(path.c_str(), W_OK) != 0;
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    if (notWritable(file)) {
        return std::string("the file is not writable");
    }
    // A WAL store writes its -wal and -shm companions beside the file.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (notWritable(folder)) {
        return fmt::format("its folder {} is not writable", folder.string());
    }
    return std::nullopt;
}

std::optional<OpenProblem> CreateParentDirectories(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    if (parent.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) {
        return OpenProblem{OpenFailure::Unavailable,
                           fmt::format("creating {}: {}", parent.string(), error.message())};
    }
    return std::nullopt;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<detail::StoreConnection> connection,
                             std::string readOnlyReason)
    : store_(std::move(connection)), readOnlyReason_(std::move(readOnlyReason)) {}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::OpenReadOnly(const std::filesystem::path& file,
                                                           std::chrono::milliseconds busyTimeout,
                                                           std::string reason) {
    // Only writes that never reached the main file are in a -wal left by a crash; without one
    // the file is read as it stands, and no companion file appears in a folder meant to stay
    // untouched.
    std::error_code ignored;
    const bool hasWal = std::filesystem::exists(file.string() + "-wal", ignored);
    OpenAttempt attempt =
        AttemptOpen(file, busyTimeout, hasWal ? Access::Read : Access::ReadImmutable);
    if (attempt.problem && hasWal) {
        // The -wal cannot be shared without making its -shm; the main file alone still holds
        // every checkpointed write.
        attempt = AttemptOpen(file, busyTimeout, Access::ReadImmutable);
    }
    if (attempt.problem) {
        Log::Error(
            "profile store {} is read-only ({}) and cannot be read ({}); progress will not "
            "be kept",
            file.string(), reason, attempt.problem->reason);
        return OpenInMemory();
    }
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(attempt.store), std::move(reason)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file,
                                                   std::chrono::milliseconds busyTimeout) {
    if (auto problem = CreateParentDirectories(file)) {
        Log::Error("profile store {} cannot be used ({}); progress will not be kept", file.string(),
                   problem->reason);
        return OpenInMemory();
    }
    if (std::optional<std::string> reason = ReadOnlyReason(file)) {
        return OpenReadOnly(file, busyTimeout, std::move(*reason));
    }
    OpenAttempt attempt = AttemptOpen(file, busyTimeout);
    if (attempt.problem && attempt.problem->failure == OpenFailure::Damaged) {
        // A failed attempt has already closed its connection, so the files are free to move.
        const std::string reason = attempt.problem->reason;
        std::string renameError;
        const auto aside = SetAside(file, renameError);
        if (!aside) {
            Log::Error(
                "profile store {} is damaged ({}) and could not be set aside ({}); "
                "progress will not be kept",
                file.string(), reason, renameError);
            return OpenInMemory();
        }
        Log::Warn("profile store {} was damaged ({}); set it aside as {} and started a fresh one",
                  file.string(), reason, aside->string());
        attempt = AttemptOpen(file, busyTimeout);
    }
    if (attempt.problem) {
        Log::Error("profile store {} cannot be used ({}); progress will not be kept", file.string(),
                   attempt.problem->reason);
        return OpenInMemory();
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(attempt.store)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    OpenAttempt attempt = AttemptOpen({}, kDefaultBusyTimeout);
    if (attempt.problem) {
        // Only an out-of-memory SQLite gets here; there is nothing sensible left to fall back to.
        Log::Error("in-memory store could not be created ({})", attempt.problem->reason);
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(attempt.store)));
}

bool KeyValueStore::RefuseWrite(std::string_view what) {
    // One line says it all; the game writes at every step and would bury the log otherwise.
    if (!refusalLogged_) {
        refusalLogged_ = true;
        Log::Warn(
            "profile store {} is read-only ({}): {} and every later write refused; progress "
            "is shown but not saved",
            store_->file.string(), readOnlyReason_, what);
    }
    return false;
}

bool KeyValueStore::FailedWrite(std::string_view what) {
    // The file turned read-only under a running game (permissions changed, disk remounted).
    if ((sqlite3_extended_errcode(store_->connection.get()) & 0xff) == SQLITE_READONLY) {
        readOnlyReason_ = store_->LastError();
        return RefuseWrite(what);
    }
    Log::Error("profile store: {} failed: {}", what, store_->LastError());
    return false;
}

bool KeyValueStore::WriteValue(std::string_view key, const Value& value) {
    if (IsReadOnly()) {
        return RefuseWrite(fmt::format("writing '{}'", key));
    }
    StatementRun run(store_->Statement(Query::Upsert));
    if (!run.BindText(1, key) || !run.BindValue(2, value) || run.Step() != SQLITE_DONE) {
        return FailedWrite(fmt::format("writing '{}'", key));
    }
    PageStorage::SaveSoon();
    return true;
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    return WriteValue(key, Value(value));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("profile store: refused to write NaN to '{}'", key);
        return false;
    }
    return WriteValue(key, Value(value));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view utf8Value) {
    return WriteValue(key, Value(std::string(utf8Value)));
}

template <typename ReadColumn>
void KeyValueStore::ReadValue(std::string_view key, ReadColumn&& readColumn) const {
    StatementRun run(store_->Statement(Query::Select));
    if (!run.BindText(1, key)) {
        Log::Error("profile store: reading '{}' failed: {}", key, store_->LastError());
        return;
    }
    const int result = run.Step();
    if (result == SQLITE_ROW) {
        if (auto value = ColumnValue(run.Get(), 0)) {
            readColumn(*value);
        }
    } else if (result != SQLITE_DONE) {
        Log::Error("profile store: reading '{}' failed: {}", key, store_->LastError());
    }
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    std::int32_t result = fallback;
    ReadValue(key, [&](const Value& value) {
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            result = *integer;
        }
    });
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    float result = fallback;
    ReadValue(key, [&](const Value& value) {
        if (const auto* real = std::get_if<float>(&value)) {
            result = *real;
        }
    });
    return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string fallback) const {
    std::string result = std::move(fallback);
    ReadValue(key, [&](const Value& value) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            result = *text;
        }
    });
    return result;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    StatementRun run(store_->Statement(Query::Exists));
    if (!run.BindText(1, key)) {
        Log::Error("profile store: looking up '{}' failed: {}", key, store_->LastError());
        return false;
    }
    const int result = run.Step();
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        Log::Error("profile store: looking up '{}' failed: {}", key, store_->LastError());
    }
    return result == SQLITE_ROW;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (IsReadOnly()) {
        return RefuseWrite(fmt::format("deleting '{}'", key));
    }
    StatementRun run(store_->Statement(Query::Delete));
    if (!run.BindText(1, key) || run.Step() != SQLITE_DONE) {
        return FailedWrite(fmt::format("deleting '{}'", key));
    }
    PageStorage::SaveSoon();
    return true;
}

bool KeyValueStore::DeleteAll() {
    constexpr std::string_view kWhat = "deleting every entry";
    if (IsReadOnly()) {
        return RefuseWrite(kWhat);
    }
    StatementRun run(store_->Statement(Query::DeleteAll));
    if (run.Step() != SQLITE_DONE) {
        return FailedWrite(kWhat);
    }
    PageStorage::SaveSoon();
    return true;
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
    std::vector<Entry> entries;
    StatementRun run(store_->Statement(Query::SelectAll));
    int result = SQLITE_OK;
    while ((result = run.Step()) == SQLITE_ROW) {
        if (auto value = ColumnValue(run.Get(), 1)) {
            entries.push_back({ColumnText(run.Get(), 0), std::move(*value)});
        }
    }
    if (result != SQLITE_DONE) {
        Log::Error("profile store: listing entries failed: {}", store_->LastError());
    }
    return entries;
}

bool KeyValueStore::IsPersistent() const {
    return !store_->file.empty();
}

bool KeyValueStore::IsReadOnly() const {
    return !readOnlyReason_.empty();
}

const std::filesystem::path& KeyValueStore::FilePath() const {
    return store_->file;
}

std::string_view KeyValueStore::TypeName(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::Text:
            return "text";
    }
    return "unknown";
}

}  // namespace eng
