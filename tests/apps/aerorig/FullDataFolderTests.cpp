// A data folder with no room left: the road stops and says so, where it used to wait until its
// time ran out and end without a cause; nothing saved is lost, and with room again the next run
// goes on. The stores' files are refused writes past a size as a full disk refuses them.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "road/MainRoad.hpp"
#include "server/SqliteFileLayer.hpp"

namespace {

using Aerorig::MainRoadOptions;
using Aerorig::MainRoadResult;
using Aerorig::RunMainRoad;

// While a cap is set, a write that would take a file past it fails as SQLite fails one on a
// full disk.
class FullDisk : public SqliteFileLayer<FullDisk> {
 public:
  static FullDisk& Installed() {
    static FullDisk* disk = new FullDisk;
    return *disk;
  }
  std::atomic<sqlite3_int64> cap{0};  // bytes a file may reach; 0: no cap

  static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    const sqlite3_int64 limit = Layer().cap.load();
    if (limit > 0 && at + n > limit) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), in, n, at);
  }

 private:
  FullDisk() : SqliteFileLayer("full-disk") {}
};

TEST(FullDataFolder, TheRoadNamesTheFolderWithNoRoomAndTheNextRunGoesOn) {
  FullDisk& disk = FullDisk::Installed();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("aerorig-full-folder-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder;
  options.keepDeviceData = true;

  // The disk fills once the road is under way, the back-end's store being the one that grows.
  options.afterFrame = [&] {
    if (disk.cap == 0) disk.cap = 1024 * 1024;
    return true;
  };
  const MainRoadResult full = RunMainRoad(options, nullptr);
  disk.cap = 0;
  options.afterFrame = nullptr;
  EXPECT_NE(full.failure.find("has no room left"), std::string::npos) << full.failure;
  EXPECT_NE(full.failure.find(folder.string()), std::string::npos) << full.failure;
  EXPECT_NE(full.failure.find("disk is full"), std::string::npos) << full.failure;
  EXPECT_LT(full.simulatedSeconds, 600.0) << "it stops when the write is refused, not when its time runs out";

  const MainRoadResult next = RunMainRoad(options, nullptr);
  EXPECT_EQ(next.failure, "") << "nothing saved was lost";
  std::filesystem::remove_all(folder);
}

}  // namespace
