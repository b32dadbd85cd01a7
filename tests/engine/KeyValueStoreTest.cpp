/*
 * Checks the key-value store in memory and on real SQLite files, then the lookup of the folder
 * where a profile lives. The typed helpers write a variant through the matching setter and read it
 * back through all three getters, so a value must come back exactly and under its own type. File
 * tests close a store by ending its block and then reopen the path, which shows what really
 * reached the disk. Damaged or foreign files are built with raw bytes or a bare SQLite connection,
 * and the store must move them aside and start fresh. The captured log is shared, so tests clear
 * it just before the action whose messages they check.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/UserDataDir.h"
#include "support/ScratchFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Value = KeyValueStore::Value;
using ValueType = KeyValueStore::ValueType;

// The fallbacks are values that no test stores, so getting one back means that the key was missing
// or held another type.
constexpr std::int32_t kIntFallback = -987654;
constexpr float kFloatFallback = -123.5f;
const std::string kTextFallback = "<fallback>";

using TempDir = test_support::ScratchFolder;

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is closed on return, so the store can open the
// finished file straight away.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The length is compared first because the sizes are unsigned: for a text shorter than the suffix
// the subtraction would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The set-aside database files themselves, without their -wal/-shm companions.
std::vector<fs::path> SetAsideFiles(const fs::path& directory) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        // The companions of a set-aside file carry the same marker in their names, so they are
        // filtered out by suffix. One damaged database then counts as one file.
        if (name.find(".corrupt-") != std::string::npos && !EndsWith(name, "-wal") &&
            !EndsWith(name, "-shm")) {
            found.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

// Runs setup SQL on a file with a bare connection, to build files the store did not write.
void ExecuteRaw(const fs::path& file, const std::string& sql) {
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &connection), SQLITE_OK);
    char* message = nullptr;
    const int result = sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message);
    // SQLite leaves the message null on success, and a std::string must not be built from null.
    // The text is copied here because the next line frees it.
    const std::string error = message == nullptr ? "" : message;
    sqlite3_free(message);
    sqlite3_close(connection);
    // Asserted last, so that the message and the connection are already released when a failing
    // statement makes this function return.
    ASSERT_EQ(result, SQLITE_OK) << error;
}

// Picks the setter from the variant's index, which works only while ValueType lists its members in
// the same order as the alternatives of Value.
bool Store(KeyValueStore& store, const std::string& key, const Value& value) {
    switch (static_cast<ValueType>(value.index())) {
        case ValueType::Int:
            return store.SetInt(key, std::get<std::int32_t>(value));
        case ValueType::Float:
            return store.SetFloat(key, std::get<float>(value));
        case ValueType::Text:
            return store.SetString(key, std::get<std::string>(value));
    }
    // Reached when the index matches none of the three types; the callers assert on the result, so
    // that would fail the test.
    return false;
}

// Floats are compared by bits so -0.0 and +0.0 (or a rounded value) cannot pass for each other.
void ExpectStoredExactly(const KeyValueStore& store, const std::string& key, const Value& value) {
    // The three getters are all tried. The one for the stored type must return the value and the
    // other two their fallbacks, so an int 12 must not come back as the text "12" or as 12.0.
    const ValueType type = static_cast<ValueType>(value.index());
    EXPECT_TRUE(store.HasKey(key));
    if (type == ValueType::Int) {
        EXPECT_EQ(store.GetInt(key, kIntFallback), std::get<std::int32_t>(value));
    } else {
        EXPECT_EQ(store.GetInt(key, kIntFallback), kIntFallback);
    }
    if (type == ValueType::Float) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, kFloatFallback)),
                  std::bit_cast<std::uint32_t>(std::get<float>(value)));
    } else {
        EXPECT_EQ(store.GetFloat(key, kFloatFallback), kFloatFallback);
    }
    if (type == ValueType::Text) {
        EXPECT_EQ(store.GetString(key, kTextFallback), std::get<std::string>(value));
    } else {
        EXPECT_EQ(store.GetString(key, kTextFallback), kTextFallback);
    }
}

// Every case table names its rows, so failures and filters read as words.
template <typename Case>
std::string NameOf(const testing::TestParamInfo<Case>& info) {
    // GoogleTest builds the test name from this, so the names in a table must be unique and made
    // of letters and digits.
    return info.param.name;
}

// One value with the key it is stored under; the variant also fixes which type is expected back.
struct RoundTripCase {
    std::string name;
    std::string key;
    Value value;
};

void PrintTo(const RoundTripCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Each row runs in a store of its own, so a key may appear twice. The text with a NUL byte passes
// its length of 3, because otherwise the string would end after "a". The rows that look like SQL
// must come back as plain data.
const std::vector<RoundTripCase> kRoundTripCases = {
    {"IntZero", "coins", Value(std::int32_t{0})},
    {"IntPositive", "coins", Value(std::int32_t{1250})},
    {"IntNegative", "offset", Value(std::int32_t{-17})},
    {"IntMinimum", "low", Value(std::numeric_limits<std::int32_t>::min())},
    {"IntMaximum", "high", Value(std::numeric_limits<std::int32_t>::max())},
    {"FloatFraction", "volume", Value(0.1f)},
    {"FloatNegativeZero", "zero", Value(-0.0f)},
    {"FloatSmallestSubnormal", "tiny", Value(std::numeric_limits<float>::denorm_min())},
    {"FloatMaximum", "huge", Value(std::numeric_limits<float>::max())},
    {"FloatInfinity", "forever", Value(-std::numeric_limits<float>::infinity())},
    {"Text", "name", Value(std::string("Brave hero"))},
    {"TextUnicode", "greeting", Value(std::string("Привет, 世界 🎮 ñ"))},
    {"TextEmpty", "blank", Value(std::string())},
    {"TextWithNulByte", "binaryish", Value(std::string("a\0b", 3))},
    {"TextLooksLikeSql", "note", Value(std::string("'); DROP TABLE entries; --"))},
    {"KeyUnicode", "скин.🎩", Value(std::int32_t{3})},
    {"KeyEmpty", "", Value(std::string("empty key"))},
    {"KeyLooksLikeSql", "x' OR '1'='1", Value(std::int32_t{7})},
};

class KeyValueStoreRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(KeyValueStoreRoundTrip, InMemoryStoreReturnsTheValueAndFallbacksForOtherTypes) {
    const RoundTripCase& param = GetParam();
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(Store(*store, param.key, param.value));
    ExpectStoredExactly(*store, param.key, param.value);
    // The whole listing is compared, so an extra row or a changed key would fail even when the
    // getters answer correctly.
    EXPECT_EQ(store->All(), (std::vector<KeyValueStore::Entry>{{param.key, param.value}}));
}

TEST_P(KeyValueStoreRoundTrip, FileStoreKeepsTheValueAcrossReopening) {
    const RoundTripCase& param = GetParam();
    TempDir dir;
    const fs::path file = dir / "profile.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        // The store is closed at the end of this block, so the value read below has to come from
        // the file.
        ASSERT_TRUE(Store(*store, param.key, param.value));
    }
    auto reopened = KeyValueStore::Open(file);
    ExpectStoredExactly(*reopened, param.key, param.value);
    EXPECT_EQ(reopened->All().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Values, KeyValueStoreRoundTrip, testing::ValuesIn(kRoundTripCases),
                         NameOf<RoundTripCase>);

TEST(KeyValueStore, MissingKeyReturnsEveryFallback) {
    auto store = KeyValueStore::OpenInMemory();
    // One key is present, so the fallbacks below are given for a missing key and not merely for an
    // empty store.
    ASSERT_TRUE(store->SetInt("present", 1));
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->GetInt("absent", kIntFallback), kIntFallback);
    EXPECT_EQ(store->GetFloat("absent", kFloatFallback), kFloatFallback);
    EXPECT_EQ(store->GetString("absent", kTextFallback), kTextFallback);
}

// Two values written to the same key one after the other, mostly of different types.
struct ReplacementCase {
    std::string name;
    Value first;
    Value second;
};

void PrintTo(const ReplacementCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class KeyValueStoreReplacement : public testing::TestWithParam<ReplacementCase> {};

// The key must end up with one value of the new type. For IntByFloat, 5 and then 2.5 are stored,
// and GetInt must give its fallback and not the old 5.
TEST_P(KeyValueStoreReplacement, LaterSetReplacesValueAndType) {
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(Store(*store, "slot", GetParam().first));
    ASSERT_TRUE(Store(*store, "slot", GetParam().second));
    ExpectStoredExactly(*store, "slot", GetParam().second);
    // A single entry shows that the earlier value was not left beside the new one under its old
    // type.
    EXPECT_EQ(store->All(), (std::vector<KeyValueStore::Entry>{{"slot", GetParam().second}}));
}

INSTANTIATE_TEST_SUITE_P(
    Types, KeyValueStoreReplacement,
    testing::Values(ReplacementCase{"IntByInt", Value(std::int32_t{5}), Value(std::int32_t{-6})},
                    ReplacementCase{"IntByFloat", Value(std::int32_t{5}), Value(2.5f)},
                    ReplacementCase{"FloatByText", Value(2.5f), Value(std::string("2.5"))},
                    ReplacementCase{"TextByInt", Value(std::string("12")), Value(std::int32_t{12})},
                    ReplacementCase{"TextByFloat", Value(std::string("x")), Value(1.0f)},
                    ReplacementCase{"FloatByInt", Value(1.0f), Value(std::int32_t{1})}),
    NameOf<ReplacementCase>);

TEST(KeyValueStore, DeleteKeyRemovesOnlyThatKey) {
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(store->SetInt("a", 1));
    ASSERT_TRUE(store->SetFloat("b", 2.0f));
    ASSERT_TRUE(store->SetString("c", "three"));

    EXPECT_TRUE(store->DeleteKey("b"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", kFloatFallback), kFloatFallback);
    EXPECT_EQ(store->GetInt("a", kIntFallback), 1);
    EXPECT_EQ(store->GetString("c", kTextFallback), "three");
    // Deleting a key that does not exist still succeeds: the result tells whether the delete could
    // run, not whether something was removed.
    EXPECT_TRUE(store->DeleteKey("never-there"));
    EXPECT_EQ(store->All().size(), 2u);
}

TEST(KeyValueStore, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    {
        auto store = KeyValueStore::Open(file);
        for (int index = 0; index < 50; ++index) {
            ASSERT_TRUE(store->SetInt("key" + std::to_string(index), index));
        }
        ASSERT_TRUE(store->DeleteAll());
        EXPECT_TRUE(store->All().empty());
        EXPECT_FALSE(store->HasKey("key7"));
        // Written through the same store after the wipe, which shows that it is still usable.
        // After the reopening this has to be the one entry left.
        ASSERT_TRUE(store->SetInt("after", 9));
    }
    auto reopened = KeyValueStore::Open(file);
    EXPECT_EQ(reopened->All(), (std::vector<KeyValueStore::Entry>{{"after", Value(9)}}));
}

// The order is by the bytes of the key and not by language rules: Alpha, a, a.b, alpha, b, mixed,
// zeta, ärger. Capitals come before small letters, and ä comes last because its first UTF-8 byte
// is above those of the ASCII letters.
TEST(KeyValueStore, AllListsEveryEntrySortedByKey) {
    auto store = KeyValueStore::OpenInMemory();
    const std::vector<std::string> keys = {"zeta", "Alpha", "alpha", "ärger", "b", "a.b", "a", ""};
    for (std::size_t index = 0; index < keys.size(); ++index) {
        ASSERT_TRUE(store->SetInt(keys[index], static_cast<std::int32_t>(index)));
    }
    // A text among the ints shows that the listing keeps the type of a single entry, which is
    // checked at the end.
    ASSERT_TRUE(store->SetString("mixed", "text"));

    std::vector<KeyValueStore::Entry> expected;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        expected.push_back({keys[index], Value(static_cast<std::int32_t>(index))});
    }
    expected.push_back({"mixed", Value(std::string("text"))});
    // std::string compares its characters as unsigned bytes, so this sort gives the same order
    // that the store is expected to return.
    std::sort(expected.begin(), expected.end(),
              [](const auto& left, const auto& right) { return left.key < right.key; });
    EXPECT_EQ(store->All(), expected);
    const auto entries = store->All();
    const auto mixed = std::find_if(entries.begin(), entries.end(),
                                    [](const auto& entry) { return entry.key == "mixed"; });
    ASSERT_NE(mixed, entries.end());
    EXPECT_EQ(mixed->Type(), ValueType::Text);
}

TEST(KeyValueStore, NaNIsRefusedAndLoggedAndKeepsThePreviousValue) {
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(store->SetFloat("speed", 1.5f));
    Log::ClearCaptured();
    // NaN does not equal itself and could not be checked after a round trip. The setter must
    // refuse it, name the key in the log and leave 1.5 in place.
    EXPECT_FALSE(store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(Log::Contains("speed"));
    EXPECT_EQ(store->GetFloat("speed", kFloatFallback), 1.5f);
}

TEST(KeyValueStore, TypeNamesForTheDebugDump) {
    EXPECT_EQ(KeyValueStore::TypeName(ValueType::Int), "int");
    EXPECT_EQ(KeyValueStore::TypeName(ValueType::Float), "float");
    EXPECT_EQ(KeyValueStore::TypeName(ValueType::Text), "text");
}

TEST(KeyValueStoreFile, OpenCreatesMissingParentDirectoriesAndUsesWal) {
    TempDir dir;
    const fs::path file = dir.Path() / "nested" / "deeper" / "profile.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), file);
        // The block then closes the store, so the journal mode read below is the one kept in the
        // file, not a setting of an open connection.
        ASSERT_TRUE(store->SetInt("coins", 3));
    }
    ASSERT_TRUE(fs::exists(file));
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &connection), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection, "PRAGMA journal_mode", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it has to be compared before the statement is
    // finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(connection);
}

TEST(KeyValueStoreFile, UnusableLocationFallsBackToMemoryAndLogsAnError) {
    TempDir dir;
    // A plain file stands where a folder is needed, so the store can neither create the folder nor
    // open a database inside it.
    WriteBytes(dir / "not-a-directory", "plain file");
    Log::ClearCaptured();
    auto store = KeyValueStore::Open(dir.Path() / "not-a-directory" / "profile.db");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("progress will not be kept"));
    // The fallback store has to work as usual for the session, although nothing it holds is kept.
    EXPECT_TRUE(store->SetInt("coins", 4));
    EXPECT_EQ(store->GetInt("coins", kIntFallback), 4);
    // The file that stood in the way must be left as it was.
    EXPECT_EQ(ReadBytes(dir / "not-a-directory"), "plain file");
}

// Holds the database's write lock from a second connection, as another process would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        sqlite3_open(file.string().c_str(), &connection_);
        // BEGIN IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the
        // first write. If it fails, Locked() returns false, and tests check that before relying on
        // the lock.
        locked_ =
            sqlite3_exec(connection_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Ends the transaction before closing, so the lock is gone when the object leaves its block.
    ~WriteLockHolder() {
        Release();
        sqlite3_close(connection_);
    }
    // A copy would share the connection, and both destructors would then close it.
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool Locked() const { return locked_; }
    // Can be called more than once: the flag makes a later call do nothing, which matters when a
    // test releases early and the destructor follows.
    void Release() {
        if (locked_) {
            sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);
            locked_ = false;
        }
    }

private:
    sqlite3* connection_ = nullptr;
    bool locked_ = false;
};

TEST(KeyValueStoreFile, WriteBlockedPastTheBusyTimeoutIsReportedAndLogged) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    // The short timeout keeps the test quick, since each of the three refused writes below may
    // wait this long before it gives up.
    auto store = KeyValueStore::Open(file, std::chrono::milliseconds(20));
    ASSERT_TRUE(store->SetInt("coins", 1));
    {
        WriteLockHolder lock(file);
        ASSERT_TRUE(lock.Locked());
        // Cleared once the lock is held, so the messages looked up below come from the blocked
        // writes.
        Log::ClearCaptured();
        EXPECT_FALSE(store->SetInt("coins", 2));
        EXPECT_FALSE(store->DeleteKey("coins"));
        EXPECT_FALSE(store->DeleteAll());
        EXPECT_TRUE(Log::Contains("writing 'coins' failed"));
        EXPECT_TRUE(Log::Contains("deleting 'coins' failed"));
        // Readers are not blocked by a writer in WAL mode.
        EXPECT_EQ(store->GetInt("coins", kIntFallback), 1);
    }
    // The holder went away with its block, so the same store can write again without being
    // reopened.
    EXPECT_TRUE(store->SetInt("coins", 3));
    EXPECT_EQ(store->GetInt("coins", kIntFallback), 3);
}

TEST(KeyValueStoreFile, WriteWaitsForAShortLockInsteadOfFailing) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    // The lock is held for about 0.1 s and the store may wait 10 s, so even a slow machine leaves
    // plenty of room for the write to succeed.
    auto store = KeyValueStore::Open(file, std::chrono::seconds(10));
    WriteLockHolder lock(file);
    ASSERT_TRUE(lock.Locked());
    // The thread uses the lock by reference, so it must be joined before the lock is destroyed;
    // the join below comes ahead of the checks.
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lock.Release();
    });
    const bool written = store->SetInt("coins", 5);
    releaser.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(store->GetInt("coins", kIntFallback), 5);
}

// ---- Damaged files -------------------------------------------------------------------------

void WriteRandomGarbage(const fs::path& file) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    WriteBytes(file, bytes);
}

void WriteZeroHeader(const fs::path& file) {
    // 100 bytes is the size of the header at the start of an SQLite database, so the file has room
    // for a header but no valid one.
    WriteBytes(file, std::string(100, '\0'));
}

void WriteMagicFollowedByZeros(const fs::path& file) {
    std::string bytes(4096, '\0');
    // The length is given because the 16 bytes include the closing NUL, which is part of the
    // signature. The file thus starts like a database while the rest of its header is zeros.
    const std::string magic("SQLite format 3\0", 16);
    std::copy(magic.begin(), magic.end(), bytes.begin());
    WriteBytes(file, bytes);
}

void WriteTruncatedStore(const fs::path& file) {
    {
        auto store = KeyValueStore::Open(file);
        for (int index = 0; index < 400; ++index) {
            // 400 texts of 200 characters make at least 80,000 bytes, well above the 16 KiB
            // required below.
            store->SetString("level." + std::to_string(index), std::string(200, 'x'));
        }
    }
    const auto size = fs::file_size(file);
    ASSERT_GT(size, 16u * 1024u) << "too small for truncation to hit data pages";
    // Cutting the file in half keeps its beginning, so it still looks like a store at first sight
    // but has lost pages that it should contain. The block above closed the store first, so no
    // open connection is using the file.
    fs::resize_file(file, size / 2);
}

// A healthy SQLite database that belongs to something else. It must be set aside too, so being
// readable is not enough to pass as a profile.
void WriteForeignSchema(const fs::path& file) {
    ExecuteRaw(file,
               "CREATE TABLE scores(player TEXT, points INTEGER);"
               "INSERT INTO scores VALUES('someone', 10);");
}

// The id the store stamps into its files ("Tova"), to build files that claim to be a profile.
const std::string kStoreApplicationIdPragma =
    "PRAGMA application_id=" + std::to_string(0x546F7661) + ";";

// The table and the id are those of a profile, so the version number is what must make the store
// refuse this file instead of reading it.
void WriteFutureSchemaVersion(const fs::path& file) {
    ExecuteRaw(
        file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;" +
                  kStoreApplicationIdPragma + "PRAGMA user_version=99;");
}

// The id matches, but entries has the columns name and payload instead of key and value, so the
// store has to look at the table itself and not trust the id.
void WriteOwnIdWithOtherColumns(const fs::path& file) {
    ExecuteRaw(file, "CREATE TABLE entries(name TEXT, payload BLOB);" + kStoreApplicationIdPragma +
                         "PRAGMA user_version=1;");
}

// Pairs a test name with a function that prepares the file. The suite for usable files takes the
// same type, so the function does not have to do damage.
struct DamageCase {
    std::string name;
    void (*damage)(const fs::path& file);
};

void PrintTo(const DamageCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class KeyValueStoreDamagedFile : public testing::TestWithParam<DamageCase> {};

TEST_P(KeyValueStoreDamagedFile, IsSetAsideLoggedOnceAndReplacedByAFreshStore) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    GetParam().damage(file);
    // A failed ASSERT in a helper leaves only that helper. This check stops the test from going on
    // with a file that was not prepared.
    if (HasFatalFailure()) {
        return;
    }
    // Read before the store opens the path, because opening moves this file away and puts a new
    // one in its place.
    const std::string damagedBytes = ReadBytes(file);
    // One of the damage functions uses a store itself, so the log is cleared after the file is
    // ready.
    Log::ClearCaptured();

    {
        auto store = KeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->All().empty());
        EXPECT_TRUE(store->SetInt("coins", 77));
    }

    const auto asideFiles = SetAsideFiles(dir.Path());
    ASSERT_EQ(asideFiles.size(), 1u);
    // rfind with position 0 looks for the prefix at the very start of the name, so the result is 0
    // just when the name begins with it.
    EXPECT_EQ(asideFiles.front().filename().string().rfind("profile.db.corrupt-", 0), 0u);
    // Compared as a flag: a failure would otherwise print kilobytes of binary.
    EXPECT_TRUE(ReadBytes(asideFiles.front()) == damagedBytes)
        << "the set-aside file is not the damaged original byte for byte";
    const auto lines = Log::TakeCaptured();
    // Counts the lines that hold the full path of the set-aside file. The message must tell the
    // player where the old file went, and do so once.
    const auto setAsideLines = std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.text.find(asideFiles.front().string()) != std::string::npos;
    });
    EXPECT_EQ(setAsideLines, 1);

    auto reopened = KeyValueStore::Open(file);
    EXPECT_EQ(reopened->All(), (std::vector<KeyValueStore::Entry>{{"coins", Value(77)}}));
    // Still one file, so the fresh store was accepted on the second opening and not set aside in
    // its turn.
    EXPECT_EQ(SetAsideFiles(dir.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, KeyValueStoreDamagedFile,
    testing::Values(DamageCase{"RandomGarbage", WriteRandomGarbage},
                    DamageCase{"ZeroHeader", WriteZeroHeader},
                    DamageCase{"MagicFollowedByZeros", WriteMagicFollowedByZeros},
                    DamageCase{"TruncatedToHalf", WriteTruncatedStore},
                    DamageCase{"ForeignSchema", WriteForeignSchema},
                    DamageCase{"FutureSchemaVersion", WriteFutureSchemaVersion},
                    DamageCase{"OwnIdWithOtherColumns", WriteOwnIdWithOtherColumns}),
    NameOf<DamageCase>);

TEST(KeyValueStoreDamage, CompanionFilesMoveWithTheDamagedFile) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    WriteRandomGarbage(file);
    // SQLite looks for its companions by the database's name, so a stale one left behind would be
    // paired with the new database.
    WriteBytes(dir / "profile.db-wal", "stale wal bytes");
    WriteBytes(dir / "profile.db-shm", "stale shm bytes");

    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    const auto asideFiles = SetAsideFiles(dir.Path());
    ASSERT_EQ(asideFiles.size(), 1u);
    const std::string aside = asideFiles.front().string();
    EXPECT_EQ(ReadBytes(aside + "-wal"), "stale wal bytes");
    // SQLite rebuilds the -shm index while reading, so only its move is checked.
    EXPECT_TRUE(fs::exists(aside + "-shm"));
    // The new store may have a -wal file of its own under this name, so the check is on the
    // content and not on the file's absence.
    EXPECT_NE(ReadBytes(dir / "profile.db-wal"), "stale wal bytes");
    EXPECT_TRUE(store->SetInt("coins", 1));
    EXPECT_EQ(store->GetInt("coins", kIntFallback), 1);
}

TEST(KeyValueStoreDamage, EachDamagedFileIsKeptUnderItsOwnName) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    WriteRandomGarbage(file);
    { auto first = KeyValueStore::Open(file); }
    // Overwrites the fresh store that the first opening left at this path, so the second opening
    // meets a damaged file again.
    WriteZeroHeader(file);
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    // Two files must remain, so the second must not replace the first, even though the two are set
    // aside in quick succession.
    EXPECT_EQ(SetAsideFiles(dir.Path()).size(), 2u);
}

void LeaveNothing(const fs::path&) {}
void WriteEmptyFile(const fs::path& file) {
    WriteBytes(file, "");
}
// The store is closed on return, so the test opens a finished file.
void WriteHealthyStore(const fs::path& file) {
    auto store = KeyValueStore::Open(file);
    store->SetInt("kept", 1);
}

// Runs on files that must not be mistaken for damaged ones, as the counterpart of the suite above.
class KeyValueStoreUsableFile : public testing::TestWithParam<DamageCase> {};

TEST_P(KeyValueStoreUsableFile, IsOpenedInPlaceWithoutWarnings) {
    TempDir dir;
    const fs::path file = dir / "profile.db";
    GetParam().damage(file);
    // Taken before the store is opened, because opening creates a missing file and would change
    // the answer.
    const bool hadEntry = fs::exists(file) && fs::file_size(file) > 0;
    Log::ClearCaptured();
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(SetAsideFiles(dir.Path()).empty());
    // Nothing at all may be logged, whatever its level: a first start or a healthy profile is not
    // worth a message.
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_EQ(store->HasKey("kept"), hadEntry);
}

INSTANTIATE_TEST_SUITE_P(Inputs, KeyValueStoreUsableFile,
                         testing::Values(DamageCase{"Missing", LeaveNothing},
                                         DamageCase{"EmptyFile", WriteEmptyFile},
                                         DamageCase{"HealthyStore", WriteHealthyStore}),
                         NameOf<DamageCase>);

// ---- User data directory -------------------------------------------------------------------

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The value is copied, because the pointer from getenv may stop being valid once the
            // variable is changed.
            previous_ = old;
        }
        Apply(value);
    }
    // When the variable was not set before, previous_ holds nothing, and Apply then removes it
    // again.
    ~ScopedEnvironment() { Apply(previous_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            // The last argument makes setenv replace an existing value; with 0 the old value would
            // stay.
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Just the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> previous_;
};

// The two variables a lookup depends on and the folder it should give. An optional without a value
// means that the variable is unset.
struct DataDirCase {
    std::string name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<fs::path> expected;  // nullopt: the current directory
};

void PrintTo(const DataDirCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class UserDataDirLookup : public testing::TestWithParam<DataDirCase> {};

TEST_P(UserDataDirLookup, FollowsTheEnvironment) {
    // Both variables are set or cleared in each case, so the environment of the machine running
    // the test cannot affect the result.
    ScopedEnvironment xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnvironment home("HOME", GetParam().home);
    const fs::path expected = GetParam().expected.value_or(fs::current_path());
    EXPECT_EQ(UserDataDir(), expected);
}

// An absolute XDG_DATA_HOME wins and gets "tovarra" added. A relative one is ignored in favour of
// HOME plus .local/share/tovarra. When HOME is relative or missing as well, the current folder is
// the last resort.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataDirLookup,
    testing::Values(
        DataDirCase{"XdgDataHome", "/xdg/data", "/home/player", fs::path("/xdg/data/tovarra")},
        DataDirCase{"HomeWhenXdgUnset", std::nullopt, "/home/player",
                    fs::path("/home/player/.local/share/tovarra")},
        DataDirCase{"HomeWhenXdgEmpty", "", "/home/player",
                    fs::path("/home/player/.local/share/tovarra")},
        DataDirCase{"HomeWhenXdgRelative", "relative/data", "/home/player",
                    fs::path("/home/player/.local/share/tovarra")},
        DataDirCase{"CurrentDirWhenNothingSet", std::nullopt, std::nullopt, std::nullopt},
        DataDirCase{"CurrentDirWhenHomeRelative", std::nullopt, "home", std::nullopt}),
    NameOf<DataDirCase>);

TEST(DefaultProfilePath, NewProfilesGoWhereSdlSaysAndEarlierOnesStayPut) {
    TempDir data;
    // Points the lookup at a scratch folder, so the test neither sees nor changes a real profile.
    ScopedEnvironment xdg("XDG_DATA_HOME", data.Path().string());
    // Asked before an earlier profile exists, so the answer is the place for a new one. The same
    // call at the end of the test must give a different path.
    const fs::path fresh = DefaultProfilePath();
    EXPECT_EQ(fresh.filename(), "profile.db");
    ASSERT_TRUE(PrefDataDir().has_value());
    EXPECT_EQ(fresh, *PrefDataDir() / "profile.db");
    EXPECT_NE(fresh.parent_path(), UserDataDir()) << "SDL's folder names the organisation too";
    EXPECT_TRUE(fs::is_directory(fresh.parent_path()));

    fs::create_directories(UserDataDir());
    // The temporary stream is closed at the end of this statement, so the file exists when the
    // path is asked for again.
    std::ofstream(UserDataDir() / "profile.db") << "kept";
    EXPECT_EQ(DefaultProfilePath(), UserDataDir() / "profile.db");
}

TEST(DefaultProfilePath, AnUnusableEnvironmentKeepsTheEarlierRulesAndCreatesNothing) {
    TempDir cwd;
    const fs::path previous = fs::current_path();
    // The relative paths below are resolved from the current folder, so anything created by
    // mistake would land in this scratch folder and be seen by the check at the end.
    fs::current_path(cwd.Path());
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "relative/data");
        ScopedEnvironment home("HOME", "home");
        EXPECT_FALSE(PrefDataDir().has_value());
        EXPECT_EQ(DefaultProfilePath(), UserDataDir() / "profile.db");
    }
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "");
        ScopedEnvironment home("HOME", cwd.Path().string());
        EXPECT_FALSE(PrefDataDir().has_value());
    }
    EXPECT_TRUE(fs::is_empty(cwd.Path()));
    // The current folder belongs to the whole process, so it is put back for later tests and
    // before the scratch folder goes away.
    fs::current_path(previous);
}

}  // namespace
}  // namespace eng
