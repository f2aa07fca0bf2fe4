/*
 * Gives each storage test a folder of its own, with the data and the key store side by side, and
 * removes it afterwards. The constructor empties the folder and points the storage utilities at it
 * before a service exists. Start may then be called several times in one test: each service is new
 * but reads the same files, which is how a restart is played.
 */
#pragma once
// A fresh data folder and key store per test, and helpers to read and write text values.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "quillarc/connection/storage/AndroidStorageService.hpp"
#include "quillarc/connection/storage/StorageServiceUtils.hpp"

namespace Quillarc::Tests {

namespace StorageNs = Providers::Tessarine::Services::Storage;

// A view, not a copy: the string must outlive the span.
inline std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class StorageTest : public ::testing::Test {
 protected:
  StorageTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's full name keep tests apart, also when several processes run at
    // once.
    m_root = std::filesystem::temp_directory_path() / ("aerorig-storage-" + std::to_string(::getpid())) /
             (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(DataPath());
    StorageNs::StorageServiceUtils::SetPersistentDataPath(DataPath());
  }
  ~StorageTest() override {
    std::filesystem::remove_all(m_root);
    // The process's folder too, once its last test's is gone.
    std::error_code ignored;
    // This removes an empty folder only, so while another test's folder is still inside it fails,
    // and that error is dropped.
    std::filesystem::remove(m_root.parent_path(), ignored);
  }

  std::filesystem::path DataPath() const { return m_root / "data"; }
  std::filesystem::path KeystorePath() const { return m_root / "keystore"; }
  Platform::DeviceKeystore Keystore() const { return Platform::DeviceKeystore(KeystorePath()); }

  // A storage service as a new start of the app makes it.
  std::shared_ptr<StorageNs::AndroidStorageService> Start(bool expectReady = true) {
    auto storage = std::make_shared<StorageNs::AndroidStorageService>(
        nullptr, StorageNs::AndroidKeystoreRsaWrapper(Keystore()));
    // The expectation covers failed starts too: a test that spoils the key file passes false.
    EXPECT_EQ(storage->Initialise(), expectReady);
    return storage;
  }

  std::filesystem::path RecordPath(const std::string& ns, const std::string& key) const {
    return StorageNs::StorageServiceUtils::GetDataPath(DataPath(), ns, key);
  }
  std::filesystem::path KeyFile() const {
    return StorageNs::StorageServiceUtils::GetBaseDirectory(DataPath()) / "key_v1.bin";
  }

 private:
  std::filesystem::path m_root;
};

}  // namespace Quillarc::Tests
