/*
 * Works out the data folder afresh on each Path() call and creates it when it differs from the
 * last one created. One mutex guards the setting, the scope pointer and the remembered folder.
 * Scopes are chained through m_previous, so nested ones must end in the reverse order of their
 * start.
 */
#include "platform/engine/device/DataFolder.hpp"

#include "platform/engine/core/Console.hpp"
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace Platform {

namespace {

std::mutex g_mutex;
std::filesystem::path g_setting;
const std::filesystem::path* g_scoped = nullptr;  // a DataFolderScope's folder
std::filesystem::path g_created;  // the last folder made sure of

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // No HOME (a service account): ask the user database.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u, '\0');
  passwd entry{};
  passwd* result = nullptr;
  // A user without an entry gives return code 0 with a null result, so both are checked. pw_dir
  // points into buffer, and the returned path copies it before buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return std::filesystem::temp_directory_path();
}

std::filesystem::path Resolve() {
  if (g_scoped) return *g_scoped;
  if (!g_setting.empty()) return g_setting;
  std::string dataDir = Env("AERORIG_DATA_DIR");
  if (!dataDir.empty()) return dataDir;
  std::filesystem::path xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg / "aerorig";
  return HomeFolder() / ".local" / "share" / "aerorig";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  std::lock_guard lock(g_mutex);
  std::filesystem::path path = Resolve();
  if (path != g_created) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
      Console::LogError("[DataFolder] cannot create " + path.string() + ": " + error.message());
    } else {
      // Recorded only on success, so after a failure the next call tries to create the folder
      // again.
      g_created = path;
    }
  }
  return path;
}

void DataFolder::SetPath(const std::filesystem::path& path) {
  std::lock_guard lock(g_mutex);
  g_setting = path;
}

DataFolderScope::DataFolderScope(const std::filesystem::path& path) {
  std::lock_guard lock(g_mutex);
  m_previous = g_scoped;
  g_scoped = &path;
}

DataFolderScope::~DataFolderScope() {
  std::lock_guard lock(g_mutex);
  g_scoped = m_previous;
}

}  // namespace Platform
