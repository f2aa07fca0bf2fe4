/*
 * Follows records through SaveManager into Platform::Preferences. Saving or loading a record calls
 * back into the record's own Save or Load, which uses SetValue or GetValue, and the listener then
 * hears the outcome. Stored keys depend on the signed-in user and the build, so the tests sign in
 * first unless the refusal itself is under test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GameCoreFixture.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;

namespace {

class TextRecord : public ISaveable {
 public:
  explicit TextRecord(std::string key) : m_key(std::move(key)) {}
  std::string value = "value";
  std::string loaded;
  bool throwOnLoad = false;
  bool Save(SaveManager& saveManager) override { return saveManager.SetValue(m_key, value); }
  // An empty string stands for a missing record, because GetValue returns one when nothing is
  // stored, so Load reports failure for it. With throwOnLoad set, the exception leaves before
  // loaded is touched.
  bool Load(SaveManager& saveManager) override {
    if (throwOnLoad) throw std::runtime_error("not a record");
    loaded = saveManager.GetValue(m_key);
    return !loaded.empty();
  }

 private:
  std::string m_key;
};

class SaveLog : public ISaveManagerListener {
 public:
  void OnSaved(ISaveable*) override { calls.push_back("saved"); }
  void OnSaveFailed(ISaveable*) override { calls.push_back("save failed"); }
  void OnLoaded(ISaveable*) override { calls.push_back("loaded"); }
  void OnLoadFailed(ISaveable*) override { calls.push_back("load failed"); }
  std::vector<std::string> calls;
};

class SaveManagerTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    Boot();
    saves->AddListener(&listener);
  }
  // The manager was given the address of a fixture member, so the registration has to end before
  // the fixture is destroyed.
  void TearDown() override { saves->RemoveListener(&listener); }
  SaveLog listener;
};

}  // namespace

TEST_F(SaveManagerTest, ASaveWithoutAProfileIsRefusedAndReportedAsFailed) {
  TextRecord record("SKV_TEST");
  EXPECT_FALSE(saves->SetValue("SKV_TEST", "x"));
  EXPECT_EQ(saves->GetValue("SKV_TEST"), "");
  EXPECT_FALSE(saves->Save(record)) << "the record was not stored, so its save did not succeed";
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"save failed"}));
  EXPECT_FALSE(saves->StoredKey("SKV_TEST"));

  SignIn("user-1");
  // Emptied after signing in, so that the log holds only what the next Save causes.
  listener.calls.clear();
  EXPECT_TRUE(saves->Save(record));
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"saved"}));
}

TEST_F(SaveManagerTest, EachUserHasItsOwnKeyUnderTheBuildsPrefix) {
  SignIn("user-1");
  EXPECT_EQ(saves->SaveEnvironmentPrefix(), "REL");
  EXPECT_TRUE(saves->SetValue("SKV_TEST", "first"));
  // The full key is prefix, user id and record key joined without separators: "REL" + "user-1" +
  // "SKV_TEST".
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-1SKV_TEST"), "first");

  auth->SwitchTo("user-2");
  Tick();
  EXPECT_EQ(saves->GetValue("SKV_TEST"), "") << "the second user does not see the first one's record";
  EXPECT_TRUE(saves->SetValue("SKV_TEST", "second"));
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-2SKV_TEST"), "second");
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-1SKV_TEST"), "first");
}

TEST_F(SaveManagerTest, ARecordThatThrowsIsLoggedAndReportedAsFailed) {
  SignIn("user-1");
  TextRecord record("SKV_TEST");
  record.throwOnLoad = true;
  listener.calls.clear();
  // The exception must not escape from the manager; it becomes a false result, one "load failed"
  // call and error log entries that include the exception's text.
  EXPECT_FALSE(saves->Load(record));
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"load failed"}));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[SaveManager] loading a record failed"));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "not a record"));
}

class DebugBuildSaveTest : public GameCoreFixture {};

TEST_F(DebugBuildSaveTest, DevelopmentBuildsKeepTheirOwnRecords) {
  // A release record is planted for the same user, so a read that ignored the build's prefix would
  // return "release" instead of an empty string.
  Platform::Preferences::SetString("RELuser-1SKV_TEST", "release");
  Platform::Application::SetIsDebugBuild(true);
  Boot();
  SignIn("user-1");
  EXPECT_EQ(saves->SaveEnvironmentPrefix(), "DBG");
  EXPECT_EQ(saves->GetValue("SKV_TEST"), "");
  saves->SetValue("SKV_TEST", "debug");
  EXPECT_EQ(Platform::Preferences::GetString("DBGuser-1SKV_TEST"), "debug");
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-1SKV_TEST"), "release");
}
