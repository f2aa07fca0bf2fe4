// The cross-app account store: values go to the encrypted storage, index and active-account
// keys get version records, and every change is pushed to the other apps.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StorageFixture.hpp"
#include "quillarc/connection/storage/AndroidCrossAppAccountStorageService.hpp"

namespace Quillarc::Tests {
namespace {

using Framework::Services::Storage::StorageError;
using CrossApp = Providers::Tessarine::Services::Authentication::AndroidCrossAppAccountStorageService;

// Keeps hold of the inner storage as well as the store built on it. Reading or writing through
// m_inner goes past the versioning and the pushes, which lets a test inspect or damage records
// unnoticed by the store.
class CrossAppStorageTest : public StorageTest {
 protected:
  void SetUp() override {
    m_inner = std::make_shared<StorageNs::AndroidStorageService>(
        nullptr, StorageNs::AndroidKeystoreRsaWrapper(Keystore()));
    m_store = std::make_shared<CrossApp>(nullptr, m_inner);
    ASSERT_TRUE(m_store->Initialise());
  }

  // Gives JSON null when there is no record, so a comparison on "version" fails as an ordinary
  // expectation. A record that is not JSON makes parse throw.
  nlohmann::json Version(const std::string& metaKey) {
    auto read = m_inner->TryGet("account_store", metaKey);
    if (!read.IsSuccess()) return nullptr;
    return nlohmann::json::parse(Text(read.Value()));
  }

  std::shared_ptr<StorageNs::AndroidStorageService> m_inner;
  std::shared_ptr<CrossApp> m_store;
};

TEST_F(CrossAppStorageTest, IndexAndActiveKeysCountTheirVersions) {
  // The version record's key comes from the value's key: "active_id__Prod" is counted in
  // "active_meta__Prod", and "index__Prod" in "index_meta__Prod".
  ASSERT_TRUE(m_store->Put("account_store", "active_id__Prod", Bytes("a1")).IsSuccess());
  auto first = Version("active_meta__Prod");
  EXPECT_EQ(first["version"], 1);
  EXPECT_EQ(first["author"], Platform::AccountSyncManager::ApplicationPackageName());
  // Compares the raw text, because parsing would lose the order of the members: "version" must
  // come first and "timestamp" second, without spaces.
  EXPECT_EQ(Text(m_inner->TryGet("account_store", "active_meta__Prod").Value())
                .find("{\"version\":1,\"timestamp\":"),
            0u);
  ASSERT_TRUE(m_store->Put("account_store", "active_id__Prod", Bytes("a2")).IsSuccess());
  auto second = Version("active_meta__Prod");
  EXPECT_EQ(second["version"], 2);
  // Equal is allowed, as both writes may fall on the same clock reading.
  EXPECT_GE(second["timestamp"].get<std::int64_t>(), first["timestamp"].get<std::int64_t>());

  ASSERT_TRUE(m_store->Put("account_store", "index__Prod", Bytes("[]")).IsSuccess());
  EXPECT_EQ(Version("index_meta__Prod")["version"], 1);
  ASSERT_TRUE(m_store->Put("account_store", "account_a1", Bytes("{}")).IsSuccess());
  // Account records are pushed but not versioned.
  EXPECT_EQ(m_inner->TryGet("account_store", "account_meta__a1").Error(), StorageError::NotFound);
  // Four Put calls, four pushes: writing a version record adds none of its own.
  EXPECT_EQ(m_store->SyncManager()->pushCount(), 4);

  // A version record that is not what it should be starts again at 1.
  for (const char* broken : {R"({"version":"7"})", "not json", "", R"([1])"}) {
    // Planted through m_inner, so that this write is neither versioned nor pushed.
    ASSERT_TRUE(m_inner->Put("account_store", "index_meta__Dev", Bytes(broken)).IsSuccess());
    ASSERT_TRUE(m_store->Put("account_store", "index__Dev", Bytes("[]")).IsSuccess());
    EXPECT_EQ(Version("index_meta__Dev")["version"], 1) << broken;
  }
}

TEST_F(CrossAppStorageTest, RemovingBumpsOnlyWhenAValueWasThere) {
  ASSERT_TRUE(m_store->Put("account_store", "active_id__Prod", Bytes("a1")).IsSuccess());
  int pushes = m_store->SyncManager()->pushCount();
  EXPECT_TRUE(m_store->Remove("account_store", "active_id__Prod").IsSuccess());
  // Put made it 1 and the removal 2: a removal is a change the other apps must notice as well.
  EXPECT_EQ(Version("active_meta__Prod")["version"], 2);
  auto again = m_store->Remove("account_store", "active_id__Prod");
  EXPECT_EQ(again.Error(), StorageError::NotFound);
  EXPECT_EQ(again.ErrorMessage(), "Key not found");
  EXPECT_EQ(Version("active_meta__Prod")["version"], 2);
  // Both removals push, including the one that found nothing; just the version depends on a value
  // having been there.
  EXPECT_EQ(m_store->SyncManager()->pushCount(), pushes + 2);

  // A record that cannot be decrypted holds no value: it goes, and nothing is bumped.
  ASSERT_TRUE(m_store->Put("account_store", "active_id__Dev", Bytes("a1")).IsSuccess());
  // The copied file is a whole record, but one written for another key, so it fails under this
  // name without any damaged bytes.
  std::filesystem::copy_file(RecordPath("account_store", "active_meta__Dev"),
                             RecordPath("account_store", "active_id__Dev"),
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(m_store->Remove("account_store", "active_id__Dev").Error(), StorageError::NotFound);
  EXPECT_FALSE(std::filesystem::exists(RecordPath("account_store", "active_id__Dev")));
  // Still 1 from the Put above.
  EXPECT_EQ(Version("active_meta__Dev")["version"], 1);
}

TEST_F(CrossAppStorageTest, WithoutTheSyncHelperOnlyReadsWork) {
  ASSERT_TRUE(m_store->Put("account_store", "account_a1", Bytes("kept")).IsSuccess());
  // Shares the inner storage but is never initialised, so it can read what m_store wrote while its
  // own writes are refused.
  CrossApp unready(nullptr, m_inner);
  EXPECT_EQ(Text(unready.TryGet("account_store", "account_a1").Value()), "kept");
  EXPECT_EQ(unready.Put("account_store", "account_a1", Bytes("x")).ErrorMessage(), "Manager not initialised");
  EXPECT_EQ(unready.Remove("account_store", "account_a1").Error(), StorageError::Unavailable);
  EXPECT_EQ(unready.Status(), Framework::Services::ServiceStatus::Unavailable);
  EXPECT_EQ(m_store->Status(), Framework::Services::ServiceStatus::Available);

  m_store->ChangeActiveServerKey("Prod");
  m_store->Resume();
  // The count covers the store's whole life, so neither SetUp nor the earlier Put pulled anything
  // beyond this one.
  EXPECT_EQ(m_store->SyncManager()->pullCount(), 1);
}

}  // namespace
}  // namespace Quillarc::Tests
