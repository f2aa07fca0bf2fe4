// Who a direct message is from: the back end stamps its sender, and the account named inside
// the payload is believed only once the profile service says it is that sender's. A message
// whose payload names someone else is dropped, and the honest senders' messages stay.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/GameCoreFixture.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/party/MessageManager.hpp"
#include "game/party/MessagePayload.hpp"

namespace {

using namespace SKV::Managers;
using Quillarc::Framework::Systems::Messaging::DirectMessage;

class MessageSenderTest : public GameCoreTests::GameCoreFixture {
 protected:
  MessageSenderTest() {
    MessageManager::Register();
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

}  // namespace
