// The challenge system's friends snapshot and the push notices it sends: after each sign-in
// the player's friends (every page), their public profiles and presences are fetched; the
// participants of a challenge who are not online are sent a notice when the player creates
// it or posts a score.

#include <algorithm>

#include "quillarc/challenges/ChallengePushNotificationPayload.hpp"
#include "quillarc/challenges/ChallengeSystem.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Systems::Challenges {

using Framework::Log;
using Presence::UserPresenceStatus;

namespace {

using UsersDataPtr = std::shared_ptr<ChallengeSystem::UsersData>;

// The record a request was made for; none for anybody else's answer.
UsersDataPtr RecordOf(const std::any& context) {
  // The pointer form of any_cast gives null for an empty context or one of another type instead of
  // throwing, so a foreign answer ends as a null record, which the completion handlers drop.
  const auto* data = std::any_cast<UsersDataPtr>(&context);
  return data ? *data : nullptr;
}

// Names go into a notice another player's device shows: no markup and no control characters.
std::string Escaped(const std::string& text) {
  std::string out;
  // Read as unsigned char because a plain char may be signed: a UTF-8 byte such as 0xC3 would then
  // be negative, pass the test for below 0x20 and turn into a space.
  for (unsigned char c : text) {
    // Each input byte is looked at once, so the ampersand of an entity added here is not escaped
    // again. A tab or line break becomes one space.
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c < 0x20 || c == 0x7f) out += ' ';
    else out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

// An empty string stands for nobody signed in, or for no auth system; callers must test for it
// before using the id as a key.
std::string ChallengeSystem::ActiveBackendUserId() const {
  auto account = _authSystem ? _authSystem->CurrentActiveAccount() : nullptr;
  return account ? account->BackendUserId() : std::string();
}

// Replaces the whole snapshot instead of clearing it. Requests still under way carry the old
// record as their context, and the handlers compare that with _usersData, so late answers for the
// previous snapshot cannot mix into the new one.
void ChallengeSystem::OnChangeUserAccount(const FS::Authentication::AccountView& account) {
  _usersData = std::make_shared<UsersData>();
  _usersData->UserIds.push_back(account.Id());
  // The player's own id is asked for along with the friends' ids, because the push notices need
  // the player's own profile for the display name.
  _usersData->AskedIds.push_back(account.Id());
  RequestFriendsPage(_usersData, std::nullopt);
}

// A change in friendships is not patched into the snapshot: everything is fetched again from the
// first page. Does nothing when nobody is signed in.
void ChallengeSystem::RetakeUsersData() {
  if (auto account = _authSystem ? _authSystem->CurrentActiveAccount() : nullptr) OnChangeUserAccount(*account);
}

void ChallengeSystem::OnFriendRequestAccepted(const FS::Friends::FriendId&, FS::Friends::FriendId::DateTimeOffset) {
  RetakeUsersData();
}

void ChallengeSystem::OnAcceptFriendRequestCompleted(const FS::Friends::FriendId&, Framework::Services::Friends::FriendsError error,
                                                     const FS::Friends::Message&, const std::any&) {
  // Only an accept that succeeded changes the friends list; after a failure the present snapshot
  // stays in use.
  if (error == Framework::Services::Friends::FriendsError::None) RetakeUsersData();
}

void ChallengeSystem::OnFriendRemoved(const FS::Friends::FriendId&, FS::Friends::FriendId::DateTimeOffset) { RetakeUsersData(); }

void ChallengeSystem::OnRemoveFriendCompleted(const FS::Friends::FriendId&, Framework::Services::Friends::FriendsError error,
                                              const FS::Friends::Message&, const std::any&) {
  if (error == Framework::Services::Friends::FriendsError::None) RetakeUsersData();
}

void ChallengeSystem::RequestFriendsPage(const UsersDataPtr& data, std::optional<std::string> cursor) {
  std::optional<Framework::Services::Friends::FriendListQuery> query;
  // Without a cursor the query stays none, which asks for the first page; a cursor continues where
  // the previous page ended.
  if (cursor) query = Framework::Services::Friends::FriendListQuery{std::nullopt, std::move(cursor)};
  // The record travels as the request's context, so that the answer can be matched with the
  // snapshot it was made for. A refused request is only logged, and the chain of pages ends there.
  if (!_friendSystem->GetFriends(std::move(query), nullptr, std::any(data)))
    Log::Error(this, "Failed to fetch user friend list: {0} {1}", std::string("Refused"),
               std::string("the friends system did not take the request"));
}

void ChallengeSystem::OnGetFriendsCompleted(Framework::Services::Friends::FriendsError error,
                                            const FS::Friends::Message& message, const FS::Friends::FriendsPagePtr& page,
                                            const std::any& context) {
  UsersDataPtr data = RecordOf(context);
  // An answer counts only if it carries a record, that record is still the current one and
  // somebody is still signed in.
  if (!data || data != _usersData || !_authSystem->CurrentActiveAccount()) return;
  // A failure on any page ends the walk: IsUserIdsFetched is not set, and neither profiles nor
  // presences are requested for this record.
  if (error != Framework::Services::Friends::FriendsError::None) {
    Log::Error(this, "Failed to fetch user friend list: {0} {1}", Platform::EnumName(error), message.value_or(""));
    return;
  }
  if (page)
    for (const auto& friendId : page->Ids) {
      // A friend listed twice (on two pages, or by two services) is one friend.
      if (std::find(data->AskedIds.begin(), data->AskedIds.end(), friendId.Id()) != data->AskedIds.end()) continue;
      data->AskedIds.push_back(friendId.Id());
      // A friend without a back-end id is still asked for by Id but stays out of UserIds. Example:
      // with AskedIds holding me, the pages (a, b) and (b, c) leave me, a, b, c, and b is added
      // once.
      if (friendId.BackendId()) data->UserIds.push_back(*friendId.BackendId());
    }
  // An empty cursor means the same as none: this was the last page. Otherwise the next page is
  // requested and the steps below wait for it.
  if (page && page->NextCursor && !page->NextCursor->empty()) {
    RequestFriendsPage(data, page->NextCursor);
    return;
  }
  // Set only after the last page, so GetFriendBackendUserIds never hands out a partial list.
  data->IsUserIdsFetched = true;
  // The two requests are independent and may be answered in either order; whichever handler finds
  // the other's flag already set calls OnUsersDataCompleted.
  _userProfileSystem->GetPublic(data->AskedIds, FS::UserProfile::ProfileReadPreference::Auto, std::any(data));
  _userPresenceSystem->GetUserPresences(data->AskedIds, true, std::any(data));
}

void ChallengeSystem::OnGetPublicCompleted(std::shared_ptr<const Profiles::PublicProfilesResult> result,
                                           Profiles::UserProfileError error, std::optional<std::string> message,
                                           std::any context, FS::UserProfile::ProfileDataSource, std::int64_t) {
  UsersDataPtr data = RecordOf(context);
  if (!data || data != _usersData) return;
  // The profiles flag stays as it was, so this failure does not complete the snapshot, even when
  // the presences have arrived.
  if (error != Profiles::UserProfileError::None) {
    Log::Error(this, "Failed to fetch user profile: {0} {1}", Platform::EnumName(error), message.value_or(""));
    return;
  }
  if (result && result->Profiles)
    for (const auto& profile : *result->Profiles) data->UserProfiles.insert_or_assign(profile.BackendId(), profile);
  // Taken before the flag is set, so a further answer for the same record updates profiles and
  // names but does not run the completion a second time.
  const bool first = !data->IsUserProfileFetched;
  // Must come before the names are applied, because GetUserProfileByBackendId returns null until
  // this flag is set.
  data->IsUserProfileFetched = true;
  // The names of challenges already cached follow the profiles.
  for (const auto& [id, challenge] : _challenges) ApplyProfileNames(*challenge);
  // If the profiles come first, the presences flag is still unset and nothing happens here; the
  // presences handler then completes the snapshot.
  if (first && data->IsUserPresencesFetched) OnUsersDataCompleted();
}

void ChallengeSystem::OnGetUserPresencesCompleted(
    std::optional<std::vector<std::shared_ptr<FS::UserPresence::UserPresenceCollection>>> collections,
    Presence::UserPresenceError error, std::optional<std::string> errorMessage, std::any context) {
  UsersDataPtr data = RecordOf(context);
  if (!data || data != _usersData) return;
  if (error != Presence::UserPresenceError::None) {
    Log::Error(this, "Failed to fetch user presences: {0} {1}", Platform::EnumName(error), errorMessage.value_or(""));
    return;
  }
  if (collections)
    for (const auto& collection : *collections) {
      // Only the first entry of a collection is used, so a null or empty collection has to be
      // skipped before front() is called.
      if (!collection || collection->Entries().empty()) continue;
      FS::UserPresence::PresencePtr presence = collection->Entries().front()->Presence().Value();
      if (presence) data->UserPresences.insert_or_assign(presence->BackendUserId, *presence);
    }
  // Counterpart of the profiles handler: the old flag value is kept so that completion runs only
  // on the first successful answer for this record.
  const bool first = !data->IsUserPresencesFetched;
  data->IsUserPresencesFetched = true;
  if (first && data->IsUserProfileFetched) OnUsersDataCompleted();
}

// The challenges were asked for at the sign-in; only a fetch that could not start then or
// failed is made again now.
void ChallengeSystem::OnUsersDataCompleted() {
  // A running operation or a state already held for this user blocks a second fetch; the
  // definitions are judged separately, so one may be fetched without the other.
  if (!_getListOperation && !_hasInitialStateForUser) RefreshChallengeListAsync();
  if (!_getDefinitionsOperation && !_hasDefinitionsForUser) RefreshChallengeDefinitionsAsync();
}

// None means the list is not known yet or nobody is signed in; an empty vector means the player
// has no friends with a back-end id.
std::optional<std::vector<std::string>> ChallengeSystem::GetFriendBackendUserIds() const {
  auto account = _authSystem ? _authSystem->CurrentActiveAccount() : nullptr;
  if (!_usersData->IsUserIdsFetched || !account) return std::nullopt;
  std::vector<std::string> ids;
  // OnChangeUserAccount put the player's own id into this list, so it is taken out again here.
  for (const auto& id : _usersData->UserIds)
    if (id != account->Id()) ids.push_back(id);
  return ids;
}

// Null means not fetched yet or not among the fetched profiles. The pointer leads into the current
// snapshot, so it must not be kept across a sign-in or a change in friendships, which replace that
// snapshot.
const Profiles::UserPublicProfile* ChallengeSystem::GetUserProfileByBackendId(const std::string& userId) const {
  if (!_usersData->IsUserProfileFetched) return nullptr;
  auto found = _usersData->UserProfiles.find(userId);
  return found == _usersData->UserProfiles.end() ? nullptr : &found->second;
}

const Profiles::UserPublicProfile* ChallengeSystem::GetCurrentUserProfile() const {
  const std::string self = ActiveBackendUserId();
  if (self.empty()) return nullptr;
  auto found = _usersData->UserProfiles.find(self);
  return found == _usersData->UserProfiles.end() ? nullptr : &found->second;
}

// The same null results and the same limit on keeping the pointer as for
// GetUserProfileByBackendId.
const Presence::UserPresence* ChallengeSystem::GetUserPresenceByBackendId(const std::string& userId) const {
  if (!_usersData->IsUserPresencesFetched) return nullptr;
  auto found = _usersData->UserPresences.find(userId);
  return found == _usersData->UserPresences.end() ? nullptr : &found->second;
}

const Presence::UserPresence* ChallengeSystem::GetCurrentUserPresence() const {
  const std::string self = ActiveBackendUserId();
  if (self.empty()) return nullptr;
  auto found = _usersData->UserPresences.find(self);
  return found == _usersData->UserPresences.end() ? nullptr : &found->second;
}

// --- push notices -----------------------------------------------------------------------------

std::vector<std::string> ChallengeSystem::GetOfflineUsers(const SC::Challenge& challenge) const {
  const std::string self = ActiveBackendUserId();
  // Without the player's own id the loop could not leave the player out of the recipients, so
  // nobody is returned.
  if (self.empty()) {
    Log::Error(this, "GetOfflineUsers: No current active user");
    return {};
  }
  std::vector<std::string> offline;
  for (const auto& participant : challenge.Participants()) {
    if (participant == self) continue;
    auto found = _usersData->UserPresences.find(participant);
    // A participant without a known presence counts as offline, and so does one who is away.
    // Example: of self, a (Offline), b (Away), c (no record) and d (any other status), the result
    // is a, b, c. Until presences have arrived, every other participant is in the result.
    const bool online = found != _usersData->UserPresences.end() && found->second.Status != UserPresenceStatus::Offline &&
                        found->second.Status != UserPresenceStatus::Away;
    if (!online) offline.push_back(participant);
  }
  return offline;
}

void ChallengeSystem::SendInviteNotifications(const SC::Challenge& challenge) {
  for (const auto& user : GetOfflineUsers(challenge)) SendInvitePush(user, challenge);
}

// previousRank holds the ranks by user id from before the score was posted; SendScorePush compares
// them with the ranks in the challenge passed here.
void ChallengeSystem::SendScorePostedNotifications(const SC::Challenge& challenge,
                                                   const std::map<std::string, std::int64_t>& previousRank) {
  for (const auto& user : GetOfflineUsers(challenge)) SendScorePush(user, previousRank, challenge);
}

void ChallengeSystem::SendInvitePush(const std::string& toUserId, const SC::Challenge& challenge) {
  const auto* self = GetCurrentUserProfile();
  // The text names the sender, so nothing can be sent before the player's own profile has been
  // fetched.
  if (ActiveBackendUserId().empty() || !self) {
    Log::Error(this, "SendInvitePush: failed to find user profile");
    return;
  }
  // Only a participant of the challenge is told about it.
  if (!challenge.HasParticipant(toUserId)) return;
  SC::ChallengePushNotificationPayload payload;
  payload.ChallengeInstanceId = challenge.Id();
  // Both names are escaped, since players' devices display them; the payload carries the
  // challenge's id.
  _challengeService->SendPushNotification(
      toUserId, "Challenge Invite",
      Escaped(self->InternalDisplayName()) + " has challenged you to " + Escaped(challenge.Name()),
      SC::ChallengePushNotificationPayload::InviteSubject, payload.ToJson());
}

void ChallengeSystem::SendScorePush(const std::string& toUserId, const std::map<std::string, std::int64_t>& previousRank,
                                    const SC::Challenge& challenge) {
  if (ActiveBackendUserId().empty()) {
    Log::Error(this, "SendScorePush: No current active user");
    return;
  }
  const auto* self = GetCurrentUserProfile();
  if (!self) {
    Log::Error(this, "SendScorePush: failed to find user profile");
    return;
  }
  auto score = challenge.GetScore(toUserId);
  // Rank 0 stands for no score, both here and for a player missing from previousRank, so a player
  // without a score before and after compares as unchanged.
  const std::int64_t rank = score ? score->Rank() : 0;
  auto before = previousRank.find(toUserId);
  const std::int64_t previous = before == previousRank.end() ? 0 : before->second;
  // Sent only when the rank changed and the recipient has made an attempt. Example: going from 2
  // to 3 sends "You're now in rank 3"; staying at 2, or having no attempts, sends nothing.
  if (rank == previous || challenge.AttemptsByPlayer(toUserId) == 0) return;
  SC::ChallengePushNotificationPayload payload;
  payload.ChallengeInstanceId = challenge.Id();
  _challengeService->SendPushNotification(toUserId, Escaped(self->InternalDisplayName()) + " just beat your score!",
                                          "You're now in rank " + std::to_string(rank),
                                          SC::ChallengePushNotificationPayload::ScoredSubject, payload.ToJson());
}

// Goes to every id given, without the presence and participant checks of the other notices, and
// with an empty JSON object as its payload.
void ChallengeSystem::SendTestPush(const std::vector<std::string>& friendIds) {
  for (const auto& id : friendIds)
    _challengeService->SendPushNotification(id, "Test Push", "Test push notification body.",
                                            SC::ChallengePushNotificationPayload::TestSubject, "{}");
}

}  // namespace Quillarc::Systems::Challenges
