// One 20 ms frame of a call of four, all talking: each member's frame Opus-encoded, relayed to
// the three others and decoded and played by each of them (4 encodes, 12 relays, 12 decodes).
// Goal: under 1 ms of CPU for the whole frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"

namespace {

using namespace Platform::ChatVoice;

std::shared_ptr<ChatVoiceClient> Member(const std::shared_ptr<ChatVoiceCloud>& cloud, const std::string& subject) {
  // Made outside any engine, the client answers at once and its sound card runs by hand.
  auto client = ChatVoiceClient::Create(cloud, AudioSystem::Game);
  std::string token;
  client->GetProvisionalToken(42, ExternalAuthType::OIDC, subject,
                              [&](const ClientResult&, const TokenAnswer& answer) { token = answer.accessToken; });
  client->UpdateToken(AuthorizationTokenType::Bearer, token, {});
  client->Connect();
  std::uint64_t lobby = 0;
  client->CreateOrJoinLobbyWithMetadata("bench-party", {}, {}, [&](const ClientResult&, std::uint64_t id) { lobby = id; });
  if (auto call = client->StartCall(lobby)) call->SetAudioMode(AudioModeType::VAD);
  client->Speak(true);
  return client;
}

void BM_VoiceFrameOfFourTalking(benchmark::State& state) {
  auto cloud = std::make_shared<ChatVoiceCloud>();
  std::vector<std::shared_ptr<ChatVoiceClient>> members;
  for (int i = 0; i < 4; ++i) members.push_back(Member(cloud, "pilot-" + std::to_string(i)));
  long heardFrames = 0;
  members[0]->SetVoiceTap([&](std::uint64_t lobby, std::uint64_t, std::span<const float>) { heardFrames += lobby != 0; });
  // Past the codecs' start-up.
  for (int i = 0; i < 50; ++i)
    for (auto& member : members) member->AdvanceAudio(0.02);
  heardFrames = 0;
  for (auto _ : state)
    for (auto& member : members) member->AdvanceAudio(0.02);
  state.counters["heard/op"] = benchmark::Counter(static_cast<double>(heardFrames), benchmark::Counter::kAvgIterations);
  state.counters["participants"] = static_cast<double>(cloud->CallParticipants("bench-party").size());
}
BENCHMARK(BM_VoiceFrameOfFourTalking)->Unit(benchmark::kMicrosecond);

}  // namespace
