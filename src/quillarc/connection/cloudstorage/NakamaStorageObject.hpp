#pragma once
// A storage object whose value also lives in the game back-end's storage objects. A read asks
// the back-end (one read at a time; handlers that arrive meanwhile are served by it); a write
// is kept locally and sent by the next Update, once; a failed send waits for the next Write.
// Reads and sends finish on the synchronisation context of their call. Destroying the object
// cancels what still runs, and nothing touches it afterwards.

#include <memory>
#include <string>

#include "platform/backend/ISession.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/connection/cloudstorage/StorageObject.hpp"

namespace Quillarc {

namespace Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

class NakamaStorageObject final : public StorageObject {
 public:
  NakamaStorageObject(Providers::HeroicLabs::HeroicLabsServiceProvider* provider, std::string collection,
                      std::string key, std::string userId, const ActiveAccountLookup& activeAccount);
  ~NakamaStorageObject() override;

  void Update() override;
  void Read(OnStorageObjectRead readEvent = {}) override;
  void Write(std::string value, ReadPermissionType readPermission, WritePermissionType writePermission) override;

  int WriteAttemptCount() const noexcept { return _writeAttemptCount; }

 private:
  static Framework::Task<void> ReadAsync(NakamaStorageObject* self, std::weak_ptr<int> alive);
  static Framework::Task<void> WriteAsync(NakamaStorageObject* self, std::weak_ptr<int> alive);
  Framework::Task<std::optional<std::string>> ReadFromNakamaAsync();
  Framework::Task<std::optional<std::string>> WriteToNakamaAsync();
  Framework::Task<std::shared_ptr<Platform::Backend::ISession>> SessionAsync();

  std::unique_ptr<Framework::CancellationTokenSource> _readCanceller;
  std::unique_ptr<Framework::CancellationTokenSource> _writeCanceller;
  int _writeAttemptCount = 0;
  Providers::HeroicLabs::HeroicLabsServiceProvider* _provider;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc
