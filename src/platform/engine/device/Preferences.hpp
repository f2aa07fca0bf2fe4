#pragma once
// The device's key-value preferences: ints, floats and strings under text keys.
//
// Stored in SQLite (DataFolder::Path() / "preferences.sqlite3" unless Open names another
// file). Every Set and Delete is its own committed transaction in a WAL journal with full
// syncs, so a write that returned true survives a crash of the process or the machine; Save
// has nothing left to do. Reads come from a cache loaded at open.
//
// Reading a key with another type than it was stored with gives the default, as the
// engine does. Thread-safe. When the file cannot be opened or written, values still live
// in memory for this run, the Set or Delete returns false and the error goes to standard
// error.
//
// The statics act on the current store: the process's default one, or the PreferencesStore
// that a PreferencesStoreScope made current (each simulated device of a multi-device run
// keeps its own file that way).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// A preferences file of its own, opened (created if needed) at first use.
class PreferencesStore {
 public:
  explicit PreferencesStore(std::filesystem::path path);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  const std::filesystem::path& path() const noexcept { return m_path; }

  // The store itself, opaque outside Preferences.cpp.
  class Impl;
  Impl& impl() const noexcept { return *m_impl; }

 private:
  std::filesystem::path m_path;
  std::unique_ptr<Impl> m_impl;
};

// Makes `store` the one the Preferences statics use until the scope ends, then restores the
// previous one. The choice is process-wide, like the timer service's. The store must outlive
// the scope.
class PreferencesStoreScope {
 public:
  explicit PreferencesStoreScope(PreferencesStore& store);
  ~PreferencesStoreScope();
  PreferencesStoreScope(const PreferencesStoreScope&) = delete;
  PreferencesStoreScope& operator=(const PreferencesStoreScope&) = delete;

 private:
  PreferencesStore* m_previous;
};

class Preferences {
 public:
  static bool SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static bool SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Writes are durable when they return; this only folds the journal into the main file.
  static void Save();

  // Closes the current store and opens (creating if needed) the one at path. Without a
  // call, the first use opens the default file (a PreferencesStore's own path).
  static bool Open(const std::filesystem::path& path);
  // Closes the store; the next use opens the default file again.
  static void Close();
  static std::filesystem::path DefaultPath();
  // The file in use, empty when none is open.
  static std::filesystem::path CurrentPath();
};

}  // namespace Platform
