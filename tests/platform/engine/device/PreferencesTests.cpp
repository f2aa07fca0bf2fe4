/*
 * Checks the key-value store behind Preferences against real SQLite files: typed reads and
 * defaults, deletion, odd keys, threads, crashes, scoped stores and files that cannot be opened or
 * written. The static calls share one current store, so the fixture opens a file in a fresh temp
 * folder before a test and closes it afterwards. Tests that need proof of storage close and
 * reopen, or let a forked child write and exit, and only then read.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/device/Preferences.hpp"

using Platform::DataFolder;
using Platform::Preferences;

namespace {

class PreferencesTest : public testing::Test {
 protected:
  // A failed open ends the test here; otherwise values would be kept in memory and later checks
  // could pass without any file.
  void SetUp() override { ASSERT_TRUE(Preferences::Open(file)); }
  void TearDown() override {
    Preferences::Close();
    DataFolder::SetPath({});
  }
  void Reopen() {
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(file));
  }

  TempFolder temp;
  std::filesystem::path file = temp / "prefs.sqlite3";
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveCloseAndReopen) {
  EXPECT_TRUE(Preferences::SetInt("laps", 3));
  EXPECT_TRUE(Preferences::SetFloat("volume", 0.35f));
  EXPECT_TRUE(Preferences::SetString("SKV_Network", "eu"));
  // The smallest int, written as a subtraction because 2147483648 does not fit an int and the
  // minus sign is applied only after the literal is read.
  EXPECT_TRUE(Preferences::SetInt("negative", -2147483647 - 1));
  Reopen();
  EXPECT_EQ(Preferences::GetInt("laps"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.35f);  // exact: stored wider than float
  EXPECT_EQ(Preferences::GetString("SKV_Network"), "eu");
  EXPECT_EQ(Preferences::GetInt("negative"), -2147483647 - 1);
  EXPECT_TRUE(Preferences::HasKey("laps"));
  // Overwriting replaces, also with another type.
  EXPECT_TRUE(Preferences::SetString("laps", "five"));
  Reopen();
  EXPECT_EQ(Preferences::GetString("laps"), "five");
  // The key now holds a string, so the integer read falls back to its default; the old 3 must not
  // come back.
  EXPECT_EQ(Preferences::GetInt("laps", -1), -1);
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesGiveTheDefault) {
  EXPECT_EQ(Preferences::GetInt("absent"), 0);
  EXPECT_EQ(Preferences::GetInt("absent", 7), 7);
  EXPECT_EQ(Preferences::GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(Preferences::GetString("absent"), "");
  EXPECT_EQ(Preferences::GetString("absent", "none"), "none");
  EXPECT_FALSE(Preferences::HasKey("absent"));

  Preferences::SetInt("count", 4);
  Preferences::SetFloat("ratio", 2.5f);
  Preferences::SetString("name", "12");
  // Reads do not convert: an int read as float or string, a float read as int, and the string "12"
  // read as int give the caller's default.
  EXPECT_EQ(Preferences::GetFloat("count", -1.0f), -1.0f);
  EXPECT_EQ(Preferences::GetString("count", "x"), "x");
  EXPECT_EQ(Preferences::GetInt("ratio", -1), -1);
  EXPECT_EQ(Preferences::GetInt("name", -1), -1);
  // A string that was set to empty is still a stored key.
  Preferences::SetString("empty", "");
  EXPECT_TRUE(Preferences::HasKey("empty"));
  EXPECT_EQ(Preferences::GetString("empty", "default"), "");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreDurable) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  Preferences::SetString("c", "3");
  EXPECT_TRUE(Preferences::DeleteKey("a"));
  EXPECT_TRUE(Preferences::DeleteKey("never-set"));  // nothing to delete is no error
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("b"), 2);
  EXPECT_TRUE(Preferences::DeleteAll());
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(PreferencesTest, KeysAndValuesMayHoldAnyCharacters) {
  // The NUL key is built with its length because a plain literal would end at the NUL: 3 letters,
  // the NUL and 6 more make 10.
  const std::string keys[] = {"it's", "a\"b", "x'); DROP TABLE preferences; --", "DBGuser42SKV_STATS",
                              std::string("nul\0inside", 10), "ünïcødé", "%_*", ""};
  int i = 0;
  for (const auto& key : keys) ASSERT_TRUE(Preferences::SetInt(key, i++)) << key;
  const std::string value = std::string("{\"json\":'quoted'}\0tail", 22);
  Preferences::SetString("payload", value);
  Reopen();
  i = 0;
  // Each key must give back its own index, from 0 for the first to 7 for the empty key, so no two
  // keys were merged and none acted as SQL or as a pattern.
  for (const auto& key : keys) EXPECT_EQ(Preferences::GetInt(key, -1), i++) << key;
  EXPECT_EQ(Preferences::GetString("payload"), value);
  EXPECT_FALSE(Preferences::HasKey("nul"));  // the NUL is part of the key, not its end
}

TEST_F(PreferencesTest, WriteSurvivesACrashWithoutClose) {
  Preferences::SetInt("before", 1);
  // Never carry an open SQLite connection across fork: close here, the child opens its own.
  Preferences::Close();
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A failed gtest assertion in the child would not reach the parent, so the child reports by
    // exit status: 3 means that the open or a write failed.
    bool ok = Preferences::Open(file) && Preferences::SetInt("crash", 42) && Preferences::SetString("last", "words");
    _exit(ok ? 0 : 3);  // no Close, no destructors, no checkpoint
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(Preferences::Open(file));
  EXPECT_EQ(Preferences::GetInt("crash"), 42);
  EXPECT_EQ(Preferences::GetString("last"), "words");
  EXPECT_EQ(Preferences::GetInt("before"), 1);
}

TEST_F(PreferencesTest, UsesAWriteAheadJournal) {
  Preferences::SetInt("x", 1);
  EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
  Preferences::Save();
  EXPECT_EQ(Preferences::GetInt("x"), 1);
  EXPECT_EQ(Preferences::CurrentPath(), file);
}

TEST_F(PreferencesTest, DefaultFileLivesInTheDataFolder) {
  Preferences::Close();
  DataFolder::SetPath(temp / "data");
  EXPECT_EQ(Preferences::DefaultPath(), temp / "data" / "preferences.sqlite3");
  Preferences::SetString("opened", "lazily");  // first use opens the default file
  EXPECT_EQ(Preferences::CurrentPath(), temp / "data" / "preferences.sqlite3");
  EXPECT_TRUE(std::filesystem::exists(temp / "data" / "preferences.sqlite3"));
  // No Open follows this Close, so the read itself must open the default file again and find the
  // stored value.
  Preferences::Close();
  EXPECT_EQ(Preferences::GetString("opened"), "lazily");
}

TEST_F(PreferencesTest, UnopenableFileKeepsValuesInMemoryAndReportsFailure) {
  Preferences::Close();
  std::filesystem::create_directories(temp / "a-folder");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Preferences::Open(temp / "a-folder"));  // a folder is no database
  // After the failed open, SetInt returns false yet the value can be read back: the result tells
  // whether it was stored, not whether it was accepted.
  EXPECT_FALSE(Preferences::SetInt("kept", 5));
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("[Preferences] cannot"), std::string::npos) << errors;
  EXPECT_EQ(Preferences::GetInt("kept"), 5);
}

TEST_F(PreferencesTest, ManyThreadsWriteAndReadSafely) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) {
        // The key carries thread and index, t2_7 for example, so the 4 * 25 = 100 keys never
        // collide and each thread can expect its own value back at once.
        std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
        Preferences::SetInt(key, i);
        EXPECT_EQ(Preferences::GetInt(key, -1), i);
      }
    });
  for (auto& th : threads) th.join();
  Reopen();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i) EXPECT_EQ(Preferences::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
}

TEST_F(PreferencesTest, AScopedStoreKeepsItsOwnFileAndTheDefaultComesBack) {
  Preferences::SetString("who", "default");
  Platform::PreferencesStore a(temp / "a" / "prefs.sqlite3");
  Platform::PreferencesStore b(temp / "b" / "prefs.sqlite3");
  {
    Platform::PreferencesStoreScope scope(a);
    EXPECT_FALSE(Preferences::HasKey("who"));
    EXPECT_TRUE(Preferences::SetString("who", "a"));
    EXPECT_EQ(Preferences::CurrentPath(), a.path());
    {
      // The inner scope replaces the outer one rather than adding to it: b sees neither the
      // default's nor a's "who", and leaving the block gives a back.
      Platform::PreferencesStoreScope inner(b);
      EXPECT_FALSE(Preferences::HasKey("who"));
      Preferences::SetInt("only-b", 1);
    }
    EXPECT_EQ(Preferences::GetString("who"), "a");
    EXPECT_FALSE(Preferences::HasKey("only-b"));
  }
  EXPECT_EQ(Preferences::GetString("who"), "default");
  EXPECT_EQ(Preferences::CurrentPath(), file);
  // Each store's file holds what was written to it.
  EXPECT_TRUE(std::filesystem::exists(a.path()));
  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(b.path()));
  EXPECT_EQ(Preferences::GetInt("only-b"), 1);
  EXPECT_FALSE(Preferences::HasKey("who"));
}

namespace {

// Runs `check` in a child process that cannot write `folder` (chmod, and a user other than
// root, who may write anything); the child's exit status is check's result.
int InAReadOnlyFolder(const std::filesystem::path& folder, const std::function<int()>& check) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
  // The folder keeps its execute permission, since files in it could not be opened without it.
  // Without write permission SQLite can neither create nor remove files beside the database.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                           std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  pid_t child = fork();
  if (child == 0) {
    // Group before user: once root is given up, the process may no longer change its group. Exit
    // status 100 stands for a failed switch, and the 200 below for a child that did not exit
    // normally.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Only the folder gets its permissions back, so entries can be removed again; the files in it
  // stay read-only.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

}  // namespace

TEST_F(PreferencesTest, AReadOnlyFolderStillGivesTheStoredValuesAndSaysSoOnce) {
  struct Case {
    const char* name;
    bool closedCleanly;  // else the last writer was killed and left its journal behind
  };
  for (const Case c : {Case{"closed cleanly", true}, Case{"writer killed", false}}) {
    TempFolder folder;
    const std::filesystem::path stored = folder / "prefs.sqlite3";
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(stored));
    Preferences::SetString("SKV_Network", "eu");
    Preferences::SetInt("laps", 3);
    Preferences::Close();
    if (!c.closedCleanly) {
      pid_t writer = fork();
      // The child exits without Close and so leaves laps = 4 in the journal, while the parent's
      // clean close had put 3 in the database file.
      if (writer == 0) _exit(Preferences::Open(stored) && Preferences::SetInt("laps", 4) ? 0 : 3);
      int status = 0;
      waitpid(writer, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
      ASSERT_TRUE(std::filesystem::exists(stored.string() + "-wal")) << c.name;
    }
    const int result = InAReadOnlyFolder(folder.path(), [&] {
      // Both counters live in the child, and each check has its own exit status from 1 to 6, so
      // the result the parent prints names the step that failed.
      int notices = 0, errors = 0;
      Platform::Console::SetEcho(false);
      Platform::Console::Written().Add([&](const Platform::ConsoleEntry& e) {
        if (e.message.find("cannot be written") != std::string::npos) ++notices;
        if (e.type == Platform::LogType::Error) ++errors;
      });
      if (!Preferences::Open(stored)) return 1;
      if (Preferences::GetString("SKV_Network") != "eu") return 2;
      // The 4 can only be read by taking the leftover journal into account.
      if (Preferences::GetInt("laps") != (c.closedCleanly ? 3 : 4)) return 3;
      // Each call must return false for the next to run, so all three have been tried when the
      // following check reads their effects.
      if (Preferences::SetInt("laps", 9) || Preferences::SetString("new", "x") || Preferences::DeleteKey("SKV_Network"))
        return 4;  // nothing was stored: saying so is the honest answer
      if (Preferences::GetInt("laps") != 9 || Preferences::GetString("new") != "x" || Preferences::HasKey("SKV_Network"))
        return 5;  // but the run goes on with them
      Preferences::Save();
      if (notices != 1 || errors != 0) return 6;
      return 0;
    });
    EXPECT_EQ(result, 0) << c.name;
    // The file itself is untouched.
    ASSERT_TRUE(Preferences::Open(stored));
    EXPECT_EQ(Preferences::GetInt("laps"), c.closedCleanly ? 3 : 4) << c.name;
    EXPECT_EQ(Preferences::GetString("SKV_Network"), "eu") << c.name;
    Preferences::Close();
  }
}
