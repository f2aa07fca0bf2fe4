#pragma once
// The player's one session with the game back-end. It is restored from the device while the
// manager is made, stored on the device whenever it changes, and checked about once a second:
// a session that has expired or has 30 seconds or less left is renewed. A renewal the server
// rejects (401, gRPC 16, a 400 about the refresh token) drops the session and asks the
// authenticator for a new sign-in; any other failure keeps the session for the next check.
// Offline, nothing is renewed.
//
// The value and its stored copy move together: every SetSession is numbered, and work left
// over from an older one (a storage write posted to the main thread, a renewal still in
// flight) is dropped, so a renewal that finishes after a sign-out never brings the old
// session back. The tokens are secrets: log lines name a session by its user id.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/backend/IClient.hpp"
#include "platform/backend/ISession.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/sessions/ISessionManager.hpp"
#include "quillarc/connection/sessions/SessionTokenStore.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace Quillarc::Providers::HeroicLabs {

class NakamaSessionManager final : public ISessionManager<std::shared_ptr<Platform::Backend::ISession>>,
                                   public std::enable_shared_from_this<NakamaSessionManager> {
 public:
  using SessionPtr = std::shared_ptr<Platform::Backend::ISession>;
  // The meta-game client's authoriser: the current session, or a wait for the next one.
  using Authoriser = std::function<Framework::Task<SessionPtr>(Platform::Backend::IClient& client)>;

  static constexpr const char* AUTH_TOKEN_STORAGE_KEY = "qlpsdk.nakama.auth_key";
  static constexpr const char* REFRESH_TOKEN_STORAGE_KEY = "qlpsdk.nakama.refresh_key";
  static constexpr const char* AUTH_TOKEN_STORAGE_KEY_DEPRECATED = "nakama.session";
  static constexpr float AUTO_REFRESH_DELAY = 1.0f;

  // Restores a stored session before it returns: handlers added to Session() afterwards see
  // only later changes.
  static std::shared_ptr<NakamaSessionManager> Create(
      std::shared_ptr<Platform::Backend::IClient> client, INakamaSessionAuthenticator* authenticator,
      const Framework::NetworkConnectivityMonitor& networkMonitor,
      std::shared_ptr<Framework::Services::Storage::IStorageService> storage);

  Platform::Backend::IClient& Client() const { return *_client; }
  Framework::IReadOnlyObservable<SessionPtr>& Session() override { return _session; }
  RefreshedEvent& SessionRefreshed() override { return m_sessionRefreshed; }
  // The refresh timer, on the main thread every frame.
  void Update() override;
  void Shutdown() override {}
  Framework::Task<bool> TryRefreshSessionAsync() override;
  // Replaces the session; none signs out and removes the stored tokens. Any thread. Called
  // off the main thread, the new value arrives on the main thread's next drain; a later call
  // decides even when it comes before that.
  void SetSession(SessionPtr session);
  // The session of the latest SetSession, also while it is still on its way to the main thread.
  SessionPtr RequestedSession() const;
  Authoriser GetAuthoriser();

 private:
  NakamaSessionManager(std::shared_ptr<Platform::Backend::IClient> client,
                       INakamaSessionAuthenticator* authenticator,
                       const Framework::NetworkConnectivityMonitor& networkMonitor,
                       std::shared_ptr<Framework::Services::Storage::IStorageService> storage);

  void RestoreSession();
  static Framework::Task<bool> InternalRefreshAsync(std::shared_ptr<NakamaSessionManager> self,
                                                    SessionPtr session, std::uint64_t generation);

  std::shared_ptr<Platform::Backend::IClient> _client;
  const Framework::NetworkConnectivityMonitor& _networkMonitor;
  INakamaSessionAuthenticator* _authenticator;
  std::mutex _refreshLock;
  Framework::Task<bool> _refreshTask;
  Framework::Observable<SessionPtr> _session;
  std::atomic<float> _nextRefreshCheckTimer{0.0f};
  // The number of the latest SetSession, and its session.
  std::atomic<std::uint64_t> m_generation{0};
  mutable std::mutex m_requestLock;
  SessionPtr m_requested;
  SessionTokenStore m_tokens;
  RefreshedEvent m_sessionRefreshed;
};

}  // namespace Quillarc::Providers::HeroicLabs
