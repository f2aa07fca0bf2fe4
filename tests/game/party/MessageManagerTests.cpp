// Who a direct message is from: the back end stamps its sender, and the account named inside
// the payload is believed only once the profile service says it is that sender's. A message
// whose payload names someone else is dropped, and the honest senders' messages stay.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/FakeManagers.hpp"
#include "../core/GameCoreFixture.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/SessionsHandler.hpp"
#include "game/party/MessageManager.hpp"
#include "game/party/MessagePayload.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"

namespace {

using namespace SKV::Managers;
using Quillarc::Framework::Systems::Messaging::DirectMessage;

class MessageSenderTest : public GameCoreTests::GameCoreFixture {
 protected:
  // `registerMore` registers other managers before the roots are built; `more` is one more
  // services system.
  explicit MessageSenderTest(void (*registerMore)() = nullptr,
                             std::shared_ptr<Quillarc::Framework::Systems::ISystem> more = nullptr) {
    MessageManager::Register();
    if (registerMore) registerMore();
    if (more) moreSystems.push_back(std::move(more));
    Boot();
    messages = SKV::GameManager::Get<MessageManager>();
  }
  void SetUp() override { ASSERT_NE(messages, nullptr); }

  // A party invite whose payload says it is from `claimed`, stamped by the back end as sent
  // by the back-end user `stampedBy` (the profile service knows user X as "backend-X").
  void Receive(const std::string& stampedBy, const std::string& claimed) {
    MessageContent content;
    content.SenderUserID = claimed;
    content.SenderDisplayName = "Pilot " + claimed;
    content.Secret = "party of " + stampedBy;
    DirectMessage direct;
    direct.SenderId = stampedBy;
    direct.Subject = "PARTY_INVITE";
    direct.Code = NOTIFICATION_CODE_REQUEST;
    direct.Content = nlohmann::json{{"details", WriteMessageContent(content)}}.dump();
    messages->OnDirectMessageReceived(direct);
  }
  std::string HeldSecret(const std::string& from) {
    const Inbox::Map& held = messages->GetInboxList(InboxCategory::ReceivedPartyInvite);
    auto it = held.find(from);
    return it == held.end() ? std::string("(none)") : it->second.Content.Secret.value_or("");
  }

