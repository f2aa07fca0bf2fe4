/*
 * Tests the asynchronous storage operations against a store held in memory. Each operation calls
 * the synchronous IStorageService, and the fixture pumps the main queue until its task ends and
 * yields a result object. The tests cover how integers and text are turned into bytes, how bad
 * bytes and missing keys are reported, and what cancelling means before and during a write. For
 * the last case the store can hold a write inside Put, which lets a test place Cancel at an exact
 * point.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/storage/StorageOperations.hpp"

using namespace Quillarc::Framework::Services::Storage;
using Quillarc::Framework::Services::ServiceStatus;
using Quillarc::Framework::Services::ServiceType;

namespace {

// Bytes in memory; a write can be held at its start until the test lets it go.
class MemoryStorage final : public IStorageService {
 public:
  StorageResult Put(std::string_view ns, std::string_view key, std::span<const std::uint8_t> data) override {
    {
      std::unique_lock lock(m_lock);
      // Set before the wait so that a test can learn that the call is inside Put. It is not reset,
      // so it reports the first write only.
      m_entered = true;
      m_changed.notify_all();
      // Waiting gives up the lock, which lets Release and WaitUntilAWriteStarted take it while the
      // write is held.
      m_changed.wait(lock, [this] { return !holdWrites; });
      m_values[Key(ns, key)] = std::vector<std::uint8_t>(data.begin(), data.end());
    }
    return StorageResult();
  }
  StorageValueResult TryGet(std::string_view ns, std::string_view key) override {
    std::lock_guard lock(m_lock);
    auto found = m_values.find(Key(ns, key));
    if (found == m_values.end()) return StorageValueResult(StorageError::NotFound, "Key not found.");
    return StorageValueResult(found->second);
  }
  StorageResult Remove(std::string_view ns, std::string_view key) override {
    std::lock_guard lock(m_lock);
    // Removing a key that is not there also succeeds, since erase then does nothing.
    m_values.erase(Key(ns, key));
    return StorageResult();
  }
  // Places raw bytes directly, past the hold and the encoding, so that a test can plant values the
  // typed writes would not produce.
  void Store(std::string_view ns, std::string_view key, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(m_lock);
    m_values[Key(ns, key)] = std::move(bytes);
  }
  // Call it after starting a write; without one it blocks for good.
  void WaitUntilAWriteStarted() {
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_entered; });
  }
  void Release() {
    std::lock_guard lock(m_lock);
    holdWrites = false;
    m_changed.notify_all();
  }

  std::string Name() const override { return "MemoryStorage"; }
  ServiceType Type() const override { return ServiceType::Storage; }
  ServiceStatus Status() const override { return ServiceStatus::Available; }
  Quillarc::Framework::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  // Set it before starting a write, because tests change it without the lock; Release clears it
  // under the lock.
  bool holdWrites = false;

 private:
  static std::string Key(std::string_view ns, std::string_view key) { return std::string(ns) + "/" + std::string(key); }
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_entered = false;
  std::map<std::string, std::vector<std::uint8_t>> m_values;
};

class StorageOperationsTest : public Quillarc::Framework::Testing::MainThreadTest {
 protected:
  // Pumps the main queue while waiting, so the operation can finish work there. It returns the
  // operation's result, failures included.
  template <typename TOperation>
  auto Finish(const std::shared_ptr<TOperation>& operation) {
    return RunToCompletion(operation->GetTask());
  }
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
};

TEST_F(StorageOperationsTest, IntegersAreFourLittleEndianBytesAndOtherLengthsAreCorrupt) {
  ASSERT_TRUE(Finish(StorageServiceAsync::PutInt32Async(storage, "ns", "n", 1))->IsSuccess());
  // Reading the store directly checks the byte order itself; a round trip alone would pass with
  // any order.
  EXPECT_EQ(storage->TryGet("ns", "n").Value(), (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(Finish(StorageServiceAsync::TryGetInt32Async(storage, "ns", "n"))->Value(), 1);
  // One byte too few and one too many: a longer value is refused, not cut to its first four bytes.
  for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{1, 2, 3}, std::vector<std::uint8_t>{1, 2, 3, 4, 5}}) {
    storage->Store("ns", "n", bytes);
    auto read = Finish(StorageServiceAsync::TryGetInt32Async(storage, "ns", "n"));
    EXPECT_EQ(read->Error(), StorageError::Corrupted);
    EXPECT_EQ(read->ErrorMessage(), "Stored value is not a 32-bit integer.");
  }
}

TEST_F(StorageOperationsTest, TextRoundTripsAndNoneOrBadBytesAreRefused) {
  ASSERT_TRUE(Finish(StorageServiceAsync::PutStringAsync(storage, "ns", "t", std::string()))->IsSuccess());
  // Empty text is a real value stored as zero bytes, unlike nullopt, which is refused.
  EXPECT_TRUE(storage->TryGet("ns", "t").Value().empty());
  EXPECT_EQ(Finish(StorageServiceAsync::TryGetStringAsync(storage, "ns", "t"))->Value(), "");
  auto refused = Finish(StorageServiceAsync::PutStringAsync(storage, "ns", "t", std::nullopt));
  EXPECT_EQ(refused->Error(), StorageError::InvalidArgument);
  EXPECT_EQ(refused->ErrorMessage(), "Value cannot be null.");
  // 0xC0 0xAF is an overlong form and not valid UTF-8, so the read must report it instead of
  // returning altered text.
  storage->Store("ns", "t", {0xC0, 0xAF});
  EXPECT_EQ(Finish(StorageServiceAsync::TryGetStringAsync(storage, "ns", "t"))->Error(), StorageError::Corrupted);
}

TEST_F(StorageOperationsTest, EveryReadOfAMissingKeyIsTheServicesNotFound) {
  EXPECT_EQ(Finish(StorageServiceAsync::TryGetAsync(storage, "ns", "none"))->Error(), StorageError::NotFound);
  EXPECT_EQ(Finish(StorageServiceAsync::TryGetStringAsync(storage, "ns", "none"))->Error(), StorageError::NotFound);
  EXPECT_EQ(Finish(StorageServiceAsync::TryGetInt32Async(storage, "ns", "none"))->ErrorMessage(), "Key not found.");
}

TEST_F(StorageOperationsTest, AWriteCancelledAfterItsCallRanIsReportedAsTheWriteItWas) {
  storage->holdWrites = true;
  const std::vector<std::uint8_t> bytes{7, 8};
  auto write = StorageServiceAsync::PutAsync(storage, "ns", "k", bytes);
  // Without this wait, Cancel could come before the call to Put, and the write would then be
  // reported as cancelled.
  storage->WaitUntilAWriteStarted();
  write->Cancel();
  storage->Release();
  auto result = Finish(write);
  EXPECT_TRUE(result->IsSuccess()) << "the value was written: the caller must not think it was not";
  EXPECT_EQ(storage->TryGet("ns", "k").Value(), bytes);
}

TEST_F(StorageOperationsTest, AnOperationCancelledBeforeItsCallLeavesStorageAlone) {
  // Built directly because PutAsync starts the operation itself, leaving no moment to cancel it
  // first.
  auto write = std::make_shared<StoragePutOperation>(storage, "ns", "k", std::vector<std::uint8_t>{1});
  write->Cancel();
  write->Start();
  auto result = Finish(write);
  EXPECT_EQ(result->Error(), StorageError::Cancelled);
  EXPECT_EQ(result->ErrorMessage(), "Operation cancelled.");
  // The key is still missing, so Start did not reach Put after the cancellation.
  EXPECT_EQ(storage->TryGet("ns", "k").Error(), StorageError::NotFound);
}

}  // namespace
