#pragma once
// The device's cryptography as the platform supplies it: random bytes, SHA-256, AES-256-GCM
// with the tag kept apart from the ciphertext, and RSA key pairs held by alias in the
// device's key store, used for RSA-OAEP (SHA-256, MGF1 with SHA-1) wrapping. OpenSSL does
// the work. Every failure throws CryptoException; a wrong tag or key is one of them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class CryptoException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Crypto {

void RandomBytes(std::span<std::uint8_t> out);
// Two lower-case hex digits per byte.
std::string HexLower(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data);
std::array<std::uint8_t, 32> Sha256(std::string_view text);

// The ciphertext has the plaintext's length; the tag is 16 bytes.
void AesGcmEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                   std::span<const std::uint8_t> associatedData, std::span<const std::uint8_t> plaintext,
                   std::span<std::uint8_t> ciphertext, std::span<std::uint8_t> tag);
// Fills plaintext (the ciphertext's length) once the tag checks out.
void AesGcmDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                   std::span<const std::uint8_t> associatedData, std::span<const std::uint8_t> ciphertext,
                   std::span<const std::uint8_t> tag, std::span<std::uint8_t> plaintext);

}  // namespace Crypto

// The key store: private keys never leave it, callers ask it to encrypt with a pair's public
// key or decrypt with its private key. Our stand-in keeps each pair as a PEM file, readable
// by the owner only, in a folder of its own beside the app's data folder (not among the
// app's files); each simulated device has its own, as it has its own data folder.
class DeviceKeystore {
 public:
  explicit DeviceKeystore(std::filesystem::path folder = DefaultFolder());

  // "<data folder>.keystore", beside the data folder.
  static std::filesystem::path DefaultFolder();
  static std::filesystem::path FolderFor(const std::filesystem::path& dataFolder);

  bool ContainsAlias(std::string_view alias) const;
  // Makes an RSA pair of `bits` under the alias, replacing any pair it held.
  void GenerateRsaKeyPair(std::string_view alias, int bits);
  void DeleteEntry(std::string_view alias);

  std::vector<std::uint8_t> EncryptOaep(std::string_view alias, std::span<const std::uint8_t> data) const;
  std::vector<std::uint8_t> DecryptOaep(std::string_view alias, std::span<const std::uint8_t> data) const;

 private:
  std::filesystem::path EntryPath(std::string_view alias) const;

  std::filesystem::path m_folder;
};

}  // namespace Platform
