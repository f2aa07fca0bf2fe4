#pragma once
// Where the encrypted storage keeps its files, and how a namespace or key becomes a file
// name. Under the persistent data folder:
//   Quillarc/Storage/key_v1.bin                    the wrapped data key
//   Quillarc/Storage/data/<namespace>/<key>.bin    one record per namespace and key
// A name keeps its first 50 UTF-16 units (never half a surrogate pair), with the file system's
// forbidden characters replaced by "_", and always gets "_" and eight hex digits of its
// SHA-256 after it, so names that sanitise alike still get files of their own.

#include <filesystem>
#include <string>
#include <string_view>

namespace Quillarc::Providers::Tessarine::Services::Storage {

class StorageServiceUtils {
 public:
  StorageServiceUtils() = delete;

  // The engine's persistent data folder, set by the device-services provider.
  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  static void EnsureBaseDirectories();
  static std::filesystem::path GetBaseDirectory();
  static std::filesystem::path GetNamespaceDirectory(std::string_view storageNamespace);
  static std::filesystem::path GetDataPath(std::string_view storageNamespace, std::string_view key);

  // The same under another data folder: each simulated device keeps its own, and a storage
  // service keeps the one that was current when it was made.
  static void EnsureBaseDirectories(const std::filesystem::path& dataPath);
  static std::filesystem::path GetBaseDirectory(const std::filesystem::path& dataPath);
  static std::filesystem::path GetNamespaceDirectory(const std::filesystem::path& dataPath,
                                                     std::string_view storageNamespace);
  static std::filesystem::path GetDataPath(const std::filesystem::path& dataPath,
                                           std::string_view storageNamespace, std::string_view key);
  static std::string SanitiseNameForFileSystem(std::string_view name);
};

}  // namespace Quillarc::Providers::Tessarine::Services::Storage