  MessageManager* messages = nullptr;
};

TEST_F(MessageSenderTest, AMessageActsOnlyAsItsStampedSenderAndOneNamingAnotherIsDropped) {
  // Mallory's game names Alice as the inviter: the profile service says Alice is another user.
  Receive("backend-mallory", "alice");
  EXPECT_EQ(messages->ForgedMessagesDropped(), 1);
  EXPECT_EQ(messages->InboxCount(InboxCategory::ReceivedPartyInvite), 0);

  // Alice's own invite is held under her account.
  Receive("backend-alice", "alice");
  EXPECT_EQ(HeldSecret("alice"), "party of backend-alice");

  // Once a sender is known, its messages naming someone else are dropped without asking again,
  // and they change nothing of what the honest sender's message left.
  const std::size_t asked = profiles->requests.size();
  Receive("backend-alice", "bob");
  EXPECT_EQ(profiles->requests.size(), asked) << "a known sender is not looked up again";
  EXPECT_EQ(messages->ForgedMessagesDropped(), 2);
  Receive("backend-mallory", "alice");
  EXPECT_EQ(messages->ForgedMessagesDropped(), 3);
  EXPECT_EQ(HeldSecret("alice"), "party of backend-alice");
  EXPECT_EQ(HeldSecret("bob"), "(none)");

  // Mallory speaking for herself is heard, under her own account.
  Receive("backend-mallory", "mallory");
  EXPECT_EQ(HeldSecret("mallory"), "party of backend-mallory");
  EXPECT_EQ(messages->InboxCount(InboxCategory::ReceivedPartyInvite), 2);
}

TEST_F(MessageSenderTest, AMessageWhoseSenderCannotBeConfirmedIsNotActedOn) {
  // The profile service finds no one: nothing is believed.
  profiles->answerAtOnce = false;
  Receive("backend-dave", "dave");
  ASSERT_FALSE(profiles->requests.empty());
  profiles->AnswerWith(profiles->requests.size() - 1,
                       std::make_shared<GameCoreTests::ProfileRecords::PublicProfilesResult>(),
                       GameCoreTests::Profiles::UserProfileError::None);
  EXPECT_EQ(HeldSecret("dave"), "(none)");
  EXPECT_EQ(messages->ForgedMessagesDropped(), 1);
  // Without a profile service to ask, a stranger's message is not acted on either.
  profiles->refuse = true;
  Receive("backend-erin", "erin");
  EXPECT_EQ(HeldSecret("erin"), "(none)");
  // A message without a stamped sender is never acted on.
  profiles->refuse = false;
  profiles->answerAtOnce = true;
  Receive("", "frank");
  EXPECT_EQ(HeldSecret("frank"), "(none)");
}

// Strangers' messages cannot make the game ask the profile service without end: a few wait to
// be checked at a time, and the rest are dropped until the answers come.
TEST_F(MessageSenderTest, SenderChecksOfStrangersAreCapped) {
  profiles->answerAtOnce = false;
  for (int i = 0; i < 40; ++i) Receive("backend-stranger-" + std::to_string(i), "stranger-" + std::to_string(i));
  EXPECT_EQ(profiles->requests.size(), MessageManager::kMaxSenderChecks);
  EXPECT_EQ(messages->PendingSenderChecks(), MessageManager::kMaxSenderChecks);
  // An answer frees a place for the next stranger.
  profiles->AnswerWith(0, std::make_shared<GameCoreTests::ProfileRecords::PublicProfilesResult>(),
                       GameCoreTests::Profiles::UserProfileError::None);
  EXPECT_EQ(messages->PendingSenderChecks(), MessageManager::kMaxSenderChecks - 1);
  Receive("backend-late", "late");
  EXPECT_EQ(profiles->requests.size(), MessageManager::kMaxSenderChecks + 1);
}

// Pushes reach the game: every one is taken (the push system keeps none), a tapped one becomes
// a memo for the game to act on, and the push that launched the game, which came before anyone
// listened, is taken at start.
class PushMemoTest : public GameCoreTests::GameCoreFixture {
 protected:
  PushMemoTest() {
    push->queued.push_back({"launching", PartyRequestPush("leader-account"), true});
    MessageManager::Register();
    Boot();
    messages = SKV::GameManager::Get<MessageManager>();
  }
  static std::map<std::string, std::string> PartyRequestPush(const std::string& target) {
    Message invite;
    invite.Subject = MessageSubjects::PARTY_REQUEST;
    invite.Code = NOTIFICATION_CODE_REQUEST;
    invite.Content.SenderUserID = target;
    invite.Content.TargetUserID = target;
    invite.Content.Secret = "the-party";
    return CreatePushMessagePayload(invite);
  }
  MessageManager* messages = nullptr;
};

TEST_F(PushMemoTest, ATappedPushBecomesAMemoAndEveryPushIsTaken) {
  ASSERT_NE(messages, nullptr);
  ASSERT_EQ(messages->QueuedMemos().size(), 1u) << "the launching push";
  EXPECT_EQ(messages->QueuedMemos()[0].Subject, MessageSubjects::PARTY_REQUEST);
  EXPECT_EQ(messages->QueuedMemos()[0].Content.TargetUserID.value_or(""), "leader-account");
  EXPECT_TRUE(push->queued.empty());

  // Seen in the tray and not tapped: taken, and nothing follows.
  EXPECT_TRUE(push->Deliver(PartyRequestPush("friend-account"), false));
  EXPECT_EQ(messages->QueuedMemos().size(), 1u);
  // Tapped but unreadable: taken and dropped.
  EXPECT_TRUE(push->Deliver({{"code", "three"}, {"subject", "PARTY_REQUEST"}, {"content", "{}"}}, true));
  EXPECT_EQ(messages->QueuedMemos().size(), 1u);
  // Tapped: a memo aimed at the player who asked.
  EXPECT_TRUE(push->Deliver(PartyRequestPush("friend-account"), true));
  ASSERT_EQ(messages->QueuedMemos().size(), 2u);
  EXPECT_EQ(messages->QueuedMemos()[1].Content.TargetUserID.value_or(""), "friend-account");
  EXPECT_TRUE(push->queued.empty());
}

// The game asks for the push permission itself, once per player: in a menu, once the player is
// past the first tutorial race.
TEST_F(PushMemoTest, ThePushPermissionIsAskedOnceInTheMenusAfterTheTutorial) {
  SignIn("player");
  states->ChangeState(SKV::EMenusState::Hub);
  Tick(5);
  EXPECT_TRUE(push->permissionAsked.empty()) << "still before the first tutorial race";
  onboarding->CompleteState(OnboardingState::Completed);
  states->ChangeState(SKV::EGameplayState::Play);
  Tick(5);
  EXPECT_TRUE(push->permissionAsked.empty()) << "not in a race";
  states->ChangeState(SKV::EMenusState::Hub);
  Tick(5);
  EXPECT_EQ(push->permissionAsked, (std::vector<float>{MessageManager::kPushPermissionDelay}));
  EXPECT_TRUE(profile->GetPushPermissionFlag());
  states->ChangeState(SKV::EMenusState::Garage);
  Tick(5);
  EXPECT_EQ(push->permissionAsked.size(), 1u);
}

// Who gets the code of the session the player races in: a friend or an invited player, and
// never for a private race.
namespace Messaging = Quillarc::Framework::Systems::Messaging;

class SentMessages : public GameCoreTests::FakeListenedSystem<Messaging::IMessagingSystem, Messaging::IMessagingSystemListener> {
 public:
  SentMessages() : FakeListenedSystem("MessagingSystem", GameCoreTests::QF::Systems::SystemType::Messaging) {}
  int UnreadCount() const override { return 0; }
  void GetMessageListAsync(std::any, int, bool, std::optional<std::string>) override {}
  void MarkMessageReadAsync(std::any, std::string) override {}
  void DeleteMessagesAsync(std::any, std::vector<std::string>) override {}
  void ButtonClickURLOpen(Messaging::IInboxMessage&, const std::string&) override {}
  void ShowInterstitial(std::any, const std::string&) override {}
  void ShowLocalInterstitial(std::any, const std::string&, const Messaging::MessagingSystemCrossPromo&) override {}
  void SendDirectMessage(std::string target, std::string subject, std::int32_t code,
                         std::vector<std::pair<std::string, std::string>> content, bool, std::any) override {
    Sent message{std::move(target), std::move(subject), code, {}};
    for (const auto& [key, value] : content)
      if (key == "details") message.content = ReadMessageContent(value).value_or(MessageContent{});
    sent.push_back(std::move(message));
  }
  struct Sent {
    std::string target;
    std::string subject;
    std::int32_t code;
    MessageContent content;
  };
  std::vector<Sent> sent;
};

// The player's device in a race of its own, as matchmaking leaves it.
class RacingNetworkManager : public NetworkManager {
 public:
  bool IsNetworked() const override { return true; }
};

class Friends : public GameCoreTests::FakeFriendManager {
 public:
  bool TryGetFriend(const std::string& userId, FriendData& data) const override {
    if (!friends.count(userId)) return false;
    data.UserId = userId;
    return true;
  }
};

class RoomRequestTest : public MessageSenderTest {
 protected:
  static void RegisterManagers() {
    GameSystemFactory::Register("NetworkManager", [] { return std::make_unique<RacingNetworkManager>(); });
    GameSystemFactory::Register("FriendManager", [] { return std::make_unique<Friends>(); });
  }
  RoomRequestTest() : MessageSenderTest(&RoomRequestTest::RegisterManagers, std::make_shared<SentMessages>()) {
    messaging = std::dynamic_pointer_cast<SentMessages>(moreSystems.back());
    network = SKV::GameManager::Get<NetworkManager>();
    friends = SKV::GameManager::Get<Friends>();
  }
  void SetUp() override {
    MessageSenderTest::SetUp();
    ASSERT_NE(network, nullptr);
    ASSERT_NE(friends, nullptr);
    network->Sessions()->SetChosenSession("QWER");
    network->SetUsedRegion("eu");
    friends->friends = {"alice"};
  }
  // A room request stamped as sent by `stampedBy`, on this game's version; the answer sent back.
  std::optional<SentMessages::Sent> Ask(const std::string& stampedBy, const std::string& claimed) {
    MessageContent content;
    content.SenderUserID = claimed;
    content.SenderDisplayName = "Pilot " + claimed;
    content.Version = network->GameVersion();
    DirectMessage direct;
    direct.SenderId = stampedBy;
    direct.Subject = "ROOM_REQUEST";
    direct.Code = NOTIFICATION_CODE_REQUEST;
    direct.Content = nlohmann::json{{"details", WriteMessageContent(content)}}.dump();
    const std::size_t before = messaging->sent.size();
    messages->OnDirectMessageReceived(direct);
    if (messaging->sent.size() == before) return std::nullopt;
    return messaging->sent.back();
  }

