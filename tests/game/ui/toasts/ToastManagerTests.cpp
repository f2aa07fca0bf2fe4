// The toasts: what holds them back, which kinds a race lets through, the party-join toast
// that waits for its leader's name, invites withdrawn before or while they show, and friends
// coming online.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/player/SettingsManager.hpp"
#include "game/race/ZoneTestSupport.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/toasts/ToastManager.hpp"
#include "game/ui/toasts/ToastUI.hpp"
#include "platform/engine/ui/Text.hpp"

namespace UITests {
namespace {

using SKV::Managers::InboxCategory;
using SKV::Managers::Message;
using SKV::Managers::SettingsManager;
using SKV::Managers::Toast;
using SKV::Managers::ToastManager;
using Type = Toast::Type;

// Takes the real manager's place by carrying its class name, under which the factory registers it.
// Tests fill the set to decide who is a friend, and call the listener directly to play the part of
// the server.
class FakeFriendManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IFriendManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.FriendManager";
  bool IsFriend(const std::string& userId) const override { return friends.count(userId) > 0; }
  void AddListener(SKV::Managers::IFriendManagerListener* l) override { listener = l; }
  // Holds a single listener and forgets it whichever pointer is passed in, which is enough while
  // one object subscribes.
  void RemoveListener(SKV::Managers::IFriendManagerListener*) override { listener = nullptr; }
  std::set<std::string> friends;
  SKV::Managers::IFriendManagerListener* listener = nullptr;
};

// Stands in for the inbox. Tests edit invitesFrom to make invites appear or vanish, raise events
// through the listener, and read what was sent back from a log of strings.
class FakeMessageManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IMessageManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.MessageManager";
  void AddListener(SKV::Managers::IMessageManagerListener* l) override { listener = l; }
  void RemoveListener(SKV::Managers::IMessageManagerListener*) override { listener = nullptr; }
  // Looks only at the party invite bit, so a mask that combines it with other categories still
  // matches. A mask without that bit gets false, whatever invitesFrom holds.
  bool InboxContains(const std::string& userId, InboxCategory categories) const override {
    return (static_cast<int>(categories) & static_cast<int>(InboxCategory::ReceivedPartyInvite)) &&
           invitesFrom.count(userId) > 0;
  }
  std::int32_t InboxCount(InboxCategory) const override { return 0; }
  bool SendPartyInvite(const std::string& userId) override {
    sent.push_back("invite " + userId);
    return true;
  }
  bool SendPartyJoinRequest(const std::string& userId) override {
    sent.push_back("join " + userId);
    return true;
  }
  bool SendPartyInviteResponse(const std::string& senderId, bool accept) override {
    // Accepting an invite from "a" is logged as "accept a" and declining it as "decline a", so one
    // list covers the order, kind and target of every send.
    sent.push_back(std::string(accept ? "accept " : "decline ") + senderId);
    return true;
  }
  std::set<std::string> invitesFrom;
  std::vector<std::string> sent;
  SKV::Managers::IMessageManagerListener* listener = nullptr;
};

class ToastTest : public ZoneTests::ZoneFixture {
 protected:
  // The base constructor is handed the registration function, and the lookups come after it
  // because they find the fakes by type. A lookup that fails leaves a null pointer, hence the null
  // checks in some tests.
  ToastTest() : ZoneFixture(&RegisterToastManagers) {
    toasts = SKV::GameManager::Get<ToastManager>();
    friends = SKV::GameManager::Get<FakeFriendManager>();
    messages = SKV::GameManager::Get<FakeMessageManager>();
    settings = SKV::GameManager::Get<SettingsManager>();
    player = MakePlayer("Player", {0.0f, 1.0f, 50.0f});
    MakeLapRace(player, 3);
  }
  static void RegisterToastManagers() {
    using SKV::Managers::GameSystemFactory;
    RegisterZoneManagers();
    SKV::UI::RegisterInterface();
    GameSystemFactory::Register(FakeLocalizationManager::kClassName,
                                [] { return std::make_unique<FakeLocalizationManager>(); });
    GameSystemFactory::Register(FakeFriendManager::kClassName, [] { return std::make_unique<FakeFriendManager>(); });
    GameSystemFactory::Register(FakeMessageManager::kClassName, [] { return std::make_unique<FakeMessageManager>(); });
    GameSystemFactory::Register("SKV.Managers.SettingsManager", [] { return std::make_unique<SettingsManager>(); });
  }

