#pragma once
// The back-end provider's challenge service. It serves while the player's meta-game systems
// stand and the back-end socket is connected. The socket's challenge notifications (101 an
// invitation, 102 an opponent's score) are taken only from the back-end itself, never from
// another player, and the challenge they name is read from the back-end rather than from the
// notice; opened push notices ask the game to play a challenge; outgoing notices go through
// the push notification system.

#include <atomic>
#include <map>
#include <mutex>
#include <memory>
#include <string>

#include "platform/backend/ApiTypes.hpp"
#include "platform/backend/ISocket.hpp"
#include "platform/backend/metagame/ChallengesSystem.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/challenges/IChallengeService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

namespace FC = Framework::Services::Challenges;
namespace SC = Framework::Systems::Challenges;

AERORIG_ENUM(HiroChallengeNotifications, std::int32_t, (Invite, 101), (OpponentScored, 102));

class HiroChallengeService final : public Framework::Services::ServiceWithListenerBase<FC::ChallengeServiceListener>,
                                   public FC::IChallengeService {
 public:
  static constexpr const char* s_inviteSubject = "challenge_invite";
  static constexpr const char* s_scoredSubject = "challenge_score";
  static constexpr const char* s_testSubject = "challenge_test";

  explicit HiroChallengeService(HeroicLabsServiceProvider* provider);
  ~HiroChallengeService() override;

  std::string Name() const override { return "HiroChallenges"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Challenges; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override { return true; }
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<FC::ChallengeCreateOperationCancellable> CreateAsync(
      const std::string& definitionId, const std::string& name, const std::string& description,
      const std::string& category, bool open, std::int32_t maxAttempts, std::int32_t maxParticipants,
      std::int64_t durationSeconds, std::int64_t startDelaySeconds, const std::vector<std::string>& inviteUserIds,
      Metadata metadata) override;
  std::shared_ptr<FC::ChallengeInviteOperationCancellable> InviteAsync(const std::string& challengeId,
                                                                      const std::vector<std::string>& userIds) override;
  std::shared_ptr<FC::ChallengeSubmitScoreOperationCancellable> SubmitScoreAsync(const std::string& challengeId,
                                                                                std::int64_t score,
                                                                                const std::string& metadata) override;
  std::shared_ptr<FC::ChallengeDebugSetEndTimeOperationCancellable> DebugSetEndTimeAsync(const std::string& challengeId,
                                                                                        SC::DateTime newEndTime) override;
  std::shared_ptr<FC::ChallengeClaimRewardOperationCancellable> ClaimRewardAsync(const std::string& challengeId) override;
  std::shared_ptr<FC::ChallengeRefreshChallengeOperationCancellable> RefreshChallengeAsync(
      const std::string& challengeId) override;
  std::shared_ptr<FC::ChallengeGetChallengeListOperationCancellable> GetChallengeListAsync() override;
  std::shared_ptr<FC::ChallengeGetDefinitionsOperationCancellable> GetDefinitionsAsync() override;
  void SendPushNotification(const std::string& userId, const std::string& title, const std::string& body,
                            const std::string& subject, const std::string& payload) override;

  // One notification of the back-end socket.
  void OnInAppNotificationReceived(const ::Platform::Backend::ApiNotification& notification);
  // A push message the device received; only an opened one asks for a challenge.
  void OnFirebaseMessageReceived(const std::string& id, const std::map<std::string, std::string>& data, bool opened);

 private:
  void SetupHeroicService();
  void ShutdownHeroicService();
  void OnConnectivityChanged(int status);
  void Attach(const std::shared_ptr<::Platform::Backend::ISocket>& socket);
  void Detach();
  // Reads the named challenge and reports the notice with it.
  static Framework::Task<void> DeliverAsync(std::shared_ptr<Platform::MetaGame::ChallengesSystem> system,
                                            ::Platform::Backend::ApiNotification notification, std::string challengeId,
                                            std::weak_ptr<int> alive, HiroChallengeService* self);

  std::shared_ptr<Platform::MetaGame::ChallengesSystem> ChallengesSystem() const;

  HeroicLabsServiceProvider* _provider;
  std::atomic<Framework::Services::ServiceStatus> _status{Framework::Services::ServiceStatus::Unavailable};
  // Set and dropped on the thread the provider's events come on, read on the main thread.
  mutable std::mutex m_systemLock;
  std::shared_ptr<Platform::MetaGame::ChallengesSystem> _hiroChallengeSystem;
  Platform::EventHandle m_initialisedHandle{}, m_shutdownHandle{}, m_connectivityHandle{}, m_socketChangedHandle{},
      m_notificationHandle{};
  std::weak_ptr<::Platform::Backend::ISocket> m_socket;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
