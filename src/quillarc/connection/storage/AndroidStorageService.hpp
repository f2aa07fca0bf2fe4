#pragma once
// The device's encrypted storage: one AES-256-GCM record file per namespace and key under
// the persistent data folder (StorageServiceUtils.hpp), all under one random 32-byte data key
// that is kept on disk only wrapped by the key store's RSA pair ("key_v1.bin").
//
// Record file, integers little-endian:
//   0   1   envelope version: 2 (1 is still read)
//   1   1   reserved, written 0
//   2   12  nonce, fresh for every write
//   14  16  GCM tag
//   30  4   n, the ciphertext length (signed)
//   34  n   ciphertext
// Version 2 authenticates the namespace and key with the value, so a record copied under
// another key does not read; version 1 records, written before, carry no associated data.
//
// A write goes to a new file that is synced and then renamed over the record, so a crash
// leaves the old value or the new one, never half of one. A record that does not read back
// (a damaged header, a failed tag) is removed as it is reported: it is absent from then on.
// The data key is made anew only when it is really gone (no key file, or a key store that
// lost its pair); a key file that fails to unwrap otherwise leaves the storage unavailable for
// this run and every record in place.

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "quillarc/connection/storage/AndroidKeystoreRsaWrapper.hpp"
#include "quillarc/framework/registries/IServiceProvider.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Providers::Tessarine::Services::Storage {

class AndroidStorageService final : public Framework::Services::Storage::IStorageService {
 public:
  static constexpr int EnvelopeVersion = 2;
  static constexpr int NonceSize = 12;
  static constexpr int TagSize = 16;
  static constexpr int DataEncryptionKeySize = 32;
  static constexpr const char* KeyAlias = "Quillarc_StorageKey_v1";
  static constexpr const char* KeyFileName = "key_v1.bin";

  // Keeps the data folder of StorageServiceUtils as it is now.
  explicit AndroidStorageService(Framework::Services::IServiceProvider* provider,
                                 AndroidKeystoreRsaWrapper keystore = {});

  Framework::Services::Storage::StorageResult Put(std::string_view storageNamespace, std::string_view key,
                                                  std::span<const std::uint8_t> data) override;
  Framework::Services::Storage::StorageValueResult TryGet(std::string_view storageNamespace,
                                                          std::string_view key) override;
  Framework::Services::Storage::StorageResult Remove(std::string_view storageNamespace,
                                                     std::string_view key) override;

  std::string Name() const override { return "AndroidStorage"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Storage; }
  Framework::Services::ServiceStatus Status() const override {
    return Framework::Services::ServiceStatus::Available;
  }
  Framework::Services::IServiceProvider* Provider() const override { return m_provider; }
  // True when the data key is ready. May run more than once (the cross-app storage
  // initialises it again as its inner storage).
  bool Initialise() override;
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  bool InitialiseKey();
  bool RegenerateDataKey();
  void WriteRecord(const std::filesystem::path& path, std::string_view storageNamespace, std::string_view key,
                   std::span<const std::uint8_t> data);
  bool HasDataKey() const { return m_dataEncryptionKey.has_value(); }

  Framework::Services::IServiceProvider* m_provider;
  std::filesystem::path m_dataPath;
  std::mutex _mutex;
  std::optional<std::array<std::uint8_t, DataEncryptionKeySize>> m_dataEncryptionKey;
  AndroidKeystoreRsaWrapper m_keystore;
};

}  // namespace Quillarc::Providers::Tessarine::Services::Storage
