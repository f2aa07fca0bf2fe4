/*
 * Gives the game core's tests services they drive by hand: calls from the game are recorded or
 * refused, and the test decides when and with what the listeners are answered. A recorded call
 * lands in a public vector, and the test passes its index to an Answer method, which dispatches
 * the callback with the context stored there. Entries of the request lists are not removed, so an
 * index stays valid and can be answered late or twice. Where a state changes, the new value is
 * written before the dispatch, so a listener that queries the system from its callback reads the
 * new one.
 */
#pragma once
// In-process stand-ins for the services systems the game core calls, with the knobs the
// tests turn: who is signed in, how profile requests are answered, what the tier says.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quillarc/auth/IAccountLinkingSystem.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace GameCoreTests {

namespace QF = Quillarc::Framework;
namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Profiles = Quillarc::Framework::Systems::UserProfile;
namespace ProfileRecords = Quillarc::Framework::Services::UserProfile;
namespace Tiers = Quillarc::Framework::Systems::Tiers;
namespace TierRecords = Quillarc::Framework::Services::Tiers;
namespace Push = Quillarc::Framework::Systems::PushNotifications;
namespace Analytics = Quillarc::Framework::Systems::Analytics;
namespace Linking = Quillarc::Framework::Systems::AccountLinking;

