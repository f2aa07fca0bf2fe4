/*
 * Keeps the player's friends and friend requests in step with the online services and tells
 * listeners when they change. Reads go out tagged with an OperationContext, and the handlers of
 * their answers use the tag to skip other callers' answers and to choose the event to send. A page
 * of friends fills m_friends and m_order, profiles and presences are then merged into those
 * entries, and SplitOnlineOffline rebuilds the online and offline lists. Initialise finds the
 * systems and adds the listeners, so it must run before anything is asked.
 */
#include "game/party/FriendManager.hpp"

#include <algorithm>
#include <chrono>

#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/party/PartySystem.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/auth/profiles/UserPresenceSubState.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::Managers {

namespace {

using Platform::Console;
using Quillarc::QuillarcSdk;
namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Social = Quillarc::Framework::Systems::Friends;
namespace Profiles = Quillarc::Framework::Systems::UserProfile;
namespace Presences = Quillarc::Framework::Systems::UserPresence;
using Quillarc::Framework::Systems::SystemStatus;
using Status = FriendData::PresenceStatus;

// Wall-clock seconds since the epoch, with the fraction kept.
double SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One clock for the whole process, built on first use, so SetClock changes the time for every
// manager at once.
std::function<double()>& ClockSlot() {
  static std::function<double()> clock = SystemSeconds;
  return clock;
}

// Finds the entry whose enum name equals the state exactly, case included. The pointer leads into
// the table and holds only while the table is unchanged; null lets the caller fall back to the raw
// state.
const std::string* Description(const std::vector<FriendStatusDescription>& table, const std::string& state) {
  for (const FriendStatusDescription& entry : table)
    if (Platform::EnumName(entry.status) == state) return &entry.description;
  return nullptr;
}

// Once the services root is gone its systems only drain their last answers, and the provider
// under their services is freed: nothing more is asked of them.
bool ServicesUp() { return QuillarcSdk::Instance() != nullptr; }

}  // namespace

void FriendManager::Register() {
  GameSystemFactory::Register(kClassName, [] { return std::make_unique<FriendManager>(); });
}

// An empty function puts the system clock back, because calling an empty std::function would throw
// in Update.
void FriendManager::SetClock(std::function<double()> clock) {
  ClockSlot() = clock ? std::move(clock) : std::function<double()>(SystemSeconds);
}

// --- lifecycle ------------------------------------------------------------------------------------

void FriendManager::Initialise(const GameManagerConfig& config) {
  m_config = config.FriendManagerConfig;
  m_localization = config.LocalizationConfig;
  _networkManager = GameManager::Get<NetworkManager>();
  // The cast gives null when the party system is of another type; BuildPartyStatus copes with
  // that.
  _partySystem = dynamic_cast<Tessarine::Party::PartySystem*>(GameManager::GetPartySystem());
  auto* root = QuillarcSdk::Instance();
  if (root) {
    m_gameName = root->GameName();
    _friendsSystem = QuillarcSdk::FindSystem<Social::IFriendsSystem>();
    _presenceSystem = QuillarcSdk::FindSystem<Presences::IUserPresenceSystem>();
    _profileSystem = QuillarcSdk::FindSystem<Profiles::IUserProfileSystem>();
    _authSystem = QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
  }
  if (!_friendsSystem || !_presenceSystem || !_profileSystem || !_authSystem) {
    // The boot waits for every manager: without the services the game runs without friends.
    Console::LogWarning("[FriendManager] The services' friends are missing; the game has no friends list");
    // The base is initialised on this path too, but m_registered stays false, so Update never asks
    // for the list and Shutdown removes no listeners.
    GameSystem::Initialise(config);
    return;
  }
  _friendsSystem->AddListener(this);
  _presenceSystem->AddListener(this);
  _profileSystem->AddListener(this);
  _authSystem->AddListener(this);
  m_registered = true;
  // The handler holds only a weak reference to m_alive: once that is released, lock() fails and
  // the handler returns without touching this manager.
  std::weak_ptr<int> alive = m_alive;
  m_socketHandle = Tessarine::Party::NakamaSocketListener::MessageOnSocketChanged().Add(
      [this, alive](const auto& previous, const auto& current) {
        if (alive.lock()) OnSocketChanged(previous, current);
      });
  GameSystem::Initialise(config);
  // Comes last, so that the listeners are already in place when the first answers arrive.
  FullRefresh(OperationType::FullRefreshInit);
}