  static Message From(const std::string& id, const std::string& name) {
    Message message;
    message.Content.SenderUserID = id;
    message.Content.SenderDisplayName = name;
    return message;
  }
  // Gives None for a missing view, a hidden view and a view without a toast alike, so expecting
  // None says only that the player sees nothing.
  Type Shown() const {
    const SKV::UI::ToastUI* view = toasts->View();
    return view && view->IsVisible() && view->CurrentToast() ? view->CurrentToast()->type : Type::None;
  }
  // Dereferences the view unchecked, so call it only once a toast is known to show.
  std::string ShownText() const { return toasts->View()->_message->text(); }
  // Adding a half before the cast rounds to the nearest whole frame. With a step of 1/60 s, 0.5 s
  // becomes 30.5 and is cut to 30, even if the division lands slightly under 30.
  void TickFor(float seconds) { Tick(static_cast<int>(seconds / RaceTests::kStep + 0.5f)); }

  ToastManager* toasts = nullptr;
  FakeFriendManager* friends = nullptr;
  FakeMessageManager* messages = nullptr;
  SettingsManager* settings = nullptr;
  RaceTests::Racer player;
};

TEST_F(ToastTest, TheLobbyHoldsToastsBackAndTheRaceLetsOnlyAnswerableOnesThrough) {
  ASSERT_NE(toasts, nullptr);
  ASSERT_NE(toasts->View(), nullptr);
  ASSERT_NE(friends->listener, nullptr);
  states->ChangeState(SKV::EGameplayState::NotStarted);
  // The removal is queued ahead of the request on purpose: the request can show later only if the
  // entry in front of it gets out of the way.
  friends->listener->OnFriendRemovedCallback({"f1", "", "Fay"});
  friends->listener->OnFriendRequestReceived({"r1", "Rob"});
  TickFor(0.5f);
  EXPECT_EQ(Shown(), Type::None);
  // Both are still in the queue, so the lobby delays toasts and does not discard them.
  EXPECT_EQ(toasts->Queue().size(), 2u);

  // Once the race runs, the removal is dropped when its turn comes and the request shows.
  states->ChangeState(SKV::EGameplayState::Play);
  TickFor(0.5f);
  EXPECT_EQ(Shown(), Type::FriendRequestReceived);
  EXPECT_TRUE(toasts->Queue().empty());
  EXPECT_NE(ShownText().find("Rob"), std::string::npos);
}

TEST_F(ToastTest, AMemberJoiningWaitsForTheirNameWhichShowsAsTyped) {
  states->ChangeState(SKV::EGameplayState::LevelComplete);
  const SKV::Party party{"p", {SKV::PartyMember{{"me"}}, SKV::PartyMember{{"newcomer"}}}, "me"};
  // The member carries an id and no name, so this toast cannot be worded until member data with
  // the same id arrives.
  toasts->OnUserJoinedParty(SKV::PartyMember{{"newcomer"}}, party);
  toasts->OnLinked(Quillarc::Framework::Systems::AccountLinking::AccountLinkType::Discord);
  Tick();
  // The link's result was ready first and goes ahead.
  EXPECT_EQ(Shown(), Type::Message);
  // Long enough for the link message to run out. Nothing follows it, which shows that the join
  // toast is still waiting for its name.
  TickFor(4.0f);
  EXPECT_EQ(Shown(), Type::None);

  // Data of someone else completes nothing.
  toasts->OnMemberDataReceived("other", {"other", "Other"});
  TickFor(0.5f);
  EXPECT_EQ(Shown(), Type::None);
  toasts->OnMemberDataReceived("newcomer", {"newcomer", "<b>Boss</b>"});
  TickFor(0.5f);
  ASSERT_EQ(Shown(), Type::PartyMemberJoined);
  // The name's opening angle bracket is wrapped in a noparse pair of its own, so the label prints
  // the typed tag as plain characters and does not turn the name bold.
  EXPECT_NE(ShownText().find("<noparse><</noparse>b>Boss"), std::string::npos) << ShownText();
  EXPECT_EQ(ShownText().find("<b>Boss"), std::string::npos) << ShownText();
}

