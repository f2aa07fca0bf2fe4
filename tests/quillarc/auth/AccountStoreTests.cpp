/*
 * Checks AccountStore against an in-memory storage whose raw entries the tests write and read
 * directly, so the stored text is under test as well as the results. Each server has its own index
 * of ids and its own active id, while an account's record is shared by the servers that list it.
 * Entries that cannot be understood are removed and count as absent, but other storage errors are
 * passed on. A second fixture adds a preferences file of its own and checks how MigrateIfNeeded
 * brings older layouts into this one, with schema_version marking that it has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/engine/device/Preferences.hpp"
#include "quillarc/auth/MemoryAccountStorage.hpp"
#include "quillarc/auth/store/AccountStore.hpp"
#include "quillarc/framework/LogCapture.hpp"

namespace {

using Quillarc::Framework::Services::Storage::StorageError;
using Quillarc::Framework::Systems::Authentication::AccountRecord;
using Quillarc::Framework::Systems::Authentication::AccountStore;
using QuillarcTests::MemoryAccountStorage;

// Both the store and the tests' direct access use this namespace; with two different names the raw
// checks would look at other entries.
constexpr const char* kNs = "account_store";

// Keeps the order of the records, so comparing the result also checks the order of the list.
std::vector<std::string> Ids(const std::vector<AccountRecord>& records) {
  std::vector<std::string> ids;
  for (const auto& record : records) ids.push_back(record.Id);
  return ids;
}

class AccountStoreTest : public ::testing::Test {
 protected:
  // Declared before the store, because members are initialised in this order and the store is
  // built from this pointer.
  std::shared_ptr<MemoryAccountStorage> storage = std::make_shared<MemoryAccountStorage>();
  AccountStore store{kNs, storage};

  std::vector<std::string> Known(const std::string& server) {
    auto known = store.GetKnownAccounts(server);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so compiles
    // only in functions that return void.
    EXPECT_TRUE(known.IsSuccess()) << known.ErrorMessage().value_or("");
    return Ids(known.Value());
  }
  void Add(const std::string& server, const std::string& id, std::optional<std::string> email = std::nullopt,
           bool created = true) {
    // A fatal failure here leaves Add alone; the test that called it goes on.
    ASSERT_TRUE(store.UpsertKnownAccount(server, AccountRecord{id, std::move(email), created}).IsSuccess());
  }
};

TEST_F(AccountStoreTest, AServerWithoutAnIndexOrWithOnlyMissingRecordsKnowsNoAccounts) {
  EXPECT_TRUE(Known("Dev").empty());
  storage->SetText(kNs, "index__Dev", R"({"Identifiers":["a1","a2"]})");
  EXPECT_TRUE(Known("Dev").empty());
  // Records that are merely missing are not damage, so the index that names them stays.
  EXPECT_TRUE(storage->Has(kNs, "index__Dev"));
}

TEST_F(AccountStoreTest, UpsertRewritesTheRecordWholeAndListsIdAndServerOnce) {
  Add("Dev", "a1", "one@example.com", false);
  Add("Dev", "a2");
  // This write carries no email, and the earlier one is gone afterwards: the record is replaced,
  // not merged. In the list a1 keeps its first place, ahead of a2.
  Add("Dev", "a1", std::nullopt, true);
  Add("Prod", "a1");

  EXPECT_EQ(Known("Dev"), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(storage->Text(kNs, "index__Dev"), R"({"Identifiers":["a1","a2"]})");
  // A missing email is stored as an empty string and has to be read back as no value.
  EXPECT_EQ(storage->Text(kNs, "account_a1"), R"({"ID":"a1","Email":"","CreatedOnBackend":true})");
  EXPECT_EQ(storage->Text(kNs, "servers"), R"(["Dev","Prod"])");
  auto record = store.GetKnownAccounts("Dev").Value().front();
  EXPECT_FALSE(record.Email.has_value());
  EXPECT_TRUE(record.CreatedOnBackend);
}

TEST_F(AccountStoreTest, RemovalKeepsASharedRecordUntilTheLastServerAndClearsOnlyItsOwnActiveId) {
  Add("Dev", "a1");
  Add("Prod", "a1");
  Add("Dev", "a2");
  ASSERT_TRUE(store.SetActiveAccountId("Dev", "a2").IsSuccess());

  // Prod still lists a1, so its record must outlive the removal from Dev. The active id of Dev
  // names a2 and is left alone.
  ASSERT_TRUE(store.RemoveKnownAccount("Dev", "a1").IsSuccess());
  EXPECT_TRUE(storage->Has(kNs, "account_a1"));
  EXPECT_EQ(store.GetActiveAccountId("Dev").Value(), "a2");

  ASSERT_TRUE(store.RemoveKnownAccount("Prod", "a1").IsSuccess());
  EXPECT_FALSE(storage->Has(kNs, "account_a1"));

  // This time the removed account is the active one, so the active id goes with it.
  ASSERT_TRUE(store.RemoveKnownAccount("Dev", "a2").IsSuccess());
  EXPECT_FALSE(storage->Has(kNs, "active_id__Dev"));
  EXPECT_TRUE(Known("Dev").empty());
}

TEST_F(AccountStoreTest, AnEmptyActiveIdReadsAsNotSet) {
  // Storing an empty id succeeds; it is the read that turns it into NotFound.
  ASSERT_TRUE(store.SetActiveAccountId("Dev", std::string()).IsSuccess());
  auto active = store.GetActiveAccountId("Dev");
  EXPECT_EQ(active.Error(), StorageError::NotFound);
  EXPECT_EQ(active.ErrorMessage(), "No active account is set for this server.");
}

TEST_F(AccountStoreTest, DamagedEntriesAreRemovedAndReadAsAbsent) {
  struct Case {
    const char* key;
    std::optional<const char*> text;  // none: unreadable
  };
  // In order: an entry that cannot be read, text that is not JSON, an object without Identifiers,
  // empty text, an array in place of the object, and an id that is not a string.
  const Case cases[] = {
      {"index__Dev", std::nullopt}, {"index__Dev", "{not json"}, {"index__Dev", R"({"Other":[]})"},
      {"index__Dev", ""},           {"index__Dev", "[1,2]"},     {"index__Dev", R"({"Identifiers":[3]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.text.value_or("(unreadable)"));
    // The cases share one storage, so both containers are emptied to keep one case from affecting
    // the checks of the next.
    storage->values.clear();
    storage->damaged.clear();
    if (c.text)
      storage->SetText(kNs, c.key, *c.text);
    else
      storage->Damage(kNs, c.key);
    EXPECT_TRUE(Known("Dev").empty());
    // The entry has to be deleted, not just skipped, or later reads would meet the same damage
    // again.
    EXPECT_FALSE(storage->Has(kNs, c.key));
    EXPECT_TRUE(storage->damaged.empty());
  }

  // The active id is reset in the same way, but its message tells this apart from an id that is
  // simply not set.
  storage->Damage(kNs, "active_id__Dev");
  auto active = store.GetActiveAccountId("Dev");
  EXPECT_EQ(active.Error(), StorageError::NotFound);
  EXPECT_EQ(active.ErrorMessage(), "Active ID reset due to decryption failure.");
  EXPECT_TRUE(storage->damaged.empty());
}

TEST_F(AccountStoreTest, ADamagedRecordDropsOnlyThatAccountFromTheList) {
  Add("Dev", "a1");
  Add("Dev", "a2");
  Add("Dev", "a3");
  // Two kinds of damage: a1 cannot be read, while a2 parses but has an empty ID. Both drop out of
  // the result, and the index stays because a3 still needs it.
  storage->Damage(kNs, "account_a1");
  storage->SetText(kNs, "account_a2", R"({"ID":"","Email":"x"})");

  EXPECT_EQ(Known("Dev"), std::vector<std::string>{"a3"});
  EXPECT_FALSE(storage->Has(kNs, "account_a2"));
  EXPECT_TRUE(storage->Has(kNs, "index__Dev"));
}

TEST_F(AccountStoreTest, AnEmptyIdInTheIndexDoesNotBlockTheOthers) {
  storage->SetText(kNs, "index__Dev", R"({"Identifiers":["","a1"]})");
  storage->SetText(kNs, "account_a1", R"({"ID":"a1","Email":"","CreatedOnBackend":true})");
  EXPECT_EQ(Known("Dev"), std::vector<std::string>{"a1"});
}

TEST_F(AccountStoreTest, ADamagedServersListIsReplacedOnTheNextUpsert) {
  storage->SetText(kNs, "servers", "[1,");
  // The upsert has to get past a list it cannot parse and write a new one that holds its own
  // server.
  Add("Dev", "a1");
  EXPECT_EQ(storage->Text(kNs, "servers"), R"(["Dev"])");
}

TEST_F(AccountStoreTest, OtherStorageErrorsAreReturnedUnchanged) {
  // This error says nothing about the content of an entry. Handling it like damage would delete or
  // hide accounts that may still be there.
  storage->failAll = StorageError::Unavailable;
  auto known = store.GetKnownAccounts("Dev");
  EXPECT_EQ(known.Error(), StorageError::Unavailable);
  EXPECT_EQ(store.UpsertKnownAccount("Dev", AccountRecord{"a1", std::nullopt, false}).Error(), StorageError::Unavailable);
  EXPECT_EQ(store.GetActiveAccountId("Dev").Error(), StorageError::Unavailable);
}

TEST_F(AccountStoreTest, ArgumentsAreChecked) {
  EXPECT_EQ(store.GetKnownAccounts("").ErrorMessage(), "Server key must be non-empty.");
  EXPECT_EQ(store.UpsertKnownAccount("Dev", std::nullopt).ErrorMessage(), "Record must be non-null.");
  EXPECT_EQ(store.UpsertKnownAccount("Dev", AccountRecord{}).ErrorMessage(), "Record.Id must be non-empty.");
  EXPECT_EQ(store.RemoveKnownAccount("Dev", "").ErrorMessage(), "Account id must be non-empty.");
  // The arguments are checked before anything is written, so a refused call leaves the storage as
  // it was.
  EXPECT_EQ(storage->writes, 0);
}

TEST_F(AccountStoreTest, TheLegacyActiveIdMirrorsTheProductionServerOnly) {
  storage->legacySupported = true;
  storage->legacyId = "legacy";
  EXPECT_EQ(store.GetActiveAccountId("Prod").Value(), "legacy");  // the legacy id wins on read
  EXPECT_EQ(store.GetActiveAccountId("Dev").Error(), StorageError::NotFound);

  ASSERT_TRUE(store.SetActiveAccountId("Prod", "mine").IsSuccess());  // the store wins on write
  EXPECT_EQ(storage->legacyId, "mine");
  ASSERT_TRUE(store.SetActiveAccountId("Dev", "dev").IsSuccess());
  EXPECT_EQ(storage->legacyId, "mine");

  // The store was given "mine" for Prod above, yet the answer is NotFound: while the legacy id is
  // supported and can be read, its absence counts too.
  storage->legacyId.reset();  // another app cleared it
  EXPECT_EQ(store.GetActiveAccountId("Prod").Error(), StorageError::NotFound);

  // If the legacy access throws, the write still succeeds and the read falls back on the store's
  // own entry.
  storage->legacyThrows = true;
  ASSERT_TRUE(store.SetActiveAccountId("Prod", "again").IsSuccess());
  EXPECT_EQ(store.GetActiveAccountId("Prod").Value(), "again");
}

// Older device data lives in the engine's preferences: each test gets a file of its own.
class AccountStoreMigrationTest : public AccountStoreTest {
 protected:
  // The path comes first, then the preferences built on it, then the scope built on those, so the
  // members must keep this order. The random number in the name keeps parallel runs on separate
  // files.
  AccountStoreMigrationTest()
      : m_path(std::filesystem::temp_directory_path() /
               ("aerorig-migration-" + std::to_string(std::random_device{}()) + ".sqlite3")),
        m_preferences(m_path),
        m_scope(m_preferences) {}
  ~AccountStoreMigrationTest() override {
    // The overloads that take an error_code report failures through it instead of throwing, which
    // suits a destructor. SQLite can keep -wal and -shm files beside a database, so those are
    // removed too.
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    std::filesystem::remove(m_path.string() + "-wal", ignored);
    std::filesystem::remove(m_path.string() + "-shm", ignored);
  }

  std::string Active(const std::string& server) { return store.GetActiveAccountId(server).Value(); }

 private:
  std::filesystem::path m_path;
  Platform::PreferencesStore m_preferences;
  Platform::PreferencesStoreScope m_scope;
};

TEST_F(AccountStoreMigrationTest, TheLegacyMapKeepsFiveIdsPerServerAndTheDefaultByItsDeduplicatedPosition) {
  // Prod has seven ids and keeps p1 to p5; its default index 6 pointed at p7, which is cut, so p1
  // becomes active. In Dev the repeat and the blank go first, leaving d1, d2, and index 1 then
  // means d2, where the raw list would have given d1. Staging has no ids and does not become a
  // server.
  Platform::Preferences::SetString(
      "QLSDK_tessarine_id",
      R"({"Prod":{"CustomIds":["p1","p2","p3","p4","p5","p6","p7"],"DefaultCustomIdIndex":6},)"
      R"("Dev":{"CustomIds":["d1","d1"," ","d2"],"DefaultCustomIdIndex":1},"Staging":{"CustomIds":[]}})");
  ASSERT_TRUE(store.MigrateIfNeeded().IsSuccess());

  EXPECT_EQ(Known("Prod"), (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5"}));
  EXPECT_EQ(Active("Prod"), "p1");
  EXPECT_EQ(Known("Dev"), (std::vector<std::string>{"d1", "d2"}));
  EXPECT_EQ(Active("Dev"), "d2");
  EXPECT_EQ(storage->Text(kNs, "servers"), R"(["Prod","Dev"])");
  EXPECT_TRUE(store.GetKnownAccounts("Prod").Value().front().CreatedOnBackend);
}

TEST_F(AccountStoreMigrationTest, OlderPreferencesMigrateIntoTheDefaultServer) {
  struct Case {
    std::map<std::string, std::string> preferences;
    std::vector<std::string> ids;
    std::string active;
  };
  // Text that is not a map is taken as one id. The list " b , a,,b, ,c " is split at the commas
  // and trimmed, and loses blanks and repeats, which leaves b, a, c. A default that is not in the
  // list, here z, gives way to the first id. A default without a list is an account by itself and
  // comes before the QLSDK_tessarine_id text.
  const Case cases[] = {
      {{{"QLSDK_tessarine_id", "plain-id"}}, {"plain-id"}, "plain-id"},
      {{{"account_ids", " b , a,,b, ,c "}, {"def_account_id", "c"}}, {"b", "a", "c"}, "c"},
      {{{"account_ids", "b,a"}, {"def_account_id", "z"}}, {"b", "a"}, "b"},
      {{{"def_account_id", "only"}, {"QLSDK_tessarine_id", "ignored"}}, {"only"}, "only"},
  };
  for (const auto& c : cases) {
    // Both places are emptied for each case; a schema_version left from the case before would make
    // MigrateIfNeeded skip the next one.
    Platform::Preferences::DeleteAll();
    storage->values.clear();
    for (const auto& [key, value] : c.preferences) Platform::Preferences::SetString(key, value);
    ASSERT_TRUE(store.MigrateIfNeeded().IsSuccess());
    EXPECT_EQ(Known("default"), c.ids);
    EXPECT_EQ(Active("default"), c.active);
  }
}

TEST_F(AccountStoreMigrationTest, TheStoresFirstLayoutMigratesWhenNothingElseDid) {
  // These entries have no server in their names, and there are no account records beside them. The
  // migration has to create the records, since the list leaves out ids whose record is missing.
  storage->SetText(kNs, "index", R"({"Identifiers":["v1","v2","v1"]})");
  storage->SetText(kNs, "active_id", "v2");
  ASSERT_TRUE(store.MigrateIfNeeded().IsSuccess());
  EXPECT_EQ(Known("default"), (std::vector<std::string>{"v1", "v2"}));
  EXPECT_EQ(Active("default"), "v2");
  EXPECT_TRUE(storage->Has(kNs, "index"));  // left in place
}

TEST_F(AccountStoreMigrationTest, RunsOnceAndWritesTheSchemaEvenWithNothingToMigrate) {
  ASSERT_TRUE(store.MigrateIfNeeded().IsSuccess());
  EXPECT_EQ(storage->values.size(), 1u);
  // The length is passed because the text contains null characters; without it the string would
  // end at the first of them and hold one character.
  EXPECT_EQ(storage->Text(kNs, "schema_version"), std::string("\x01\x00\x00\x00", 4));

  // Arrives after the run that wrote schema_version, so the second call succeeds without looking
  // at it.
  Platform::Preferences::SetString("account_ids", "late");
  ASSERT_TRUE(store.MigrateIfNeeded().IsSuccess());
  EXPECT_TRUE(Known("default").empty());
}

TEST_F(AccountStoreMigrationTest, ABadLegacyMapIsLoggedAndTheOlderFormatsAreTried) {
  // Created before the migration so that it is there to catch the message.
  QuillarcTests::LogCapture log;
  // Valid JSON of the wrong shape. Unlike plain text it is not taken as an id: it is logged once,
  // and account_ids supplies the accounts.
  Platform::Preferences::SetString("QLSDK_tessarine_id", R"({"Prod":{"CustomIds":"not a list"}})");
  Platform::Preferences::SetString("account_ids", "older");
  ASSERT_TRUE(store.MigrateIfNeeded().IsSuccess());
  EXPECT_EQ(log.Count("AccountStore migration: failed to parse QLSDK_tessarine_id JSON"), 1u);
  EXPECT_EQ(Known("default"), std::vector<std::string>{"older"});
}

TEST_F(AccountStoreMigrationTest, AFailedActiveIdWriteEndsTheMigrationSoItRunsAgain) {
  Platform::Preferences::SetString("account_ids", "a1");
  // Only this entry refuses writes. The failure has to end the run before schema_version is
  // written, because that missing entry is what lets the second call do the work again.
  storage->failPutsOf = "active_id__default";
  EXPECT_EQ(store.MigrateIfNeeded().Error(), StorageError::Unavailable);
  storage->failPutsOf.clear();
  EXPECT_FALSE(storage->Has(kNs, "schema_version"));
  ASSERT_TRUE(store.MigrateIfNeeded().IsSuccess());
  EXPECT_EQ(Active("default"), "a1");
}

}  // namespace
