/*
 * Builds the challenge screens on a ScreenManager beside an SDK object whose catalogue hands out
 * two shared objects, so a test and the screens work on the same instances. Data goes in through
 * public vectors that the lookups search, and requests come out as entries in other vectors or as
 * a count. A request changes no data and calls no listener: a test edits the vectors and then
 * raises the callback itself with Tell. Back-end ids are the key that joins profiles, presences,
 * friends and scores. The fixture signs the player in after the screens are active, then runs a
 * frame so they can take it in.
 */
#pragma once
// The challenge screens over a services root whose challenge system is a stand-in: the test
// fills its definitions, challenges and friends snapshot, reads what the screens asked of it
// and answers as the system would. The player is signed in as "me" ("backend-me").

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/HiroChallenge.hpp"
#include "quillarc/challenges/IChallengeFriendsSnapshot.hpp"
#include "quillarc/challenges/IChallengeSystem.hpp"
#include "quillarc/challenges/ui/ChallengeTemplates.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/StandInServices.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"

namespace ChallengeScreensTests {

namespace SC = Quillarc::Framework::Systems::Challenges;
using Profile = SC::IChallengeFriendsSnapshot::PlayerProfile;
using Presence = SC::IChallengeFriendsSnapshot::PlayerPresence;
using PresenceStatus = Quillarc::Framework::Services::UserPresence::UserPresenceStatus;

class StandInChallenges : public RootTests::StandInSystem<SC::IChallengeSystem, SC::IChallengeSystemListener>,
                          public SC::IChallengeFriendsSnapshot {
 public:
  StandInChallenges() : StandInSystem("ChallengeSystem", RootTests::SystemType::Challenges) {}

  // --- the system
  bool IsInitialisedForUser() const override { return initialised; }
  // The reference is to a shared observable, so a test sets the value on the existing object;
  // putting another pointer in the member would leave earlier subscribers on the old one.
  Quillarc::Framework::Observable<std::int32_t>& UnclaimedRewardCount() override { return *unclaimed; }
  void RefreshChallengeListAsync() override { ++listRefreshes; }
  void RefreshChallengeAsync(const std::string& id) override { refreshes.push_back(id); }
  void RefreshChallengeDefinitionsAsync() override {}
  void CreateChallengeAsync(const SC::DefinitionPtr& definition, std::int32_t maxAttempts, std::int32_t maxParticipants,
                            std::int32_t durationSeconds, const std::vector<std::string>& invitees) override {
    // The arguments are copied, so they can be checked after the screen that sent them has closed.
    // No challenge is added to the list: a test that wants the creation to succeed pushes one
    // itself.
    creates.push_back({definition, maxAttempts, maxParticipants, durationSeconds, invitees});
  }
  void SubmitScoreAsync(const SC::ChallengePtr&, std::int64_t, const std::string&) override {}
  void InviteAsync(const SC::ChallengePtr& challenge, const std::vector<std::string>& invitees) override {
    invites.emplace_back(challenge, invitees);
  }
  void ClaimRewardAsync(const SC::ChallengePtr& challenge) override { claims.push_back(challenge); }
  void DebugSetChallengeEndTimeAsync(const SC::ChallengePtr&, SC::DateTime) override {}
  // The first match wins when two challenges share an id. The entries are dereferenced without a
  // check, so the list must not hold null pointers.
  SC::ChallengePtr GetChallenge(const std::string& id) const override {
    for (const auto& challenge : challenges)
      if (challenge->Id() == id) return challenge;
    return nullptr;
  }
  // Active means not yet ended. A challenge that has closed to new attempts but whose end lies
  // ahead still counts as active.
  std::vector<SC::ChallengePtr> GetActiveChallenges() const override { return Where(true); }
  std::vector<SC::ChallengePtr> GetExpiredChallenges() const override { return Where(false); }
  SC::DefinitionPtr GetChallengeDefinition(const std::string& id) const override {
    for (const auto& definition : definitions)
      if (definition->Id() == id) return definition;
    return nullptr;
  }
  std::vector<SC::DefinitionPtr> GetChallengeDefinitions() const override { return definitions; }
  // The pointer leads to the member, so later changes to it show through. An id other than its
  // GameId gets null, as for a game without a configuration.
  const SC::ChallengesGameConfig* GetGameConfig(const std::string& forId) override {
    return forId == game.GameId ? &game : nullptr;
  }
  void AttemptChallenge(const SC::ChallengePtr& challenge) override { attempted.push_back(challenge); }
  bool HasShowInviteFriendCallback() const override { return false; }
  void ShowFriendInvite() override {}
  void SetReadyToAttemptChallenges() override {}
  void RegisterScoreFormatter(const std::string&, std::shared_ptr<SC::IScoreFormatter>) override {}
  // Ignores the game id and registered formatters, which makes the expected text easy to work out:
  // 1200 becomes "1200 pts".
  std::string FormatScore(const std::string&, std::int64_t score) const override { return std::to_string(score) + " pts"; }

  // --- the friends snapshot
  bool IsUsersDataFetched() const override { return fetched; }
  // No value means that the friends have not been fetched; an empty list means a player without
  // friends. The profile and presence lookups below do not look at this flag.
  std::optional<std::vector<std::string>> GetFriendBackendUserIds() const override {
    if (!fetched) return std::nullopt;
    return friendIds;
  }
  // The pointer leads into the vector and holds until the next AddPlayer, which may move the
  // elements. Add the players before opening a screen that could keep it.
  const Profile* GetUserProfileByBackendId(const std::string& id) const override {
    for (const auto& profile : profiles)
      if (profile.BackendId() == id) return &profile;
    return nullptr;
  }
  const Profile* GetCurrentUserProfile() const override { return GetUserProfileByBackendId("backend-me"); }
  const Presence* GetUserPresenceByBackendId(const std::string& id) const override {
    for (const auto& presence : presences)
      if (presence.BackendUserId == id) return &presence;
    return nullptr;
  }
  const Presence* GetCurrentUserPresence() const override { return GetUserPresenceByBackendId("backend-me"); }

  // --- what the test does
  template <auto Callback, typename... Args>
  void Tell(Args&&... args) {
    // The callback is a template argument, so a wrong listener method fails to compile rather than
    // at run time.
    Listeners().template Dispatch<Callback>(std::forward<Args>(args)...);
  }
  // A player with a profile, a presence and the given number of records of this game.
  void AddPlayer(const std::string& name, PresenceStatus status, int gameRecords = 1, bool isFriend = true) {
    // This id joins the three records: "ana" becomes "backend-ana" in the profile, the presence
    // and the friend list alike.
    const std::string backend = "backend-" + name;
    std::vector<Quillarc::Framework::Services::UserProfile::ProfileGame> games;
    // The id equals the GameId of the game member. With gameRecords at 0 the player has a profile
    // but no record of this game.
    for (int i = 0; i < gameRecords; ++i) games.push_back({"aerorigracer"});
    profiles.push_back(Profile(name, backend, name, name, "avatar-" + name, {}, games, 0));
    Presence presence;
    presence.BackendUserId = backend;
    presence.Status = status;
    presences.push_back(presence);
    // With isFriend false the player can still be looked up but is not listed as a friend, which
    // is how the fixture adds the signed-in player.
    if (isFriend) friendIds.push_back(backend);
  }

  // CreateChallengeAsync fills this by position. The three numbers share a type, so swapping two
  // of them here would still compile and would mix up the values that tests read.
  struct Create {
    SC::DefinitionPtr definition;
    std::int32_t attempts, players, seconds;
    std::vector<std::string> invitees;
  };
  bool initialised = true;
  bool fetched = true;
  std::shared_ptr<Quillarc::Framework::Observable<std::int32_t>> unclaimed =
      std::make_shared<Quillarc::Framework::Observable<std::int32_t>>();
  std::vector<SC::DefinitionPtr> definitions;
  std::vector<SC::ChallengePtr> challenges;
  SC::ChallengesGameConfig game{"aerorigracer", "Aerorig Racer", "", "icon"};
  std::vector<std::string> friendIds;
  std::vector<Profile> profiles;
  std::vector<Presence> presences;
  std::vector<Create> creates;
  std::vector<std::pair<SC::ChallengePtr, std::vector<std::string>>> invites;
  std::vector<SC::ChallengePtr> claims, attempted;
  std::vector<std::string> refreshes;
  int listRefreshes = 0;

 private:
  // Sorts by end time with a strict comparison, so a challenge ending exactly now is expired. One
  // ending in five seconds gives true and is found by Where(true); one that ended gives false and
  // is found by Where(false). The order of the list is kept.
  std::vector<SC::ChallengePtr> Where(bool active) const {
    std::vector<SC::ChallengePtr> found;
    for (const auto& challenge : challenges)
      if ((challenge->EndTime() > SC::UtcNow()) == active) found.push_back(challenge);
    return found;
  }
};

inline SC::DefinitionPtr Definition(const std::string& id, int minPlayers, int maxPlayers) {
  auto definition = std::make_shared<SC::ChallengeDefinition>();
  definition->SetId(id);
  definition->SetName("Name " + id);
  definition->SetDescription("About " + id);
  definition->SetMinPlayers(minPlayers);
  definition->SetMaxPlayers(maxPlayers);
  return definition;
}

// A challenge ending this far from now, closing an hour before that; its scores are
// (back-end id, attempts, score).
inline SC::ChallengePtr Challenge(const std::string& id, std::chrono::seconds endsIn,
                                  const std::vector<std::tuple<std::string, int, std::int64_t>>& scores = {}, int maxAttempts = 3,
                                  int maxPlayers = 8) {
  Platform::MetaGame::Challenge record;
  record.id = id;
  record.name = "Challenge " + id;
  record.description = "About " + id;
  // The parameters come with attempts before players, while the record names them differently:
  // max_size is the number of players and max_num_score the number of attempts.
  record.max_size = maxPlayers;
  record.max_num_score = maxAttempts;
  // Ranks follow the order of the list, not the scores, so a caller lists the best first if the
  // two are to agree.
  int rank = 0;
  for (const auto& [user, attempts, score] : scores) {
    Platform::MetaGame::ChallengeScore entry;
    entry.id = user;
    entry.display_name = "name-" + user;
    entry.avatar_url = "avatar-" + user;
    entry.num_scores = attempts;
    entry.score = score;
    entry.rank = ++rank;
    record.scores.push_back(entry);
  }
  auto challenge = std::make_shared<Quillarc::Providers::HeroicLabs::Services::Challenges::HiroChallenge>(record);
  // The end is read from the clock once, so closing lies exactly one hour before it. With endsIn
  // at 30 minutes the challenge closed half an hour ago and is still active.
  const SC::DateTime end = SC::UtcNow() + endsIn;
  challenge->SetEndTime(end);
  challenge->SetClosingTime(end - std::chrono::hours(1));
  challenge->SetStartTime(SC::UtcNow() - std::chrono::hours(1));
  return challenge;
}

// The member initialisers run before the constructor's body, so both shared systems exist by the
// time the catalogue's lambdas can be called. These return the fixture's own pointers, not new
// objects.
class ChallengeScreens : public RootTests::RootTest {
 protected:
  ChallengeScreens() {
    Quillarc::ServiceCatalogue catalogue;
    catalogue.systems["ChallengeSystem"] = [this](Quillarc::QuillarcSdk&) { return challenges; };
    catalogue.systems["AuthenticationSystem"] = [this](Quillarc::QuillarcSdk&) { return auth; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The overlay stays inactive until the configurations, the wheel and the challenge screens are
    // in place, so that the manager does not start half set up.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<Quillarc::ScreenManager>();
    Quillarc::SDKScreenConfiguration info;
    info._screenType = Quillarc::ScreenType::InfoPopup;
    info._isPopup = true;
    info._portrait = info._landscape = Platform::Template("InfoPopup", [](Platform::GameObject& root) {
      auto& popup = root.AddComponent<Quillarc::InfoPopupScreen>();
      popup._infoText = &Platform::GameObject::Create("Info", root.transform()).AddComponent<Platform::UI::Text>();
      popup._buttonOk = &Platform::GameObject::Create("Ok", root.transform()).AddComponent<Platform::UI::Button>();
    });
    // This replaces the whole list, so it has to come before AddChallengeScreens, whose additions
    // it could otherwise wipe out.
    screens->_screenConfigurations = {info};
    Platform::GameObject& wheel = Platform::GameObject::Create("SpinningWheel", overlay.transform());
    wheel.SetActive(false);
    screens->_spinningWheel = &wheel;
    Quillarc::UI::Challenges::AddChallengeScreens(*screens);
    overlay.SetActive(true);
    Tick();
    auth->SignInNow("me");
    // The name must stay "me", because GetCurrentUserProfile and GetCurrentUserPresence look up
    // "backend-me" and return null without this entry.
    challenges->AddPlayer("me", PresenceStatus::Online, 1, false);
    Tick();
  }
  // Null when no screen is open or when the top one is of another type, so one check covers both.
  template <typename T>
  T* Top() const {
    return dynamic_cast<T*>(screens->PeekScreen());
  }
  // Presses as a player could: a button that is unset, hidden by itself or a parent, or disabled
  // is left alone and gives false, which a test can assert.
  static bool Press(const Platform::Ref<Platform::UI::Button>& button) {
    Platform::UI::Button* control = button.Get();
    if (!control || !control->gameObject().activeInHierarchy() || !control->interactable()) return false;
    control->Press();
    return true;
  }
  // Does not look at interactable, so a disabled button can be shown while Press refuses it.
  static bool Shown(const Platform::Ref<Platform::UI::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
  }

  std::shared_ptr<StandInChallenges> challenges = std::make_shared<StandInChallenges>();
  std::shared_ptr<RootTests::StandInAuthenticationSystem> auth = std::make_shared<RootTests::StandInAuthenticationSystem>();
  Quillarc::ScreenManager* screens = nullptr;
};

}  // namespace ChallengeScreensTests
