/*
 * Keeps values in files sealed under a data key that is held in memory once loaded. Initialise has
 * to succeed first: it makes the folders and then loads or creates the data key, and until then
 * Put and TryGet answer Unavailable, while Remove needs no key. Put seals a value in WriteRecord,
 * which hands the bytes to ReplaceFile; TryGet checks the header, decrypts, and calls WriteRecord
 * again to bring an old record up to date. Initialise, Put, TryGet and Remove hold _mutex
 * throughout, and the private helpers count on that lock being held.
 */
#include "quillarc/connection/storage/AndroidStorageService.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "quillarc/connection/storage/StorageServiceUtils.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Providers::Tessarine::Services::Storage {

using Framework::Services::Storage::StorageError;
using Framework::Services::Storage::StorageResult;
using Framework::Services::Storage::StorageValueResult;

namespace {

// Version 1 + reserved 1 + nonce 12 + tag 16 + length 4 = 34. The offsets 2, 14 and 30 used below
// come from the same sum and must change with it. An empty value makes a file of exactly 34 bytes.
constexpr std::size_t kHeaderSize = 34;

StorageResult Failure(StorageError error, std::string message) {
  return StorageResult(error, std::move(message));
}
StorageValueResult ValueFailure(StorageError error, std::string message) {
  return StorageValueResult(error, std::move(message));
}

// A file operation that failed with errno set.
struct IoError {
  // Copied from errno at the throw, so that later close or unlink calls cannot overwrite it. The
  // struct has no std::exception base, so a handler for std::exception does not catch it and it
  // needs one of its own.
  int code;
};

// Encryption of a record failed; the message is the result's.
struct EncryptFailure {
  // This struct has no std::exception base either: Put catches it by name, and the rewrite in
  // TryGet by its catch-all.
  std::string message;
};

// Lowest byte first, whatever the processor's own order: 300 is 0x12C and becomes 2C 01 00 00.
void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// What a version-2 record authenticates besides its value: where it belongs.
std::vector<std::uint8_t> AssociatedData(std::string_view storageNamespace, std::string_view key) {
  // A length goes before each part so that pairs which join to the same text still differ: "ab"
  // with "c" starts 02 00 00 00, "a" with "bc" starts 01 00 00 00. The layout belongs to the
  // record format: if it changes, existing version-2 records fail their tag, and TryGet removes
  // them.
  std::vector<std::uint8_t> data;
  data.reserve(8 + storageNamespace.size() + key.size());
  PutUint32(data, static_cast<std::uint32_t>(storageNamespace.size()));
  data.insert(data.end(), storageNamespace.begin(), storageNamespace.end());
  PutUint32(data, static_cast<std::uint32_t>(key.size()));
  data.insert(data.end(), key.begin(), key.end());
  return data;
}

// A single write may take fewer bytes than it was given, so the loop moves on by what was accepted
// until nothing is left.
void WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      // A signal arrived before any byte was written; the same range is tried again.
      if (errno == EINTR) continue;
      throw IoError{errno};
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Writes the bytes to a new file beside `path`, syncs it, renames it over `path` and syncs
// the folder, so the name holds the old content or the new one whatever happens.
void ReplaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::array<std::uint8_t, 6> suffix{};
  Platform::Crypto::RandomBytes(suffix);
  std::string temporary = path.string() + ".tmp";
  // Turns each random byte into a letter from a to z: 27 % 26 is 1, which gives 'b'.
  for (std::uint8_t byte : suffix) temporary += static_cast<char>('a' + byte % 26);
  // O_EXCL makes the open fail if the name is taken instead of writing into another file. Mode
  // 0600 lets only the owner read or write it.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw IoError{errno};
  try {
    WriteAll(fd, bytes.data(), bytes.size());
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file whose content was never stored.
    if (::fsync(fd) != 0) throw IoError{errno};
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // If close fails, the rename is not tried, and the old file stays under its name.
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    // Read before unlink runs, as that call can change errno.
    int code = errno;
    ::unlink(temporary.c_str());
    throw IoError{code};
  }
  // The new name is an entry in the folder, so the folder needs a sync of its own to make the
  // rename last through a crash. Failures here are not reported, because the new content already
  // stands under the name.
  int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Reads until read returns 0 rather than asking for the size first. An empty file gives an empty
// vector, not an error, so callers must check the length themselves.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IoError{errno};
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      throw IoError{code};
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return bytes;
}

// A read-only file system (EROFS) counts as a permission problem too.
bool IsPermission(int code) { return code == EACCES || code == EPERM || code == EROFS; }

}  // namespace