TEST_F(ToastTest, AWithdrawnInviteGoesAtOnceWhileShownAndForNoTimeWhileQueued) {
  states->ChangeState(SKV::EGameplayState::LevelComplete);
  // InboxContains answers true for both senders until this set is cleared, so the invites count as
  // standing when they are announced.
  messages->invitesFrom = {"a", "b"};
  messages->listener->OnPartyInviteReceived(From("a", "Ann"));
  messages->listener->OnPartyInviteReceived(From("b", "Ben"));
  Tick();
  ASSERT_EQ(Shown(), Type::PartyInviteReceived);
  EXPECT_EQ(toasts->View()->CurrentToast()->context, "a");

  // Ann withdraws while her toast shows, Ben while his waits.
  messages->invitesFrom.clear();
  // The update itself carries null. What has changed is the set behind InboxContains, so the
  // withdrawal shows up by asking the inbox about each sender again.
  messages->listener->OnInboxUpdated(nullptr);
  Tick();
  // Ann's toast is ended by running its timer out, while Ben's keeps its place in the queue with a
  // duration of zero. That is why the queue still holds one entry here.
  EXPECT_LE(toasts->View()->DisplayTimer(), 0.0f);
  ASSERT_EQ(toasts->Queue().size(), 1u);
  EXPECT_FLOAT_EQ(toasts->Queue()[0]->duration, 0.0f);
  // Accepting an invite that has been withdrawn must send no answer, even though the toast object
  // and its callback still exist.
  toasts->Queue()[0]->onAccept();
  EXPECT_TRUE(messages->sent.empty());
  TickFor(0.5f);
  EXPECT_EQ(Shown(), Type::None);
}

TEST_F(ToastTest, NotificationsOffQueueNothingAndOnlyFriendsNotRacingWithUsAreAnnounced) {
  ASSERT_NE(settings, nullptr);
  const auto inApp = SettingsManager::ESettingFlags::InAppNotificationsEnabled;
  toasts->OnDeepLinkFriendRequestError("x");
  settings->UpdateToggleSetting(inApp, false);
  toasts->OnDeepLinkFriendRequestError("x");
  // Two errors were raised, but the second came with notifications off and left no entry, so the
  // count stays at one.
  EXPECT_EQ(toasts->Queue().size(), 1u);
  settings->UpdateToggleSetting(inApp, true);

  // Queued before the switch, it still shows; the friend in this race never does.
  states->ChangeState(SKV::EGameplayState::LevelComplete);
  onboarding->CompleteState(SKV::Managers::OnboardingState::FirstOnlineRace);
  // Both ids are friends, so the only difference between the two announcements below is that the
  // racer in this race is given the id "pal".
  friends->friends = {"pal", "mate"};
  player.racer->UserID = "pal";
  messages->listener->OnFriendOnlineReceived(From("pal", "Pal"));
  Tick();
  EXPECT_EQ(Shown(), Type::DeepLinkFriendRequestError);
  // Outlasts the error toast. The empty queue then proves that the announcement for "pal" was
  // dropped and is not just waiting its turn.
  TickFor(3.5f);
  EXPECT_EQ(Shown(), Type::None);
  EXPECT_TRUE(toasts->Queue().empty());

  // A friend who is not in this race is announced.
  messages->listener->OnFriendOnlineReceived(From("mate", "Mate"));
  TickFor(0.5f);
  EXPECT_EQ(Shown(), Type::FriendOnline);
}

}  // namespace
}  // namespace UITests