void FriendManager::Shutdown() {
  if (m_registered) {
    Tessarine::Party::NakamaSocketListener::MessageOnSocketChanged().Remove(m_socketHandle);
    _friendsSystem->RemoveListener(this);
    _presenceSystem->RemoveListener(this);
    _profileSystem->RemoveListener(this);
    _authSystem->RemoveListener(this);
  }
  m_registered = false;
  // The presence handlers sit on collections shared with the presence system, so they are taken
  // off before the entries that hold their handles go.
  for (auto& [id, entry] : m_friends) Unsubscribe(entry);
  m_friends.clear();
  m_order.clear();
  GameSystem::Shutdown();
}

// Rebuilds the split lists when the timer runs out or a presence has changed, and asks for the
// friends again once the last request is old enough. The dirty flag gathers changes, so ten
// presences changing between two frames cost one rebuild and one event.
void FriendManager::Update() {
  m_refreshTimer -= Platform::Time::deltaTime();
  if (m_refreshTimer < 0.0f || m_dirty) {
    SplitOnlineOffline();
    m_refreshTimer = RefreshTime;
  }
  const double now = ClockSlot()();
  // No earlier request counts as overdue. UpdateFriendsList stamps the time when it asks, which
  // keeps this from asking again on the next frame.
  if ((!m_lastListRequest || now - *m_lastListRequest > FriendsListRefreshDelay) && _friendsSystem && m_registered &&
      _friendsSystem->Status() == SystemStatus::Available)
    UpdateFriendsList(false, OperationType::UpdateFriendsListTimer);
}

// --- queries --------------------------------------------------------------------------------------

bool FriendManager::TryGetFriend(const std::string& userId, FriendData& friendData) const {
  auto it = m_friends.find(userId);
  // On false the caller's friendData is left untouched.
  if (it == m_friends.end()) return false;
  friendData = it->second.Data;
  return true;
}

std::vector<FriendData> FriendManager::Friends() const {
  // Follows m_order, the order in which the friends were first listed, since the map promises no
  // such order.
  std::vector<FriendData> all;
  for (const std::string& id : m_order)
    if (auto it = m_friends.find(id); it != m_friends.end()) all.push_back(it->second.Data);
  return all;
}

// The pointer leads into m_incoming and is void after any change to that list, so copy the request
// before dispatching an event.
const FriendRequestData* FriendManager::TryGetIncomingFriendRequest(const std::string& userId) const {
  for (const FriendRequestData& request : m_incoming)
    if (request.FriendId == userId) return &request;
  return nullptr;
}

const FriendRequestData* FriendManager::TryGetOutgoingFriendRequest(const std::string& userId) const {
  for (const FriendRequestData& request : m_outgoing)
    if (request.FriendId == userId) return &request;
  return nullptr;
}

// Bots are remembered by name, not by id, as SendFriendRequest stores them.
bool FriendManager::HasBotFriendRequest(const std::string& botName) const {
  return std::find(m_botRequests.begin(), m_botRequests.end(), botName) != m_botRequests.end();
}

bool FriendManager::AllAvailable() const {
  return _friendsSystem && _profileSystem && _presenceSystem && _friendsSystem->Status() == SystemStatus::Available &&
         _profileSystem->Status() == SystemStatus::Available && _presenceSystem->Status() == SystemStatus::Available;
}

// Tells this manager's own answers from those to other callers, which reach the same listener. The
// pointer form of any_cast gives null for another type instead of throwing, so a foreign or empty
// context simply yields no type.
std::optional<FriendManager::OperationType> FriendManager::OwnType(const std::any& context, const FriendManager* owner) {
  const auto* own = std::any_cast<OperationContext>(&context);
  if (!own || own->Owner != owner) return std::nullopt;
  return own->Type;
}

// --- requests -------------------------------------------------------------------------------------

void FriendManager::FullRefresh(OperationType type) {
  UpdateFriendsList(false, type);
  UpdateFriendsRequestsList(type);
}

// With checkCached a cached page is only stored in m_page: no request goes out, no entry changes
// and the time stamp stays.
void FriendManager::UpdateFriendsList(bool checkCached, OperationType type) {
  if (!ServicesUp()) return;
  if (checkCached && _friendsSystem) {
    if (auto cached = _friendsSystem->GetCachedFriends(nullptr)) {
      m_page = cached;
      return;
    }
  }
  // Stamped before asking, so a request the system refuses also waits the full delay before the
  // timer tries again.
  m_lastListRequest = ClockSlot()();
  if (!_friendsSystem || _friendsSystem->GetFriends(std::nullopt, nullptr, Context(type))) m_friendsListUpdated = false;
}

// The two answers arrive separately, each in its own handler, and each replaces only its own list.
void FriendManager::UpdateFriendsRequestsList(OperationType type) {
  if (!_friendsSystem || !ServicesUp()) return;
  _friendsSystem->GetIncomingRequests(nullptr, Context(type));
  _friendsSystem->GetOutgoingRequests(nullptr, Context(type));
}

