/*
 * Reads and writes one value in the back-end through coroutines that the caller does not wait for.
 * Read starts a request unless one is running; Write only marks the value dirty, and Update turns
 * that mark into a send. The two cancellers double as "in flight" flags: the inner coroutine sets
 * one and the outer coroutine clears it. After a wait, the weak reference to m_alive must be
 * checked before the object is touched.
 */
#include "quillarc/connection/cloudstorage/NakamaStorageObject.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"

namespace Quillarc {

using Framework::Task;

NakamaStorageObject::NakamaStorageObject(Providers::HeroicLabs::HeroicLabsServiceProvider* provider,
                                         std::string collection, std::string key, std::string userId,
                                         const ActiveAccountLookup& activeAccount)
    : StorageObject(std::move(collection), std::move(key), std::move(userId), activeAccount), _provider(provider) {}

NakamaStorageObject::~NakamaStorageObject() {
  // m_alive expires right after this body, which is how a coroutine that resumes later learns that
  // the object is gone.
  if (_readCanceller) _readCanceller->Cancel();
  if (_writeCanceller) _writeCanceller->Cancel();
}

void NakamaStorageObject::Read(OnStorageObjectRead readEvent) {
  if (readEvent) _onStorageObjectReadEvent.push_back(std::move(readEvent));
  if (_readCanceller) return;  // the read that runs serves this handler too
  ReadAsync(this, m_alive);
}

void NakamaStorageObject::Write(std::string value, ReadPermissionType readPermission,
                                WritePermissionType writePermission) {
  StorageObject::Write(std::move(value), readPermission, writePermission);
  // Allows one more attempt: after a failed send the count is 1 and Update would skip the new
  // value.
  _writeAttemptCount = 0;
}

void NakamaStorageObject::Update() {
  // The count starts at 0, so a change still marked dirty in the loaded device copy is sent by the
  // first Update.
  if (!_data.Dirty || _writeAttemptCount != 0 || _writeCanceller) return;
  WriteAsync(this, m_alive);
}

Task<void> NakamaStorageObject::ReadAsync(NakamaStorageObject* self, std::weak_ptr<int> alive) {
  bool successful = true;
  try {
    std::optional<std::string> value = co_await self->ReadFromNakamaAsync();
    if (!alive.lock()) co_return;
    self->_data.Value = std::move(value);
  } catch (...) {
    // A failed or cancelled read leaves Value as it was; handlers get false together with that old
    // value.
    successful = false;
  }
  if (!alive.lock()) co_return;
  // Cleared before the handlers run, so that a handler calling Read starts a new request instead
  // of joining the finished one.
  self->_readCanceller.reset();
  self->CallReadHandlers(successful);
}

Task<void> NakamaStorageObject::WriteAsync(NakamaStorageObject* self, std::weak_ptr<int> alive) {
  bool successful = true;
  try {
    co_await self->WriteToNakamaAsync();
  } catch (...) {
    successful = false;
  }
  if (!alive.lock()) co_return;
  if (successful) {
    // If a Write came during the send, Dirty is set again, and the count of 0 lets the next Update
    // send the newer value.
    self->_writeAttemptCount = 0;
    self->SavePreferenceRecord();
  } else {
    // Undoes the early clearing in WriteToNakamaAsync, so the change still shows as unsent.
    self->_data.Dirty = true;
  }
  self->_writeCanceller.reset();
}

Task<std::shared_ptr<Platform::Backend::ISession>> NakamaStorageObject::SessionAsync() {
  auto client = _provider ? _provider->NakamaClient() : nullptr;
  if (!client) throw Framework::InvalidOperationException("Nakama client is null");
  auto manager = _provider->NakamaSessionManager();
  if (!manager) throw Framework::InvalidOperationException("Nakama session task result is null");
  // The current session, else the first one that comes.
  auto session = co_await manager->GetAuthoriser()(*client);
  if (!session) throw Framework::InvalidOperationException("Nakama session task result is null");
  co_return session;
}

Task<std::optional<std::string>> NakamaStorageObject::ReadFromNakamaAsync() {
  _readCanceller = std::make_unique<Framework::CancellationTokenSource>();
  Framework::CancellationToken token = _readCanceller->Token();
  std::weak_ptr<int> alive = m_alive;
  auto client = _provider ? _provider->NakamaClient() : nullptr;
  auto session = co_await SessionAsync();
  if (!alive.lock()) co_return std::nullopt;
  // Cancelled before the request went out: handing back the current value makes the assignment in
  // ReadAsync change nothing.
  if (token.IsCancellationRequested()) co_return _data.Value;
  std::vector<Platform::Backend::ApiReadStorageObjectId> ids{{_data.Collection, _data.Key, _userId}};
  auto objects = co_await client->ReadStorageObjectsAsync(session, std::move(ids), nullptr, token);
  if (!alive.lock()) co_return std::nullopt;
  // An object the back-end does not hold is a successful read with no value, and replaces the
  // value held so far.
  if (objects.empty()) co_return std::nullopt;
  co_return objects.front().value;
}

Task<std::optional<std::string>> NakamaStorageObject::WriteToNakamaAsync() {
  _writeCanceller = std::make_unique<Framework::CancellationTokenSource>();
  Framework::CancellationToken token = _writeCanceller->Token();
  std::weak_ptr<int> alive = m_alive;
  auto client = _provider ? _provider->NakamaClient() : nullptr;
  auto session = co_await SessionAsync();
  if (!alive.lock()) co_return std::nullopt;
  Platform::Backend::ApiWriteStorageObject object;
  object.collection = _data.Collection;
  object.key = _data.Key;
  object.value = _data.Value.value_or("");
  object.permission_read = static_cast<int>(_data.ReadPermission);
  object.permission_write = static_cast<int>(_data.WritePermission);
  // Cleared once the value is copied into the request, not after the send; otherwise a Write
  // arriving meanwhile would lose its mark.
  _data.Dirty = false;
  // Counted only after a session was obtained. A send that fails earlier leaves the count at 0,
  // and the next Update tries again.
  ++_writeAttemptCount;
  std::vector<Platform::Backend::ApiWriteStorageObject> objects;
  objects.push_back(std::move(object));
  if (!token.IsCancellationRequested()) co_await client->WriteStorageObjectsAsync(session, std::move(objects), nullptr, token);
  if (!alive.lock()) co_return std::nullopt;
  co_return _data.Value;
}

}  // namespace Quillarc
