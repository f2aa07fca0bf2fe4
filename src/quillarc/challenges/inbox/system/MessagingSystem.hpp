#pragma once
// The services layer's messaging system, "MessagingSystem": it keeps the posts the
// live-operations service delivers, counts the unread ones, marks posts read and deletes
// them (also by itself, once they are old enough), refreshes the list every 120 s, shows web
// pages full-screen as interstitials, and carries direct messages to and from other players.
//
// One mark-read and one delete run at a time; a second request is answered at once with a
// failure. At a sign-out the running requests are cancelled, the posts go and the unread
// count falls to zero. Main thread; operations are looked at once per frame.

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/inbox/post/InboxPlaceholders.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"

namespace Quillarc::Framework::Systems::Messaging {

using Services::Messaging::IMessagingService;
using Services::Messaging::IMessagingServiceListener;
using Services::Messaging::MessagingGetOperationCancellable;
using Services::Messaging::MessagingOperationCancellable;

class MessagingSystem final : public SystemWithListenerBase<IMessagingSystemListener>,
                              public IMessagingSystem,
                              public RemoteConfig::IRemoteConfigSystemListener,
                              public Authentication::IAuthenticationSystemListener,
                              public IMessagingServiceListener,
                              public DeepLink::IDeepLinkSystemListener {
 public:
  // Without one, the wall clock moved on by the engine's time.
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* kAutoDeleteKey = "Messaging-Auto-Delete";
  static constexpr const char* kFeatureKey = "Feature";
  static constexpr const char* kAutoDeletePostKey = "AutoDelete";
  static constexpr std::chrono::seconds kAutoRefreshWindow{120};
  static constexpr double kDefaultAutoDeleteDays = 7.0;
  static constexpr int kPageSize = 20;

  explicit MessagingSystem(Clock clock = {});
  ~MessagingSystem() override;

  std::string Name() const override { return "MessagingSystem"; }
  SystemType Type() const override { return SystemType::Messaging; }
  SystemStatus Status() const override { return m_status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  int UnreadCount() const override { return m_unreadCount; }
  void GetMessageListAsync(std::any context, int limit, bool oldestToNewest,
                           std::optional<std::string> cursor) override;
  void MarkMessageReadAsync(std::any context, std::string id) override;
  void DeleteMessagesAsync(std::any context, std::vector<std::string> ids) override;
  void ButtonClickURLOpen(IInboxMessage& post, const std::string& url) override;
  void ShowInterstitial(std::any context, const std::string& adPath) override;
  void ShowLocalInterstitial(std::any context, const std::string& adPath,
                             const MessagingSystemCrossPromo& crossPromo) override;
  void SendDirectMessage(std::string targetUserId, std::string subject, std::int32_t code,
                         std::vector<std::pair<std::string, std::string>> content, bool persistent,
                         std::any context) override;

  // The values posts may show in braces; the game sets the player's name here.
  const std::shared_ptr<InboxPlaceholders>& Placeholders() const { return m_placeholders; }
  // Every post received since start-up or sign-out, by id.
  const std::map<std::string, std::shared_ptr<IInboxMessage>>& Posts() const { return m_posts; }
  double AutoDeleteDays() const { return m_autoDeleteDays; }
  // The interstitial pages that are open, oldest first.
  std::vector<Platform::GameObject*> OpenInterstitials() const;

  // Remote configuration.
  void OnStatusChanged(SystemStatus newStatus) override;
  void OnGetEntry(const void* context, bool successful,
                  const std::optional<RemoteConfig::RemoteConfigEntries>& values) override;
  // Authentication.
  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;
  // The messaging service.
  void OnDirectMessageReceived(const DirectMessage& message) override;
  // Deep links.
  void ProcessWebviewDeepLink(const std::string& actionParam, const std::string& webUrl,
                              DeepLink::DeepLinkProcessedResult& result) override;

 private:
  void UpdateStatus();
  void FinishListOperations();
  void FinishDeleteOperation();
  void FinishMarkReadOperation();
  void Merge(const MessageListResponse& response);
  void Recount();
  void CancelAll();
  void OpenInterstitial(std::any context, const std::string& address);
  void CloseInterstitial(Platform::GameObject* object);
  static std::shared_ptr<IInboxMessage> MakePost(Systems::Messaging::InboxPostFields fields,
                                                 std::shared_ptr<const InboxPlaceholders> placeholders);
  // A post's link or an interstitial's, through the deep-link system after the inbox's checks.
  void OpenLink(const std::string& url);

  Clock m_clock;
  SystemStatus m_status = SystemStatus::Unavailable;
  std::shared_ptr<IMessagingService> m_service;
  std::shared_ptr<Authentication::IAuthenticationSystem> m_authentication;
  std::shared_ptr<DeepLink::IDeepLinkSystem> m_deepLink;
  std::shared_ptr<RemoteConfig::IRemoteConfigSystem> m_remoteConfig;
  std::optional<RemoteConfig::RemoteConfigEntry> m_autoDeleteEntry;
  std::vector<std::shared_ptr<MessagingGetOperationCancellable>> m_listOperations;
  std::shared_ptr<MessagingOperationCancellable> m_deleteOperation;
  std::shared_ptr<MessagingOperationCancellable> m_markReadOperation;
  std::map<std::string, std::shared_ptr<IInboxMessage>> m_posts;
  std::chrono::system_clock::time_point m_lastRefreshRequest{};
  int m_unreadCount = 0;
  double m_autoDeleteDays = kDefaultAutoDeleteDays;
  std::shared_ptr<InboxPlaceholders> m_placeholders = std::make_shared<InboxPlaceholders>();
  std::vector<Platform::Ref<Platform::GameObject>> m_interstitials;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Framework::Systems::Messaging
