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

namespace {

using Aerorig::MainRoadOptions;
using Aerorig::MainRoadResult;
using Aerorig::RunMainRoad;

// Wraps the default file system: while a cap is set, a write that would take a file past it
// fails as SQLite fails one on a full disk. Installed once for the process and never taken
// away: a store may outlive the test that opened it.
class FullDisk {
 public:
  static FullDisk& Installed() {
    static FullDisk* disk = new FullDisk;
    return *disk;
  }
  std::atomic<sqlite3_int64> cap{0};  // bytes a file may reach; 0: no cap

 private:
  FullDisk() {
    s_disk = this;
    m_base = sqlite3_vfs_find(nullptr);
    m_vfs = *m_base;
    m_vfs.zName = "full-disk";
    m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_base->szOsFile;
    m_vfs.xOpen = &Open;
    sqlite3_vfs_register(&m_vfs, 1);
  }
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<File*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    const int rc = s_disk->m_base->xOpen(s_disk->m_base, name, wrapped->real, flags, outFlags);
    wrapped->base.pMethods = wrapped->real->pMethods ? &s_methods : nullptr;
    return rc;
  }
  static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    const sqlite3_int64 cap = s_disk->cap.load();
    if (cap > 0 && at + n > cap) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), in, n, at);
  }
  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
  static int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
  // No memory mapping through the layer: SQLite reads instead.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  static inline FullDisk* s_disk = nullptr;
  static inline const sqlite3_io_methods s_methods = {
      3,         &Close,       &Read,     &Write,      &Truncate, &Sync,   &FileSize, &Lock,  &Unlock,
      &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock, &ShmBarrier,
      &ShmUnmap, &Fetch,       &Unfetch};
  sqlite3_vfs* m_base = nullptr;
  sqlite3_vfs m_vfs{};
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
