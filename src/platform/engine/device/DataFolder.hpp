#pragma once
// Where the game keeps what it writes on the device (the engine's persistent data path).
// Chosen in this order: a DataFolderScope's folder, SetPath, the environment variable
// AERORIG_DATA_DIR, $XDG_DATA_HOME/aerorig (absolute paths only, as the XDG rules say), then
// $HOME/.local/share/aerorig. The folder is created when first asked for.

#include <filesystem>

namespace Platform {

class DataFolder {
 public:
  // Thread-safe. When the folder cannot be created the path is still returned and the
  // failure written to standard error; whatever writes there next reports its own error.
  static std::filesystem::path Path();
  // An empty path goes back to the lookup above.
  static void SetPath(const std::filesystem::path& path);
};

// Makes `path` the data folder until the scope ends, then restores the previous choice; each
// simulated device of a multi-device run has its own folder. Process-wide, like the timer
// service's choice. The path is referred to, not copied: it must outlive the scope.
class DataFolderScope {
 public:
  explicit DataFolderScope(const std::filesystem::path& path);
  ~DataFolderScope();
  DataFolderScope(const DataFolderScope&) = delete;
  DataFolderScope& operator=(const DataFolderScope&) = delete;

 private:
  const std::filesystem::path* m_previous;
};

}  // namespace Platform
