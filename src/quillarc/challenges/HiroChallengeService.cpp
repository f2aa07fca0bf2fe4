/*
 * Hands out challenge operations while the challenges system is present and turns back-end notices
 * into listener calls. The provider's events set and clear the system, the connection drives the
 * status, and each socket change moves the notice subscription to the new socket. An in-app notice
 * goes from the socket to the main thread, is checked there, has its challenge fetched by
 * DeliverAsync and returns to the main thread for the listeners. An opened push goes to the
 * listeners directly, with just a challenge id. Handlers that may run late test m_alive before
 * they touch the service.
 */
#include "quillarc/challenges/HiroChallengeService.hpp"

#include <nlohmann/json.hpp>

#include "quillarc/challenges/ChallengePushNotificationPayload.hpp"
#include "quillarc/challenges/HiroChallenge.hpp"
#include "quillarc/challenges/HiroChallengeOperations.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"
#include "quillarc/protocol/messages/ChallengeMessages.hpp"
#include "quillarc/protocol/wire/JsonReader.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

using Framework::Log;
using Framework::MainThreadRunner;
using Framework::Services::ServiceStatus;
using ConnectionStatus = HeroicLabs::ConnectionManager::ConnectionStatus;

// Subscribes first and then applies the present state by hand, so it does not matter whether the
// provider was initialised or connected before this service was made. With a null provider nothing
// is subscribed, and the service stays Unavailable because no system is ever set.
HiroChallengeService::HiroChallengeService(HeroicLabsServiceProvider* provider) : _provider(provider) {
  if (!_provider) return;
  // The handlers capture a plain this, and the destructor does not remove the ones on the provider
  // and its connection. Each therefore has to find this token unexpired before it uses the
  // service.
  std::weak_ptr<int> alive = m_alive;
  m_initialisedHandle = _provider->HeroicLabsSystemsInitialised().Add([this, alive] {
    if (!alive.expired()) SetupHeroicService();
  });
  m_shutdownHandle = _provider->HeroicLabsSystemsShutdown().Add([this, alive] {
    if (!alive.expired()) ShutdownHeroicService();
  });
  if (const auto& connection = _provider->ConnectionManager()) {
    m_connectivityHandle = connection->ConnectivityChanged().Add([this, alive](ConnectionStatus status) {
      if (!alive.expired()) OnConnectivityChanged(static_cast<int>(status));
    });
    // Detach has to come before Attach, which overwrites the stored socket and handle and would
    // leave the old subscription in place. When the new socket is null, the service simply stays
    // detached.
    m_socketChangedHandle = connection->Socket().ValueChanged().Add(
        [this, alive](const ConnectionManager::SocketPtr&, const ConnectionManager::SocketPtr& current) {
          if (alive.expired()) return;
          Detach();
          Attach(current);
        });
    // ValueChanged tells only of later changes, so a socket that already exists is attached here.
    Attach(connection->Socket().Value());
    // Made after the socket connected: start from where it is.
    OnConnectivityChanged(static_cast<int>(connection->Status()));
  }
  // Covers a provider whose initialised event fired before the handler above was added.
  if (_provider->IsHeroicLabsSystemsInitialised()) SetupHeroicService();
}

// The provider owns its services and may be half gone by now: its events are left alone, and
// the handlers see that this service has gone.
HiroChallengeService::~HiroChallengeService() { Detach(); }

// Two conditions have to hold: a connected back end alone still gives Unavailable while no
// challenges system is set.
ServiceStatus HiroChallengeService::Status() const { return ChallengesSystem() ? _status.load() : ServiceStatus::Unavailable; }

Framework::Services::IServiceProvider* HiroChallengeService::Provider() const { return _provider; }

// Returns a copy taken under the lock, so the caller's pointer stays valid when a shutdown clears
// the member a moment later. Callers should take one copy and test that, not ask twice.
std::shared_ptr<Platform::MetaGame::ChallengesSystem> HiroChallengeService::ChallengesSystem() const {
  std::lock_guard lock(m_systemLock);
  return _hiroChallengeSystem;
}

// The provider is asked before the lock is taken, so the lock covers only the assignment. If it
// has no such system, the pointer held so far stays.
void HiroChallengeService::SetupHeroicService() {
  auto system = _provider->GetHeroicLabsSystem<Platform::MetaGame::ChallengesSystem>();
  if (!system) return;
  std::lock_guard lock(m_systemLock);
  _hiroChallengeSystem = std::move(system);
}

// Only this service's reference is dropped. Operations already handed out hold their own and can
// still finish.
void HiroChallengeService::ShutdownHeroicService() {
  std::lock_guard lock(m_systemLock);
  _hiroChallengeSystem.reset();
}

