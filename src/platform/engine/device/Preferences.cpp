/*
 * Keeps preferences in an SQLite file with a copy in memory that answers the reads. The first
 * access opens the file and loads its rows; a write goes to the file first and then to the cache,
 * which takes it even if the file did not. The Preferences functions pick the current store, lock
 * its mutex and call Impl, which takes no lock itself. A file that cannot be written is loaded
 * read-only, and one that cannot be opened leaves an empty cache that still works until closed.
 */
#include "platform/engine/device/Preferences.hpp"

#include "platform/engine/core/Console.hpp"
#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/engine/device/DataFolder.hpp"

namespace Platform {

namespace {

// Stored in the type column; never renumber.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

// With std::equal_to<>, is_transparent lets m_cache be searched by string_view without building a
// std::string for each lookup.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// The caller must hold `mutex` around each call: the connection is opened with
// SQLITE_OPEN_NOMUTEX, so SQLite does not serialise its use either.
class PreferencesStore::Impl {
 public:
  explicit Impl(std::filesystem::path defaultPath) : m_defaultPath(std::move(defaultPath)) {}
  ~Impl() { CloseLocked(); }

  std::mutex mutex;

  // Drops the former store, cache included, then tries the file writable and after that read-only.
  // True also covers the read-only case; false leaves an empty cache and no connection.
  bool OpenLocked(const std::filesystem::path& path) {
    CloseLocked();
    m_path = path;
    m_opened = true;  // even on failure: do not retry the default file on every call
    std::error_code ignored;
    // A failure here needs no handling, because the open that follows then fails and supplies the
    // reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::string whyNotWritable;
    if (OpenWritable(whyNotWritable)) return Load();
    // A folder that cannot be written (a read-only mount, a locked-down device) must not
    // hide what is stored there: the player would be shown as new.
    if (std::filesystem::is_regular_file(path, ignored) && OpenReadOnly()) {
      // Read-only stores have no prepared statements, and this flag keeps their later writes from
      // being logged as errors one by one.
      m_readOnly = true;
      Console::LogWarning("[Preferences] " + m_path.string() + " cannot be written (" + whyNotWritable +
                          "): the stored preferences are read, changes last until the game closes");
      return true;
    }
    if (m_db) CloseDatabase();
    Console::LogError("[Preferences] cannot open " + m_path.string() + ": " + whyNotWritable);
    return false;
  }

  void CloseLocked() {
    CloseDatabase();
    m_cache.clear();
    m_path.clear();
    m_opened = false;
    m_readOnly = false;
  }

  // Tests m_opened, not m_db, so a failed open is not repeated. After a close the next access
  // opens the default file, not one passed earlier to Open.
  void EnsureOpenLocked() {
    if (!m_opened) OpenLocked(m_defaultPath.empty() ? Preferences::DefaultPath() : m_defaultPath);
  }

  // The pointer leads into the cache, so use it before the mutex is released or the cache changes.
  const Value* Find(std::string_view key) {
    EnsureOpenLocked();
    auto it = m_cache.find(key);
    return it == m_cache.end() ? nullptr : &it->second;
  }

  // Returns whether the file took the value. The cache is updated either way, so after false the
  // new value is still read back until the store closes.
  bool Set(std::string_view key, Value value) {
    EnsureOpenLocked();
    bool stored = false;
    if (m_upsert) {
      // SQLite refuses bindings on a statement still in progress, and a reset alone keeps the old
      // ones, hence both calls.
      sqlite3_reset(m_upsert);
      sqlite3_clear_bindings(m_upsert);
      BindText(m_upsert, 1, key);
      sqlite3_bind_int(m_upsert, 2, static_cast<int>(TypeOf(value)));
      if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(m_upsert, 3, *i);
      } else if (auto* f = std::get_if<float>(&value)) {
        // Each finite float fits a double exactly, so the cast back on loading gives the same
        // number.
        sqlite3_bind_double(m_upsert, 3, *f);
      } else {
        BindText(m_upsert, 3, std::get<std::string>(value));
      }
      stored = Step(m_upsert, "write", key);
    } else if (!m_readOnly) {
      Report("write", key, "the preferences file is not open");
    }
    auto it = m_cache.find(key);
    if (it != m_cache.end()) {
      it->second = std::move(value);
    } else {
      m_cache.emplace(std::string(key), std::move(value));
    }
    return stored;
  }

