// Members of one call, each a client of the shared service. Without an engine their answers
// come at once and the tests run the sound card by hand, 20 ms at a time; inside one, the
// engine's frames run it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "platform/vendors/chatvoice/audio/SpeakingDetector.hpp"

using namespace Platform::ChatVoice;

namespace {

// The voice tap fills `sent` and `heard` and the call's callback fills `speaking`, so a test reads
// results here after running frames.
struct Member {
  std::shared_ptr<ChatVoiceClient> client;
  std::shared_ptr<Call> call;
  std::uint64_t user = 0;
  std::vector<float> sent;
  std::map<std::uint64_t, std::vector<float>> heard;  // by speaker, every frame played
  std::map<std::uint64_t, bool> speaking;             // by speaker, the own user too

  // The range is half open: 5 to 30 measures 25 frames, starting at sample 5 * kFrameSamples. The
  // speaker must have been heard and the range must lie inside what was recorded, as subspan does
  // not check it.
  float LevelOf(std::uint64_t speaker, int fromFrame, int toFrame) const {
    const auto& pcm = heard.at(speaker);
    return Audio::SpeakingDetector::LevelDbfs(
        std::span<const float>(pcm).subspan(fromFrame * Audio::kFrameSamples, (toFrame - fromFrame) * Audio::kFrameSamples));
  }
};

class VoiceCall : public ::testing::Test {
 protected:
  // Takes a new member from token to connected call. Each step uses what the one before it
  // delivered, which works in a straight line only because answers come inside the calls; within
  // an engine, the token and lobby would still be empty here.
  Member& Join(const std::string& subject) {
    // The callbacks below keep a reference to the member, so it lives on the heap, where its
    // address holds when the vector grows with the next Join.
    auto& member = *members.emplace_back(std::make_unique<Member>());
    member.client = ChatVoiceClient::Create(cloud, AudioSystem::Game);
    std::string token;
    member.client->GetProvisionalToken(42, ExternalAuthType::OIDC, subject,
                                       [&](const ClientResult&, const TokenAnswer& answer) { token = answer.accessToken; });
    member.client->UpdateToken(AuthorizationTokenType::Bearer, token, {});
    member.client->Connect();
    EXPECT_EQ(member.client->GetStatus(), ClientStatus::Ready);
    std::uint64_t lobby = 0;
    member.client->CreateOrJoinLobbyWithMetadata("voice-secret", {}, {}, [&](const ClientResult&, std::uint64_t id) { lobby = id; });
    member.user = member.client->GetCurrentUser()->id;
    member.call = member.client->StartCall(lobby);
    EXPECT_EQ(member.call->GetStatus(), CallStatus::Connected);
    member.call->SetAudioMode(AudioModeType::VAD);
    member.call->SetSpeakingStatusChangedCallback([&member](std::uint64_t user, bool speaking) { member.speaking[user] = speaking; });
    // Lobby id 0 marks the member's own microphone frames; any other id is a frame played from
    // `user`. Both are appended, so a buffer's index is time since it was last cleared.
    member.client->SetVoiceTap([&member](std::uint64_t lobbyId, std::uint64_t user, std::span<const float> pcm) {
      auto& into = lobbyId == 0 ? member.sent : member.heard[user];
      into.insert(into.end(), pcm.begin(), pcm.end());
    });
    return member;
  }
  // Each step moves every member on by one frame before any moves on by a second, so the members'
  // clocks stay together. Run(30) is 0.6 s of sound.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      for (auto& member : members) member->client->AdvanceAudio(Audio::kFrameSeconds);
  }

  std::shared_ptr<ChatVoiceCloud> cloud = std::make_shared<ChatVoiceCloud>();
  std::vector<std::unique_ptr<Member>> members;
};

// Signal to noise of `heard` against `sent`, at the delay that lines them up best.
// Frames 5 to 25 of the speech: past the codec's start, inside what was spoken.
double AlignedSnrDb(const std::vector<float>& sent, const std::vector<float>& heard, int& delay) {
  const std::size_t from = 5 * Audio::kFrameSamples;
  const std::size_t span = from + 20 * Audio::kFrameSamples;
  double best = -1.0;
  for (int d = 0; d < 2 * Audio::kFrameSamples; ++d) {
    double dot = 0.0, energyHeard = 0.0;
    for (std::size_t i = from; i < span; ++i) {
      dot += static_cast<double>(sent[i]) * heard[i + d];
      energyHeard += static_cast<double>(heard[i + d]) * heard[i + d];
    }
    // Dividing by the heard energy stops a louder stretch from winning by loudness alone. The sent
    // energy is the same for every delay, so it can be left out. Silence scores 0, which still
    // beats the starting -1 and sets `delay`.
    const double score = energyHeard > 0 ? dot / std::sqrt(energyHeard) : 0.0;
    if (score > best) best = score, delay = d;
  }
  double signal = 0.0, noise = 0.0;
  for (std::size_t i = from; i < span; ++i) {
    signal += static_cast<double>(sent[i]) * sent[i];
    const double error = sent[i] - heard[i + delay];
    noise += error * error;
  }
  // The floor keeps the division finite when the two signals are identical. A result of 20 dB
  // means the error holds a hundredth of the signal's energy.
  return 10.0 * std::log10(signal / std::max(noise, 1e-12));
}

}  // namespace

