#pragma once
// The encrypted storage's cryptography, done by the platform: an RSA key pair that lives in
// the device's key store under an alias and never leaves it, RSA-OAEP wrapping of the storage's
// 32-byte data key with it, and AES-256-GCM with the ciphertext and its 16-byte tag apart.
// Only EnsureKey turns failures into a result; the other operations throw, and the storage
// maps what they throw.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/vendors/DeviceCrypto.hpp"

namespace Quillarc::Providers::Tessarine::Services::Storage {

class AndroidKeystoreRsaWrapper {
 public:
  AndroidKeystoreRsaWrapper() = default;
  explicit AndroidKeystoreRsaWrapper(Platform::DeviceKeystore keystore) : m_keystore(std::move(keystore)) {}

  // Whether the key store holds a pair under the alias.
  bool HasKey(const std::string& alias) const;
  // True when the pair exists or was made (RSA-2048); false after a logged failure.
  bool EnsureKey(const std::string& alias);
  std::vector<std::uint8_t> Wrap(const std::string& alias, std::span<const std::uint8_t> data) const;
  std::vector<std::uint8_t> Unwrap(const std::string& alias, std::span<const std::uint8_t> wrapped) const;

  // The associated data is authenticated along with the ciphertext (and must be given again
  // to decrypt); records of the first envelope version have none.
  void EncryptAesGcm(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce12,
                     std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> ciphertext,
                     std::span<std::uint8_t> tag16, std::span<const std::uint8_t> associatedData = {}) const;
  void DecryptAesGcm(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce12,
                     std::span<const std::uint8_t> ciphertext, std::span<const std::uint8_t> tag16,
                     std::span<std::uint8_t> plaintextOut,
                     std::span<const std::uint8_t> associatedData = {}) const;

 private:
  Platform::DeviceKeystore m_keystore;
};

}  // namespace Quillarc::Providers::Tessarine::Services::Storage
