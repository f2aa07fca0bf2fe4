/*
 * Keeps an Ed25519 pair in a folder as hex text. LoadOrCreate publishes a new private key only
 * when the file is missing, then reads the file back even if it has just written it, so it returns
 * the key that is really in place. Every route to a pair ends in PairOf, which derives the public
 * half.
 */
#include "platform/vendors/store/StoreSigningKey.hpp"

#include <array>
#include <cerrno>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/engine/device/DataFolder.hpp"
#include "platform/vendors/DeviceCrypto.hpp"

namespace Platform::Store::StoreSigningKey {

namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr const char* kPrivateFile = "receipt-key";

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

std::string Hex(const unsigned char* bytes, std::size_t size) { return Crypto::HexLower({bytes, size}); }

// Takes lower-case hex only: "7f" gives 7 * 16 + 15 = 127. A bad digit or an odd length gives an
// empty result, which PairOf rejects by its size.
std::vector<unsigned char> Bytes(const std::string& hex) {
  std::vector<unsigned char> bytes;
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return {};
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return hex.size() % 2 == 0 ? bytes : std::vector<unsigned char>{};
}

// The text must be 64 hex characters, for 32 bytes.
StoreKeyPair PairOf(const std::string& privateHex) {
  const std::vector<unsigned char> raw = Bytes(privateHex);
  if (raw.size() != kKeyBytes) throw std::runtime_error("the store's key file holds no key");
  Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()), EVP_PKEY_free);
  std::array<unsigned char, kKeyBytes> publicKey{};
  std::size_t length = publicKey.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != kKeyBytes)
    throw std::runtime_error("the store's key file holds no Ed25519 key");
  return {privateHex, Hex(publicKey.data(), length)};
}

// Reads up to the first white space, which drops the newline that ends the key files. A missing
// file gives an empty string: for the private key PairOf then throws, for the public one
// LoadOrCreate writes the file.
std::string ReadTrimmed(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  in >> text;
  return text;
}

// Written whole under a name of its own, then linked into place: a second caller that got
// there first keeps its key, and this caller reads that one.
void Publish(const std::filesystem::path& folder, const std::string& privateHex) {
  const std::filesystem::path draft = folder / (std::string(kPrivateFile) + ".new-" + std::to_string(::getpid()));
  const int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("the store cannot write its key in " + folder.string());
  const std::string text = privateHex + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  // link fails with EEXIST instead of replacing an existing file, which is what lets the first key
  // stand; a rename would overwrite it. EEXIST counts as success because a key is then in place.
  const bool linked = written && (::link(draft.c_str(), (folder / kPrivateFile).c_str()) == 0 || errno == EEXIST);
  std::error_code ignored;
  std::filesystem::remove(draft, ignored);
  if (!linked) throw std::runtime_error("the store cannot write its key in " + folder.string());
}

}  // namespace

StoreKeyPair FromPrivate(const std::string& privateKeyHex) { return PairOf(privateKeyHex); }

// Any 32 bytes serve as an Ed25519 private key, so random ones need no further test.
StoreKeyPair Generate() {
  std::array<unsigned char, kKeyBytes> seed{};
  if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) throw std::runtime_error("the store could not draw a key");
  return PairOf(Hex(seed.data(), seed.size()));
}

StoreKeyPair LoadOrCreate(const std::filesystem::path& folder) {
  // Errors from these two calls are not looked at; a folder that cannot be used shows up when the
  // key is written or read below.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  if (!std::filesystem::exists(folder / kPrivateFile)) Publish(folder, Generate().privateKeyHex);
  StoreKeyPair pair = PairOf(ReadTrimmed(folder / kPrivateFile));
  // The public file is only a copy, so a missing or differing one is written again from the
  // private key.
  if (ReadTrimmed(PublicKeyFile(folder)) != pair.publicKeyHex) {
    std::ofstream out(PublicKeyFile(folder), std::ios::trunc);
    out << pair.publicKeyHex << '\n';
  }
  return pair;
}

std::filesystem::path PublicKeyFile(const std::filesystem::path& folder) { return folder / "receipt-key.pub"; }

// Both "data/backend" and "data/backend/" give "data/platform-store". With the trailing slash the
// path has no file name, and the first parent_path only removes the slash.
std::filesystem::path FolderBeside(const std::filesystem::path& backendDataDir) {
  std::filesystem::path dir = backendDataDir.lexically_normal();
  if (!dir.has_filename()) dir = dir.parent_path();  // "data/backend/"
  return dir.parent_path() / "platform-store";
}

std::filesystem::path DefaultFolder() { return FolderBeside(DataFolder::Path() / "backend"); }

}  // namespace Platform::Store::StoreSigningKey
