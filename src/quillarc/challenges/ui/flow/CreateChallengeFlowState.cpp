/*
 * Holds the choices for a challenge being created in one shared object that the screens write to
 * and read back. Choosing a definition resolves its id at once, and the player count check relies
 * on that resolved definition. A reset to defaults touches only attempts, duration and
 * participants, so the game and definition set before it survive.
 */
#include "quillarc/challenges/ui/flow/CreateChallengeFlowState.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::Challenges {

namespace SC = Framework::Systems::Challenges;

namespace {
const Platform::EngineLocal<CreateChallengeFlowState> s_state;
}

CreateChallengeFlowState& CreateChallengeFlowState::Instance() {
  CreateChallengeFlowState& state = s_state.Get();
  // The overlay resets the flow through its own view of it.
  if (ICreateChallengeFlowState::Installed() != &state) ICreateChallengeFlowState::Install(&state);
  return state;
}

void CreateChallengeFlowState::SetChallengeDefinitionId(std::string id) {
  _challengeDefinitionId = std::move(id);
  auto system = QuillarcSdk::FindSystem<SC::IChallengeSystem>();
  // The id stays stored even when the lookup finds nothing, so a non-empty id does not prove that
  // there is a definition.
  _challengeDefinition = system ? system->GetChallengeDefinition(_challengeDefinitionId) : nullptr;
}

void CreateChallengeFlowState::SetDefaultOptions() {
  _attempts = AllowedAttempts::Three;
  _duration = AllowedDuration::OneDay;
  _participants.clear();
  // Without an active account, or with an empty user id, the set stays empty. Inserting directly
  // instead of through AddParticipant gives listeners one event, after the set is complete.
  auto auth = QuillarcSdk::FindSystem<Framework::Systems::Authentication::IAuthenticationSystem>();
  if (auto account = auth ? auth->CurrentActiveAccount() : nullptr; account && !account->BackendUserId().empty())
    _participants.insert(account->BackendUserId());
  OnParticipantsChanged.Invoke();
}

void CreateChallengeFlowState::AddParticipant(const std::string& playerId) {
  _participants.insert(playerId);
  OnParticipantsChanged.Invoke();
}

void CreateChallengeFlowState::RemoveParticipant(const std::string& playerId) {
  _participants.erase(playerId);
  OnParticipantsChanged.Invoke();
}

std::string CreateChallengeFlowState::AttemptsTerm() const {
  switch (_attempts) {
    case AllowedAttempts::One: return "challenge_system/TXT_ONE_ATTEMPT";
    case AllowedAttempts::Three: return "challenge_system/TXT_THREE_ATTEMPTS";
    case AllowedAttempts::Unlimited: return "challenge_system/TXT_UNLIMITED_ATTEMPTS";
    default: return "Error";
  }
}

std::string CreateChallengeFlowState::DurationTerm() const {
  switch (_duration) {
    case AllowedDuration::OneDay: return "challenge_system/TXT_DURATION_24_HOURS";
    case AllowedDuration::OneWeek: return "challenge_system/TXT_DURATION_ONE_WEEK";
    default: return "Error";
  }
}

bool CreateChallengeFlowState::IsParticipantCountValid() const {
  if (!_challengeDefinition) return false;
  // Both limits are inclusive: with 2 and 4, counts of 2 to 4 pass while 1 and 5 fail.
  return _challengeDefinition->MinPlayers() <= ParticipantCount() && ParticipantCount() <= _challengeDefinition->MaxPlayers();
}

}  // namespace Quillarc::UI::Challenges
