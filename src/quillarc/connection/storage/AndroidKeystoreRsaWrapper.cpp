/*
 * Passes RSA work to the device key store and AES-GCM work to the platform's cipher, with argument
 * checks in front and error translation behind. A pair must exist under the alias, which EnsureKey
 * arranges, before Wrap or Unwrap can use it. The AES-GCM methods take their key from the caller
 * and do not touch the key store. Bad lengths throw before the cipher runs, and a platform
 * CryptoException comes out as InvalidOperationException.
 */
#include "quillarc/connection/storage/AndroidKeystoreRsaWrapper.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::Tessarine::Services::Storage {

using Framework::ArgumentException;
using Framework::ArgumentNullException;
using Framework::InvalidOperationException;

namespace {

// OAEP can take less than the modulus: 2048 bits are 256 bytes, less 66 bytes of padding with
// SHA-256, which leaves 190, ample for a 32-byte key. A change here reaches new pairs only, since
// EnsureKey keeps an existing one.
constexpr int kKeyBits = 2048;

void CheckNonce(std::span<const std::uint8_t> nonce12) {
  if (nonce12.size() != 12)
    throw ArgumentException("nonce12 must be exactly 12 bytes for AES-GCM", "nonce12");
}

void CheckTag(std::span<const std::uint8_t> tag16) {
  if (tag16.size() != 16) throw ArgumentException("tag16 must be exactly 16 bytes for AES-GCM", "tag16");
}

}  // namespace

bool AndroidKeystoreRsaWrapper::HasKey(const std::string& alias) const {
  return m_keystore.ContainsAlias(alias);
}

bool AndroidKeystoreRsaWrapper::EnsureKey(const std::string& alias) {
  try {
    // An existing pair is kept because a new one could not unwrap what the old one wrapped.
    if (m_keystore.ContainsAlias(alias)) return true;
    m_keystore.GenerateRsaKeyPair(alias, kKeyBits);
    return true;
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "Ensure key failed: {0}", std::string(error.what()));
    return false;
  }
}

std::vector<std::uint8_t> AndroidKeystoreRsaWrapper::Wrap(const std::string& alias,
                                                          std::span<const std::uint8_t> data) const {
  return m_keystore.EncryptOaep(alias, data);
}

std::vector<std::uint8_t> AndroidKeystoreRsaWrapper::Unwrap(const std::string& alias,
                                                            std::span<const std::uint8_t> wrapped) const {
  return m_keystore.DecryptOaep(alias, wrapped);
}

void AndroidKeystoreRsaWrapper::EncryptAesGcm(std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> nonce12,
                                              std::span<const std::uint8_t> plaintext,
                                              std::span<std::uint8_t> ciphertext,
                                              std::span<std::uint8_t> tag16,
                                              std::span<const std::uint8_t> associatedData) const {
  // Tests the pointer, not the length; the key's size is left to the cipher.
  if (key.data() == nullptr) throw ArgumentNullException("key");
  CheckNonce(nonce12);
  // GCM adds no padding: 10 bytes of plaintext give exactly 10 of ciphertext, and the tag goes to
  // its own span.
  if (ciphertext.size() != plaintext.size())
    throw ArgumentException("ciphertext length must match plaintext length for AES-GCM", "ciphertext");
  CheckTag(tag16);
  try {
    Platform::Crypto::AesGcmEncrypt(key, nonce12, associatedData, plaintext, ciphertext, tag16);
  } catch (const Platform::CryptoException& error) {
    throw InvalidOperationException(std::string("AES-GCM encryption failed: ") + error.what());
  }
}

void AndroidKeystoreRsaWrapper::DecryptAesGcm(std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> nonce12,
                                              std::span<const std::uint8_t> ciphertext,
                                              std::span<const std::uint8_t> tag16,
                                              std::span<std::uint8_t> plaintextOut,
                                              std::span<const std::uint8_t> associatedData) const {
  if (key.data() == nullptr) throw ArgumentNullException("key");
  CheckNonce(nonce12);
  CheckTag(tag16);
  if (plaintextOut.size() != ciphertext.size())
    throw ArgumentException("plaintextOut length must match ciphertext length for AES-GCM", "plaintextOut");
  try {
    Platform::Crypto::AesGcmDecrypt(key, nonce12, associatedData, ciphertext, tag16, plaintextOut);
  } catch (const Platform::CryptoException& error) {
    // A wrong key, nonce, tag, ciphertext or associated data all end here alike, as GCM cannot
    // tell which one differed. Whatever plaintextOut holds after a throw must not be used.
    throw InvalidOperationException(std::string("AES-GCM authentication failed: ") + error.what());
  }
}

}  // namespace Quillarc::Providers::Tessarine::Services::Storage
