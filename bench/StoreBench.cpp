/*
 * Measures the store in two situations: flushing a thousand changed keys to a file, and setting a
 * single value in a store that has no path and already holds a thousand others.
 */
#include "platform/store/Store.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace drovix {
namespace {

class BenchFile {
  public:
    // Also cleared on entry, in case a killed run with the same process id left its folder behind.
    BenchFile() { std::filesystem::remove_all(dir_); }
    ~BenchFile() { std::filesystem::remove_all(dir_); }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    std::filesystem::path path() const { return dir_ / "save.db"; }

  private:
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("drovix-store-bench-" + std::to_string(getpid()));
};

void BM_StoreFlushThousandChangedKeys(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the folder goes last.
    BenchFile file;
    Store store(file.path());
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i)
        keys.push_back("Car" + std::to_string(i % 5 + 1) + "_Key" + std::to_string(i));
    // Feeds every value below, so each flush finds all thousand keys changed: key 0 is set to
    // 1000, then 2000.
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 1000; ++i) {
            if (i % 3 == 0)
                store.setInt(keys[i], round * 1000 + i);
            else if (i % 3 == 1)
                store.setFloat(keys[i], static_cast<float>(round) / 7.0f);
            else
                store.setString(keys[i], "2024-05-01 10:00:" + std::to_string(round));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.flush());
    }
}
BENCHMARK(BM_StoreFlushThousandChangedKeys)->Unit(benchmark::kMillisecond);

void BM_StoreSetChangedInt(benchmark::State& state) {
    Store store;
    for (int i = 0; i < 1000; ++i)
        store.setInt("Key" + std::to_string(i), i);
    int coins = 0;
    for (auto _ : state)
        store.setInt("Coins", ++coins);
}
BENCHMARK(BM_StoreSetChangedInt);

void BM_StoreSetSameFloat(benchmark::State& state) {
    Store store;
    for (int i = 0; i < 1000; ++i)
        store.setInt("Key" + std::to_string(i), i);
    // Only the first pass adds the key; later ones set the value it already holds.
    for (auto _ : state)
        store.setFloat("Volume", 1.0f);
}
BENCHMARK(BM_StoreSetSameFloat);

} // namespace
} // namespace drovix