// The type travels with the request and decides in OnGetPublicCompleted which list the profiles
// belong to and which event follows.
void FriendManager::RequestProfiles(const std::vector<std::string>& ids, OperationType type) {
  if (_profileSystem && !ids.empty() && ServicesUp()) _profileSystem->GetPublic(ids, Profiles::ProfileReadPreference::Auto, Context(type));
}

// Merges a page into the known friends. With A and B known and a page of B and C, C is added at
// the end, B keeps its profile and presence subscription, and A is dropped together with any
// request that names it. A null page changes no entry but still leads to a new split.
void FriendManager::OnGetFriendsCompleted(Social::FriendsError error, const Social::Message&,
                                          const Social::FriendsPagePtr& page, const std::any& context) {
  auto type = OwnType(context, this);
  if (!type || error != Social::FriendsError::None) return;
  m_page = page;
  if (page) {
    std::vector<std::string> listed;
    for (const FriendIdType& id : page->Ids) {
      listed.push_back(id.Id());
      // A known friend keeps its entry; building a new one would lose its profile and the handle
      // of its presence handler.
      if (m_friends.count(id.Id())) continue;
      Entry entry{id, {}};
      entry.Data.UserId = id.Id();
      entry.Data.BackendId = id.BackendId().value_or("");
      entry.Data.OptionsGameName = m_gameName;
      // Until a presence arrives the friend counts as having no valid substatus.
      MapSubstatus(entry.Data, nullptr);
      m_friends.emplace(id.Id(), std::move(entry));
      m_order.push_back(id.Id());
    }
    // Collected first and erased afterwards, because erasing from m_order inside the loop over it
    // would invalidate the iterators.
    std::vector<std::string> gone;
    for (const std::string& id : m_order)
      if (std::find(listed.begin(), listed.end(), id) == listed.end()) gone.push_back(id);
    for (const std::string& id : gone) {
      // Must come before the erase, while the entry still holds the handle.
      Unsubscribe(m_friends.at(id));
      m_friends.erase(id);
      std::erase(m_order, id);
    }
    // Both removals run before the test; joined directly by ||, the second would be skipped
    // whenever the first removed something.
    const bool removedIncoming = RemoveRequests(m_incoming, gone);
    const bool removedOutgoing = RemoveRequests(m_outgoing, gone);
    if (removedIncoming || removedOutgoing) Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
    if (listed.empty()) {
      // With no friends there is no presence answer to wait for, so the update ends here;
      // otherwise OnGetUserPresencesCompleted ends it.
      m_friendsListUpdated = true;
    } else {
      // Passing the type on lets the profile answer still know why the list was read, for instance
      // because a request was accepted.
      RequestProfiles(listed, *type);
      if (_presenceSystem && ServicesUp()) _presenceSystem->GetUserPresences(listed, true, Context(*type));
    }
  }
  SplitOnlineOffline();
}

// Brings one request list in line with the ids received. With A and B held and B and C received,
// stale starts as A and B and ends as A, C is appended without a profile, and A is removed. Null
// ids empty the list.
void FriendManager::ReceiveRequests(std::vector<FriendRequestData>& list, const Social::FriendIds& ids,
                                    OperationType profilesType) {
  std::vector<std::string> stale;
  for (const FriendRequestData& request : list) stale.push_back(request.FriendId);
  std::vector<std::string> noProfile;
  if (ids) {
    for (const FriendIdType& id : *ids) {
      auto it = std::find_if(list.begin(), list.end(), [&](const FriendRequestData& r) { return r.FriendId == id.Id(); });
      if (it == list.end()) {
        list.push_back(RequestFrom(id, nullptr));
        // push_back may move the elements, so the iterator is taken again.
        it = list.end() - 1;
      }
      std::erase(stale, id.Id());
      if (!it->HasProfile) noProfile.push_back(id.Id());
    }
  }
  RemoveRequests(list, stale);
  // Listeners hear of the list now only if each request has its profile; otherwise the event
  // follows as the profiles come in.
  if (noProfile.empty()) Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
  else RequestProfiles(noProfile, profilesType);
}

void FriendManager::OnGetIncomingRequestsCompleted(Social::FriendsError error, const Social::Message&,
                                                   const Social::FriendIds& ids, const std::any& context) {
  if (!OwnType(context, this) || error != Social::FriendsError::None) return;
  ReceiveRequests(m_incoming, ids, OperationType::IncomingRequestsProfiles);
}

void FriendManager::OnGetOutgoingRequestsCompleted(Social::FriendsError error, const Social::Message&,
                                                   const Social::FriendIds& ids, const std::any& context) {
  auto type = OwnType(context, this);
  if (!type || error != Social::FriendsError::None) return;
  // Only a refresh started by a newly sent request lets the arriving profiles be announced as
  // sent; other refreshes just update the list.
  ReceiveRequests(m_outgoing, ids,
                  *type == OperationType::NewFriendRequestSent ? OperationType::NewOutgoingRequestsProfiles
                                                               : OperationType::OutgoingRequestsProfiles);
}

