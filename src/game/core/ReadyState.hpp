#pragma once
// The pre-race lobby and the start countdown. Its screens and countdown come with the race;
// until then entering and leaving it change nothing. What it already does is fetch, once, the
// gamer tags that name the bots, shared by every instance.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameplaySubState.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace SKV::States {

class ReadyState : public GameplaySubState<ENone>,
                   public Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  // Listens to the profile system of the services root when there is one.
  explicit ReadyState(StateMachine<EGameplayState>& parentStateMachine);
  ~ReadyState() override;

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.ReadyConfig;
  }

  // Unless asked already, asks the profile system for as many random gamer tags as a party
  // has members at most.
  static void RequestBotGamerTags();
  // The tags fetched for naming bots; empty until the answer arrives.
  static const std::vector<std::string>& BotGamerTags() { return s_botGamerTags; }
  static bool RequestedBotGamerTags() { return _requestedBotGamerTags; }
  // Takes the first fetched tag off the queue; none when the queue is empty.
  static std::optional<std::string> TakeBotGamerTag() {
    if (s_botGamerTags.empty()) return std::nullopt;
    std::string tag = std::move(s_botGamerTags.front());
    s_botGamerTags.erase(s_botGamerTags.begin());
    return tag;
  }
  // Forgets the tags and the request, so the next matchmaking asks again (what leaving the
  // lobby does); an answer still on its way is then ignored.
  static void ClearBotGamerTags() {
    _requestedBotGamerTags = false;
    s_botGamerTags.clear();
    s_pendingRequest.reset();
  }

  // Takes the answer to its own request only: every profile listener hears every answer,
  // and other screens ask for gamer tags too (the player's own name suggestions among them).
  void OnGenerateRandomGamerTagsCompleted(
      std::shared_ptr<const Quillarc::Framework::Services::UserProfile::GenerateRandomGamerTagsResult> result,
      Quillarc::Framework::Systems::UserProfile::UserProfileError error, std::optional<std::string> message,
      std::any context) override;

 protected:
  ReadyConfig _config;

 private:
  // The context of a request for bot tags; a fresh number each time.
  struct BotGamerTagRequest {
    std::uint64_t number;
  };

  std::shared_ptr<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem> _profileSystem;

  static bool _requestedBotGamerTags;
  static std::vector<std::string> s_botGamerTags;
  static std::optional<std::uint64_t> s_pendingRequest;
  static std::uint64_t s_lastRequest;
};

}  // namespace SKV::States
