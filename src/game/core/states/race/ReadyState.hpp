#pragma once
// The pre-race lobby and the start countdown: a wait timer while bots fill the empty seats
// (the session boss's timer, copied by every other device), then the 6-second start
// countdown with its sounds, then the race. It also fetches, once, the gamer tags that name
// the bots, shared by every instance.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/states/race/GameplaySubState.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace SKV::States {

class ReadyState : public GameplaySubState<ENone>,
                   public Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  // Listens to the profile system of the services root when there is one.
  explicit ReadyState(StateMachine<EGameplayState>& parentStateMachine);
  ~ReadyState() override;

  static constexpr float startCountdown = 6.0f;
  static constexpr float FasttrackCountdowntime = 5.0f;
  static constexpr float PresentationDuration = 6.0f;
  // The cameras while the lobby shows.
  static constexpr float kMainFieldOfView = 50.0f;
  static constexpr float kUIFieldOfView = 51.0f;
  static constexpr float kUIOrthographicSize = 190.0f;
  static constexpr Platform::Vector3 kUICameraPosition{0.0f, 1000.0f, 0.0f};

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.ReadyConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;

  // The race announced the common start: `time` seconds are left.
  void StartCountdown(float time);
  // The lobby's play button (a private session starts only from it).
  void PlayGamePressed();

  float WaitTimer() const noexcept { return waitTimer; }
  float CountdownTimer() const noexcept { return countdownTimer; }
  bool CountdownRunning() const noexcept { return countdown; }
  // Added to the remaining wait before the lobby shows it.
  float CountdownDisplayOffset() const noexcept { return m_countdownDisplayOffset; }
  float WaitCountdown() const noexcept { return waitCountdown; }
  // The wait-timer marks at which bots are added, largest first.
  const std::vector<std::int32_t>& BotSpawnTimers() const noexcept { return botSpawnTimers; }
  // The bot spawn plan for a session of `maxPlayerCount` seats and a lobby wait of `wait`.
  static std::vector<std::int32_t> MakeBotSpawnTimers(int maxPlayerCount, float wait);

  // Unless asked already, asks the profile system for as many random gamer tags as a party
  // has members at most.
  static void RequestBotGamerTags();
  // The tags fetched for naming bots; empty until the answer arrives.
  static const std::vector<std::string>& BotGamerTags() { return Bots().tags; }
  static bool RequestedBotGamerTags() { return Bots().requested; }
  // Takes the first fetched tag off the queue; none when the queue is empty.
  static std::optional<std::string> TakeBotGamerTag() {
    std::vector<std::string>& tags = Bots().tags;
    if (tags.empty()) return std::nullopt;
    std::string tag = std::move(tags.front());
    tags.erase(tags.begin());
    return tag;
  }
  // Forgets the tags and the request, so the next matchmaking asks again (what leaving the
  // lobby does); an answer still on its way is then ignored.
  static void ClearBotGamerTags() {
    if (BotNames* bots = s_bots.Find()) {
      BotNames cleared;
      cleared.lastRequest = bots->lastRequest;
      *bots = std::move(cleared);
    }
  }

  // Takes the answer to its own request only: every profile listener hears every answer,
  // and other screens ask for gamer tags too (the player's own name suggestions among them).
  void OnGenerateRandomGamerTagsCompleted(
      std::shared_ptr<const Quillarc::Framework::Services::UserProfile::GenerateRandomGamerTagsResult> result,
      Quillarc::Framework::Systems::UserProfile::UserProfileError error, std::optional<std::string> message,
      std::any context) override;

 protected:
  ReadyConfig _config;

  float countdownTimer = startCountdown;
  float waitCountdown = 11.0f;
  float waitTimer = 11.0f;
  bool countdown = false;
  bool nextLevelNotLoaded = false;
  std::vector<std::int32_t> botSpawnTimers;
  int previousTime = 0;
  bool startedPanning = false;
  float m_forceAllowCountdownTimer = 0.0f;
  float m_forceAllowCountdownTime = 5.0f;
  float m_countdownDisplayOffset = -1.0f;

 private:
  // The context of a request for bot tags; a fresh number each time.
  struct BotGamerTagRequest {
    std::uint64_t number;
  };

  void SetUpCameras();
  void PanUpdate();
  void ShowPrivateBossOnceItsBotsAreIn();
  void CanGameStartUpdate();
  void CountdownUpdate();
  void SwitchToPlay();
  void UnsubscribeReadyUp();

  std::shared_ptr<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem> _profileSystem;
  Platform::EventHandle _readyUpHandle;

  // Each device of a process names its own bots.
  struct BotNames {
    std::uint64_t lastRequest = 0;
    bool requested = false;
    std::vector<std::string> tags;
    std::optional<std::uint64_t> pendingRequest;
  };
  static BotNames& Bots() { return s_bots.Get(); }
  static Platform::EngineLocal<BotNames> s_bots;
};

}  // namespace SKV::States
