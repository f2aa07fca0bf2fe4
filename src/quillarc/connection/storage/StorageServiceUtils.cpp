/*
 * Builds the storage's paths and turns free-form names into file names. The overloads without a
 * data path copy the process-wide folder under g_pathMutex and forward to those that take one,
 * which use no shared state. Until SetPersistentDataPath is called that folder is empty, and the
 * paths come out relative. Only EnsureBaseDirectories touches the disk.
 */
#include "quillarc/connection/storage/StorageServiceUtils.hpp"

#include <cstdint>
#include <mutex>

#include <unicode/utf8.h>

#include "platform/vendors/DeviceCrypto.hpp"

namespace Quillarc::Providers::Tessarine::Services::Storage {

namespace {

std::mutex g_pathMutex;
std::filesystem::path g_persistentDataPath;

// A unit takes at most 3 UTF-8 bytes, so a stem stays within 150 bytes before its suffix. Changing
// the limit changes the file names of longer keys, whose records would no longer be found.
constexpr std::size_t kMaxNameUnits = 50;

// The length of the UTF-8 character at `at`, or 1 for a byte that starts none (kept as it
// is and counted as one unit).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  std::size_t next = at;
  UChar32 code;
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), next, text.size(), code);
  // U8_NEXT gives a negative code for malformed input and may have skipped several bytes;
  // returning 1 keeps each of them.
  return code < 0 ? 1 : next - at;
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
  // Creates the base folder on the way, where the key file goes.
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
    // Stops before a character that does not fit whole: after 49 units, one of width 2 would make
    // 51.
    if (units + width > kMaxNameUnits) break;
    units += width;
    // Longer sequences hold no byte below 0x80, so only single bytes need the test.
    if (length == 1 && (name[at] == '/' || name[at] == '\0'))
      stem += '_';
    else
      stem.append(name.substr(at, length));
    at += length;
  }
  // Only an empty name gets here with no stem.
  if (stem.empty()) stem = "_";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Hashes the full name, not the stem: "a/b" and "a_b" share the stem "a_b" but not the digest.
  auto digest = Platform::Crypto::Sha256(name);
  stem += '_';
  for (int i = 0; i < 4; ++i) {
    stem += kHex[digest[i] >> 4];
    stem += kHex[digest[i] & 0xF];
  }
  return stem;
}

}  // namespace Quillarc::Providers::Tessarine::Services::Storage