// --- profiles and presences -----------------------------------------------------------------------

FriendRequestData FriendManager::RequestFrom(const FriendIdType& id, const PublicProfile* profile) {
  // Without a profile only the ids are filled and HasProfile stays unset, which is what makes
  // ReceiveRequests ask for the profile. The profile's backend id is used only where the id itself
  // brought none.
  FriendRequestData request;
  request.FriendId = id.Id();
  request.BackendId = id.BackendId().value_or("");
  if (profile) {
    request.HasProfile = true;
    request.DisplayName = profile->DisplayName();
    request.GamerTag = profile->GamerTag();
    request.AvatarId = profile->AvatarId();
    if (request.BackendId.empty()) request.BackendId = profile->BackendId();
  }
  return request;
}

// The names and avatar are overwritten each time, but a backend id already known is kept.
void FriendManager::TakeProfile(Entry& entry, const PublicProfile& profile) {
  entry.HasProfile = true;
  entry.Data.DisplayName = profile.DisplayName();
  entry.Data.GamerTag = profile.GamerTag();
  entry.Data.AvatarId = profile.AvatarId();
  if (entry.Data.BackendId.empty()) entry.Data.BackendId = profile.BackendId();
}

// Spreads the profiles over the incoming requests, the outgoing requests or the friends, as the
// type says. Several events wait for this point, because a request or friend is announced only
// once it has a name to show.
void FriendManager::OnGetPublicCompleted(std::shared_ptr<const Quillarc::Framework::Services::UserProfile::PublicProfilesResult> result,
                                         Profiles::UserProfileError error, std::optional<std::string>, std::any context,
                                         Profiles::ProfileDataSource, std::int64_t) {
  auto type = OwnType(context, this);
  if (!type || error != Profiles::UserProfileError::None || !result || !result->Profiles) return;
  // Rebuilds the matching request with its profile and returns it, or null when the request has
  // gone since the profile was asked for.
  auto takeRequest = [&](std::vector<FriendRequestData>& list, const PublicProfile& profile) -> FriendRequestData* {
    for (FriendRequestData& request : list)
      if (request.FriendId == profile.UserId()) {
        // The backend id already known goes back in, so the profile's own id fills only an empty
        // one.
        const std::string backend = request.BackendId;
        request = RequestFrom(FriendIdType(nullptr, request.FriendId, backend.empty() ? std::nullopt : std::optional(backend)),
                              &profile);
        return &request;
      }
    return nullptr;
  };
  bool split = false;
  for (const PublicProfile& profile : *result->Profiles) {
    switch (*type) {
      case OperationType::IncomingRequestsProfiles:
        if (takeRequest(m_incoming, profile)) Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
        break;
      case OperationType::NewIncomingRequestsProfiles:
        if (FriendRequestData* request = takeRequest(m_incoming, profile)) {
          // Listeners get a copy, since one that changes the request list would leave a reference
          // into it dangling.
          const FriendRequestData copy = *request;
          Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestReceived>(copy);
          Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
        }
        break;
      case OperationType::OutgoingRequestsProfiles:
        if (takeRequest(m_outgoing, profile)) Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
        break;
      case OperationType::NewOutgoingRequestsProfiles: {
        const FriendRequestData* before = TryGetOutgoingFriendRequest(profile.UserId());
        // Read before takeRequest, which sets HasProfile on the same element; read afterwards it
        // would be true for each request found, and the sent event would never go out.
        const bool hadProfile = before && before->HasProfile;
        if (FriendRequestData* request = takeRequest(m_outgoing, profile)) {
          const FriendRequestData copy = *request;
          if (!hadProfile) Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestSent>(copy);
          Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
        }
        break;
      }
      // The remaining types come from reading the friends list, so the profile belongs to a
      // friend, unless that friend has been dropped meanwhile.
      default: {
        auto it = m_friends.find(profile.UserId());
        if (it == m_friends.end()) break;
        const bool hadProfile = it->second.HasProfile;
        TakeProfile(it->second, profile);
        split = true;
        // A friend whose profile was already held is not news: a repeated read refreshes the data
        // without announcing the friend again.
        if (hadProfile) break;
        if (*type == OperationType::UpdateFriendsListOnFriendRequestAccepted) {
          const FriendData copy = it->second.Data;
          Listeners().Dispatch<&IFriendManagerListener::OnFriendAcceptedRequest>(copy);
        } else if (*type == OperationType::UpdateFriendsListOnAcceptFriendRequest) {
          const FriendRequestData request = RequestFrom(it->second.Id, &profile);
          Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestAccepted>(request);
        }
        break;
      }
    }
  }
  // One rebuild after the loop, however many friends got a profile.
  if (split) SplitOnlineOffline();
}

