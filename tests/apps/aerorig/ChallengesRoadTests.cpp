// Friend challenges between two devices, each signed in to its own account against one
// embedded back-end, through the services the program composes: one device creates a
// challenge and invites the other, both post their scores, the challenge settles once both
// have played every attempt, both claim their rank's reward; and a challenge notice that a
// player forges is refused by the back-end and, should one arrive, ignored by the receiver.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceServicesFixture.hpp"
#include "platform/backend/ApiResponseException.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/ChallengeSystem.hpp"
#include "quillarc/challenges/HiroChallengeService.hpp"
#include "quillarc/services/push/NotificationManager.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace {

namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace SC = Quillarc::Framework::Systems::Challenges;
using Quillarc::Framework::Systems::SystemStatus;

// Plays two devices against one back-end: the fixture boots both, signs them in and waits for
// their challenge systems, and each device's listener records what it hears. Calls into a device's
// services are mostly made inside that device's Run, and their outcome arrives later as a
// callback, so the tests poll the recorded lists with Until before reading them. SignInBoth has to
// come first in each test, since it fills in the user ids that invitations and scores are keyed
// by. The recorded lists are never cleared, so a test that waits for a further event has to
// compare sizes.
class Heard : public SC::IChallengeSystemListener {
 public:
  void OnChallengeCreated(bool success, const SC::DefinitionPtr&, const SC::ChallengePtr& challenge) override {
    // Failures are recorded too, so a test has to look at the flag before it uses the challenge,
    // which may then be unusable.
    created.emplace_back(success, challenge);
  }
  void OnInvitedToChallenge(const std::shared_ptr<SC::ChallengeNotificationInvitedToChallenge>& notification) override {
    invites.push_back(notification);
  }
  void OnOpponentScored(const std::shared_ptr<SC::ChallengeNotificationOpponentScorePosted>& notification) override {
    scored.push_back(notification);
  }
  void OnChallengeScoreSubmitted(bool success, const SC::ChallengePtr&) override { submitted.push_back(success); }
  // A null challenge is recorded as an empty id, so the call still counts as an attempt and shows
  // up when the list is compared.
  void OnAttemptChallenge(const SC::ChallengePtr& challenge) override { attempts.push_back(challenge ? challenge->Id() : ""); }
  void OnChallengeRewardClaimed(bool success, const SC::ChallengePtr& challenge) override {
    claimed.emplace_back(success, challenge);
  }
  std::vector<std::pair<bool, SC::ChallengePtr>> created, claimed;
  std::vector<std::string> attempts;
  std::vector<std::shared_ptr<SC::ChallengeNotificationInvitedToChallenge>> invites;
  std::vector<std::shared_ptr<SC::ChallengeNotificationOpponentScorePosted>> scored;
  std::vector<bool> submitted;
};

// One device's handles. Boot fills them and the fixture's destructor lets them go, both in code
// handed to the device; `backendId` stays empty until SignInBoth has run.
struct Phone {
  Platform::Realtime::Device* device = nullptr;
  std::shared_ptr<Auth::IAuthenticationSystem> auth;
  std::shared_ptr<Quillarc::Systems::Challenges::ChallengeSystem> challenges;
  std::shared_ptr<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider> backend;
  Heard heard;
  std::string backendId;
};

class ChallengesRoad : public AerorigTests::DeviceServices {
 protected:
  ChallengesRoad() : DeviceServices("challenges") {
    for (Phone* phone : {&a, &b}) Boot(*phone, phone == &a ? "phone-a" : "phone-b");
  }
  ~ChallengesRoad() override {
    // The listener is registered by its plain address and lives inside the phone, which is
    // destroyed before the base fixture. It has to be removed while it still exists, and before
    // the pointer to the challenge system is reset.
    for (Phone* phone : {&a, &b})
      phone->device->Run([&] {
        if (phone->challenges) phone->challenges->RemoveListener(&phone->heard);
        phone->challenges.reset();
        phone->backend.reset();
        phone->auth.reset();
      });
  }

  void Boot(Phone& phone, const std::string& name) {
    phone.device = &DeviceServices::Boot(name, [&] {
      phone.auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
      // The tests need the concrete class. If the registered system is of another type or absent,
      // the cast leaves null, which the checks here and in the destructor allow for and SignInBoth
      // reports.
      phone.challenges = std::dynamic_pointer_cast<Quillarc::Systems::Challenges::ChallengeSystem>(
          Quillarc::QuillarcSdk::FindSystem<SC::IChallengeSystem>());
      phone.backend = Quillarc::QuillarcSdk::Instance()
                          ->ProviderRegistry()
                          .GetProviderWithType<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>();
      if (phone.challenges) phone.challenges->AddListener(&phone.heard);
    });
  }

