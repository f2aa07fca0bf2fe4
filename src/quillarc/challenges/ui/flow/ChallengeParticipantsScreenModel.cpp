#include "quillarc/challenges/ui/flow/ChallengeParticipantsScreenModel.hpp"

#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/ui/flow/CreateChallengeFlowState.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::Challenges {

ChallengeParticipantsScreenModel::ChallengeParticipantsScreenModel(std::string gameId, std::int32_t maxPlayers,
                                                                   std::string challengeDisplayName,
                                                                   std::string challengeDescription,
                                                                   std::string challengeTitleImageUrl)
    : m_gameId(std::move(gameId)),
      m_maxPlayers(maxPlayers),
      m_displayName(std::move(challengeDisplayName)),
      m_description(std::move(challengeDescription)),
      m_titleImageUrl(std::move(challengeTitleImageUrl)) {}

std::string ChallengeParticipantsScreenModel::SignedInBackendUserId() {
  auto auth = QuillarcSdk::FindSystem<Framework::Systems::Authentication::IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  return account ? account->BackendUserId() : std::string();
}

// --- creating a challenge ---------------------------------------------------------------------

CreateChallengeFlowModel::CreateChallengeFlowModel(std::string gameId, const SC::ChallengeDefinition& definition)
    : ChallengeParticipantsScreenModel(std::move(gameId), definition.MaxPlayers(), definition.Name(),
                                       definition.Description(), definition.TitleImageUrl()) {
  SelectedParticipants = CreateChallengeFlowState::Instance().Participants();
}

bool CreateChallengeFlowModel::CanDeselectParticipant(const std::string& userId) { return userId != SignedInBackendUserId(); }

void CreateChallengeFlowModel::SubmitChanges(OnComplete onComplete) {
  CreateChallengeFlowState& state = CreateChallengeFlowState::Instance();
  const std::set<std::string> before = state.Participants();
  for (const std::string& id : before)
    if (!SelectedParticipants.contains(id)) state.RemoveParticipant(id);
  for (const std::string& id : SelectedParticipants)
    if (!state.HasParticipant(id)) state.AddParticipant(id);
  if (onComplete) onComplete(InviteParticipantsResult::OK);
}

// --- adding players to a running challenge ----------------------------------------------------

namespace {
std::string TitleImageOf(const SC::ChallengePtr& challenge) {
  return challenge ? challenge->TitleImageUrl().value_or("") : std::string();
}
}  // namespace

AddPlayersToExistingChallengeModel::AddPlayersToExistingChallengeModel(std::string gameId, SC::ChallengePtr challenge)
    : ChallengeParticipantsScreenModel(std::move(gameId), challenge ? challenge->MaxPlayers() : 0,
                                       challenge ? challenge->Name() : std::string(),
                                       challenge ? challenge->Description() : std::string(), TitleImageOf(challenge)),
      _challengeInstance(std::move(challenge)) {
  if (_challengeInstance)
    SelectedParticipants.insert(_challengeInstance->Participants().begin(), _challengeInstance->Participants().end());
  auto system = QuillarcSdk::FindSystem<SC::IChallengeSystem>();
  _challengeSystem = system;
  if (system) system->AddListener(this);
}

void AddPlayersToExistingChallengeModel::Dispose() {
  if (auto system = _challengeSystem.lock()) system->RemoveListener(this);
  _challengeSystem.reset();
}

bool AddPlayersToExistingChallengeModel::CanDeselectParticipant(const std::string& userId) {
  if (userId == SignedInBackendUserId()) return false;
  return !_challengeInstance || !_challengeInstance->HasParticipant(userId);
}

void AddPlayersToExistingChallengeModel::SubmitChanges(OnComplete onComplete) {
  std::vector<std::string> invitees;
  for (const std::string& id : SelectedParticipants)
    if (!_challengeInstance || !_challengeInstance->HasParticipant(id)) invitees.push_back(id);
  if (invitees.empty()) {
    if (onComplete) onComplete(InviteParticipantsResult::OK);
    return;
  }
  auto system = _challengeSystem.lock();
  if (!system || !_challengeInstance) {
    if (onComplete) onComplete(InviteParticipantsResult::Generic);
    return;
  }
  _onSubmitComplete = std::move(onComplete);
  system->InviteAsync(_challengeInstance, invitees);
}

void AddPlayersToExistingChallengeModel::OnChallengeInvitesSent(bool success, const SC::ChallengePtr& challenge) {
  if (challenge != _challengeInstance || !_onSubmitComplete) return;
  _onSubmitComplete(success ? InviteParticipantsResult::OK : InviteParticipantsResult::Generic);
}

}  // namespace Quillarc::UI::Challenges