// Connected is the only status that counts as Available. The value arrives as an int and is cast
// back to the connection's enum here.
void HiroChallengeService::OnConnectivityChanged(int status) {
  _status = static_cast<ConnectionStatus>(status) == ConnectionStatus::Connected ? ServiceStatus::Available
                                                                                 : ServiceStatus::Unavailable;
}

// The system goes first, so from then on the operation methods return null; the socket and the
// provider's events follow. Unlike the destructor this calls into the provider, so it has to run
// while the provider and its connection are still whole.
void HiroChallengeService::Shutdown() {
  ShutdownHeroicService();
  Detach();
  if (!_provider) return;
  _provider->HeroicLabsSystemsInitialised().Remove(m_initialisedHandle);
  _provider->HeroicLabsSystemsShutdown().Remove(m_shutdownHandle);
  if (const auto& connection = _provider->ConnectionManager()) {
    connection->ConnectivityChanged().Remove(m_connectivityHandle);
    connection->Socket().ValueChanged().Remove(m_socketChangedHandle);
  }
  // Clearing the handles keeps a later call from passing on ones that were already removed.
  m_initialisedHandle = m_shutdownHandle = m_connectivityHandle = m_socketChangedHandle = {};
}

// Does not release an earlier socket, so Detach has to run first whenever one may be attached; in
// the constructor there is none yet.
void HiroChallengeService::Attach(const std::shared_ptr<::Platform::Backend::ISocket>& socket) {
  if (!socket) return;
  std::weak_ptr<int> alive = m_alive;
  // The notice is copied into the posted task, since the reference is good only during the event.
  // The token is tested inside the task because the service may go between posting and running.
  m_notificationHandle = socket->ReceivedNotification().Add([this, alive](const ::Platform::Backend::ApiNotification& n) {
    // Read on the main thread, where the challenges system is held.
    MainThreadRunner::Run([this, alive, n] {
      if (!alive.expired()) OnInAppNotificationReceived(n);
    });
  });
  m_socket = socket;
}

// The socket is held weakly, so it may be gone already, and then there is nothing to remove.
// Without an attached socket the call changes nothing.
void HiroChallengeService::Detach() {
  if (auto socket = m_socket.lock()) socket->ReceivedNotification().Remove(m_notificationHandle);
  m_socket.reset();
  m_notificationHandle = {};
}

// --- operations -------------------------------------------------------------------------------

std::shared_ptr<FC::ChallengeCreateOperationCancellable> HiroChallengeService::CreateAsync(
    const std::string& definitionId, const std::string& name, const std::string& description,
    const std::string& category, bool open, std::int32_t maxAttempts, std::int32_t maxParticipants,
    std::int64_t durationSeconds, std::int64_t startDelaySeconds, const std::vector<std::string>& inviteUserIds,
    Metadata metadata) {
  // The operation methods below share this pattern: null means that there is no challenges system,
  // so callers have to test what they get. The connection status is not asked, so an operation can
  // be had while disconnected and then report its own failure. The operation is only built here,
  // not started.
  auto system = ChallengesSystem();
  if (!system) return nullptr;
  return std::make_shared<HiroChallengeCreateOperationCancellable>(
      _provider, std::move(system), definitionId, name, description, category, open, maxAttempts, maxParticipants,
      durationSeconds, startDelaySeconds, inviteUserIds, std::move(metadata));
}

std::shared_ptr<FC::ChallengeInviteOperationCancellable> HiroChallengeService::InviteAsync(
    const std::string& challengeId, const std::vector<std::string>& userIds) {
  auto system = ChallengesSystem();
  if (!system) return nullptr;
  return std::make_shared<HiroChallengeInviteOperationCancellable>(_provider, std::move(system), challengeId, userIds);
}

std::shared_ptr<FC::ChallengeSubmitScoreOperationCancellable> HiroChallengeService::SubmitScoreAsync(
    const std::string& challengeId, std::int64_t score, const std::string& metadata) {
  auto system = ChallengesSystem();
  if (!system) return nullptr;
  return std::make_shared<HiroChallengeSubmitScoreOperationCancellable>(_provider, std::move(system), challengeId,
                                                                        score, metadata);
}

std::shared_ptr<FC::ChallengeDebugSetEndTimeOperationCancellable> HiroChallengeService::DebugSetEndTimeAsync(
    const std::string& challengeId, SC::DateTime newEndTime) {
  // The system is only tested for, not handed over, because this operation works through the
  // provider.
  if (!ChallengesSystem()) return nullptr;
  return std::make_shared<HiroChallengeDebugSetEndTimeOperationCancellable>(_provider, challengeId, newEndTime);
}