// The system contract's housekeeping, with a status the test sets.
template <typename TInterface>
class FakeSystem : public TInterface {
 public:
  explicit FakeSystem(std::string name, QF::Systems::SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  QF::Systems::SystemType Type() const override { return m_type; }
  QF::Systems::SystemStatus Status() const override { return status; }
  // Succeeds without touching status, so a status the test sets before registration is still in
  // force afterwards.
  bool Initialise(QF::Services::ServiceProviderRegistry&, QF::Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  // Writing this directly changes what Status() answers but tells no listener;
  // FakeTierSystem::SetStatus does both.
  QF::Systems::SystemStatus status = QF::Systems::SystemStatus::Available;

 private:
  std::string m_name;
  QF::Systems::SystemType m_type;
};

// Joins an interface fake with its listener list. The constructors are inherited, so a concrete
// fake passes only name and type, and the using-declaration makes Listeners() public.
template <typename TInterface, typename TListener>
class FakeListenedSystem : public FakeSystem<TInterface>, public QF::Systems::SystemWithListenerBase<TListener> {
 public:
  using FakeSystem<TInterface>::FakeSystem;
  using QF::Systems::SystemWithListenerBase<TListener>::Listeners;
};

// Holds at most one account. The interface's own operations return false and announce nothing, so
// the state moves only through SignIn(id), SignOut() and SwitchTo(id), which the test calls.
class FakeAuthenticationSystem
    : public FakeListenedSystem<Auth::IAuthenticationSystem, Auth::IAuthenticationSystemListener> {
 public:
  FakeAuthenticationSystem() : FakeListenedSystem("AuthenticationSystem", QF::Systems::SystemType::Authentication) {}

  Auth::AuthenticationState CurrentState() const override { return m_state; }
  std::shared_ptr<const Auth::AccountView> CurrentActiveAccount() const override { return m_account; }

  // What the game's tests do not drive is refused, as a system that cannot start it would.
  std::optional<std::vector<Auth::AccountRecord>> GetStoredAccounts() override { return std::vector<Auth::AccountRecord>{}; }
  std::optional<Auth::AccountRecord> GetStoredActiveAccount() override { return std::nullopt; }
  bool StartOrResume(Auth::OperationContext) override { return false; }
  bool CreateGuestAccount(Auth::OperationContext) override { return false; }
  bool SignIn(const std::string&, const std::set<Auth::AuthenticationError>&, Auth::OperationContext) override { return false; }
  bool SendEmailCode(const std::string&, Auth::AuthVerificationType, bool, Auth::OperationContext) override { return false; }
  bool VerifyEmailCode(const std::string&, const std::string&, Auth::AuthVerificationType, Auth::OperationContext) override {
    return false;
  }
  bool CheckEmailInUse(const std::string&, Auth::OperationContext) override { return false; }
  bool SignOut(bool, bool, Auth::OperationContext) override { return false; }
  bool Delete(bool, Auth::OperationContext) override { return false; }
  void CancelCurrentOperations() override {}

  // Told apart from the interface's SignIn by its single argument. Listeners hear Authenticating
  // with a null account, then Authenticated with the new one. The account is stored between the
  // two, so CurrentActiveAccount() already returns it during the second callback. For "user-1" the
  // backend id is "backend-user-1".
  void SignIn(const std::string& id) {
    Change(Auth::AuthenticationState::Authenticating, nullptr);
    m_account = std::make_shared<const Auth::AccountView>(id, "backend-" + id);
    Change(Auth::AuthenticationState::Authenticated, m_account);
  }
  // The account stays readable through CurrentActiveAccount() while SigningOut is announced, so
  // listeners can still finish work for it. It is dropped before UnAuthenticated goes out, which
  // therefore carries null.
  void SignOut() {
    auto leaving = m_account;
    Change(Auth::AuthenticationState::SigningOut, leaving);
    m_account.reset();
    Change(Auth::AuthenticationState::UnAuthenticated, nullptr);
  }
  // Another account signs in, the way an account switch goes.
  void SwitchTo(const std::string& id) {
    // Listeners see four changes in a row: SigningOut, UnAuthenticated, Authenticating,
    // Authenticated. No frame runs between them.
    SignOut();
    SignIn(id);
  }

 private:
  // The state is stored before the dispatch; the other way round, a listener calling
  // CurrentState() would read the state being left.
  void Change(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView> account) {
    m_state = state;
    Listeners().Dispatch<&Auth::IAuthenticationSystemListener::OnStateChanged>(state, std::move(account));
  }

  Auth::AuthenticationState m_state = Auth::AuthenticationState::UnAuthenticated;
  std::shared_ptr<const Auth::AccountView> m_account;
};

// Derives each field from the id, so tests can predict them: "user-1" gives "backend-user-1", name
// "Racer", tag "Racer#1" and "avatar-user-1". The backend id follows the same pattern as
// FakeAuthenticationSystem::SignIn, so account and profile agree.
inline ProfileRecords::UserPublicProfile MakeProfile(const std::string& userId, const std::string& name = "Racer") {
  return ProfileRecords::UserPublicProfile(userId, "backend-" + userId, name, name + "#1", "avatar-" + userId,
                                           QF::Services::Tiers::TierType::Silver, {}, 0);
}

class FakeUserProfileSystem
    : public FakeListenedSystem<Profiles::IUserProfileSystem, Profiles::IUserProfileSystemListener> {
 public:
  struct Request {
    std::vector<std::string> userIds;
    std::any context;
  };

  FakeUserProfileSystem() : FakeListenedSystem("UserProfileSystem", QF::Systems::SystemType::UserProfile) {}

  // A refused call is not recorded, so it takes up no index. The request is stored before
  // AnswerLast(), which looks it up in the list. With answerAtOnce set, the listeners are called
  // before this returns true, so the caller gets its answer while still inside its own call.
  bool GetPublic(std::vector<std::string> userIds, Profiles::ProfileReadPreference preference,
                 std::any context) override {
    if (refuse) return false;
    requests.push_back({userIds, context});
    if (answerAtOnce) AnswerLast();
    return true;
  }
  // Not used here: refused.
  bool GetPrivate(Quillarc::Framework::Systems::UserProfile::ProfileReadPreference, std::any) override { return false; }
  bool FindUserIdByGamerTag(std::string, std::any) override { return false; }
  bool UpdateProfile(Quillarc::Framework::Services::UserProfile::UpdateUserProfileArgs, std::any) override { return false; }
  // Reuses Request by storing the count as the only entry of userIds, so a call for 3 tags is
  // recorded as {"3"}. It is not answered until the test calls AnswerTags, whatever answerAtOnce
  // says.
  bool GenerateRandomGamerTags(std::int32_t count, std::any context) override {
    tagRequests.push_back({{std::to_string(count)}, context});
    return true;
  }

  // Answers a request with the profile of each asked id.
  void Answer(std::size_t index) {
    auto result = std::make_shared<ProfileRecords::PublicProfilesResult>();
    // Profiles is an optional and must hold a list before push_back. A request without ids is thus
    // answered with a present, empty list.
    result->Profiles.emplace();
    for (const auto& id : requests.at(index).userIds) result->Profiles->push_back(MakeProfile(id, "Racer " + id));
    AnswerWith(index, result, Profiles::UserProfileError::None);
  }
  // Needs at least one recorded request: on an empty list the index wraps round to the largest
  // size_t and at() throws std::out_of_range.
  void AnswerLast() { Answer(requests.size() - 1); }
  // Passes result and error on as given, so a test can pair a null result with an error or send a
  // partial list. The source is reported as Network each time.
  void AnswerWith(std::size_t index, std::shared_ptr<const ProfileRecords::PublicProfilesResult> result,
                  Profiles::UserProfileError error, std::optional<std::string> message = std::nullopt) {
    Listeners().Dispatch<&Profiles::IUserProfileSystemListener::OnGetPublicCompleted>(
        std::move(result), error, std::move(message), requests.at(index).context, Profiles::ProfileDataSource::Network,
        std::int64_t{0});
  }
  // Announces an update nobody asked this fake for. The context is a plain string, so a listener
  // that looks for a context of its own finds a foreign one. The result object is present even
  // with an error; only its Public part may be empty.
  void CompleteUpdate(std::optional<ProfileRecords::UserPublicProfile> profile,
                      Profiles::UserProfileError error = Profiles::UserProfileError::None) {
    auto result = std::make_shared<ProfileRecords::UpdateUserProfileResult>();
    result->Public = std::move(profile);
    Listeners().Dispatch<&Profiles::IUserProfileSystemListener::OnUpdateProfileCompleted>(
        std::shared_ptr<const ProfileRecords::UpdateUserProfileResult>(result), error, std::optional<std::string>(),
        std::any(std::string("someone else's screen")));
  }
  void AnswerTags(std::size_t index, std::vector<std::string> tags) {
    auto result = std::make_shared<ProfileRecords::GenerateRandomGamerTagsResult>();
    result->GamerTags = std::move(tags);
    Listeners().Dispatch<&Profiles::IUserProfileSystemListener::OnGenerateRandomGamerTagsCompleted>(
        std::shared_ptr<const ProfileRecords::GenerateRandomGamerTagsResult>(result), Profiles::UserProfileError::None,
        std::optional<std::string>(), tagRequests.at(index).context);
  }

  // Affects GetPublic only; tag requests are still accepted.
  bool refuse = false;
  // Set to false to keep profile requests open until the test calls Answer or AnswerWith, for
  // instance to change account in between.
  bool answerAtOnce = true;
  std::vector<Request> requests;
  std::vector<Request> tagRequests;
};

// Records enrichment and tier info requests in separate lists, each with its own indexes. Neither
// is answered by itself, so a test that stays silent simulates a tier that does not reply.
class FakeTierSystem : public FakeListenedSystem<Tiers::ITierSystem, Tiers::ITierSystemListener> {
 public:
  struct Request {
    Tiers::TierEnrichmentType enrichment;
    std::any context;
  };

  FakeTierSystem() : FakeListenedSystem("TierSystem", QF::Systems::SystemType::Tier) {}

  std::shared_ptr<const TierRecords::TierInfo> GetLocalUserCachedTierInfo() const override { return cached; }
  // With refuse set, it returns false and leaves no entry, so requests.size() counts accepted
  // attempts only.
  bool AddEnrichment(Tiers::TierEnrichmentType enrichment, std::any context) override {
    if (refuse) return false;
    requests.push_back({enrichment, context});
    return true;
  }
  bool ClaimEnrichmentReward(Tiers::TierEnrichmentType, std::any) override { return false; }
  // Accepted even when refuse is set. Unknown merely fills the enrichment field, which has no
  // meaning for this kind of request.
  bool GetTierInfo(std::optional<std::string> userId, std::any context) override {
    infoRequests.push_back({Tiers::TierEnrichmentType::Unknown, context});
    return true;
  }

  // The response pointer is null even for None, so success must be read from the error alone.
  void Answer(std::size_t index, TierRecords::AddEnrichmentError error, std::optional<std::string> message = {}) {
    Listeners().Dispatch<&Tiers::ITierSystemListener::OnAddEnrichmentComplete>(
        error, std::move(message), std::shared_ptr<const TierRecords::AddedEnrichmentResponse>(),
        requests.at(index).context);
  }
  // Reaches the listeners only; cached stays as it was, and a test that wants
  // GetLocalUserCachedTierInfo() to agree must set it too.
  void AnswerInfo(std::size_t index, TierRecords::TierInfo info) {
    Listeners().Dispatch<&Tiers::ITierSystemListener::OnGetTierInfoComplete>(
        TierRecords::GetTierInfoError::None, std::optional<std::string>(),
        std::shared_ptr<const TierRecords::TierInfo>(std::make_shared<TierRecords::TierInfo>(std::move(info))),
        infoRequests.at(index).context);
  }
  void SetStatus(QF::Systems::SystemStatus newStatus) {
    status = newStatus;
    Listeners().Dispatch<&Tiers::ITierSystemListener::OnStatusChange>(newStatus);
  }

  bool refuse = false;
  std::vector<Request> requests;
  std::vector<Request> infoRequests;
  // Null until a test sets it, which stands for a tier with nothing cached yet.
  std::shared_ptr<const TierRecords::TierInfo> cached;
};

class FakePushNotificationSystem
    : public FakeListenedSystem<Push::IPushNotificationSystem, Push::IPushNotificationSystemListener> {
 public:
  FakePushNotificationSystem()
      : FakeListenedSystem("PushNotificationSystem", QF::Systems::SystemType::PushNotification) {}
  Push::PushPermissionStatus PermissionStatus() const override { return permission; }
  std::optional<std::string> CurrentToken() const override { return std::nullopt; }
  // Records the delay and leaves permission unchanged; the outcome comes from the test through
  // ChangePermission.
  void RequestPermission(float delay, const std::optional<std::string>&) override { permissionAsked.push_back(delay); }
  std::optional<QueuedMessage> TryPopQueuedMessage() override {
    if (queued.empty()) return std::nullopt;
    // Oldest message first. It is moved out before erase destroys its slot.
    QueuedMessage first = std::move(queued.front());
    queued.erase(queued.begin());
    return first;
  }
  void PushQueuedMessage(std::optional<QueuedMessage> message) override {
    if (message) queued.push_back(std::move(*message));
  }
  // Delivers a push as the cloud messaging would; answers whether a listener took it.
  bool Deliver(const std::map<std::string, std::string>& data, bool opened) {
    // One object shared by the whole dispatch: once a listener sets IsConsumed, those after it are
    // skipped.
    Push::IPushNotificationSystemListener::MessageReceivedReturnedParams returned;
    Listeners().Dispatch("OnMessageReceived", [&](Push::IPushNotificationSystemListener& listener) {
      if (!returned.IsConsumed) listener.OnMessageReceived("push-id", data, opened, returned);
    });
    // A message nobody took waits in the queue, where TryPopQueuedMessage finds it later. A
    // consumed one is not queued, or it would be handled twice.
    if (!returned.IsConsumed) queued.push_back({"push-id", data, opened});
    return returned.IsConsumed;
  }
  std::vector<QueuedMessage> queued;
  std::vector<float> permissionAsked;
  // Keeps target and data in sent; the JSON argument and the context are dropped, so tests cannot
  // check those here.
  bool Send(const std::string& targetUser, nlohmann::json, std::map<std::string, std::string> data, std::any) override {
    sent.emplace_back(targetUser, std::move(data));
    return true;
  }
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> sent;
  void ChangePermission(Push::PushPermissionStatus status) {
    permission = status;
    Listeners().Dispatch<&Push::IPushNotificationSystemListener::OnPermissionStatusChanged>(status);
  }
  Push::PushPermissionStatus permission = Push::PushPermissionStatus::Granted;
};

// The using-declaration keeps the interface's other Emit overloads callable on this class, since
// the override alone would hide them by name.
class FakeAnalyticsSystem : public FakeSystem<Analytics::IAnalyticsSystem> {
 public:
  FakeAnalyticsSystem() : FakeSystem("AnalyticsSystem", QF::Systems::SystemType::Analytics) {}
  using Analytics::IAnalyticsSystem::Emit;
  bool Emit(const Analytics::AnalyticsEvent& eventInfo) override {
    events.push_back(eventInfo);
    return true;
  }
  std::vector<Analytics::AnalyticsEvent> events;
};

class FakeAccountLinkingSystem
    : public FakeListenedSystem<Linking::IAccountLinkingSystem, Linking::IAccountLinkingSystemListener> {
 public:
  FakeAccountLinkingSystem() : FakeListenedSystem("AccountLinkingSystem", QF::Systems::SystemType::AccountLinking) {}
  // Ignores the link type: after Link(), every type reads as linked, although only Discord is
  // announced.
  bool IsLinked(Linking::AccountLinkType) const override { return linked; }
  std::optional<std::string> GetLinkedAccountName(Linking::AccountLinkType) const override { return std::nullopt; }
  void LinkAsync(Linking::AccountLinkType) override {}
  void UnlinkAsync(Linking::AccountLinkType) override {}
  // The way a link completes here, as LinkAsync does nothing. The flag is set first, so a listener
  // checking IsLinked() from OnLinked gets true.
  void Link() {
    linked = true;
    Listeners().Dispatch<&Linking::IAccountLinkingSystemListener::OnLinked>(Linking::AccountLinkType::Discord);
  }
  bool linked = false;
};

}  // namespace GameCoreTests