// Sets the substatus and the game state together. A GAME_STATE of "InMatch" gives InMatch; a
// missing key or a text that does not parse gives None while the substatus stays valid. Null,
// empty or unreadable text marks the substatus invalid and puts the unsupported one in its place.
void FriendManager::MapSubstatus(FriendData& data, const std::string* subStateText) {
  std::shared_ptr<FriendData::SubState> subState;
  // Reset first, so that no state from an earlier presence survives.
  data.GameState = EFriendGameState::None;
  if (subStateText && !subStateText->empty() && FriendData::SubState::TryDeserialize(*subStateText, subState) && subState) {
    data.HasValidSubstatus = true;
    data.Substatus = *subState;
    if (auto state = subState->CustomData.find("GAME_STATE"); state != subState->CustomData.end())
      data.GameState = Platform::EnumParse<EFriendGameState>(state->second).value_or(EFriendGameState::None);
    return;
  }
  data.HasValidSubstatus = false;
  data.Substatus = FriendData::CreateUnsupportedSubstatus();
}

// A null presence clears what was known: the status becomes Unknown, the active game empty and the
// substatus invalid.
void FriendManager::TakePresence(Entry& entry, const std::shared_ptr<const Presence>& presence) {
  entry.Data.HasPresence = presence != nullptr;
  // The status is carried over by number, so both enums must keep the same values for the same
  // states.
  entry.Data.Status = presence ? static_cast<Status>(static_cast<std::int32_t>(presence->Status)) : Status::Unknown;
  entry.Data.ActiveGame = presence ? presence->ActiveGame : std::string();
  entry.Data.OptionsGameName = m_gameName;
  MapSubstatus(entry.Data, presence ? &presence->SubState : nullptr);
}

// Must run while entry.Presences is still the collection the handler was added to, hence before
// another is assigned. Clearing Subscribed makes a second call harmless to the handle.
void FriendManager::Unsubscribe(Entry& entry) {
  if (entry.Subscribed && entry.Presences && !entry.Presences->Entries().empty())
    entry.Presences->Entries().front()->Presence().ValueChanged().Remove(entry.PresenceHandle);
  entry.Subscribed = false;
  entry.Presences.reset();
}

// Ties each friend to its presence collection and takes the current value. Collections without
// entries, or for users who are no longer friends, are passed over.
void FriendManager::OnGetUserPresencesCompleted(std::optional<std::vector<std::shared_ptr<Presences::UserPresenceCollection>>> collections,
                                                Presences::UserPresenceError error, std::optional<std::string>,
                                                std::any context) {
  if (!OwnType(context, this) || !collections) return;
  (void)error;
  for (const auto& collection : *collections) {
    if (!collection || collection->Entries().empty()) continue;
    auto it = m_friends.find(collection->UserId());
    if (it == m_friends.end()) continue;
    Entry& entry = it->second;
    auto& cell = collection->Entries().front()->Presence();
    // The same collection may come back on each refresh; adding the handler again would run it
    // several times for one change.
    if (entry.Presences != collection) {
      Unsubscribe(entry);
      entry.Presences = collection;
      // The handler keeps the id and looks the friend up on each call, because the entry may be
      // erased while the collection lives on.
      const std::string id = collection->UserId();
      std::weak_ptr<int> alive = m_alive;
      entry.PresenceHandle = cell.ValueChanged().Add([this, alive, id](const auto&, const auto& presence) {
        if (!alive.lock()) return;
        auto found = m_friends.find(id);
        if (found == m_friends.end()) return;
        TakePresence(found->second, presence);
        // Only marks the lists as outdated; Update rebuilds them on its next run.
        m_dirty = true;
      });
      entry.Subscribed = true;
    }
    // Takes the value already there, without waiting for the next change.
    TakePresence(entry, cell.Value());
  }
  m_friendsListUpdated = true;
  SplitOnlineOffline();
}

// Rebuilds both lists from m_order. The rule it relies on is that m_order and m_friends hold the
// same ids: at() throws for an id without an entry, so add and erase in both together.
void FriendManager::SplitOnlineOffline() {
  m_online.clear();
  m_offline.clear();
  for (const std::string& id : m_order) {
    const FriendData& data = m_friends.at(id).Data;
    (data.IsConsideredOnline() ? m_online : m_offline).push_back(data);
  }
  // Cleared before the event, so that a change a listener causes still leads to another rebuild.
  m_dirty = false;
  Listeners().Dispatch<&IFriendManagerListener::OnFriendsListUpdated>();
}

// --- actions --------------------------------------------------------------------------------------