  // Deleting a key that is not there returns true if the statement runs, since removing no rows is
  // no error for SQLite.
  bool Delete(std::string_view key) {
    EnsureOpenLocked();
    bool stored = false;
    if (m_delete) {
      sqlite3_reset(m_delete);
      sqlite3_clear_bindings(m_delete);
      BindText(m_delete, 1, key);
      stored = Step(m_delete, "delete", key);
    } else if (!m_readOnly) {
      Report("delete", key, "the preferences file is not open");
    }
    // Erased even when the file kept its row; the key then comes back the next time the file is
    // loaded.
    if (auto it = m_cache.find(key); it != m_cache.end()) m_cache.erase(it);
    return stored;
  }

  bool DeleteAll() {
    EnsureOpenLocked();
    bool stored = false;
    if (m_deleteAll) {
      sqlite3_reset(m_deleteAll);
      stored = Step(m_deleteAll, "delete all", {});
    } else if (!m_readOnly) {
      Report("delete all", {}, "the preferences file is not open");
    }
    m_cache.clear();
    return stored;
  }

  // Writes are already committed one by one, so this only moves them from the journal into the
  // main file. A passive checkpoint does not wait for other connections and may leave part of the
  // journal for later.
  void Checkpoint() {
    EnsureOpenLocked();
    if (m_db && !m_readOnly) sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }

  // Does not open the store, so the path is empty before the first access and after a failed open.
  std::filesystem::path PathLocked() const { return m_db ? m_path : std::filesystem::path(); }

 private:
  // The usual store: created if needed, journalled, writable. False with the reason when
  // writing here is impossible (or the file is no store); the connection is closed then.
  bool OpenWritable(std::string& why) {
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      return Abandon(why);
    // Waits up to 5000 ms for another connection's lock before giving up.
    sqlite3_busy_timeout(m_db, 5000);
    // FULL syncs the journal at each commit. The value column has no declared type, so integers,
    // floats and text are stored as they were bound.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
      return Abandon(why);
    // SQLite opens a write-protected file read-only without saying so.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
      why = "the file is read-only";
      CloseDatabase();
      return false;
    }
    // A conflict replaces the type along with the value: a key set to the int 5 and then to a
    // string stays one row, its type going from 0 to 2.
    if (!Prepare("INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 &m_upsert) ||
        !Prepare("DELETE FROM preferences WHERE key = ?1", &m_delete) ||
        !Prepare("DELETE FROM preferences", &m_deleteAll))
      return Abandon(why);
    return true;
  }

  // Reads the stored rows without writing anything. A journalled store needs its shared
  // memory file, which a read-only folder may not let SQLite create; then the main file
  // is read as it is (what a crash left only in the journal is not seen).
  bool OpenReadOnly() {
    for (bool immutable : {false, true}) {
      // The immutable option can only be given in a URI, so the second pass needs the escaped form
      // while the first uses the plain path.
      const std::string name = immutable ? "file:" + UriPath(m_path) + "?immutable=1" : m_path.string();
      const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
      if (sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, 5000);
        if (LoadRows()) return true;
      }
      CloseDatabase();
      // Rows from a pass that broke off must not mix with those of the next.
      m_cache.clear();
    }
    return false;
  }

  // Escapes the path so that a '?' or '#' in a folder name does not end it early. A space is 0x20:
  // the high half gives 2 and the low half 0, so it becomes "%20". The unsigned char keeps bytes
  // above 127 from turning into negative indexes.
  static std::string UriPath(const std::filesystem::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : std::filesystem::absolute(path).string()) {
      if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  }

  bool Abandon(std::string& why) {
    // Read before the close, because the text belongs to the connection. SQLite leaves the handle
    // null only when it could not allocate one.
    why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    CloseDatabase();
    return false;
  }

  // Statements go first, as sqlite3_close refuses while any remain. Finalizing null does nothing,
  // so this may run at any stage or twice, and the nulled pointers tell Set and Delete that there
  // is no file to write.
  void CloseDatabase() {
    for (sqlite3_stmt** s : {&m_upsert, &m_delete, &m_deleteAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
  }

  static StoredType TypeOf(const Value& v) {
    if (std::holds_alternative<int>(v)) return StoredType::Int;
    if (std::holds_alternative<float>(v)) return StoredType::Float;
    return StoredType::String;
  }

  // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need only last for this call.
  static void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // Keys come from game code and may hold anything, NUL included: always bound, with a length.
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }

  bool Load() { return LoadRows() || Fail("read"); }

  // Adds the rows to m_cache. After a failure the rows read so far remain there, and both callers
  // clear them.
  bool LoadRows() {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, type, value FROM preferences", &select)) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      // The explicit length keeps NULs inside a key. An empty blob comes back as null, which must
      // not reach the std::string constructor.
      auto keyData = static_cast<const char*>(sqlite3_column_blob(select, 0));
      std::string key(keyData ? keyData : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
      switch (static_cast<StoredType>(sqlite3_column_int(select, 1))) {
        case StoredType::Int: {
          sqlite3_int64 v = sqlite3_column_int64(select, 2);
          // Goes on to the next row, so 2147483648, one above the largest 32-bit int, reads as a
          // missing key instead of wrapping round.
          if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) continue;
          m_cache[key] = static_cast<int>(v);
          break;
        }
        case StoredType::Float:
          m_cache[key] = static_cast<float>(sqlite3_column_double(select, 2));
          break;
        case StoredType::String: {
          auto data = static_cast<const char*>(sqlite3_column_blob(select, 2));
          m_cache[key] = std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
          break;
        }
        default:
          break;  // a type this build does not know: leave the row alone
      }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
  }

  bool Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v2(m_db, sql, -1, out, nullptr) == SQLITE_OK;
  }

