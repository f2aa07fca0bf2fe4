// Cost of a durable preference write (one committed, fully synced WAL transaction each)
// and of a cached read.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/device/Preferences.hpp"

namespace {

// Owns a fresh temporary folder for one benchmark run. Declared first in each benchmark, it closes
// the store and deletes the folder when the function returns, after the timing has ended.
class BenchFile {
 public:
  BenchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "aerorig-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer; the path is kept only if the folder was made.
    if (mkdtemp(pattern.data())) m_folder = pattern;
  }
  ~BenchFile() {
    // The store is closed before its folder is removed, so no database file is still open. The
    // error_code overload reports failure without throwing out of the destructor.
    Platform::Preferences::Close();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  std::filesystem::path file() const { return m_folder / "prefs.sqlite3"; }

 private:
  std::filesystem::path m_folder;
};

void BM_PreferencesSetInt(benchmark::State& state) {
  BenchFile bench;
  Platform::Preferences::Open(bench.file());
  int i = 0;
  for (auto _ : state) {
    // The value grows by one on each pass, so a write never repeats what is already stored.
    bool ok = Platform::Preferences::SetInt("SKV_SETTINGS", ++i);
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations());
}
// Real time is reported because waiting on the disk uses no CPU time and would otherwise be
// missed.
BENCHMARK(BM_PreferencesSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PreferencesSetStringManyKeys(benchmark::State& state) {
  BenchFile bench;
  Platform::Preferences::Open(bench.file());
  int i = 0;
  const std::string value(200, 'x');
  for (auto _ : state) {
    // The keys run from REL_user_1 to REL_user_63, then REL_user_0, and repeat: the first 64
    // writes add keys, and later ones replace a 200-character value.
    bool ok = Platform::Preferences::SetString("REL_user_" + std::to_string(++i % 64), value);
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferencesSetStringManyKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PreferencesGetInt(benchmark::State& state) {
  BenchFile bench;
  Platform::Preferences::Open(bench.file());
  Platform::Preferences::SetInt("SKV_SETTINGS", 5);
  for (auto _ : state) benchmark::DoNotOptimize(Platform::Preferences::GetInt("SKV_SETTINGS"));
}
BENCHMARK(BM_PreferencesGetInt);

}  // namespace
