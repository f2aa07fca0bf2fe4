// The install secret on disk, and what happens to the tokens it signs when the crypto library
// fails: nothing is signed or accepted on a result that was never computed.

#include "TestBackend.hpp"

#include <fstream>

#include <openssl/crypto.h>
#include <openssl/provider.h>

#include "platform/net/Jwt.hpp"

namespace Server::Testing {

namespace {

// Makes every digest and MAC of this thread fail, as a library without its algorithms does.
class NoCryptoAlgorithms {
 public:
  // The context has to exist before the provider is loaded into it, which holds because m_context
  // is declared ahead of m_null. Loading any provider by hand also keeps OpenSSL from falling back
  // to its default one in this context, so no digest or MAC can be found there.
  NoCryptoAlgorithms() : m_context(OSSL_LIB_CTX_new()), m_null(OSSL_PROVIDER_load(m_context, "null")) {
    m_previous = OSSL_LIB_CTX_set0_default(m_context);
  }
  ~NoCryptoAlgorithms() {
    // The thread gets its earlier context back first; freeing ours while it was still the default
    // would leave later OpenSSL calls on freed memory.
    OSSL_LIB_CTX_set0_default(m_previous);
    OSSL_PROVIDER_unload(m_null);
    OSSL_LIB_CTX_free(m_context);
  }

 private:
  OSSL_LIB_CTX* m_context;
  OSSL_PROVIDER* m_null;
  OSSL_LIB_CTX* m_previous = nullptr;
};

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // test loads the secret.
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CryptoFailures, AFailingMacNeitherSignsNorAcceptsAToken) {
  const std::string key = "a key of the install";
  std::string good = Platform::Net::JwtSignHs256({{"uid", "u"}}, key);
  // Keeps the last dot, so "h.p.s" becomes "h.p.". A verifier that took a failed MAC for an empty
  // one would find the two equal and accept this token.
  std::string unsignedToken = good.substr(0, good.rfind('.') + 1);  // an empty signature
  NoCryptoAlgorithms broken;
  EXPECT_FALSE(Platform::Net::JwtVerifyHs256(unsignedToken, key).has_value());
  EXPECT_FALSE(Platform::Net::JwtVerifyHs256(good, key).has_value());
  EXPECT_THROW(Platform::Net::JwtSignHs256({{"uid", "u"}}, key), std::runtime_error);
  EXPECT_THROW(Sha256Hex("two texts must not hash alike"), std::runtime_error);
}

TEST(CryptoFailures, NoKeyIsDerivedFromTheSecretWithoutTheMac) {
  auto dir = FreshDataDir();
  // Loaded while the algorithms still work, so the throw below can only come from deriving the
  // key.
  InstallSecret secret = InstallSecret::LoadOrCreate(dir);
  std::string session = secret.Key("session");
  EXPECT_EQ(session.size(), 32u);
  NoCryptoAlgorithms broken;
  EXPECT_THROW(secret.Key("session"), std::runtime_error);
}

TEST(InstallSecretFile, ItIsWrittenWholeUnderItsNameAndOnlyOnce) {
  auto dir = FreshDataDir();
  std::string first = InstallSecret::LoadOrCreate(dir).Key("session");
  EXPECT_EQ(ReadFile(dir / "install.secret").size(), 64u);
  EXPECT_EQ(InstallSecret::LoadOrCreate(dir).Key("session"), first) << "read back, not made again";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "install.secret") << "no temporary file stays behind";
}

TEST(InstallSecretFile, AnEmptyOrDamagedFileGivesWayToANewSecret) {
  struct Case {
    const char* what;
    std::string content;
    bool keptAside;
  } cases[] = {
      {"empty, as a crash between making and writing it leaves it", "", false},
      {"cut short", std::string(20, 'a'), true},
      {"not hex", std::string(64, 'z'), true},
  };
  for (const auto& c : cases) {
    auto dir = FreshDataDir();
    WriteFile(dir / "install.secret", c.content);
    // Stays empty if the load throws, and then the comparison with the second load's key fails
    // too.
    std::optional<std::string> key;
    EXPECT_NO_THROW(key = InstallSecret::LoadOrCreate(dir).Key("session")) << c.what;
    std::string stored = ReadFile(dir / "install.secret");
    EXPECT_EQ(stored.size(), 64u) << c.what;
    EXPECT_EQ(InstallSecret::LoadOrCreate(dir).Key("session"), key) << c.what;
    bool aside = false;
    // rfind with position 0 matches only at the start of the name, so this is a prefix test. The
    // copy counts only if it holds the damaged text unchanged.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().rfind("install.secret.damaged-", 0) == 0)
        aside = ReadFile(entry.path()) == c.content;
    EXPECT_EQ(aside, c.keptAside) << c.what;
  }
  // And the back-end over such a folder starts and signs players in.
  auto dir = FreshDataDir();
  WriteFile(dir / "install.secret", "");
  TestBackend backend(TestOptions(dir));
  EXPECT_TRUE(backend.SignIn(backend.SignInIdentity())->Created());
}

}  // namespace Server::Testing
