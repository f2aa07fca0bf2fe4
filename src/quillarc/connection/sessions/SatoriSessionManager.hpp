#pragma once
// The player's session with the live-operations service, kept in step with the game
// back-end session: the live-operations service knows the player by the back-end user id, so
// every new back-end session signs in with that id (unless the stored tokens belong to that
// user and can still be renewed), and the back-end session going takes this one with it.
// Restored while the manager is made, stored on every change, renewed within 30 seconds of
// expiry; with a back-end session but none of its own, the once-a-second check signs in
// again, at most once every 5 seconds after a failed try. A rejection (401, 403, gRPC 16, a
// 400 about the refresh token) drops the session; it never asks for a back-end sign-in.
//
// As with the back-end manager, every change of the value is numbered and a sign-in or a
// renewal overtaken by a newer change is dropped, so a sign-out cannot be undone by one. Stored
// tokens are used only for the player they were issued to (their identity is the back-end user
// id), whatever the stored user id says.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/backend/liveops/ILiveOpsClient.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/sessions/NakamaSessionManager.hpp"
#include "quillarc/connection/sessions/SessionTokenStore.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace Quillarc::Providers::HeroicLabs {

class SatoriSessionManager final : public ISessionManager<std::shared_ptr<Platform::LiveOps::LiveOpsSession>>,
                                   public std::enable_shared_from_this<SatoriSessionManager> {
 public:
  using SessionPtr = std::shared_ptr<Platform::LiveOps::LiveOpsSession>;
  using Authoriser = std::function<Framework::Task<SessionPtr>(Platform::LiveOps::ILiveOpsClient& client)>;

  static constexpr const char* AUTH_TOKEN_STORAGE_KEY = "qlpsdk.satori.auth_key";
  static constexpr const char* REFRESH_TOKEN_STORAGE_KEY = "qlpsdk.satori.refresh_key";
  static constexpr const char* USER_ID_STORAGE_KEY = "qlpsdk.satori.user_id";
  static constexpr const char* AUTH_TOKEN_STORAGE_KEY_DEPRECATED = "QLSDK_SatoriAuthToken";
  static constexpr const char* REFRESH_TOKEN_STORAGE_KEY_DEPRECATED = "QLSDK_SatoriRefreshToken";
  static constexpr float AUTO_REFRESH_DELAY = 1.0f;

  // Restores a stored session, then signs in when the back-end manager holds a session and
  // this one does not.
  static std::shared_ptr<SatoriSessionManager> Create(
      std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client, std::shared_ptr<NakamaSessionManager> nakama,
      const Framework::NetworkConnectivityMonitor& networkMonitor,
      std::shared_ptr<Framework::Services::Storage::IStorageService> storage);

  Platform::LiveOps::ILiveOpsClient& Client() const { return *_client; }
  Framework::IReadOnlyObservable<SessionPtr>& Session() override { return _session; }
  RefreshedEvent& SessionRefreshed() override { return m_sessionRefreshed; }
  void Update() override;
  // Stops following the back-end session.
  void Shutdown() override;
  Framework::Task<bool> TryRefreshSessionAsync() override;
  Authoriser GetAuthoriser();

 private:
  SatoriSessionManager(std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client,
                       std::shared_ptr<NakamaSessionManager> nakama,
                       const Framework::NetworkConnectivityMonitor& networkMonitor,
                       std::shared_ptr<Framework::Services::Storage::IStorageService> storage);

  void RestoreSession();
  // Sets the value at once; writes (or removes) the stored values on the main thread.
  void StoreSession(SessionPtr session);
  void OnNakamaSessionChanged(const NakamaSessionManager::SessionPtr& previous,
                              const NakamaSessionManager::SessionPtr& current);
  static Framework::Task<void> TryAuthenticateAsync(std::shared_ptr<SatoriSessionManager> self);
  static Framework::Task<bool> RefreshOrSignInAsync(std::shared_ptr<SatoriSessionManager> self);
  static Framework::Task<bool> InternalRefreshAsync(std::shared_ptr<SatoriSessionManager> self,
                                                    SessionPtr session, std::uint64_t generation);

  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> _client;
  std::shared_ptr<NakamaSessionManager> _nakamaSessionManager;
  const Framework::NetworkConnectivityMonitor& _networkMonitor;
  Framework::Observable<SessionPtr> _session;
  std::atomic<float> _nextRefreshCheckTimer{0.0f};
  // Unix milliseconds; 0 is the earliest time there is.
  std::atomic<std::int64_t> _nextAuthenticateAttemptAtUtc{0};
  std::atomic<bool> _authInProgress{false};
  std::mutex _refreshLock;
  Framework::Task<bool> _refreshTask;
  std::atomic<std::uint64_t> m_generation{0};
  Platform::EventHandle m_nakamaSubscription;
  SessionTokenStore m_tokens;
  RefreshedEvent m_sessionRefreshed;
};

}  // namespace Quillarc::Providers::HeroicLabs
