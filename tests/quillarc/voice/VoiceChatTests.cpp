/*
 * Drives the voice chat system against a simulated cloud, with one or more devices sharing a clock
 * that moves by frames. A typical test adds and starts its devices, gives a command and then runs
 * frames until the system settles, since joins and leaves finish in later frames and not inside
 * the call. Results are checked from three sides: the system's own state, the callbacks a listener
 * recorded, and the cloud's view of the lobby and the call. Failures are set up in the cloud or in
 * the platform's permissions before the command that is to meet them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "quillarc/voice/VoiceFixture.hpp"
#include "quillarc/voice/presence/DiscordUserPresenceService.hpp"

using namespace VoiceTests;
using Quillarc::Framework::Services::VoiceChat::IVoiceChatParticipant;
using Quillarc::Framework::Services::VoiceChat::ParticipantList;
using Quillarc::Framework::Services::VoiceChat::VoiceChatError;
using Quillarc::Framework::Systems::VoiceChat::VoiceChatLeaveReason;
using Quillarc::Framework::Systems::VoiceChat::VoiceChatStatus;

namespace {

// Records callbacks so that a test can compare them after some frames. Failures and leave reasons
// are kept in order, so comparing a whole vector also proves that nothing else was reported. The
// system holds a plain pointer to this object, which lives on the test's stack, while the fixture
// still runs frames during teardown; that is why tests remove the listener before they end.
class Events : public Quillarc::Framework::Systems::VoiceChat::IVoiceChatSystemListener {
 public:
  void OnJoinedVoiceChat() override { ++joined; }
  void OnJoinVoiceChatFailed(VoiceChatError error) override { joinFailures.push_back(error); }
  void OnLeftVoiceChat(VoiceChatLeaveReason reason) override { left.push_back(reason); }
  void OnLeaveVoiceChatFailed(VoiceChatError error) override { leaveFailures.push_back(error); }
  void OnParticipantListUpdated(const ParticipantList& participants) override { lastCount = static_cast<int>(participants.size()); }
  void OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& p) override {
    // The local participant is skipped, so both flags describe the remote one updated last. With
    // two remote participants they would overwrite each other, so these flags suit tests with two
    // devices.
    if (!p->IsLocal()) {
      speaking = p->IsSpeaking();
      muted = p->IsMuted();
    }
  }
  int joined = 0;
  std::vector<VoiceChatError> joinFailures, leaveFailures;
  std::vector<VoiceChatLeaveReason> left;
  // Starts at -1 to tell "no list received yet" from an empty list, which gives 0.
  int lastCount = -1;
  bool speaking = false;
  bool muted = false;
};

class VoiceChatTest : public VoiceFixture {
 protected:
  // Waits for the status and for the end of the running operation. The status alone could match
  // while the system still works on a join or leave, and the next command would then meet a busy
  // system. The default limit of 120 frames is about two seconds of fake time.
  bool Status(Device& device, VoiceChatStatus status) {
    return FramesUntil([&] { return device.voice->GetVoiceChatStatus().Value() == status && !device.voice->IsBusy(); });
  }

  // A client that joins the voice chat's lobby and call by hand, with the member metadata it
  // chooses, as a modified game could.
  void JoinByHand(Device& device, const std::string& secret, const Platform::ChatVoice::Metadata& member) {
    // Stays empty until the lobby callback has run in a later frame, so it also serves as the
    // signal that the answer came.
    std::optional<std::uint64_t> lobby;
    device.Client().CreateOrJoinLobbyWithMetadata(secret, {{"secret", secret}}, member,
                                                  [&](const Platform::ChatVoice::ClientResult& result, std::uint64_t id) {
                                                    // A failed assertion here ends just the callback.
                                                    // The id then stays empty and the wait below fails
                                                    // as well, which ends the helper.
                                                    ASSERT_TRUE(result.successful);
                                                    lobby = id;
                                                  });
    ASSERT_TRUE(FramesUntil([&] { return lobby.has_value(); }));
    ASSERT_TRUE(device.Client().StartCall(*lobby));
    ASSERT_TRUE(FramesUntil([&] { return device.Client().GetCall(*lobby)->GetStatus() == Platform::ChatVoice::CallStatus::Connected; }));
  }
};

}  // namespace

// Follows two devices through one whole session. The second joins after the first is connected, so
// the first learns of it through updates and not from its own join.
TEST_F(VoiceChatTest, PartyMembersMeetInTheLobbyOfTheirVoiceChatAndHearEachOther) {
  Device& a = AddDevice("acc-a");
  Device& b = AddDevice("acc-b");
  Start(a);
  Start(b);
  Events seenByA;
  a.voice->AddListener(&seenByA);
  EXPECT_TRUE(a.voice->GetAutoJoin()) << "auto-join is on after the first start";

  a.voice->JoinVoiceChat("party-1");
  // Checked before any frame has run: the join request itself moves the status to Connecting.
  EXPECT_EQ(a.voice->GetVoiceChatStatus().Value(), VoiceChatStatus::Connecting);
  ASSERT_TRUE(Status(*devices[0], VoiceChatStatus::Connected));
  EXPECT_EQ(seenByA.joined, 1);
  b.voice->JoinVoiceChat("party-1");
  ASSERT_TRUE(Status(*devices[1], VoiceChatStatus::Connected));
  // The joining device can be settled before the other has handled the news, so a few frames pass
  // before both lists are compared.
  Frames(3);
  EXPECT_EQ(a.voice->GetParticipants().size(), 2u);
  EXPECT_EQ(b.voice->GetParticipants().size(), 2u);
  EXPECT_EQ(cloud->LobbyMembers("party-1").size(), 2u);
  EXPECT_EQ(seenByA.lastCount, 2);

  // b talks into the microphone: a hears the sound within a few 20 ms frames.
  b.Client().Speak(true);
  // Six frames of 1/60 s are 100 ms, the length of five 20 ms sound frames.
  EXPECT_TRUE(FramesUntil([&] { return seenByA.speaking; }, 6));
  b.voice->SetMuted(true);
  Frames(2);
  EXPECT_TRUE(seenByA.muted);
  // Speak(true) is still in force on the other device, so the silence can come from nothing but
  // the mute.
  EXPECT_TRUE(FramesUntil([&] { return !seenByA.speaking; }, 20)) << "a muted microphone is not heard";

  // The game's sound ducks while voice chat is on.
  Frames(30);
  EXPECT_FLOAT_EQ(a.voice->GetRecommendedGameVolumeLevel(), 0.07f);

  b.voice->LeaveVoiceChat();
  ASSERT_TRUE(Status(*devices[1], VoiceChatStatus::Disconnected));
  Frames(3);
  EXPECT_EQ(a.voice->GetParticipants().size(), 1u);
  EXPECT_EQ(cloud->LobbyMembers("party-1").size(), 1u);
  a.voice->RemoveListener(&seenByA);
}

// Each refusal has its own error, and a refused request leaves the system able to take the next
// one.
TEST_F(VoiceChatTest, RefusedRequestsAreReportedAsEvents) {
  Device& a = AddDevice("acc-a");
  Start(a);
  Events events;
  a.voice->AddListener(&events);
  a.voice->JoinVoiceChat("");
  a.voice->LeaveVoiceChat();
  // Refusals reach the listener by the next frame, so one frame is enough here.
  Frames(1);
  EXPECT_EQ(events.joinFailures, std::vector<VoiceChatError>{VoiceChatError::InvalidId});
  EXPECT_EQ(events.leaveFailures, std::vector<VoiceChatError>{VoiceChatError::NotInVoiceChat});

  a.voice->JoinVoiceChat("one");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Connected));
  a.voice->JoinVoiceChat("one");
  Frames(1);
  // The list still holds the InvalidId from the empty name, so the newest entry is the one to look
  // at.
  EXPECT_EQ(events.joinFailures.back(), VoiceChatError::AlreadyInTargetVoiceChat);

  // Another voice chat: the system leaves this one first.
  a.voice->JoinVoiceChat("two");
  // The handle's id is awaited first. Checking just for Connected could match the old chat, as
  // "one" was connected when the second join was requested.
  ASSERT_TRUE(FramesUntil([&] { return a.VoiceService().GetVoiceChatHandle()->Id() == std::optional<std::string>("two"); }));
  ASSERT_TRUE(Status(a, VoiceChatStatus::Connected));
  // Switching chats counts as a leave by the client and is reported once, with no leave call from
  // the test.
  EXPECT_EQ(events.left, std::vector<VoiceChatLeaveReason>{VoiceChatLeaveReason::Client});
  EXPECT_TRUE(cloud->LobbyMembers("one").empty());
  a.voice->RemoveListener(&events);
}

TEST_F(VoiceChatTest, LeavingDuringAJoinCancelsIt) {
  Device& a = AddDevice("acc-a");
  Start(a);
  Events events;
  a.voice->AddListener(&events);
  // With this request silenced the join cannot complete, so the leave three frames later meets it
  // halfway.
  cloud->Silence("CreateOrJoinLobby");
  a.voice->JoinVoiceChat("party");
  Frames(3);
  a.voice->LeaveVoiceChat();
  ASSERT_TRUE(Status(a, VoiceChatStatus::Disconnected));
  // The cancelled join is reported as a failed join, and the target id is cleared with it, so
  // nothing is left to be joined later.
  EXPECT_EQ(events.joinFailures, std::vector<VoiceChatError>{VoiceChatError::OperationCancelled});
  EXPECT_FALSE(a.voice->TargetVoiceChatId());
  a.voice->RemoveListener(&events);
}

TEST_F(VoiceChatTest, ARefusedMicrophoneIsRememberedAndNotAskedAgain) {
  Device& a = AddDevice("acc-a");
  Start(a);
  Events events;
  a.voice->AddListener(&events);
  Platform::Permissions::SetAnswer("android.permission.RECORD_AUDIO", Platform::Permissions::Answer::Denied);
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Disconnected));
  EXPECT_EQ(events.joinFailures, std::vector<VoiceChatError>{VoiceChatError::NoMicrophonePermissions});
  EXPECT_EQ(Platform::Preferences::GetInt("Quillarc.Discord.MicrophonePermissionsDenied"), 1);
  // Taken after the first refusal. The second join must leave this count unchanged, which shows
  // that the stored denial is consulted before the player is asked.
  const int asked = Platform::Permissions::Requests("android.permission.RECORD_AUDIO");
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Disconnected));
  EXPECT_EQ(Platform::Permissions::Requests("android.permission.RECORD_AUDIO"), asked);
  // The microphone is settled before the lobby, so neither attempt sent a lobby request.
  EXPECT_EQ(cloud->CountRequests("CreateOrJoinLobby"), 0);
  a.voice->RemoveListener(&events);
}

// The lobby is joined before its call starts, so a failing call has a membership to undo. The
// cloud's VoiceConnectionFailed reaches listeners as NetworkError.
TEST_F(VoiceChatTest, ACallThatFailsToConnectLeavesTheLobbyBehindIt) {
  Device& a = AddDevice("acc-a");
  Start(a);
  Events events;
  a.voice->AddListener(&events);
  cloud->FailNextCall(Platform::ChatVoice::CallError::VoiceConnectionFailed);
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Disconnected));
  EXPECT_EQ(events.joinFailures, std::vector<VoiceChatError>{VoiceChatError::NetworkError});
  // Polled, since the cloud may drop the member some frames after the system reports Disconnected.
  EXPECT_TRUE(FramesUntil([&] { return cloud->LobbyMembers("party").empty(); }));
  a.voice->RemoveListener(&events);
}

TEST_F(VoiceChatTest, ALostConnectionRejoinsTheSameVoiceChat) {
  Device& a = AddDevice("acc-a");
  Start(a);
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Connected));
  a.Client().DropConnection();
  // Reconnecting has to be seen first, or the Connected from before the drop would satisfy the
  // next wait. The status is read directly because the Status helper also demands that the system
  // is not busy.
  ASSERT_TRUE(FramesUntil([&] { return a.voice->GetVoiceChatStatus().Value() == VoiceChatStatus::Reconnecting; }));
  ASSERT_TRUE(Status(a, VoiceChatStatus::Connected));
  // One participant, not two: the rejoin leaves no stale entry of the dropped connection in the
  // call.
  EXPECT_EQ(cloud->CallParticipants("party").size(), 1u);
}

TEST_F(VoiceChatTest, TheGameSoundStartsAtFullVolumeAndRisesBackAfterVoiceChat) {
  Device& a = AddDevice("acc-a");
  Start(a);
  EXPECT_FLOAT_EQ(a.voice->GetRecommendedGameVolumeLevel(), 1.0f) << "no fade-in at start";
  Frames(30);
  EXPECT_FLOAT_EQ(a.voice->GetRecommendedGameVolumeLevel(), 1.0f);

  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Connected));
  Frames(30);
  EXPECT_FLOAT_EQ(a.voice->GetRecommendedGameVolumeLevel(), 0.07f);
  a.voice->LeaveVoiceChat();
  ASSERT_TRUE(Status(a, VoiceChatStatus::Disconnected));
  // Back up at 0.25 a second: 3.72 s from the ducked level.
  const float left = a.voice->GetRecommendedGameVolumeLevel();
  // 120 frames of 1/60 s are 2 s, and 2 s at 0.25 a second add 0.5. The next 240 frames bring the
  // total to 6 s, more than the 3.72 s needed, so the level must stop at 1.0.
  Frames(120, 1.0f / 60.0f);
  EXPECT_NEAR(a.voice->GetRecommendedGameVolumeLevel(), left + 0.5f, 0.01f);
  Frames(240, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(a.voice->GetRecommendedGameVolumeLevel(), 1.0f);
}

TEST_F(VoiceChatTest, VolumesAreClampedAndScaledToTheSdk) {
  Device& a = AddDevice("acc-a");
  Start(a);
  EXPECT_FLOAT_EQ(a.voice->GetVolumeOutput(), 0.5f);
  EXPECT_FLOAT_EQ(a.voice->GetVolumeInput(), 1.0f);
  a.voice->SetVolumeOutput(1.0f);
  EXPECT_FLOAT_EQ(a.Client().GetOutputVolume(), 200.0f);
  // 1.5 is first limited to 1.0 and then scaled to 100 for the SDK. Output has a wider scale,
  // where 1.0 becomes 200.
  a.voice->SetVolumeInput(1.5f);
  EXPECT_FLOAT_EQ(a.Client().GetInputVolume(), 100.0f);
}

TEST_F(VoiceChatTest, HeartbeatsBecomeRichPresence) {
  Device& a = AddDevice("acc-a");
  // The provider is initialised but nobody signs in, so the heartbeat has to end with an error
  // instead of waiting for a client that is not ready.
  ASSERT_TRUE(a.provider->Initialise());
  auto presence = a.provider->GetService<Quillarc::Framework::Services::UserPresence::IUserPresenceService>();
  Quillarc::Framework::Services::UserPresence::UserPresenceHeartbeatArgs args;
  args.SubState = R"({"GameState":"InLobby"})";
  auto early = presence->SendHeartbeat(args);
  ASSERT_TRUE(Settle(early));
  EXPECT_EQ(early->Result()->ErrorMessage(), "The client is not ready");

  auto activity = Quillarc::Providers::Discord::DiscordUserPresenceService::TryParseSubstate(
      R"({"PartyId":"p","PartySize":3,"MaxPartySize":4,"PlaytimeStart":"1970-01-01T00:00:10Z"})", 42);
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->state, std::optional<std::string>("In Party"));
  ASSERT_TRUE(activity->party);
  EXPECT_EQ(activity->party->currentSize, 3);
  EXPECT_EQ(activity->party->maxSize, 4);
  EXPECT_FALSE(activity->details);
  // The start time is given in milliseconds since the Unix epoch: ten seconds past it become
  // 10000.
  EXPECT_EQ(activity->startTimestamp, std::optional<std::uint64_t>(10000));
  // Text that is not JSON yields no activity and no exception.
  EXPECT_FALSE(Quillarc::Providers::Discord::DiscordUserPresenceService::TryParseSubstate("not json", 42));
}

TEST_F(VoiceChatTest, ParticipantsAreKeyedByTheServicesUserIdNotByTheAccountIdTheyClaim) {
  Device& a = AddDevice("acc-a");
  Device& impostor = AddDevice("acc-x");
  Device& b = AddDevice("acc-b");
  Start(a);
  // Started without a voice system, so this device acts through its SDK client alone.
  Start(impostor, false);
  Start(b);
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Connected));
  JoinByHand(impostor, "party", {{"tessarineUserId", "acc-b"}});
  ASSERT_TRUE(FramesUntil([&] { return a.voice->GetParticipants().size() == 2u; }));

  // b finds itself by who the service says it is: the impostor claiming b's account is
  // another participant.
  b.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(b, VoiceChatStatus::Connected));
  const auto& seenByB = b.voice->GetParticipants();
  ASSERT_EQ(seenByB.size(), 3u);
  // Matching by claimed account would mark two entries as local here, since two of the three carry
  // "acc-b".
  EXPECT_EQ(std::count_if(seenByB.begin(), seenByB.end(), [](const auto& p) { return p->IsLocal(); }), 1);
  ASSERT_TRUE(FramesUntil([&] { return a.voice->GetParticipants().size() == 3u; }));

  // When the impostor goes, only its own entry goes with it: b, with the same claimed account
  // id, stays in a's list.
  impostor.Client().EndCalls({});
  ASSERT_TRUE(FramesUntil([&] { return a.voice->GetParticipants().size() == 2u; }));
  std::vector<std::optional<std::string>> accounts;
  for (const auto& p : a.voice->GetParticipants()) accounts.push_back(p->TessarineUserId());
  // The comparison covers order too: the device's own entry comes first, then the one that joined
  // later.
  EXPECT_EQ(accounts, (std::vector<std::optional<std::string>>{std::string("acc-a"), std::string("acc-b")}));
}

TEST_F(VoiceChatTest, AHandleThatCannotBeFilledLeavesTheCallItJoined) {
  Device& a = AddDevice("acc-a");
  Device& other = AddDevice("acc-o");
  Start(a);
  Start(other, false);
  Events events;
  a.voice->AddListener(&events);
  // A member without a game account id cannot be listed.
  JoinByHand(other, "party", {});
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Disconnected));
  EXPECT_EQ(events.joinFailures, std::vector<VoiceChatError>{VoiceChatError::ExceptionOccurred});
  EXPECT_FALSE(a.VoiceService().GetVoiceChatHandle()->IsValid());
  // One participant and one member remain, both belonging to the other device.
  ASSERT_TRUE(FramesUntil([&] { return cloud->CallParticipants("party").size() == 1u && cloud->LobbyMembers("party").size() == 1u; }))
      << "the microphone does not go on sending into the call";
  EXPECT_TRUE(a.Client().GetCalls().empty());

  // Nothing is left behind to refuse the next join as already done.
  other.Client().EndCalls({});
  ASSERT_TRUE(FramesUntil([&] { return cloud->CallParticipants("party").empty(); }));
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Connected));
  // Still the single failure from the first attempt, so the second join added none.
  EXPECT_EQ(events.joinFailures, std::vector<VoiceChatError>{VoiceChatError::ExceptionOccurred});
  a.voice->RemoveListener(&events);
}

TEST_F(VoiceChatTest, APermissionQueryThatFailsGrantsNoMicrophone) {
  Device& a = AddDevice("acc-a");
  Start(a);
  Events events;
  a.voice->AddListener(&events);
  Platform::Permissions::SetQueriesUnavailable(true);
  a.voice->JoinVoiceChat("party");
  ASSERT_TRUE(Status(a, VoiceChatStatus::Disconnected));
  // The switch is not part of the fixture's setup, so the test turns it back itself to keep it
  // from reaching later tests.
  Platform::Permissions::SetQueriesUnavailable(false);
  EXPECT_EQ(events.joinFailures, std::vector<VoiceChatError>{VoiceChatError::NoMicrophonePermissions});
  EXPECT_EQ(cloud->CountRequests("CreateOrJoinLobby"), 0);
  // A failed query is kept apart from a refusal: the join fails with the same error, but no denial
  // is stored that would stop later joins from asking.
  EXPECT_EQ(Platform::Preferences::GetInt("Quillarc.Discord.MicrophonePermissionsDenied", 0), 0) << "the player refused nothing";
  a.voice->RemoveListener(&events);
}
