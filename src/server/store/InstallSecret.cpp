#include "server/store/InstallSecret.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/engine/core/Console.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace {

constexpr std::size_t kSecretChars = 64;
constexpr const char* kFileName = "install.secret";

bool Readable(const std::string& secret) {
  if (secret.size() != kSecretChars) return false;
  for (unsigned char c : secret)
    if (!std::isxdigit(c)) return false;
  return true;
}

std::optional<std::string> ReadSecret(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  // A secret others can read is no secret: tighten it rather than go on with it open.
  if ((info.st_mode & 077) != 0) ::chmod(file.c_str(), 0600);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the install secret");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void SyncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The whole secret lands in a file of its own first, so the real name never shows a part of
// one: a crash leaves either no secret or a complete one. Returns the temporary file's path.
std::filesystem::path WriteTemporary(const std::filesystem::path& dataDir, const std::string& secret) {
  std::string pattern = (dataDir / (std::string(kFileName) + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());  // mode 0600
  if (fd < 0) throw std::runtime_error("cannot make the install secret");
  bool written = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(pattern.c_str());
    throw std::runtime_error("cannot write the install secret");
  }
  return pattern;
}

}  // namespace

InstallSecret InstallSecret::LoadOrCreate(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  auto file = dataDir / kFileName;
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto stored = ReadSecret(file);
    if (stored && Readable(*stored)) return InstallSecret(*stored);
    std::string secret = RandomHex(kSecretChars / 2);
    auto temporary = WriteTemporary(dataDir, secret);
    if (!stored) {
      // link() makes the name only when it is free: of two servers starting at once, one
      // makes it and the other reads that one on its second pass.
      bool made = ::link(temporary.c_str(), file.c_str()) == 0;
      int failure = errno;
      ::unlink(temporary.c_str());
      if (!made) {
        if (failure == EEXIST) continue;
        throw std::runtime_error("cannot make the install secret");
      }
    } else {
      // Empty: a crash of an older start between making the file and writing it; nothing was
      // signed with it. Damaged: tokens signed with it cannot be checked any more either way,
      // so players sign in again; the old file stays beside for whoever looks into it.
      if (!stored->empty()) {
        auto aside = dataDir / (std::string(kFileName) + ".damaged-" + std::to_string(NowSeconds()));
        std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing);
        Platform::Console::LogWarning("[Server] The install secret was damaged; a new one was made (the old one is " +
                                      aside.filename().string() + "): every session must sign in again");
      } else {
        Platform::Console::LogWarning("[Server] The install secret was empty; a new one was made");
      }
      if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("cannot replace the install secret");
      }
    }
    SyncFolder(dataDir);
    return InstallSecret(secret);
  }
  throw std::runtime_error("cannot make the install secret");
}

std::string InstallSecret::Key(const std::string& purpose) const {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), m_secret.data(), static_cast<int>(m_secret.size()),
            reinterpret_cast<const unsigned char*>(purpose.data()), purpose.size(), out, &length) ||
      length == 0)
    throw std::runtime_error("cannot derive a key from the install secret");
  return std::string(reinterpret_cast<char*>(out), length);
}

}  // namespace Server