AndroidStorageService::AndroidStorageService(Framework::Services::IServiceProvider* provider,
                                             AndroidKeystoreRsaWrapper keystore)
    : m_provider(provider),
      m_dataPath(StorageServiceUtils::PersistentDataPath()),
      m_keystore(std::move(keystore)) {}

// A later run that fails leaves a key loaded earlier in place, since the helpers set it only on
// success.
bool AndroidStorageService::Initialise() {
  std::lock_guard lock(_mutex);
  try {
    // Comes before the key step because RegenerateDataKey writes its file into the base folder
    // without creating that folder.
    StorageServiceUtils::EnsureBaseDirectories(m_dataPath);
    return InitialiseKey();
  } catch (const std::filesystem::filesystem_error& error) {
    if (IsPermission(error.code().value())) {
      Framework::Log::Error(this, "AndroidStorage initialise failed: permission denied.");
    } else {
      Framework::Log::Error(this, "AndroidStorage initialise failed: {0}", std::string(error.what()));
    }
    return false;
  } catch (const IoError& error) {
    if (IsPermission(error.code))
      Framework::Log::Error(this, "AndroidStorage initialise failed: permission denied.");
    else
      Framework::Log::Error(this, "AndroidStorage initialise failed: {0}",
                            std::string(std::strerror(error.code)));
    return false;
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "AndroidStorage initialise exception: {0}", std::string(error.what()));
    return false;
  }
}

bool AndroidStorageService::InitialiseKey() {
  if (!m_keystore.EnsureKey(KeyAlias)) {
    Framework::Log::Error(this, "AndroidStorage keystore key ensure failed.");
    return false;
  }
  std::filesystem::path keyFile = StorageServiceUtils::GetBaseDirectory(m_dataPath) / KeyFileName;
  std::error_code missing;
  if (!std::filesystem::exists(keyFile, missing)) return RegenerateDataKey();

  std::vector<std::uint8_t> wrapped;
  try {
    wrapped = ReadFile(keyFile);
  } catch (const IoError& error) {
    // The file is there but cannot be read now: a new key would make every stored value
    // unreadable for good, so the storage waits for a start that can read it.
    Framework::Log::Error(this, "AndroidStorage key unwrap failed (IOException): storage unavailable: {0}",
                          std::string(std::strerror(error.code)));
    return false;
  }
  std::string failure;
  try {
    std::vector<std::uint8_t> key = m_keystore.Unwrap(KeyAlias, wrapped);
    // Another length counts as a failed unwrap: a longer key would run past the 32-byte array, and
    // a shorter one would leave zeros at its end.
    if (key.size() == DataEncryptionKeySize) {
      m_dataEncryptionKey.emplace();
      std::copy(key.begin(), key.end(), m_dataEncryptionKey->begin());
      return true;
    }
    failure = "CryptographicException";  // "Unwrapped key invalid length"
  } catch (const std::exception& error) {
    failure = Framework::ShortTypeName(typeid(error));
  }
  // A key file that reads but does not unwrap (damaged, or wrapped by a pair that is gone)
  // never will: it counts as absent, or the storage would stay locked for good.
  Framework::Log::Warn(this, "AndroidStorage key unwrap failed ({0}): regenerating secure storage key.", failure);
  return RegenerateDataKey();
}

// Makes a random data key, wraps it and replaces the key file. Records sealed under a former data
// key fail their tag from then on, and TryGet removes each as it is read.
bool AndroidStorageService::RegenerateDataKey() {
  try {
    std::array<std::uint8_t, DataEncryptionKeySize> key{};
    Platform::Crypto::RandomBytes(key);
    std::vector<std::uint8_t> wrapped = m_keystore.Wrap(KeyAlias, key);
    if (wrapped.empty()) {
      Framework::Log::Error(this, "AndroidStorage key wrap failed.");
      return false;
    }
    // The file comes first and the member second: a key in use before its wrapped form is on disk
    // could seal records that no later run could open.
    ReplaceFile(StorageServiceUtils::GetBaseDirectory(m_dataPath) / KeyFileName, wrapped);
    m_dataEncryptionKey = key;
    return true;
  } catch (const IoError& error) {
    Framework::Log::Error(this, "AndroidStorage key regeneration failed: {0}",
                          std::string(std::strerror(error.code)));
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "AndroidStorage key regeneration failed: {0}", std::string(error.what()));
  }
  // Both handlers log and fall through to here, with the member unchanged.
  return false;
}