bool FriendManager::SendFriendRequest(const std::string& targetUserId, const std::string& targetUserName,
                                      const std::string& placement, bool fake) {
  if (fake) {
    // Bots are never asked: the request is only remembered here.
    FriendRequestData request;
    request.FriendId = targetUserId;
    request.BackendId = targetUserId;
    request.DisplayName = targetUserName;
    request.GamerTag = targetUserName;
    request.HasProfile = true;
    // Kept by name for HasBotFriendRequest; the request does not enter m_outgoing.
    m_botRequests.push_back(targetUserName);
    Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestSent>(request);
    return true;
  }
  if (!_friendsSystem || targetUserId.empty() || !ServicesUp()) return false;
  // True from here on means that the system took the request, not that it succeeded; the outcome
  // arrives in OnSendFriendRequestCompleted.
  if (!_friendsSystem->SendFriendRequest(FriendIdType(nullptr, targetUserId, std::nullopt), std::any())) return false;
  if (auto* analytics = GameManager::Get<AnalyticsManager>())
    analytics->EmitAddFriend(placement, static_cast<std::int32_t>(m_friends.size()));
  return true;
}

// Only a request in m_incoming can be accepted; any other id gives false.
bool FriendManager::AcceptFriendRequest(const std::string& userId) {
  if (!_friendsSystem || !ServicesUp()) return false;
  for (FriendRequestData& request : m_incoming) {
    if (request.FriendId != userId) continue;
    // An empty backend id is passed on as no id, not as an empty text.
    const std::optional<std::string> backend = request.BackendId.empty() ? std::nullopt : std::optional(request.BackendId);
    // The context holds this pointer as a FriendManager*, and the completion handler must cast to
    // exactly that type to recognise it.
    if (!_friendsSystem->AcceptFriendRequest(FriendIdType(nullptr, userId, backend), std::any(this))) return false;
    // The request stays in the list, marked as answered, until the completion removes it or clears
    // the mark after an error.
    request.HasResponded = true;
    return true;
  }
  return false;
}

// Works like AcceptFriendRequest, with the same mark and context; OnDeclineFriendRequestCompleted
// finishes it.
bool FriendManager::DeclineFriendRequest(const std::string& userId) {
  if (!_friendsSystem || !ServicesUp()) return false;
  for (FriendRequestData& request : m_incoming) {
    if (request.FriendId != userId) continue;
    const std::optional<std::string> backend = request.BackendId.empty() ? std::nullopt : std::optional(request.BackendId);
    if (!_friendsSystem->DeclineFriendRequest(FriendIdType(nullptr, userId, backend), std::any(this))) return false;
    request.HasResponded = true;
    return true;
  }
  return false;
}

bool FriendManager::DeleteFriend(const std::string& userId) {
  auto it = m_friends.find(userId);
  if (!_friendsSystem || it == m_friends.end() || !ServicesUp()) return false;
  if (!_friendsSystem->RemoveFriend(it->second.Id, std::any())) return false;
  // Takes the handler off first, as the erase destroys the handle needed to remove it.
  Unsubscribe(it->second);
  m_friends.erase(it);
  std::erase(m_order, userId);
  return true;
}

// Sends the list event itself, and only if something was removed. RemoveRequests below sends none
// and leaves that to its caller.
void FriendManager::RemoveRequest(std::vector<FriendRequestData>& list, const std::string& userId) {
  auto it = std::find_if(list.begin(), list.end(), [&](const FriendRequestData& r) { return r.FriendId == userId; });
  if (it == list.end()) return;
  list.erase(it);
  Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
}

bool FriendManager::RemoveRequests(std::vector<FriendRequestData>& list, const std::vector<std::string>& ids) {
  const auto removed = std::erase_if(list, [&](const FriendRequestData& r) {
    return std::find(ids.begin(), ids.end(), r.FriendId) != ids.end();
  });
  return removed > 0;
}

// --- the friends system's events ------------------------------------------------------------------

void FriendManager::OnFriendInvitationOpened(const FriendIdType& user) {
  const std::string id = user.Id();
  // Someone already a friend, or already asked either way, needs no new request.
  if (id.empty() || IsFriend(id) || HasOutgoingFriendRequest(id) || HasIncomingFriendRequest(id)) return;
  // The question may be answered long after this call, so the action holds the id by value and
  // checks that the manager still lives.
  std::weak_ptr<int> alive = m_alive;
  auto send = [this, alive, id] {
    if (alive.lock()) SendFriendRequest(id, "", "deeplink", false);
  };
  auto* localization = GameManager::Get<ILocalizationManager>();
  const std::string question =
      localization ? localization->GetLocalizedTerm(LocalizationLookUp::Term::Skvgame_Parties_BUTTON_ADDFRIEND) : "";
  // A set m_ask takes the place of the dialogue; either way the request goes out only when send is
  // called.
  if (m_ask) return m_ask(question, send);
  // Nobody to ask: nothing is sent.
  if (auto* ui = GameManager::Get<IUIManager>()) ui->ConfigureAndShowConfirmationDialogue(question, send, nullptr);
}

