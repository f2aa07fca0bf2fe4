#pragma once
// The challenge being created, shared by the creation screens: its game, definition,
// participants (back-end user ids, the creator included) and options. One per device, made
// on first use, never replaced; opening the selection and choosing a definition reset it.

#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/challenges/ChallengeDefinition.hpp"
#include "quillarc/challenges/IChallengeSystem.hpp"
#include "quillarc/challenges/ui/flow/ChallengeFlowOptions.hpp"
#include "quillarc/root/ChallengeShortcuts.hpp"

namespace Quillarc::UI::Challenges {

class CreateChallengeFlowState final : public ICreateChallengeFlowState {
 public:
  static CreateChallengeFlowState& Instance();

  const std::string& GameId() const noexcept { return _gameId; }
  void SetGameId(std::string gameId) override { _gameId = std::move(gameId); }
  const std::string& ChallengeDefinitionId() const noexcept { return _challengeDefinitionId; }
  // Looks the definition up in the challenge system; none when it does not know the id.
  void SetChallengeDefinitionId(std::string id);
  const Framework::Systems::Challenges::DefinitionPtr& ChallengeDefinition() const noexcept { return _challengeDefinition; }
  const std::set<std::string>& Participants() const noexcept { return _participants; }
  int ParticipantCount() const noexcept { return static_cast<int>(_participants.size()); }
  AllowedAttempts Attempts() const noexcept { return _attempts; }
  void SetAttempts(AllowedAttempts attempts) noexcept { _attempts = attempts; }
  AllowedDuration Duration() const noexcept { return _duration; }
  void SetDuration(AllowedDuration duration) noexcept { _duration = duration; }

  void SetDefaultOptions() override;
  // Each raises OnParticipantsChanged, also when the set did not change.
  void AddParticipant(const std::string& playerId);
  void RemoveParticipant(const std::string& playerId);
  bool HasParticipant(const std::string& playerId) const { return _participants.contains(playerId); }
  std::string AttemptsTerm() const;
  std::string DurationTerm() const;
  // The creator counts; false without a definition.
  bool IsParticipantCountValid() const;

  Platform::Event<> OnParticipantsChanged;

 private:
  std::string _gameId;
  std::string _challengeDefinitionId;
  Framework::Systems::Challenges::DefinitionPtr _challengeDefinition;
  std::set<std::string> _participants;
  AllowedAttempts _attempts = AllowedAttempts::One;
  AllowedDuration _duration = AllowedDuration::OneDay;
};

}  // namespace Quillarc::UI::Challenges
