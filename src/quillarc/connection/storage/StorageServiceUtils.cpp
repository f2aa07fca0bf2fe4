#include "quillarc/connection/storage/StorageServiceUtils.hpp"

#include <cstdint>
#include <mutex>

#include "platform/vendors/DeviceCrypto.hpp"

namespace Quillarc::Providers::Tessarine::Services::Storage {

namespace {

std::mutex g_pathMutex;
std::filesystem::path g_persistentDataPath;

constexpr std::size_t kMaxNameUnits = 50;

// The length of the UTF-8 sequence that starts with `lead`, or 1 for a byte that starts none
// (kept as it is and counted as one unit).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 1;
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

std::filesystem::path StorageServiceUtils::PersistentDataPath() {
  std::lock_guard lock(g_pathMutex);
  return g_persistentDataPath;
}

void StorageServiceUtils::SetPersistentDataPath(std::filesystem::path path) {
  std::lock_guard lock(g_pathMutex);
  g_persistentDataPath = std::move(path);
}

void StorageServiceUtils::EnsureBaseDirectories() { EnsureBaseDirectories(PersistentDataPath()); }

std::filesystem::path StorageServiceUtils::GetBaseDirectory() {
  return GetBaseDirectory(PersistentDataPath());
}

std::filesystem::path StorageServiceUtils::GetNamespaceDirectory(std::string_view storageNamespace) {
  return GetNamespaceDirectory(PersistentDataPath(), storageNamespace);
}

std::filesystem::path StorageServiceUtils::GetDataPath(std::string_view storageNamespace,
                                                       std::string_view key) {
  return GetDataPath(PersistentDataPath(), storageNamespace, key);
}

void StorageServiceUtils::EnsureBaseDirectories(const std::filesystem::path& dataPath) {
  std::filesystem::create_directories(GetBaseDirectory(dataPath) / "data");
}

std::filesystem::path StorageServiceUtils::GetBaseDirectory(const std::filesystem::path& dataPath) {
  return dataPath / "Quillarc" / "Storage";
}

std::filesystem::path StorageServiceUtils::GetNamespaceDirectory(const std::filesystem::path& dataPath,
                                                                 std::string_view storageNamespace) {
  return GetBaseDirectory(dataPath) / "data" / SanitiseNameForFileSystem(storageNamespace);
}

std::filesystem::path StorageServiceUtils::GetDataPath(const std::filesystem::path& dataPath,
                                                       std::string_view storageNamespace,
                                                       std::string_view key) {
  return GetNamespaceDirectory(dataPath, storageNamespace) / (SanitiseNameForFileSystem(key) + ".bin");
}

std::string StorageServiceUtils::SanitiseNameForFileSystem(std::string_view name) {
  std::string stem;
  std::size_t units = 0;
  for (std::size_t at = 0; at < name.size();) {
    std::size_t length = SequenceLength(name, at);
    std::size_t width = length == 4 ? 2 : 1;  // outside the basic plane: a surrogate pair
    if (units + width > kMaxNameUnits) break;
    units += width;
    if (length == 1 && (name[at] == '/' || name[at] == '\0'))
      stem += '_';
    else
      stem.append(name.substr(at, length));
    at += length;
  }
  if (stem.empty()) stem = "_";
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto digest = Platform::Crypto::Sha256(name);
  stem += '_';
  for (int i = 0; i < 4; ++i) {
    stem += kHex[digest[i] >> 4];
    stem += kHex[digest[i] & 0xF];
  }
  return stem;
}

}  // namespace Quillarc::Providers::Tessarine::Services::Storage
