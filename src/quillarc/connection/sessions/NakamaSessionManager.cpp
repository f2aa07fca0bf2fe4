#include "quillarc/connection/sessions/NakamaSessionManager.hpp"

#include <chrono>

#include "platform/backend/Session.hpp"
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

std::int64_t NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::shared_ptr<NakamaSessionManager> NakamaSessionManager::Create(
    std::shared_ptr<Platform::Backend::IClient> client, INakamaSessionAuthenticator* authenticator,
    const Framework::NetworkConnectivityMonitor& networkMonitor,
    std::shared_ptr<Framework::Services::Storage::IStorageService> storage) {
  std::shared_ptr<NakamaSessionManager> manager(
      new NakamaSessionManager(std::move(client), authenticator, networkMonitor, std::move(storage)));
  manager->RestoreSession();
  return manager;
}

NakamaSessionManager::NakamaSessionManager(
    std::shared_ptr<Platform::Backend::IClient> client, INakamaSessionAuthenticator* authenticator,
    const Framework::NetworkConnectivityMonitor& networkMonitor,
    std::shared_ptr<Framework::Services::Storage::IStorageService> storage)
    : _client(std::move(client)),
      _networkMonitor(networkMonitor),
      _authenticator(authenticator),
      m_tokens(std::move(storage), "NakamaSessionManager") {}

void NakamaSessionManager::RestoreSession() {
  Log::Debug(this, "Attempting to restore session");
  std::string failure;
  try {
    Log::Debug(this, "Reading stored session keys");
    std::string authToken =
        m_tokens.Read(AUTH_TOKEN_STORAGE_KEY, {AUTH_TOKEN_STORAGE_KEY, AUTH_TOKEN_STORAGE_KEY_DEPRECATED});
    std::string refreshToken = m_tokens.Read(REFRESH_TOKEN_STORAGE_KEY, {REFRESH_TOKEN_STORAGE_KEY});
    std::shared_ptr<Platform::Backend::Session> restored;
    if (!authToken.empty()) restored = Platform::Backend::Session::Restore(authToken, refreshToken);
    if (!restored)
      failure = "Failed to restore session.";
    else if (restored->IsExpired())
      failure = "Restored session is expired.";
    else {
      SetSession(restored);
      return;
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  Log::Warn(this, "Corrupt or invalid session token/refresh key at boot. Re-auth is required: {0}", failure);
  if (_authenticator) _authenticator->AuthenticateOnSessionExpiry();
  SetSession(nullptr);
}

NakamaSessionManager::SessionPtr NakamaSessionManager::RequestedSession() const {
  std::lock_guard lock(m_requestLock);
  return m_requested;
}

void NakamaSessionManager::SetSession(SessionPtr session) {
  std::uint64_t generation = 0;
  {
    // Compared with the latest request, not the value: a sign-out right after a session still
    // on its way to the main thread must overtake it.
    std::lock_guard lock(m_requestLock);
    if (session == m_requested && session == _session.Value()) return;
    m_requested = session;
    generation = m_generation.fetch_add(1, std::memory_order_acq_rel) + 1;
  }
  Log::Debug(this, "Received new session (valid={0})", session != nullptr);
  auto self = shared_from_this();
  if (session) {
    Framework::MainThreadRunner::Run([self, session, generation] {
      if (self->m_generation.load(std::memory_order_acquire) != generation) return;  // overtaken
      Log::Debug(self.get(), "Storing session keys for user {0}", session->UserId());
      self->_session.SetValue(session);
      self->m_tokens.Write(AUTH_TOKEN_STORAGE_KEY, session->AuthToken());
      self->m_tokens.Write(REFRESH_TOKEN_STORAGE_KEY, session->RefreshToken());
    });
  } else {
    _session.SetValue(nullptr);
    Framework::MainThreadRunner::Run([self, generation] {
      if (self->m_generation.load(std::memory_order_acquire) != generation) return;
      Log::Debug(self.get(), "Removing stored session keys");
      self->m_tokens.Remove(AUTH_TOKEN_STORAGE_KEY);
      self->m_tokens.Remove(REFRESH_TOKEN_STORAGE_KEY);
      Platform::Preferences::Save();
    });
  }
  _nextRefreshCheckTimer.store(AUTO_REFRESH_DELAY);
}

void NakamaSessionManager::Update() {
  float left = _nextRefreshCheckTimer.load() - Platform::Time::unscaledDeltaTime();
  if (left > 0) {
    _nextRefreshCheckTimer.store(left);
    return;
  }
  _nextRefreshCheckTimer.store(AUTO_REFRESH_DELAY);
  TryRefreshSessionAsync();
}

Framework::Task<bool> NakamaSessionManager::TryRefreshSessionAsync() {
  if (_networkMonitor.CurrentStatus() == Framework::NetworkConnectivityStatus::Offline)
    return Framework::Task<bool>::FromResult(false);
  SessionPtr session = _session.Value();
  if (!session) return Framework::Task<bool>::FromResult(false);
  std::int64_t left = session->ExpireTime() - NowUnixSeconds();
  if (!session->IsExpired() && left > kPreemptiveRefreshWindowSeconds)
    return Framework::Task<bool>::FromResult(true);
  std::lock_guard lock(_refreshLock);
  if (!_refreshTask || _refreshTask.IsCompleted())
    _refreshTask =
        InternalRefreshAsync(shared_from_this(), session, m_generation.load(std::memory_order_acquire));
  return _refreshTask;
}

Framework::Task<bool> NakamaSessionManager::InternalRefreshAsync(std::shared_ptr<NakamaSessionManager> self,
                                                                 SessionPtr session,
                                                                 std::uint64_t generation) {
  Log::Info(self.get(), "Refreshing Nakama session");
  SessionPtr local = session;
  std::exception_ptr failure;
  try {
    local = co_await self->_client->SessionRefreshAsync(session, {}, nullptr, {}).ConfigureAwait(false);
  } catch (...) {
    failure = std::current_exception();
  }
  // A sign-in, sign-out or another renewal while this one ran decides: its result is dropped.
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
    switch (ClassifyRenewalFailure(failure, false)) {
      case RenewalFailure::Rejected:
        Log::Error(self.get(), "Refresh rejected (auth invalid): {0}", text);
        local = nullptr;
        if (self->_authenticator) self->_authenticator->AuthenticateOnSessionExpiry();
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
  self->SetSession(local);
  co_return local && !local->IsExpired();
}

NakamaSessionManager::Authoriser NakamaSessionManager::GetAuthoriser() {
  std::weak_ptr<NakamaSessionManager> weak = weak_from_this();
  return [weak](Platform::Backend::IClient&) -> Framework::Task<SessionPtr> {
    auto self = weak.lock();
    if (!self) return Framework::Task<SessionPtr>::FromResult(nullptr);
    Log::Debug(self.get(), "Authoriser is called");
    SessionPtr current = self->_session.Value();
    if (current && !current->IsExpired()) return Framework::Task<SessionPtr>::FromResult(current);
    // The next present session; a sign-out in between does not end the wait.
    Framework::TaskCompletionSource<SessionPtr> next;
    auto handle = std::make_shared<Platform::EventHandle>();
    *handle = self->_session.ValueChanged().Add(
        [weak, next, handle](const SessionPtr&, const SessionPtr& now) mutable {
          if (!now) return;
          if (auto owner = weak.lock()) owner->_session.ValueChanged().Remove(*handle);
          next.TrySetResult(now);
        });
    return next.Task();
  };
}

}  // namespace Quillarc::Providers::HeroicLabs