std::shared_ptr<FC::ChallengeClaimRewardOperationCancellable> HiroChallengeService::ClaimRewardAsync(
    const std::string& challengeId) {
  auto system = ChallengesSystem();
  if (!system) return nullptr;
  return std::make_shared<HiroChallengeClaimRewardOperationCancellable>(_provider, std::move(system), challengeId);
}

std::shared_ptr<FC::ChallengeRefreshChallengeOperationCancellable> HiroChallengeService::RefreshChallengeAsync(
    const std::string& challengeId) {
  auto system = ChallengesSystem();
  if (!system) return nullptr;
  return std::make_shared<HiroChallengeRefreshChallengeOperationCancellable>(std::move(system), challengeId);
}

std::shared_ptr<FC::ChallengeGetChallengeListOperationCancellable> HiroChallengeService::GetChallengeListAsync() {
  // Tested only to keep the same null answer as the other methods; the list operation fetches its
  // client and session from the provider.
  if (!ChallengesSystem()) return nullptr;
  return std::make_shared<HiroChallengeGetChallengeListOperationCancellable>(_provider);
}

std::shared_ptr<FC::ChallengeGetDefinitionsOperationCancellable> HiroChallengeService::GetDefinitionsAsync() {
  auto system = ChallengesSystem();
  if (!system) return nullptr;
  return std::make_shared<HiroChallengeGetDefinitionsOperationCancellable>(std::move(system));
}

// --- notices ----------------------------------------------------------------------------------

void HiroChallengeService::OnInAppNotificationReceived(const ::Platform::Backend::ApiNotification& notification) {
  // Called on the main thread by the task that Attach posts. Notices with codes other than the two
  // below leave only this debug line.
  Log::Debug(this, "[ChallengeSystem] OnInAppNotificationReveived() - {0}", notification.code);
  if (notification.code != static_cast<int>(HiroChallengeNotifications::Invite) &&
      notification.code != static_cast<int>(HiroChallengeNotifications::OpponentScored))
    return;
  // The back-end itself sends these; one that a player sent is a forgery.
  if (!notification.sender_id.empty()) {
    Log::Warn(this, "[Challenges] Ignoring challenge notification {0} sent by player {1}", notification.code,
              notification.sender_id);
    return;
  }
  // Stays empty when the content is valid JSON of an unexpected shape; that case is caught
  // together with a missing system further down.
  std::string challengeId;
  try {
    // The content is encoded twice: "Challenge" holds a string that is itself JSON. From
    // {"Challenge": "{\"id\": \"c1\"}"} the first parse gives the inner text and the second gives
    // the id c1.
    auto content = nlohmann::json::parse(notification.content);
    // For content that is not an object, end() stands in for a failed search, so a single
    // comparison covers both cases.
    auto challenge = content.is_object() ? content.find("Challenge") : content.end();
    if (challenge != content.end() && challenge->is_string()) {
      auto record = nlohmann::json::parse(challenge->get<std::string>());
      if (record.is_object() && record.contains("id") && record["id"].is_string()) challengeId = record["id"].get<std::string>();
    }
  } catch (const std::exception& error) {
    // Reached when either layer is malformed JSON; a missing or wrongly typed field does not
    // throw, because it is tested first.
    Log::Warn(this, "[Challenges] Challenge notification {0} does not parse: {1}", notification.code,
              std::string(error.what()));
    return;
  }
  auto system = ChallengesSystem();
  if (challengeId.empty() || !system) {
    Log::Warn(this, "[Challenges] Challenge notification {0} names no challenge that can be read", notification.code);
    return;
  }
  // The coroutine gets its own copies and a weak token, because the fetch may outlast this
  // service. Its outcome is seen only through the listeners or the log.
  DeliverAsync(std::move(system), notification, std::move(challengeId), m_alive, this);
}