// The current envelope: version, a zero byte, nonce, tag, the value's length (little-endian),
// then the ciphertext. Throws what encryption or the write throws.
void AndroidStorageService::WriteRecord(const std::filesystem::path& path, std::string_view storageNamespace,
                                        std::string_view key, std::span<const std::uint8_t> data) {
  // One buffer holds the whole record, and the nonce, tag and ciphertext spans point into it, so
  // the cipher fills it in place. It must not be resized while they are in use. A 5-byte value
  // makes 39 bytes, with 05 00 00 00 at offset 30.
  std::vector<std::uint8_t> record(kHeaderSize + data.size());
  record[0] = static_cast<std::uint8_t>(EnvelopeVersion);
  record[1] = 0;
  std::span<std::uint8_t> nonce(record.data() + 2, NonceSize);
  std::span<std::uint8_t> tag(record.data() + 14, TagSize);
  std::span<std::uint8_t> ciphertext(record.data() + kHeaderSize, data.size());
  auto length = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) record[30 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  try {
    // GCM must not see the same nonce twice under one key, or it loses both secrecy and
    // authentication. So a new one is drawn even when the same value is written again.
    Platform::Crypto::RandomBytes(nonce);
    // Dereferences the optional key, so callers check HasDataKey first.
    m_keystore.EncryptAesGcm(*m_dataEncryptionKey, nonce, data, ciphertext, tag, AssociatedData(storageNamespace, key));
  } catch (const std::exception& error) {
    throw EncryptFailure{std::string("Android AES-GCM encrypt failed: ") + Framework::ShortTypeName(typeid(error)) +
                         ": " + error.what()};
  }
  // Stands outside the try so that a disk failure keeps its errno and is not reported as an
  // encryption failure.
  ReplaceFile(path, record);
}

StorageResult AndroidStorageService::Put(std::string_view storageNamespace, std::string_view key,
                                         std::span<const std::uint8_t> data) {
  std::lock_guard lock(_mutex);
  if (storageNamespace.empty() || key.empty())
    return Failure(StorageError::InvalidArgument, "Namespace and key must be non-empty.");
  if (!HasDataKey()) return Failure(StorageError::Unavailable, "Encryption key is not available.");
  try {
    std::filesystem::path folder = StorageServiceUtils::GetNamespaceDirectory(m_dataPath, storageNamespace);
    // Initialise makes only the common data folder; a namespace gets its own at the first Put. An
    // existing folder is no error.
    std::filesystem::create_directories(folder);
    std::filesystem::path path = StorageServiceUtils::GetDataPath(m_dataPath, storageNamespace, key);
    try {
      WriteRecord(path, storageNamespace, key, data);
    } catch (const EncryptFailure& failure) {
      return Failure(StorageError::EncryptionFailed, failure.message);
    }
    return StorageResult();
  } catch (const std::filesystem::filesystem_error& error) {
    // filesystem_error derives from std::exception, so this handler has to come before the general
    // one below.
    if (IsPermission(error.code().value()))
      return Failure(StorageError::PermissionDenied, "Insufficient permission to write the file.");
    if (error.code().value() == ENOENT)
      return Failure(StorageError::Unavailable, "Storage directory not found.");
    return Failure(StorageError::Unavailable, "Storage is unavailable.");
  } catch (const IoError& error) {
    if (IsPermission(error.code))
      return Failure(StorageError::PermissionDenied, "Insufficient permission to write the file.");
    if (error.code == ENOENT) return Failure(StorageError::Unavailable, "Storage directory not found.");
    return Failure(StorageError::Unavailable, "Storage is unavailable.");
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "AndroidStorage put exception: {0}", std::string(error.what()));
    return Failure(StorageError::Unknown, error.what());
  }
}

