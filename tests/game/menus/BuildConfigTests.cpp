// The build settings: the shipped asset carries no signing password, a file that does is
// refused, the passwords come from the build's environment, and a running game that
// enables the settings quits.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "game/menus/BuildConfig.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Engine.hpp"

namespace {

using SKV::BuildConfig;

// Points the resources at another folder for one scope. The destructor sets an empty path and does
// not bring back an earlier root, so two of these must not be nested.
class ResourcesRoot {
 public:
  explicit ResourcesRoot(const std::filesystem::path& root) { Platform::Resources::SetRoot(root); }
  ~ResourcesRoot() { Platform::Resources::SetRoot({}); }
};

TEST(BuildConfig, TheShippedAssetLoadsWithoutPasswords) {
  std::string error;
  const std::optional<BuildConfig> config = BuildConfig::Load(&error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->m_buildTargetDirectory, "Builds");
  EXPECT_EQ(config->m_distributionRound, 21);
  EXPECT_TRUE(config->m_grabEconomyFiles);
  EXPECT_TRUE(config->m_keystorePass.empty());
  EXPECT_TRUE(config->m_keyAliasPass.empty());
}

TEST(BuildConfig, AFileWithASigningPasswordIsRefusedAndNamesTheVariable) {
  const std::pair<const char*, const char*> cases[] = {{"m_keystorePass", BuildConfig::kKeystorePassVariable},
                                                       {"m_keyAliasPass", BuildConfig::kKeyAliasPassVariable}};
  for (const auto& [field, variable] : cases) {
    TempFolder folder;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // Load reads the file.
    std::ofstream(folder / "BuildConfig.json") << "{\"m_buildTargetDirectory\": \"Out\", \"" << field << "\": \"hunter2\"}";
    // Declared after the folder and so destroyed first: the root is reset before the folder goes
    // away.
    ResourcesRoot root(folder.path());
    std::string error;
    EXPECT_FALSE(BuildConfig::Load(&error)) << field;
    EXPECT_NE(error.find(field), std::string::npos) << error;
    EXPECT_NE(error.find(variable), std::string::npos) << error;
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << "the refusal repeats the password: " << error;
  }
}

// Environment variables belong to the whole process, so the case sets what it needs at the start
// and clears both at the end, or the values would reach later tests.
TEST(BuildConfig, SigningPasswordsComeFromTheEnvironment) {
  BuildConfig config;
  ::unsetenv(BuildConfig::kKeystorePassVariable);
  ::setenv(BuildConfig::kKeyAliasPassVariable, "alias-secret", 1);
  EXPECT_FALSE(config.ReadSigningPasswords()) << "one password missing is no signing";
  // The password that was found is kept even though the call as a whole reports failure.
  EXPECT_EQ(config.m_keyAliasPass, "alias-secret");
  ::setenv(BuildConfig::kKeystorePassVariable, "store-secret", 1);
  // The same object is read again, so a failed first attempt must not stop a later one.
  EXPECT_TRUE(config.ReadSigningPasswords());
  EXPECT_EQ(config.m_keystorePass, "store-secret");
  ::unsetenv(BuildConfig::kKeystorePassVariable);
  ::unsetenv(BuildConfig::kKeyAliasPassVariable);
}

TEST(BuildConfig, EnabledInTheRunningGameItQuits) {
  Platform::Engine engine;
  engine.Boot();
  BuildConfig::OnEnable();
  // One frame runs between the request and the check, so the quit may take effect during the tick.
  engine.Tick(1.0f / 60.0f);
  EXPECT_TRUE(engine.hasQuit());
}

}  // namespace
