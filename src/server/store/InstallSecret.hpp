#pragma once
// The per-install secret that signs every token this back-end issues: 32 random bytes made
// at first start in "install.secret" (mode 0600) under the data folder, read back after.
// Never logged. Keys for each kind of token are derived from it. An empty or damaged file is
// replaced by a new secret (the damaged one is kept beside it).

#include <filesystem>
#include <string>

namespace Server {

class InstallSecret {
 public:
  // Throws std::runtime_error when the file cannot be made or read.
  static InstallSecret LoadOrCreate(const std::filesystem::path& dataDir);
  // A key for one purpose ("session", "refresh", "identity"...); throws std::runtime_error
  // when it cannot be derived.
  std::string Key(const std::string& purpose) const;

 private:
  explicit InstallSecret(std::string secret) : m_secret(std::move(secret)) {}
  std::string m_secret;
};

}  // namespace Server
