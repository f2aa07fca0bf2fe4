#include "server/store/InstallSecret.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "server/store/Crypto.hpp"

namespace Server {

InstallSecret InstallSecret::LoadOrCreate(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  auto file = dataDir / "install.secret";
  // O_EXCL: of two servers starting at once, one makes it and the other reads it.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    std::string secret = RandomHex(32);
    bool written = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write the install secret");
    return InstallSecret(secret);
  }
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) throw std::runtime_error("cannot make the install secret");
  // A secret others can read is no secret: tighten it rather than go on with it open.
  if ((info.st_mode & 077) != 0) ::chmod(file.c_str(), 0600);
  std::ifstream in(file, std::ios::binary);
  std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (secret.size() != 64) throw std::runtime_error("the install secret is damaged");
  return InstallSecret(secret);
}

std::string InstallSecret::Key(const std::string& purpose) const {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), m_secret.data(), static_cast<int>(m_secret.size()),
       reinterpret_cast<const unsigned char*>(purpose.data()), purpose.size(), out, &length);
  return std::string(reinterpret_cast<char*>(out), length);
}

}  // namespace Server