  void SignInBoth() {
    for (Phone* phone : {&a, &b}) {
      ASSERT_NE(phone->challenges, nullptr) << "the program's services start the challenge system";
      phone->device->Run([&] { EXPECT_TRUE(phone->auth->StartOrResume(nullptr)); });
    }
    // Both conditions are awaited on both devices, because sign-in is only started above. The
    // active account is dereferenced after this wait, when the sign-in has had its effect.
    ASSERT_TRUE(Until([&] {
      return a.challenges->Status() == SystemStatus::Available && b.challenges->Status() == SystemStatus::Available &&
             a.challenges->IsInitialisedForUser() && b.challenges->IsInitialisedForUser();
    }));
    for (Phone* phone : {&a, &b}) phone->backendId = phone->auth->CurrentActiveAccount()->BackendUserId();
  }

  void Post(Phone& phone, const SC::ChallengePtr& challenge, std::int64_t score) {
    // Earlier posts leave entries behind, so waiting for a non-empty list would return at once on
    // a second post. With one entry already there, this waits for the second.
    const std::size_t before = phone.heard.submitted.size();
    phone.device->Run([&] { phone.challenges->SubmitScoreAsync(challenge, score, "{}"); });
    ASSERT_TRUE(Until([&] { return phone.heard.submitted.size() > before; }));
    EXPECT_TRUE(phone.heard.submitted.back());
  }

  Phone a, b;
};

TEST_F(ChallengesRoad, OneDeviceChallengesTheOtherBothPlayAndBothClaimTheirRanksReward) {
  SignInBoth();
  std::vector<SC::DefinitionPtr> definitions = a.challenges->GetChallengeDefinitions();
  ASSERT_FALSE(definitions.empty()) << "the back-end's default challenge";

  // The creator's own id is on the list beside the invited one, and the challenge is then expected
  // to hold two participants.
  a.device->Run([&] { a.challenges->CreateChallengeAsync(definitions.front(), 2, 2, 3600, {b.backendId, a.backendId}); });
  ASSERT_TRUE(Until([&] { return !a.heard.created.empty(); }));
  ASSERT_TRUE(a.heard.created.front().first);
  SC::ChallengePtr mine = a.heard.created.front().second;
  EXPECT_EQ(mine->Participants().size(), 2u);
  EXPECT_EQ(mine->MaxAttempts(), 2);
  EXPECT_EQ(mine->State(), SC::ChallengeState::Open);

  ASSERT_TRUE(Until([&] { return !b.heard.invites.empty(); })) << "the invitation reaches the other device";
  SC::ChallengePtr theirs = b.heard.invites.front()->Challenge();
  EXPECT_EQ(theirs->Id(), mine->Id());
  EXPECT_EQ(b.heard.invites.front()->FromUserId(), a.backendId);
  // Compares pointers, not contents. `theirs` is therefore the very instance the system keeps, and
  // its state can be read through it further down without fetching it again.
  EXPECT_EQ(b.challenges->GetChallenge(mine->Id()), theirs) << "the cached instance is handed on";

  Post(a, mine, 4);
  ASSERT_TRUE(Until([&] { return !b.heard.scored.empty(); }));
  EXPECT_EQ(b.heard.scored.front()->CurrentRank(), 1);
  Post(b, theirs, 5);
  // Attempts add up: 4 + 5000000000 gives the 5000000004 expected below, which is beyond 32 bits.
  // The other player's 5 + 1 = 6 leaves this device in first place.
  Post(a, mine, 5000000000LL);  // scores keep 64 bits
  Post(b, theirs, 1);
  EXPECT_EQ(mine->GetScore(a.backendId)->Score(), 5000000004LL);

  // Both have played both attempts: the challenge is settled and both ranks pay.
  ASSERT_TRUE(Until([&] {
    return a.challenges->GetChallenge(mine->Id())->State() == SC::ChallengeState::HasReward &&
           theirs->State() == SC::ChallengeState::HasReward;
  }));
  // Read before any claim, so the reward is still counted; each device's count has to be back at 0
  // after its own claim.
  EXPECT_EQ(a.challenges->UnclaimedRewardCount().Value(), 1);
  for (Phone* phone : {&a, &b}) {
    phone->device->Run([&] { phone->challenges->ClaimRewardAsync(phone->challenges->GetChallenge(mine->Id())); });
    ASSERT_TRUE(Until([&] { return !phone->heard.claimed.empty(); }));
    ASSERT_TRUE(phone->heard.claimed.front().first);
    const auto& reward = phone->heard.claimed.front().second->Reward;
    ASSERT_NE(reward, nullptr);
    // The first device won with 5000000004 against 6, so it gets the 100 of rank one and the
    // second device the 25 of rank two.
    EXPECT_EQ(reward->RewardedCurrencies()->find("FreeCurrency")->second, phone == &a ? 100 : 25);
    EXPECT_EQ(phone->challenges->UnclaimedRewardCount().Value(), 0);
  }
}