  std::shared_ptr<SentMessages> messaging;
  NetworkManager* network = nullptr;
  Friends* friends = nullptr;
};

TEST_F(RoomRequestTest, OnlyAFriendLearnsTheCodeAndNeverThatOfAPrivateRace) {
  auto answer = Ask("backend-alice", "alice");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->target, "alice");
  EXPECT_EQ(answer->subject, "ROOM_REQUEST");
  EXPECT_EQ(answer->code, NOTIFICATION_CODE_ACCEPT);
  EXPECT_EQ(answer->content.Secret.value_or(""), "QWER");
  EXPECT_EQ(answer->content.Region.value_or(""), "eu");

  // A stranger asking is turned down without the code.
  answer = Ask("backend-mallory", "mallory");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->code, NOTIFICATION_CODE_DECLINE);
  EXPECT_FALSE(answer->content.Secret.has_value() && !answer->content.Secret->empty());

  // A stranger naming the friend in the payload is not answered as the friend.
  answer = Ask("backend-mallory", "alice");
  EXPECT_FALSE(answer && answer->code == NOTIFICATION_CODE_ACCEPT);

  // In a private race even a friend gets no code.
  network->SetIsPrivateSession(true);
  answer = Ask("backend-alice", "alice");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->code, NOTIFICATION_CODE_DECLINE);
  EXPECT_FALSE(answer->content.Secret.has_value() && !answer->content.Secret->empty());
}

}  // namespace
