#include "quillarc/connection/sessions/SatoriSessionManager.hpp"

#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/connection/sessions/RenewalFailure.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Providers::HeroicLabs {

using Framework::Log;

namespace {

constexpr std::int64_t kPreemptiveRefreshWindowSeconds = 30;
constexpr std::int64_t kMissingSessionRetryDelayMs = 5000;

std::int64_t NowUnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string UserIdOf(const NakamaSessionManager::SessionPtr& session) {
  return session ? session->UserId() : "";
}

}  // namespace

std::shared_ptr<SatoriSessionManager> SatoriSessionManager::Create(
    std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client, std::shared_ptr<NakamaSessionManager> nakama,
    const Framework::NetworkConnectivityMonitor& networkMonitor,
    std::shared_ptr<Framework::Services::Storage::IStorageService> storage) {
  std::shared_ptr<SatoriSessionManager> manager(
      new SatoriSessionManager(std::move(client), std::move(nakama), networkMonitor, std::move(storage)));
  std::weak_ptr<SatoriSessionManager> weak = manager;
  manager->m_nakamaSubscription = manager->_nakamaSessionManager->Session().ValueChanged().Add(
      [weak](const NakamaSessionManager::SessionPtr& previous,
             const NakamaSessionManager::SessionPtr& current) {
        if (auto self = weak.lock()) self->OnNakamaSessionChanged(previous, current);
      });
  manager->RestoreSession();
  if (manager->_nakamaSessionManager->Session().Value() && !manager->_session.Value())
    TryAuthenticateAsync(manager);
  return manager;
}

SatoriSessionManager::SatoriSessionManager(
    std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client, std::shared_ptr<NakamaSessionManager> nakama,
    const Framework::NetworkConnectivityMonitor& networkMonitor,
    std::shared_ptr<Framework::Services::Storage::IStorageService> storage)
    : _client(std::move(client)),
      _nakamaSessionManager(std::move(nakama)),
      _networkMonitor(networkMonitor),
      m_tokens(std::move(storage), "SatoriSessionManager") {}

void SatoriSessionManager::Shutdown() {
  _nakamaSessionManager->Session().ValueChanged().Remove(m_nakamaSubscription);
}