TEST_F(ChallengesRoad, AForgedChallengeNoticeIsRefusedByTheBackEndAndIgnoredByTheReceiver) {
  SignInBoth();
  const std::size_t invitesBefore = b.heard.invites.size();
  // A player's device asks the back-end to deliver an invitation in the back-end's name.
  std::optional<Quillarc::Framework::Task<Platform::Backend::ApiRpc>> call;
  a.device->Run([&] {
    auto session = a.backend->NakamaSessionManager()->Session().Value();
    nlohmann::json forged{{"target_user_id", b.backendId},
                          {"code", 101},
                          {"subject", "ChallengeInvite"},
                          {"content", {{{"key", "Challenge"}, {"value", "{\"id\":\"fake\"}"}}}}};
    call = a.backend->NakamaClient()->RpcAsync(session, "RPC_SEND_NOTIFICATION", forged.dump());
  });
  ASSERT_TRUE(Until([&] { return call->IsCompleted(); }));
  // Stays 0 if the call goes through without an exception, so an accepted forgery fails the
  // comparison with 400.
  int status = 0;
  try {
    call->Result();
  } catch (const Platform::Backend::ApiResponseException& error) {
    status = error.StatusCode();
  }
  EXPECT_EQ(status, 400);
  // Should a player's notice with a challenge code get through all the same, the receiver drops it.
  b.device->Run([&] {
    auto service = b.backend->GetService<Quillarc::Framework::Services::Challenges::IChallengeService>();
    // The notice is handed straight to the concrete service, so this half of the test does not
    // depend on the back-end letting it through.
    auto* hiro = dynamic_cast<Quillarc::Providers::HeroicLabs::Services::Challenges::HiroChallengeService*>(service.get());
    ASSERT_NE(hiro, nullptr);
    Platform::Backend::ApiNotification notice;
    notice.code = 101;
    // The sender is an ordinary player's id, while the code is the same 101 as in the forged
    // request above.
    notice.sender_id = a.backendId;
    notice.content = R"({"FromUserId":"someone","Challenge":"{\"id\":\"fake\"}"})";
    hiro->OnInAppNotificationReceived(notice);
  });
  // Nothing can be awaited when nothing should happen, so 60 frames are run to give a wrongly
  // accepted notice time to reach the listener.
  Frames(60);
  EXPECT_EQ(b.heard.invites.size(), invitesBefore);
  EXPECT_EQ(b.challenges->GetChallenge("fake"), nullptr);
}

TEST_F(ChallengesRoad, AChallengeNoticeThePlayerOpensAsksTheGameToPlayThatChallenge) {
  SignInBoth();
  std::vector<SC::DefinitionPtr> definitions = a.challenges->GetChallengeDefinitions();
  ASSERT_FALSE(definitions.empty());
  a.device->Run([&] { a.challenges->CreateChallengeAsync(definitions.front(), 1, 2, 3600, {b.backendId, a.backendId}); });
  ASSERT_TRUE(Until([&] { return !b.heard.invites.empty(); }));
  const std::string id = b.heard.invites.front()->Challenge()->Id();
  // The device's push facade hands the notices to the challenge service the program registered.
  using Quillarc::Framework::Systems::PushNotifications::NotificationManager;
  // Builds two notices that differ only in message id and opened flag, so a difference in outcome
  // comes from those. For a challenge `c1` the payload reads `{"ChallengeInstanceId":"c1"}`.
  const auto notice = [&](bool opened) {
    Platform::Messaging::RemoteMessage message;
    message.messageId = opened ? "opened" : "shown";
    message.data = {{"subject", "challenge_invite"}, {"payload", R"({"ChallengeInstanceId":")" + id + R"("})"}};
    message.notificationOpened = opened;
    b.device->Run([&] { NotificationManager::Instance().OnMessageReceived(message); });
  };
  // Called before either notice, so the empty list after the first one cannot be put down to the
  // game not being ready.
  b.device->Run([&] { b.challenges->SetReadyToAttemptChallenges(); });
  // The shown notice has to go first: the list is never cleared, so after the opened one it could
  // no longer be seen to be empty.
  notice(false);
  Frames(30);
  EXPECT_TRUE(b.heard.attempts.empty()) << "a notice only shown asks for nothing";
  notice(true);
  ASSERT_TRUE(Until([&] { return !b.heard.attempts.empty(); }));
  // Comparing the whole list also shows that no second request had been recorded by then.
  EXPECT_EQ(b.heard.attempts, std::vector<std::string>{id});
}

}  // namespace