  // The immediate reset ends the statement, so it holds no lock between calls. SQLite still has
  // the error text afterwards for the report.
  bool Step(sqlite3_stmt* s, const char* what, std::string_view key) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return true;
    Report(what, key, sqlite3_errmsg(m_db));
    return false;
  }

  // Logs before closing, since CloseLocked drops both the message and the path. Restoring m_opened
  // stops a retry on each access, and restoring m_path lets later errors name the file.
  bool Fail(const char* what) {
    Console::LogError(std::string("[Preferences] cannot ") + what + " " + m_path.string() + ": " +
                      (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
    std::filesystem::path keep = m_path;
    CloseLocked();
    m_opened = true;
    m_path = keep;
    return false;
  }

  void Report(const char* what, std::string_view key, const char* reason) {
    std::string printable(key.substr(0, key.find('\0')));  // a NUL inside only shortens the log line
    Console::LogError(std::string("[Preferences] cannot ") + what + " key \"" + printable + "\" in " +
                      m_path.string() + ": " + reason);
  }

  std::filesystem::path m_defaultPath;  // empty: the data folder's file, resolved when opened
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
  std::filesystem::path m_path;
  bool m_opened = false;
  bool m_readOnly = false;  // reading only: writes stay in memory, said once at open
  std::unordered_map<std::string, Value, StringHash, std::equal_to<>> m_cache;
};

namespace {

using Store = PreferencesStore::Impl;

std::atomic<PreferencesStore*> s_current{nullptr};  // none: the process's default store

// The default store is built on the first call made with no scope in force. Its empty path means
// DefaultPath() is asked when the file is opened.
Store& TheStore() {
  if (PreferencesStore* current = s_current.load(std::memory_order_acquire)) return current->impl();
  static Store store({});
  return store;
}

// No conversion between types: after SetInt("k", 3), GetFloat("k", 1.5f) returns 1.5. The value is
// copied out while the lock is still held.
template <typename T>
T Get(std::string_view key, T defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  const Value* v = s.Find(key);
  if (!v) return defaultValue;
  if (const T* typed = std::get_if<T>(v)) return *typed;
  return defaultValue;  // stored with another type
}

}  // namespace

bool Preferences::SetInt(std::string_view key, int value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Set(key, value);
}

int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

bool Preferences::SetFloat(std::string_view key, float value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

bool Preferences::SetString(std::string_view key, std::string_view value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Set(key, std::string(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

// True whatever the stored type, so a Get of another type can still return its default.
bool Preferences::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Find(key) != nullptr;
}

bool Preferences::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.Delete(key);
}

bool Preferences::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.DeleteAll();
}

void Preferences::Save() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Checkpoint();
}

// Switches the current store to this file; values that only reached the old cache are lost.
bool Preferences::Open(const std::filesystem::path& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.OpenLocked(path);
}

void Preferences::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.CloseLocked();
}

// Path() creates the folder if it can, so asking for this path may touch the disk.
std::filesystem::path Preferences::DefaultPath() { return DataFolder::Path() / "preferences.sqlite3"; }

std::filesystem::path Preferences::CurrentPath() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.PathLocked();
}

// Members are initialised in declaration order, so m_path must be declared before m_impl, which is
// built from it. The file is not opened yet.
PreferencesStore::PreferencesStore(std::filesystem::path path)
    : m_path(std::move(path)), m_impl(std::make_unique<Impl>(m_path)) {}

// Defaulted here, where Impl is a complete type, as destroying it requires.
PreferencesStore::~PreferencesStore() = default;

// Swaps the store in and fetches the former one in a single step. The choice holds for all
// threads, and the store must outlive the scope.
PreferencesStoreScope::PreferencesStoreScope(PreferencesStore& store)
    : m_previous(s_current.exchange(&store, std::memory_order_acq_rel)) {}

PreferencesStoreScope::~PreferencesStoreScope() { s_current.store(m_previous, std::memory_order_release); }

}  // namespace Platform