// Someone else has asked the player. A request without a profile is listed at once but announced
// later, when OnGetPublicCompleted gets the profile under the type for new incoming requests.
void FriendManager::OnFriendRequestReceived(const FriendIdType& user, DateTimeOffset) {
  auto it = std::find_if(m_incoming.begin(), m_incoming.end(), [&](const FriendRequestData& r) { return r.FriendId == user.Id(); });
  if (it == m_incoming.end()) {
    m_incoming.push_back(RequestFrom(user, nullptr));
    it = m_incoming.end() - 1;
  }
  if (it->HasProfile) {
    const FriendRequestData copy = *it;
    Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestReceived>(copy);
    Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
  } else {
    RequestProfiles({user.Id()}, OperationType::NewIncomingRequestsProfiles);
  }
}

// The other player accepted. A friend already held with a profile is announced here; otherwise the
// list is read again and the announcement follows with the profile.
void FriendManager::OnFriendRequestAccepted(const FriendIdType& user, DateTimeOffset) {
  if (auto it = m_friends.find(user.Id()); it != m_friends.end() && it->second.HasProfile) {
    const FriendData copy = it->second.Data;
    Listeners().Dispatch<&IFriendManagerListener::OnFriendAcceptedRequest>(copy);
  }
  UpdateFriendsList(false, OperationType::UpdateFriendsListOnFriendRequestAccepted);
  RemoveRequest(m_outgoing, user.Id());
}

// Erases nothing itself: the new page no longer names the friend, and OnGetFriendsCompleted drops
// the entry.
void FriendManager::OnFriendRemoved(const FriendIdType&, DateTimeOffset) {
  UpdateFriendsList(false, OperationType::UpdateFriendsListOnFriendRemoved);
}

// The context is not checked, so a request sent by other code through the same system refreshes
// the lists here too.
void FriendManager::OnSendFriendRequestCompleted(const FriendIdType& id, Social::FriendsError error, const Social::Message&,
                                                 const std::any&) {
  if (error != Social::FriendsError::None) return;
  // If the request is already held with its profile it is announced now; a new one is announced
  // when its profile arrives after the refresh below.
  if (const FriendRequestData* request = TryGetOutgoingFriendRequest(id.Id()); request && request->HasProfile) {
    const FriendRequestData copy = *request;
    Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestSent>(copy);
  }
  UpdateFriendsRequestsList(OperationType::NewFriendRequestSent);
}

void FriendManager::OnAcceptFriendRequestCompleted(const FriendIdType& id, Social::FriendsError error, const Social::Message&,
                                                   const std::any& context) {
  const auto* owner = std::any_cast<FriendManager*>(&context);
  if (!owner || *owner != this) return;
  auto it = std::find_if(m_incoming.begin(), m_incoming.end(), [&](const FriendRequestData& r) { return r.FriendId == id.Id(); });
  if (error != Social::FriendsError::None) {
    // Clears the mark set when the answer was sent, so the request shows as open again.
    if (it != m_incoming.end()) it->HasResponded = false;
    Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
    return;
  }
  if (it != m_incoming.end() && it->HasProfile) {
    const FriendRequestData copy = *it;
    Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestAccepted>(copy);
  }
  UpdateFriendsList(false, OperationType::UpdateFriendsListOnAcceptFriendRequest);
  // Searches by id again instead of using the iterator, since a listener or the calls above may
  // have changed the list.
  RemoveRequest(m_incoming, id.Id());
}

// Announces the declined request from a copy and then removes it; an error keeps it in the list
// with its mark cleared.
void FriendManager::OnDeclineFriendRequestCompleted(const FriendIdType& id, Social::FriendsError error, const Social::Message&,
                                                    const std::any& context) {
  const auto* owner = std::any_cast<FriendManager*>(&context);
  if (!owner || *owner != this) return;
  auto it = std::find_if(m_incoming.begin(), m_incoming.end(), [&](const FriendRequestData& r) { return r.FriendId == id.Id(); });
  if (it == m_incoming.end()) return;
  if (error != Social::FriendsError::None) {
    it->HasResponded = false;
    return;
  }
  const FriendRequestData copy = *it;
  Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestDeclined>(copy);
  RemoveRequest(m_incoming, id.Id());
}

