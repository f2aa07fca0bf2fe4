/*
 * Wraps OpenSSL for random bytes, SHA-256 and AES-256-GCM, and keeps RSA key pairs as PEM files
 * for OAEP. Both GCM directions go through GcmContext, then the associated data, then the payload
 * and last the tag, an order OpenSSL requires. DeviceKeystore maps an alias to a file by hashing
 * it; GenerateRsaKeyPair writes that file, and each OAEP call reads it again, so no key stays
 * cached in the object.
 */
#include "platform/vendors/DeviceCrypto.hpp"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/device/DataFolder.hpp"

namespace Platform {

namespace {

// Puts the oldest entry of this thread's OpenSSL error queue into the message, then empties the
// queue so that leftovers do not show up in a later, unrelated failure.
[[noreturn]] void Fail(const std::string& what) {
  unsigned long code = ERR_get_error();
  std::string detail;
  if (code != 0) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    detail = std::string(": ") + text;
  }
  ERR_clear_error();
  throw CryptoException(what + detail);
}

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct KeyContextDeleter {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, KeyContextDeleter>;

// Prepares a context in three steps: the cipher, the nonce length, then the key and nonce. The
// length has to come before the nonce, because OpenSSL otherwise reads the default 12 bytes
// whatever the span holds.
CipherContext GcmContext(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                         bool encrypt) {
  // OpenSSL takes the key as a bare pointer and reads 32 bytes, so the size is checked here.
  if (key.size() != 32) throw CryptoException("AES-256-GCM needs a 32-byte key");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) Fail("EVP_CIPHER_CTX_new failed");
  auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
  if (init(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1) Fail("AES-GCM init failed");
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
      1)
    Fail("AES-GCM nonce length refused");
  if (init(context.get(), nullptr, nullptr, key.data(), nonce.data()) != 1) Fail("AES-GCM key setup failed");
  return context;
}

void FeedAssociatedData(EVP_CIPHER_CTX* context, std::span<const std::uint8_t> associatedData, bool encrypt) {
  if (associatedData.empty()) return;
  int written = 0;
  auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
  // A null output marks the bytes as authenticated only, not encrypted; this must precede the
  // payload.
  if (update(context, nullptr, &written, associatedData.data(), static_cast<int>(associatedData.size())) != 1)
    Fail("AES-GCM associated data refused");
}

// A private key and its public half, read from the store's PEM text.
Key ReadKey(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw CryptoException("No key pair under that alias");
  std::stringstream text;
  text << file.rdbuf();
  std::string pem = text.str();
  // The BIO reads `pem` in place, so the string must outlive it.
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key) Fail("The key pair cannot be read");
  return key;
}

KeyContext OaepContext(EVP_PKEY* key, bool encrypt) {
  KeyContext context(EVP_PKEY_CTX_new(key, nullptr));
  if (!context) Fail("EVP_PKEY_CTX_new failed");
  if ((encrypt ? EVP_PKEY_encrypt_init(context.get()) : EVP_PKEY_decrypt_init(context.get())) != 1)
    Fail("RSA-OAEP init failed");
  // Both directions need the same parameters: SHA-256 for the OAEP label and SHA-1 for MGF1.
  // Changing either makes existing ciphertexts undecryptable.
  if (EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha256()) != 1 ||
      EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha1()) != 1)
    Fail("RSA-OAEP parameters refused");
  return context;
}

}  // namespace

namespace Crypto {

void RandomBytes(std::span<std::uint8_t> out) {
  if (!out.empty() && RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) Fail("RAND_bytes failed");
}

std::string HexLower(std::span<const std::uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0xF]);
  }
  return text;
}

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    Fail("SHA-256 failed");
  return digest;
}

std::array<std::uint8_t, 32> Sha256(std::string_view text) {
  return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void AesGcmEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                   std::span<const std::uint8_t> associatedData, std::span<const std::uint8_t> plaintext,
                   std::span<std::uint8_t> ciphertext, std::span<std::uint8_t> tag) {
  if (ciphertext.size() != plaintext.size() || tag.size() != 16)
    throw CryptoException("AES-GCM buffer sizes");
  CipherContext context = GcmContext(key, nonce, true);
  FeedAssociatedData(context.get(), associatedData, true);
  int written = 0;
  if (!plaintext.empty() && EVP_EncryptUpdate(context.get(), ciphertext.data(), &written, plaintext.data(),
                                              static_cast<int>(plaintext.size())) != 1)
    Fail("AES-GCM encryption failed");
  int last = 0;
  // Writes no further bytes in GCM, but completes the tag, which can be read only afterwards.
  if (EVP_EncryptFinal_ex(context.get(), ciphertext.data() + written, &last) != 1)
    Fail("AES-GCM encryption failed");
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16, tag.data()) != 1)
    Fail("AES-GCM tag failed");
}

