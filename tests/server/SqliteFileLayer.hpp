#pragma once
// A layer over SQLite's default file system for tests that watch or break the store from
// below. Every call goes through to the real file; a layer hides `Write` or `Sync` with its
// own static of the same signature and reaches itself through `Layer()`. Registered as the
// default on construction and never taken away: a store may outlive the test that opened it.

#include <sqlite3.h>

template <typename Derived>
class SqliteFileLayer {
 public:
  SqliteFileLayer(const SqliteFileLayer&) = delete;
  SqliteFileLayer& operator=(const SqliteFileLayer&) = delete;

  static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xWrite(Real(f), in, n, at);
  }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }

 protected:
  explicit SqliteFileLayer(const char* name) {
    s_layer = static_cast<Derived*>(this);
    m_base = sqlite3_vfs_find(nullptr);
    m_vfs = *m_base;
    m_vfs.zName = name;
    m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_base->szOsFile;
    m_vfs.xOpen = &Open;
    sqlite3_vfs_register(&m_vfs, 1);
  }
  ~SqliteFileLayer() = default;

  static Derived& Layer() { return *s_layer; }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  // The write-ahead journal, where a commit's pages go before its sync.
  static bool IsJournal(sqlite3_file* f) { return reinterpret_cast<File*>(f)->journal; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool journal;
  };

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<File*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->journal = (flags & SQLITE_OPEN_WAL) != 0;
    sqlite3_vfs* base = s_layer->m_base;
    const int rc = base->xOpen(base, name, wrapped->real, flags, outFlags);
    wrapped->base.pMethods = wrapped->real->pMethods ? &Methods() : nullptr;
    return rc;
  }
  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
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

  // The layer's own Write and Sync where it has them, else the pass-through ones above.
  static const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods methods = {
        3,         &Close,       &Read,     &Derived::Write, &Truncate, &Derived::Sync, &FileSize, &Lock,  &Unlock,
        &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock, &ShmBarrier,
        &ShmUnmap, &Fetch,       &Unfetch};
    return methods;
  }

  static inline Derived* s_layer = nullptr;
  sqlite3_vfs* m_base = nullptr;
  sqlite3_vfs m_vfs{};
};
