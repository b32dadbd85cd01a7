/*
 * Times the key-value store on 10,000 integer or string entries, in a file and in memory. The file
 * benchmarks each work in a temporary folder of their own, which is deleted when they end. Keys
 * are made before the timed loop, so building the strings is not counted. Apart from the one that
 * times opening, the benchmarks report items per second, where one item is one key read or
 * written.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// About the number of keys a long-played profile ends up with.
constexpr int kKeysPerRun = 10000;

class BenchDir {
public:
    // mkdtemp replaces the six X characters in place with a unique suffix, so it needs the
    // writable buffer of `pattern`, which afterwards holds the real path.
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "tovarra-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchDir() {
        // With an error code, a failed removal is reported there instead of being thrown out of a
        // destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    fs::path File() const { return path_ / "profile.db"; }

private:
    fs::path path_;
};

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    keys.reserve(kKeysPerRun);
    for (int index = 0; index < kKeysPerRun; ++index) {
        keys.push_back("level." + std::to_string(index) + ".best");
    }
    return keys;
}

// Writes each key's index as its value, so key 42 holds 42, and stops at the first write that
// fails.
void FillInts(eng::KeyValueStore& store, const std::vector<std::string>& keys,
              benchmark::State& state) {
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (!store.SetInt(keys[index], static_cast<std::int32_t>(index))) {
            state.SkipWithError("write failed");
            return;
        }
    }
}

// Every write is its own committed transaction, as the game issues them.
void BM_FileStoreSetInt(benchmark::State& state) {
    BenchDir dir;
    // Declared after `dir`, so the store is destroyed before its folder is removed.
    auto store = eng::KeyValueStore::Open(dir.File());
    const auto keys = MakeKeys();
    for (auto _ : state) {
        // The first pass inserts the keys; later passes write the same values over them.
        FillInts(*store, keys, state);
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerRun);
}
BENCHMARK(BM_FileStoreSetInt)->Unit(benchmark::kMillisecond);

void BM_FileStoreGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = eng::KeyValueStore::Open(dir.File());
    const auto keys = MakeKeys();
    FillInts(*store, keys, state);
    for (auto _ : state) {
        // Summing uses every value read, so the reads cannot be optimised away. With all keys
        // stored, the sum is 49,995,000.
        std::int64_t sum = 0;
        for (const std::string& key : keys) {
            sum += store->GetInt(key, 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerRun);
}
BENCHMARK(BM_FileStoreGetInt)->Unit(benchmark::kMillisecond);

void BM_FileStoreSetString(benchmark::State& state) {
    BenchDir dir;
    auto store = eng::KeyValueStore::Open(dir.File());
    const auto keys = MakeKeys();
    const std::string value = "skin.explorer.unlocked";
    for (auto _ : state) {
        for (const std::string& key : keys) {
            store->SetString(key, value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerRun);
}
BENCHMARK(BM_FileStoreSetString)->Unit(benchmark::kMillisecond);

// Launch cost with a full profile: opening runs the integrity check over every page.
void BM_FileStoreOpenFullProfile(benchmark::State& state) {
    BenchDir dir;
    {
        auto store = eng::KeyValueStore::Open(dir.File());
        // The store is closed at the end of this block, so the timed loop opens a file that is
        // already full and no longer held here.
        FillInts(*store, MakeKeys(), state);
    }
    for (auto _ : state) {
        // Destroyed at the end of each iteration, so the time covers closing as well as opening.
        auto store = eng::KeyValueStore::Open(dir.File());
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_FileStoreOpenFullProfile)->Unit(benchmark::kMillisecond);

void BM_InMemorySetInt(benchmark::State& state) {
    auto store = eng::KeyValueStore::OpenInMemory();
    const auto keys = MakeKeys();
    for (auto _ : state) {
        // Does the same writes as BM_FileStoreSetInt, so comparing the two shows what the file
        // costs.
        FillInts(*store, keys, state);
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerRun);
}
BENCHMARK(BM_InMemorySetInt)->Unit(benchmark::kMillisecond);

}  // namespace