Framework::Task<void> HiroChallengeService::DeliverAsync(std::shared_ptr<Platform::MetaGame::ChallengesSystem> system,
                                                         ::Platform::Backend::ApiNotification notification,
                                                         std::string challengeId, std::weak_ptr<int> alive,
                                                         HiroChallengeService* self) {
  // Until the main thread is reached, self is no more than an address to carry along; nothing in
  // this coroutine's own body may use it.
  SC::ChallengePtr challenge;
  try {
    // Only the id is taken from the notice. The challenge that listeners see is read from the back
    // end, so it shows the state at the time of the read.
    Platform::MetaGame::Challenge record = co_await system->GetChallengeAsync(challengeId, true);
    challenge = std::make_shared<HiroChallenge>(record);
  } catch (const std::exception& error) {
    // Logs under a fixed name instead of this, since the service may no longer exist when the
    // fetch fails. The listeners are not told.
    Log::Warn("HiroChallengeService", "[Challenges] Challenge {0} of a notification could not be read: {1}", challengeId,
              std::string(error.what()));
    co_return;
  }
  // The fetch may end on a pool thread while the service goes on the main thread: whether it
  // still stands is asked there, where it is destroyed, and it is used only there.
  if (notification.code == static_cast<int>(HiroChallengeNotifications::Invite)) {
    // Reads the sender's details from the outer content. If that yields no payload, the notice is
    // still delivered with its challenge, and the sender fields are left as constructed.
    auto payload = Wire::ReadJson<ChallengeInviteNotificationPayload>(notification.content);
    auto invited = std::make_shared<SC::ChallengeNotificationInvitedToChallenge>();
    invited->SetChallenge(std::move(challenge));
    if (payload) {
      invited->SetFromUserId(payload->FromUserId().value_or(""));
      invited->SetFromUserName(payload->FromDisplayName().value_or(""));
      invited->SetFromUserAvatarUrl(payload->FromAvatarId().value_or(""));
    }
    MainThreadRunner::Run([alive, self, invited] {
      if (!alive.expired())
        self->Listeners().Dispatch<&FC::ChallengeServiceListener::OnInvitedToChallengeNotification>(invited);
    });
    co_return;
  }
  // Only a posted score gets this far, because OnInAppNotificationReceived lets through just two
  // codes and the invite has returned above.
  auto payload = Wire::ReadJson<ChallengeOpponentScorePostedPayload>(notification.content);
  auto scored = std::make_shared<SC::ChallengeNotificationOpponentScorePosted>();
  scored->SetChallenge(std::move(challenge));
  if (payload) {
    scored->SetFromUserId(payload->FromUserId().value_or(""));
    scored->SetFromUserName(payload->FromDisplayName().value_or(""));
    scored->SetFromUserAvatarUrl(payload->FromAvatarId().value_or(""));
    scored->SetPreviousRank(payload->PreviousRank());
    scored->SetCurrentRank(payload->CurrentRank());
  }
  MainThreadRunner::Run([alive, self, scored] {
    if (!alive.expired())
      self->Listeners().Dispatch<&FC::ChallengeServiceListener::OnOpponentPostScoreNotification>(scored);
  });
}

void HiroChallengeService::OnFirebaseMessageReceived(const std::string& id, const std::map<std::string, std::string>& data,
                                                     bool opened) {
  // Only pushes that the user opened go further. A missing subject is logged at debug level, as
  // the push may not concern challenges, while a missing or unreadable payload gives a warning.
  Log::Debug(this, "[Challenges] Received Notification: {0} | Opened: {1}", id, opened);
  if (!opened) {
    Log::Debug(this, "[Challenges] Ignoring unopened notification");
    return;
  }
  auto subject = data.find("subject");
  if (subject == data.end()) {
    Log::Debug(this, "[Challenges] No subject in notification");
    return;
  }
  auto payloadText = data.find("payload");
  if (payloadText == data.end()) {
    Log::Warn(this, "[Challenges] Failed to get payload for challenge invite notification");
    return;
  }
  auto payload = SC::ChallengePushNotificationPayload::FromJson(payloadText->second);
  if (!payload) {
    Log::Warn(this, "[Challenges] Failed to parse payload for challenge invite notification");
    return;
  }
  // Pushes with other subjects are dropped without a log line. The three accepted ones lead to the
  // same listener call.
  if (subject->second != s_inviteSubject && subject->second != s_scoredSubject && subject->second != s_testSubject) return;
  // Runs on the caller's thread, unlike the in-app notices, which are posted to the main thread.
  // No challenge is fetched: listeners get the id alone, and it is empty when the payload has
  // none.
  Listeners().Dispatch<&FC::ChallengeServiceListener::OnExternalTriggerChallengeAttempt>(
      std::make_shared<SC::ChallengeNotificationAttemptChallenge>(payload->ChallengeInstanceId.value_or("")));
}

void HiroChallengeService::SendPushNotification(const std::string& userId, const std::string& title,
                                                const std::string& body, const std::string& subject,
                                                const std::string& payload) {
  // The texts are keyed by language, with English as the only entry.
  nlohmann::json templates{{"en", {{"title", title}, {"body", body}, {"data", {{"language", "en"}}}}}};
  // These two keys are the ones OnFirebaseMessageReceived looks up on the receiving side, so both
  // places have to change together.
  std::map<std::string, std::string> data{{"subject", subject}, {"payload", payload}};
  auto push = QuillarcSdk::FindSystem<Framework::Systems::PushNotifications::IPushNotificationSystem>();
  // Without a push system nothing is sent. This service travels along as an opaque const void
  // pointer, and reading it back from the std::any takes exactly that type.
  if (push) push->Send(userId, std::move(templates), std::move(data), std::any(static_cast<const void*>(this)));
  Log::Debug(this, "[Challenges] Push to '" + userId + "'");
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