TEST_F(VoiceCall, EachMemberHearsTheOtherAsTheySpoke) {
  Member& a = Join("pilot-a");
  Member& b = Join("pilot-b");
  for (auto [speaker, listener] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    // Both buffers are emptied at the same moment, so the same index means the same time in each
    // and their sizes can be compared after the 40 frames.
    speaker->sent.clear();
    listener->heard.clear();
    speaker->client->Speak(true);
    Run(30);
    speaker->client->Speak(false);
    Run(10);
    ASSERT_EQ(listener->heard[speaker->user].size(), speaker->sent.size());
    int delay = 0;
    const double snr = AlignedSnrDb(speaker->sent, listener->heard[speaker->user], delay);
    EXPECT_GT(snr, 20.0) << "the frames heard are the frames spoken, but for the codec's loss";
    EXPECT_LT(delay, 2 * Audio::kFrameSamples) << "heard within a frame and the codec's look-ahead";
    EXPECT_EQ(listener->client->LostVoiceFrames(speaker->call->GetChannelId(), speaker->user), 0u);
  }
}

TEST_F(VoiceCall, SpeakingFollowsTheSoundAndStopsWithMuteAndDeafen) {
  Member& a = Join("pilot-a");
  Member& b = Join("pilot-b");
  Run(5);
  EXPECT_FALSE(b.speaking[a.user]) << "a quiet room is not speech";

  a.client->Speak(true);
  Run(3);
  EXPECT_TRUE(a.speaking[a.user]);
  EXPECT_TRUE(b.speaking[a.user]);

  // Muted: nothing goes out, and the listener's speaking falls after the pause it allows words.
  a.client->SetSelfMuteAll(true);
  // Speaking ends only after a full quiet run, so the wait is that run and two frames more.
  Run(Audio::SpeakingDetector::kQuietFramesToStop + 2);
  EXPECT_FALSE(a.speaking[a.user]);
  EXPECT_FALSE(b.speaking[a.user]);
  // Looks at the last three frames only, since the earlier ones still hold speech. Frames go on
  // arriving while muted, but close to silent.
  EXPECT_LT(b.LevelOf(a.user, static_cast<int>(b.heard[a.user].size() / Audio::kFrameSamples) - 3,
                      static_cast<int>(b.heard[a.user].size() / Audio::kFrameSamples)),
            -90.0f);
  a.client->SetSelfMuteAll(false);
  Run(3);
  EXPECT_TRUE(b.speaking[a.user]);

  // Deafened: b plays nothing of a, and sends nothing of its own.
  b.client->SetSelfDeafAll(true);
  // b's microphone speaks while deafened, so a hearing nothing is due to the deafening. The speech
  // is still on afterwards, and a hears it without another Speak call.
  b.client->Speak(true);
  Run(Audio::SpeakingDetector::kQuietFramesToStop + 2);
  EXPECT_FALSE(b.speaking[a.user]);
  EXPECT_FALSE(a.speaking[b.user]);
  b.client->SetSelfDeafAll(false);
  Run(3);
  EXPECT_TRUE(b.speaking[a.user]);
  EXPECT_TRUE(a.speaking[b.user]);
}

TEST_F(VoiceCall, VolumesScaleTheSamplesHeard) {
  Member& a = Join("pilot-a");
  Member& b = Join("pilot-b");
  // Levels over 25 frames: two whole syllables of the microphone's speech.
  a.client->Speak(true);
  Run(30);
  const float unity = b.LevelOf(a.user, 5, 30);

  struct Case {
    const char* what;
    float input, output, participant;
    float expectedDb;  // against unity
  };
  // Volumes are percentages that multiply: half is 20 * log10(0.5) = -6.02 dB, and 50% output with
  // a 200% participant gives 0.5 * 2 = 1, or 0 dB. Every case sets all three, so nothing carries
  // over from the one before.
  const Case cases[] = {
      {"half the input", 50, 100, 100, -6.02f},
      {"double the output", 100, 200, 100, 6.02f},
      {"double the participant", 100, 100, 200, 6.02f},
      {"half output, double participant", 100, 50, 200, 0.0f},
  };
  for (const Case& c : cases) {
    a.client->SetInputVolume(c.input);
    b.client->SetOutputVolume(c.output);
    b.call->SetParticipantVolume(a.user, c.participant);
    // Clearing makes frames 5 to 30 count from the volume change, and the first five are left out
    // of the level.
    b.heard.clear();
    Run(30);
    EXPECT_NEAR(b.LevelOf(a.user, 5, 30) - unity, c.expectedDb, 1.0f) << c.what;
    EXPECT_TRUE(b.speaking[a.user]) << c.what;
  }

  // A member turned down to nothing is not heard speaking.
  b.call->SetParticipantVolume(a.user, 0);
  Run(Audio::SpeakingDetector::kQuietFramesToStop + 2);
  EXPECT_FALSE(b.speaking[a.user]);
  // Participant volume acts at the listener, so a's own speaking state is untouched.
  EXPECT_TRUE(a.speaking[a.user]);
}