// Fills `plaintext` before the tag is checked, so the caller must discard the buffer when this
// throws.
void AesGcmDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                   std::span<const std::uint8_t> associatedData, std::span<const std::uint8_t> ciphertext,
                   std::span<const std::uint8_t> tag, std::span<std::uint8_t> plaintext) {
  if (ciphertext.size() != plaintext.size() || tag.size() != 16)
    throw CryptoException("AES-GCM buffer sizes");
  CipherContext context = GcmContext(key, nonce, false);
  FeedAssociatedData(context.get(), associatedData, false);
  int written = 0;
  if (!ciphertext.empty() && EVP_DecryptUpdate(context.get(), plaintext.data(), &written, ciphertext.data(),
                                               static_cast<int>(ciphertext.size())) != 1)
    Fail("AES-GCM decryption failed");
  // The control call takes a non-const pointer, hence the copy. The tag has to be set before the
  // final step, which compares it.
  std::array<std::uint8_t, 16> expected{};
  std::copy(tag.begin(), tag.end(), expected.begin());
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, 16, expected.data()) != 1)
    Fail("AES-GCM tag refused");
  int last = 0;
  // A mismatch can come from a wrong key, nonce or associated data, or from altered bytes; it gets
  // a fixed message and leaves the error queue empty.
  if (EVP_DecryptFinal_ex(context.get(), plaintext.data() + written, &last) != 1) {
    ERR_clear_error();
    throw CryptoException("tag mismatch");
  }
}

}  // namespace Crypto

DeviceKeystore::DeviceKeystore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path DeviceKeystore::DefaultFolder() { return FolderFor(DataFolder::Path()); }

// Names a sibling of the data folder: "/data/app" gives "/data/app.keystore". A trailing slash
// leaves no file name, so it is stripped first and "/data/app/" gives the same.
std::filesystem::path DeviceKeystore::FolderFor(const std::filesystem::path& dataFolder) {
  std::filesystem::path data = dataFolder;
  if (!data.has_filename()) data = data.parent_path();
  return data.parent_path() / (data.filename().string() + ".keystore");
}

std::filesystem::path DeviceKeystore::EntryPath(std::string_view alias) const {
  // Hashing lets an alias hold slashes or be of any length: the name is 64 hex digits plus ".pem".
  return m_folder / (Crypto::HexLower(Crypto::Sha256(alias)) + ".pem");
}

bool DeviceKeystore::ContainsAlias(std::string_view alias) const {
  std::error_code error;
  return std::filesystem::is_regular_file(EntryPath(alias), error);
}

// Creates a pair for `alias`, replacing one already there, as rename overwrites its target; data
// encrypted for the old pair can then no longer be decrypted.
void DeviceKeystore::GenerateRsaKeyPair(std::string_view alias, int bits) {
  KeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
  if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), bits) != 1)
    Fail("RSA key generation setup failed");
  EVP_PKEY* raw = nullptr;
  if (EVP_PKEY_keygen(context.get(), &raw) != 1) Fail("RSA key generation failed");
  Key key(raw);
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    Fail("The key pair cannot be written");
  char* data = nullptr;
  // `data` points into the BIO's memory, so `bio` has to live until the write is done.
  long size = BIO_get_mem_data(bio.get(), &data);

  std::error_code error;
  // Errors here are ignored; a missing folder shows up when open fails below.
  std::filesystem::create_directories(m_folder, error);
  std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, error);
  // Written whole under another name, then renamed: a pair is either there or not.
  std::filesystem::path path = EntryPath(alias);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw CryptoException("The key store cannot be written");
  // A short write counts as failure, and fsync comes before the rename so that the final name does
  // not appear ahead of the contents after a crash.
  bool ok = ::write(fd, data, static_cast<std::size_t>(size)) == size && ::fsync(fd) == 0;
  // close stands first so that it runs even when the write failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw CryptoException("The key store cannot be written");
  }
}

void DeviceKeystore::DeleteEntry(std::string_view alias) {
  std::error_code error;
  std::filesystem::remove(EntryPath(alias), error);
}

std::vector<std::uint8_t> DeviceKeystore::EncryptOaep(std::string_view alias,
                                                      std::span<const std::uint8_t> data) const {
  Key key = ReadKey(EntryPath(alias));
  KeyContext context = OaepContext(key.get(), true);
  std::size_t size = 0;
  // The null-output call only reports the buffer size. The input limit follows from the key: 2048
  // bits with SHA-256 leave 256 - 2*32 - 2 = 190 bytes, and longer data fails.
  if (EVP_PKEY_encrypt(context.get(), nullptr, &size, data.data(), data.size()) != 1) Fail("RSA-OAEP failed");
  std::vector<std::uint8_t> out(size);
  if (EVP_PKEY_encrypt(context.get(), out.data(), &size, data.data(), data.size()) != 1)
    Fail("RSA-OAEP failed");
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> DeviceKeystore::DecryptOaep(std::string_view alias,
                                                      std::span<const std::uint8_t> data) const {
  Key key = ReadKey(EntryPath(alias));
  KeyContext context = OaepContext(key.get(), false);
  std::size_t size = 0;
  if (EVP_PKEY_decrypt(context.get(), nullptr, &size, data.data(), data.size()) != 1) Fail("RSA-OAEP failed");
  std::vector<std::uint8_t> out(size);
  if (EVP_PKEY_decrypt(context.get(), out.data(), &size, data.data(), data.size()) != 1)
    Fail("RSA-OAEP failed");
  // The first call gives an upper bound, such as 256 for a 2048-bit key; the second sets the real
  // length, say 32, and the rest is cut off.
  out.resize(size);
  return out;
}

}  // namespace Platform