void FriendManager::OnRemoveFriendCompleted(const FriendIdType& id, Social::FriendsError error, const Social::Message&,
                                            const std::any&) {
  if (error != Social::FriendsError::None) return;
  if (auto it = m_friends.find(id.Id()); it != m_friends.end()) {
    const FriendData copy = it->second.Data;
    Listeners().Dispatch<&IFriendManagerListener::OnFriendRemovedCallback>(copy);
  }
  UpdateFriendsList(false, OperationType::UpdateFriendsListOnRemovedFriend);
}

// --- socket and account ---------------------------------------------------------------------------

void FriendManager::OnSocketChanged(const Tessarine::Party::NakamaSocketListener::SocketPtr&,
                                    const Tessarine::Party::NakamaSocketListener::SocketPtr& current) {
  // A lost socket keeps the data as it is. A new one triggers a refresh only when the friends,
  // profile and presence systems are all available.
  if (current && AllAvailable()) FullRefresh(OperationType::FullRefreshOnSocketChanged);
}

// Signing in reads everything anew and signing out empties it; the other states change nothing.
void FriendManager::OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView> account) {
  if (state == Auth::AuthenticationState::Authenticated) {
    FullRefresh(OperationType::FullRefreshAuthenticated);
  } else if (state == Auth::AuthenticationState::UnAuthenticated) {
    ClearData();
  }
}

// Drops the account's friends and requests but keeps the service listeners, so the next sign-in
// can fill the lists again. Both events go out at the end, when listeners can only find empty
// lists.
void FriendManager::ClearData() {
  m_page.reset();
  for (auto& [id, entry] : m_friends) Unsubscribe(entry);
  m_friends.clear();
  m_order.clear();
  m_online.clear();
  m_offline.clear();
  m_incoming.clear();
  m_outgoing.clear();
  Listeners().Dispatch<&IFriendManagerListener::OnFriendsListUpdated>();
  Listeners().Dispatch<&IFriendManagerListener::OnFriendRequestsListUpdated>();
}

// --- status texts ---------------------------------------------------------------------------------

std::string FriendManager::BuildGameStatus(const FriendData* data) const {
  if (!data) return {};
  auto describe = [&](const std::string& state) {
    // A state without a description in the table is shown under its own name.
    const std::string* text = Description(m_localization.SKVGameStatus, state);
    return text ? *text : state;
  };
  // The checks run from the broadest to the narrowest: offline, then no readable substatus, then
  // another version of this game, then the state in this game, and last the name of another game.
  if (!data->IsConsideredOnline()) return describe(OfflineStatus);
  if (!data->HasValidSubstatus) return describe("None");
  // A friend on a different version is shown by that version instead of a state. Without a network
  // manager nothing can be compared, and the version is shown as well.
  if (data->IsPlayingSkvgame() && !data->Substatus.AppVersion.empty() &&
      (!_networkManager || _networkManager->CompareAppVersion(data->Substatus.AppVersion) != APP_VERSION_COMPARISON::SAME))
    return NetworkManager::GetComparableAppVersion(data->Substatus.AppVersion);
  // The text sent with the substatus wins; the enum's name stands in only when that text is empty.
  const std::string state = data->Substatus.GameState.empty() ? Platform::EnumName(data->GameState) : data->Substatus.GameState;
  if (data->IsPlayingSkvgame()) return describe(state);
  std::string playing = m_localization.PlayingGameTerm.empty() ? std::string("{0}") : m_localization.PlayingGameTerm;
  // The 3 is the length of "{0}": "Playing {0}" with the active game "Chess" becomes "Playing
  // Chess". A term without the placeholder is shown as it is.
  if (auto at = playing.find("{0}"); at != std::string::npos) playing.replace(at, 3, data->ActiveGame);
  return playing;
}

// An empty text means that there is no party status to show. The player's own party is tested
// before the size, so a full party that includes the player still reads as theirs. With a maximum
// of 3, a size of 0 or 1 gives the solo term, 2 the in-party term and 3 the full one.
std::string FriendManager::BuildPartyStatus(const FriendData* data) const {
  if (!data || !data->IsConsideredOnline() || !data->HasValidSubstatus || data->GameState == EFriendGameState::None ||
      data->GameState == EFriendGameState::Initializing)
    return {};
  if (_partySystem && !data->BackendId.empty() && _partySystem->IsPartyMember(data->BackendId))
    return m_localization.PartyTerm_YourParty;
  // Without a party system the maximum comes from a default configuration.
  const std::int32_t max = _partySystem ? _partySystem->MaxMemberCount() : Tessarine::Party::PartySystemConfig{}.GetMaxMemberCount();
  if (data->Substatus.PartySize >= max) return m_localization.PartyTerm_FullParty;
  return data->Substatus.PartySize < 2 ? m_localization.PartyTerm_Solo : m_localization.PartyTerm_InParty;
}

}  // namespace SKV::Managers