TEST(SpeakingDetector, StartsOnASpeechFrameAndStopsAfterTheQuietRun) {
  Audio::SpeakingDetector detector;
  Audio::VoiceFrame loud{}, quiet{}, whisper{};
  loud.fill(0.05f);     // -26 dBFS
  whisper.fill(0.004f); // -48 dBFS, under the threshold
  EXPECT_FALSE(detector.Feed(whisper));
  EXPECT_TRUE(detector.Feed(loud));
  // The loud frame starts the state and the next kQuietFramesToStop - 1 quiet frames keep it; the
  // one after the loop completes the run and ends it.
  for (int i = 1; i < Audio::SpeakingDetector::kQuietFramesToStop; ++i) EXPECT_TRUE(detector.Feed(quiet)) << i;
  EXPECT_FALSE(detector.Feed(quiet));
  EXPECT_NEAR(Audio::SpeakingDetector::LevelDbfs(loud), -26.02f, 0.01f);
  // Digital silence has no finite level in decibels, so it is reported as the floor of -120.
  EXPECT_EQ(Audio::SpeakingDetector::LevelDbfs(quiet), -120.0f);
}

TEST(VoiceCallInAnEngine, TheSoundRunsOnTheDevicesFramesAndSpeakingIsToldInThem) {
  Platform::Engine engine;
  engine.Boot();
  const auto mainThread = std::this_thread::get_id();
  auto cloud = std::make_shared<ChatVoiceCloud>();
  // Checks before each tick, so a condition that already holds costs no frame, and gives up after
  // 60 ticks, one second of engine time. `done` runs once more for the result, so it must be free
  // of side effects.
  auto tickUntil = [&](auto&& done) {
    for (int i = 0; i < 60 && !done(); ++i) engine.Tick(1.0f / 60.0f);
    return done();
  };
  struct Heard {
    bool speaking = false;
    bool inFrame = false;
    bool onMainThread = false;
  };
  // Declared before the clients and calls, so it outlives the callback that writes to it.
  std::map<std::uint64_t, Heard> heardByA;
  std::vector<std::shared_ptr<ChatVoiceClient>> clients;
  std::vector<std::shared_ptr<Call>> calls;
  for (const char* subject : {"pilot-a", "pilot-b"}) {
    auto client = ChatVoiceClient::Create(cloud, AudioSystem::Game);
    std::string token;
    client->GetProvisionalToken(42, ExternalAuthType::OIDC, subject, [&](const ClientResult&, const TokenAnswer& answer) { token = answer.accessToken; });
    ASSERT_TRUE(tickUntil([&] { return !token.empty(); }));
    client->UpdateToken(AuthorizationTokenType::Bearer, token, {});
    client->Connect();
    ASSERT_TRUE(tickUntil([&] { return client->GetStatus() == ClientStatus::Ready; }));
    std::uint64_t lobby = 0;
    client->CreateOrJoinLobbyWithMetadata("voice-secret", {}, {}, [&](const ClientResult&, std::uint64_t id) { lobby = id; });
    ASSERT_TRUE(tickUntil([&] { return lobby != 0; }));
    auto call = client->StartCall(lobby);
    ASSERT_TRUE(tickUntil([&] { return call->GetStatus() == CallStatus::Connected; }));
    clients.push_back(client);
    calls.push_back(call);
  }
  calls[0]->SetSpeakingStatusChangedCallback([&](std::uint64_t user, bool speaking) {
    // The frame and thread are noted inside the callback, as afterwards the test could no longer
    // tell where it ran.
    heardByA[user] = {speaking, engine.inFrame(), std::this_thread::get_id() == mainThread};
  });
  const std::uint64_t b = clients[1]->GetCurrentUser()->id;

  clients[1]->Speak(true);
  // Indexing creates an entry with speaking false when b has not been reported yet, so this holds
  // with or without a callback.
  EXPECT_FALSE(heardByA[b].speaking) << "nothing is heard before the sound card has run";
  ASSERT_TRUE(tickUntil([&] { return heardByA[b].speaking; })) << "the device's frames run the sound card";
  EXPECT_TRUE(heardByA[b].inFrame);
  EXPECT_TRUE(heardByA[b].onMainThread);
  clients[1]->Speak(false);
  EXPECT_TRUE(tickUntil([&] { return !heardByA[b].speaking; }));
}