void SatoriSessionManager::RestoreSession() {
  Log::Debug(this, "Attempting to restore session");
  std::string failure;
  try {
    std::string authToken =
        m_tokens.Read(AUTH_TOKEN_STORAGE_KEY, {AUTH_TOKEN_STORAGE_KEY, AUTH_TOKEN_STORAGE_KEY_DEPRECATED});
    std::string refreshToken = m_tokens.Read(
        REFRESH_TOKEN_STORAGE_KEY, {REFRESH_TOKEN_STORAGE_KEY, REFRESH_TOKEN_STORAGE_KEY_DEPRECATED});
    SessionPtr restored;
    if (!authToken.empty()) restored = Platform::LiveOps::LiveOpsSession::Restore(authToken, refreshToken);
    auto nakama = _nakamaSessionManager->Session().Value();
    if (!restored)
      failure = "Failed to restore session.";
    else if (restored->IsExpired())
      failure = "Restored session is expired.";
    else if (nakama && restored->IdentityId() != nakama->UserId())
      // Left by another player (an account switch that ended before this service signed in).
      failure = "Restored session belongs to another user.";
    else {
      StoreSession(restored);
      return;
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  Log::Warn(this, "Corrupt or invalid session token/refresh key at boot. Re-auth is required: {0}", failure);
  StoreSession(nullptr);
}

void SatoriSessionManager::StoreSession(SessionPtr session) {
  std::uint64_t generation = m_generation.fetch_add(1, std::memory_order_acq_rel) + 1;
  _session.SetValue(session);
  _nextRefreshCheckTimer.store(AUTO_REFRESH_DELAY);
  auto self = shared_from_this();
  if (!session) {
    Framework::MainThreadRunner::Run([self, generation] {
      if (self->m_generation.load(std::memory_order_acquire) != generation) return;
      Log::Debug(self.get(), "Removing stored session keys");
      self->m_tokens.Remove(AUTH_TOKEN_STORAGE_KEY);
      self->m_tokens.Remove(REFRESH_TOKEN_STORAGE_KEY);
      Platform::Preferences::DeleteKey(USER_ID_STORAGE_KEY);
      Platform::Preferences::Save();
    });
    return;
  }
  Framework::MainThreadRunner::Run([self, generation] {
    if (self->m_generation.load(std::memory_order_acquire) != generation) return;
    SessionPtr current = self->_session.Value();
    if (!current) return;
    Log::Debug(self.get(), "Storing session key");
    self->m_tokens.Write(AUTH_TOKEN_STORAGE_KEY, current->AuthToken());
    self->m_tokens.Write(REFRESH_TOKEN_STORAGE_KEY, current->RefreshToken());
    // The user the tokens were issued to: the identity is the back-end user id.
    std::string owner = current->IdentityId();
    if (owner.empty())
      if (auto nakama = self->_nakamaSessionManager->Session().Value()) owner = nakama->UserId();
    if (!owner.empty()) Platform::Preferences::SetString(USER_ID_STORAGE_KEY, owner);
    Platform::Preferences::Save();
  });
}

void SatoriSessionManager::OnNakamaSessionChanged(const NakamaSessionManager::SessionPtr& previous,
                                                  const NakamaSessionManager::SessionPtr& current) {
  Log::Debug(this, "Nakama session has changed from {0} to {1}", UserIdOf(previous), UserIdOf(current));
  if (current)
    TryAuthenticateAsync(shared_from_this());
  else
    StoreSession(nullptr);
}

Framework::Task<void> SatoriSessionManager::TryAuthenticateAsync(std::shared_ptr<SatoriSessionManager> self) {
  if (self->_networkMonitor.CurrentStatus() == Framework::NetworkConnectivityStatus::Offline) co_return;
  if (self->_authInProgress.exchange(true)) co_return;
  struct Clear {
    std::atomic<bool>& flag;
    ~Clear() { flag.store(false); }
  } clear{self->_authInProgress};

  Log::Debug(self.get(), "Trying to reauthenticate");
  NakamaSessionManager::SessionPtr nakama = self->_nakamaSessionManager->Session().Value();
  if (!nakama) co_return;
  std::uint64_t generation = self->m_generation.load(std::memory_order_acquire);
  std::exception_ptr failure;
  SessionPtr candidate;
  try {
    std::string storedUserId = Platform::Preferences::GetString(USER_ID_STORAGE_KEY);
    std::string authToken = self->m_tokens.Read(AUTH_TOKEN_STORAGE_KEY,
                                                {AUTH_TOKEN_STORAGE_KEY, AUTH_TOKEN_STORAGE_KEY_DEPRECATED});
    std::string refreshToken = self->m_tokens.Read(
        REFRESH_TOKEN_STORAGE_KEY, {REFRESH_TOKEN_STORAGE_KEY, REFRESH_TOKEN_STORAGE_KEY_DEPRECATED});
    candidate = Platform::LiveOps::LiveOpsSession::Restore(authToken, refreshToken);
    bool userChanged = storedUserId.empty() || storedUserId != nakama->UserId() ||
                       (candidate && candidate->IdentityId() != nakama->UserId());
    bool refreshDue =
        !candidate || candidate->HasRefreshExpired(NowUnixMs() / 1000 + kPreemptiveRefreshWindowSeconds);
    if (userChanged || refreshDue) candidate = co_await self->_client->AuthenticateAsync(nakama->UserId());
  } catch (...) {
    failure = std::current_exception();
  }
  if (self->m_generation.load(std::memory_order_acquire) != generation) {
    Log::Info(self.get(), "A sign-in overtaken by a new session was dropped");
    co_return;
  }
  if (!failure) {
    if (candidate) self->_nextAuthenticateAttemptAtUtc.store(0);
    self->StoreSession(candidate);
    co_return;
  }
  std::string text = Framework::ExceptionText(failure);
  switch (ClassifyRenewalFailure(failure, true)) {
    case RenewalFailure::Rejected:
      Log::Error(self.get(), "Reauthenticate rejected (auth invalid): {0}", text);
      self->StoreSession(nullptr);
      break;
    case RenewalFailure::Transient:
      Log::Warn(self.get(), "Transient Satori auth failure: {0}", text);
      break;
    case RenewalFailure::Network:
      Log::Warn(self.get(), "Network error during auth: {0}", text);
      break;
    case RenewalFailure::TimedOut:
      Log::Warn(self.get(), "Auth timed out: {0}", text);
      break;
    case RenewalFailure::Unexpected:
      Log::Error(self.get(), "Reauthenticate failed due to an unknown reason: {0}", text);
      break;
  }
}

void SatoriSessionManager::Update() {
  float left = _nextRefreshCheckTimer.load() - Platform::Time::unscaledDeltaTime();
  if (left > 0) {
    _nextRefreshCheckTimer.store(left);
    return;
  }
  _nextRefreshCheckTimer.store(AUTO_REFRESH_DELAY);
  TryRefreshSessionAsync();
}

Framework::Task<bool> SatoriSessionManager::TryRefreshSessionAsync() {
  if (_authInProgress.load()) return Framework::Task<bool>::FromResult(true);
  if (_networkMonitor.CurrentStatus() == Framework::NetworkConnectivityStatus::Offline)
    return Framework::Task<bool>::FromResult(false);
  if (SessionPtr session = _session.Value()) {
    std::int64_t left = session->ExpireTime() - NowUnixMs() / 1000;
    if (!session->IsExpired() && left > kPreemptiveRefreshWindowSeconds)
      return Framework::Task<bool>::FromResult(true);
    std::lock_guard lock(_refreshLock);
    if (!_refreshTask || _refreshTask.IsCompleted())
      _refreshTask =
          InternalRefreshAsync(shared_from_this(), session, m_generation.load(std::memory_order_acquire));
    return _refreshTask;
  }
  if (_nakamaSessionManager->Session().Value() && NowUnixMs() >= _nextAuthenticateAttemptAtUtc.load())
    return RefreshOrSignInAsync(shared_from_this());
  return Framework::Task<bool>::FromResult(false);
}

Framework::Task<bool> SatoriSessionManager::RefreshOrSignInAsync(std::shared_ptr<SatoriSessionManager> self) {
  co_await TryAuthenticateAsync(self).ConfigureAwait(false);
  SessionPtr session = self->_session.Value();
  if (session && !session->IsExpired()) {
    self->_nextAuthenticateAttemptAtUtc.store(0);
    co_return true;
  }
  self->_nextAuthenticateAttemptAtUtc.store(NowUnixMs() + kMissingSessionRetryDelayMs);
  co_return false;
}

Framework::Task<bool> SatoriSessionManager::InternalRefreshAsync(std::shared_ptr<SatoriSessionManager> self,
                                                                 SessionPtr session,
                                                                 std::uint64_t generation) {
  Log::Info(self.get(), "Refreshing Satori session");
  SessionPtr local = session;
  std::exception_ptr failure;
  try {
    local = co_await self->_client->SessionRefreshAsync(session).ConfigureAwait(false);
  } catch (...) {
    failure = std::current_exception();
  }
  if (self->m_generation.load(std::memory_order_acquire) != generation) {
    Log::Info(self.get(), "A renewal overtaken by a new session was dropped");
    SessionPtr current = self->_session.Value();
    co_return current && !current->IsExpired();
  }
  if (!failure) {
    self->m_sessionRefreshed.InvokeEach(
        [&](std::exception_ptr error) {
          Log::Error(self.get(), "SessionRefreshed handler failed: {0}", Framework::ExceptionText(error));
        },
        local);
  } else {
    std::string text = Framework::ExceptionText(failure);
    switch (ClassifyRenewalFailure(failure, true)) {
      case RenewalFailure::Rejected:
        Log::Error(self.get(), "Refresh rejected (auth invalid): {0}", text);
        local = nullptr;
        break;
      case RenewalFailure::Transient:
        Log::Warn(self.get(), "Transient refresh failure; keeping session and trying again later: {0}", text);
        break;
      case RenewalFailure::Network:
        Log::Warn(self.get(), "Network error during refresh; keeping session and trying again later: {0}",
                  text);
        break;
      case RenewalFailure::TimedOut:
        Log::Warn(self.get(), "Refresh timed out; keeping session and trying again later: {0}", text);
        break;
      case RenewalFailure::Unexpected:
        Log::Error(self.get(), "Unexpected refresh failure. keeping session and trying again later: {0}",
                   text);
        break;
    }
  }
  self->StoreSession(local);
  co_return local && !local->IsExpired();
}

SatoriSessionManager::Authoriser SatoriSessionManager::GetAuthoriser() {
  std::weak_ptr<SatoriSessionManager> weak = weak_from_this();
  return [weak](Platform::LiveOps::ILiveOpsClient&) -> Framework::Task<SessionPtr> {
    auto self = weak.lock();
    if (!self) return Framework::Task<SessionPtr>::FromResult(nullptr);
    Log::Debug(self.get(), "Authoriser is called");
    if (SessionPtr current = self->_session.Value()) return Framework::Task<SessionPtr>::FromResult(current);
    Framework::TaskCompletionSource<SessionPtr> next;
    auto handle = std::make_shared<Platform::EventHandle>();
    *handle = self->_session.ValueChanged().Add(
        [weak, next, handle](const SessionPtr&, const SessionPtr& now) mutable {
          if (!now) return;
          if (auto owner = weak.lock()) {
            owner->_session.ValueChanged().Remove(*handle);
            Log::Debug(owner.get(), "Authoriser received valid session");
          }
          next.TrySetResult(now);
        });
    return next.Task();
  };
}

}  // namespace Quillarc::Providers::HeroicLabs
