/*
 * Checks how DataFolder::Path() chooses and creates its folder: an active scope first, then the
 * path given to SetPath, then AERORIG_DATA_DIR, XDG_DATA_HOME and HOME. Each test arranges these
 * sources with EnvOverride and SetPath, then compares the answer with a path under a temp folder.
 * The setting and the environment belong to the whole process, so both are put back after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/TempFolder.hpp"
#include "platform/engine/device/DataFolder.hpp"

using Platform::DataFolder;

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvOverride {
 public:
  EnvOverride(const char* name, std::optional<std::string> value) : m_name(name) {
    // The old value is copied into a string before setenv runs, since setenv may invalidate the
    // pointer getenv gave. An unset variable leaves m_old empty, which tells the destructor to
    // unset it again.
    if (const char* old = std::getenv(name)) m_old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvOverride() {
    if (m_old)
      setenv(m_name, m_old->c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* m_name;
  std::optional<std::string> m_old;
};

class DataFolderTest : public testing::Test {
 protected:
  // Without this the setting would still point at this test's folder when the next one runs.
  void TearDown() override { DataFolder::SetPath({}); }
  TempFolder temp;
};

}  // namespace

TEST_F(DataFolderTest, SettingWinsOverTheEnvironmentAndIsCreated) {
  EnvOverride dataDir("AERORIG_DATA_DIR", (temp / "from-env").string());
  DataFolder::SetPath(temp / "set" / "deep");
  EXPECT_EQ(DataFolder::Path(), temp / "set" / "deep");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "set" / "deep"));
  DataFolder::SetPath({});
  EXPECT_EQ(DataFolder::Path(), temp / "from-env");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "from-env"));
}

TEST_F(DataFolderTest, FallsBackToXdgThenHome) {
  EnvOverride dataDir("AERORIG_DATA_DIR", std::nullopt);
  EnvOverride home("HOME", (temp / "home").string());
  {
    EnvOverride xdg("XDG_DATA_HOME", (temp / "xdg").string());
    EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "aerorig");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "aerorig"));
  }
  {
    EnvOverride xdg("XDG_DATA_HOME", "relative/xdg");  // not absolute: ignored
    EXPECT_EQ(DataFolder::Path(), temp / "home" / ".local" / "share" / "aerorig");
  }
  {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride emptyDataDir("AERORIG_DATA_DIR", "");  // empty counts as unset
    EXPECT_EQ(DataFolder::Path(), temp / "home" / ".local" / "share" / "aerorig");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "home" / ".local" / "share" / "aerorig"));
  }
}

TEST_F(DataFolderTest, UncreatableFolderIsStillReturned) {
  // An ordinary file stands where a parent directory is needed, so creating "file/sub" must fail,
  // even for root.
  std::filesystem::path blocker = temp / "file";
  { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
  DataFolder::SetPath(blocker / "sub");
  testing::internal::CaptureStderr();
  EXPECT_EQ(DataFolder::Path(), blocker / "sub");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create"), std::string::npos);
}

TEST_F(DataFolderTest, AScopeWinsOverTheSettingAndRestoresIt) {
  TempFolder temp;
  DataFolder::SetPath(temp / "set");
  const std::filesystem::path device = temp / "device";
  {
    Platform::DataFolderScope scope(device);
    EXPECT_EQ(DataFolder::Path(), device);
    EXPECT_TRUE(std::filesystem::is_directory(device));
  }
  EXPECT_EQ(DataFolder::Path(), temp / "set");
  DataFolder::SetPath({});
}