StorageValueResult AndroidStorageService::TryGet(std::string_view storageNamespace, std::string_view key) {
  std::lock_guard lock(_mutex);
  if (storageNamespace.empty() || key.empty())
    return ValueFailure(StorageError::InvalidArgument, "Namespace and key must be non-empty.");
  if (!HasDataKey()) return ValueFailure(StorageError::Unavailable, "Encryption key is not available.");
  std::filesystem::path path = StorageServiceUtils::GetDataPath(m_dataPath, storageNamespace, key);
  // A damaged record is reported once and removed: from then on it is simply absent.
  auto damaged = [&](StorageError error, std::string message) {
    // The error_code form does not throw, so the caller gets the same result even if the file
    // cannot be deleted.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    Framework::Log::Warn(this, "Removed a damaged record: {0}", message);
    return ValueFailure(error, std::move(message));
  };
  try {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing))
      return ValueFailure(StorageError::NotFound, "Key not found.");
    std::vector<std::uint8_t> record = ReadFile(path);
    // The checks run in order of need: size, version, length, then tag. The fixed offsets read
    // below are in range only once 34 bytes are known to be there.
    if (record.size() < kHeaderSize) return damaged(StorageError::Unavailable, "Storage is unavailable.");
    int version = record[0];
    if (version != 1 && version != 2) return damaged(StorageError::Corrupted, "Envelope version mismatch.");
    // The bytes are joined as unsigned and then taken as signed: 05 00 00 00 gives 5, while FF FF
    // FF FF gives -1 and is refused next.
    std::int32_t length = 0;
    for (int i = 0; i < 4; ++i)
      length |= static_cast<std::int32_t>(static_cast<std::uint32_t>(record[30 + i]) << (8 * i));
    // Comes before the buffer is allocated, so a damaged length cannot ask for far more memory
    // than the file's size. The subtraction cannot wrap after the size check. A 40-byte file has 6
    // bytes of payload, so a length of 10 is refused; bytes beyond the stated length are ignored.
    if (length < 0 || record.size() - kHeaderSize < static_cast<std::size_t>(length))
      return damaged(StorageError::Corrupted, "Invalid payload length.");
    std::vector<std::uint8_t> plaintext(static_cast<std::size_t>(length));
    try {
      std::vector<std::uint8_t> associated;
      // Version 1 records were sealed without associated data, so giving any would make their tag
      // fail.
      if (version == 2) associated = AssociatedData(storageNamespace, key);
      m_keystore.DecryptAesGcm(*m_dataEncryptionKey, std::span(record.data() + 2, NonceSize),
                               std::span(record.data() + kHeaderSize, plaintext.size()),
                               std::span(record.data() + 14, TagSize), plaintext, associated);
    } catch (const std::exception& error) {
      // A record sealed under an earlier data key, or a version-2 record copied from another name,
      // lands here as well as a damaged one.
      return damaged(StorageError::DecryptionFailed, std::string("Android AES-GCM decrypt failed: ") +
                                                         Framework::ShortTypeName(typeid(error)) + ": " +
                                                         error.what());
    }
    if (version == 1) {
      // Moved to the current envelope, which also binds the record to its place; the value
      // read stays good if the rewrite fails, and the next read tries again.
      try {
        // Calls WriteRecord, not Put: Put would lock _mutex again, and std::mutex must not be
        // locked twice by one thread.
        WriteRecord(path, storageNamespace, key, plaintext);
      } catch (...) {
        Framework::Log::Warn(this, "AndroidStorage could not rewrite a record of the first envelope version.");
      }
    }
    return StorageValueResult(std::move(plaintext));
  } catch (const IoError& error) {
    // The file can vanish between the exists check and the open; the answer is then the same as if
    // it had never been found.
    if (error.code == ENOENT) return ValueFailure(StorageError::NotFound, "Key not found.");
    if (IsPermission(error.code))
      return ValueFailure(StorageError::PermissionDenied, "Insufficient permission to read the file.");
    return ValueFailure(StorageError::Unavailable, "Storage is unavailable.");
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "AndroidStorage get exception: {0}", std::string(error.what()));
    return ValueFailure(StorageError::Unknown, error.what());
  }
}

// Needs no data key, so a record can be deleted even while the storage cannot decrypt it. A second
// call for the same key answers NotFound, and the namespace folder stays.
StorageResult AndroidStorageService::Remove(std::string_view storageNamespace, std::string_view key) {
  std::lock_guard lock(_mutex);
  if (storageNamespace.empty() || key.empty())
    return Failure(StorageError::InvalidArgument, "Namespace and key must be non-empty.");
  std::filesystem::path path = StorageServiceUtils::GetDataPath(m_dataPath, storageNamespace, key);
  if (::unlink(path.c_str()) == 0) return StorageResult();
  int code = errno;
  // ENOTDIR means that a parent in the path is not a folder, so no record can be there.
  if (code == ENOENT || code == ENOTDIR) return Failure(StorageError::NotFound, "Key not found.");
  if (IsPermission(code))
    return Failure(StorageError::PermissionDenied, "Insufficient permission to delete the file.");
  return Failure(StorageError::Unavailable, "Storage is unavailable.");
}

}  // namespace Quillarc::Providers::Tessarine::Services::Storage
