#pragma once
// What the participant picker works on: the players selected, who may not be deselected, and
// how the selection is applied. Creating a challenge applies it to the flow state; a running
// challenge sends invites to the players added.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "quillarc/challenges/IChallengeSystem.hpp"
#include "quillarc/challenges/ui/flow/ChallengeFlowOptions.hpp"

namespace Quillarc::UI::Challenges {

namespace SC = Framework::Systems::Challenges;

class ChallengeParticipantsScreenModel {
 public:
  using OnComplete = std::function<void(InviteParticipantsResult)>;

  ChallengeParticipantsScreenModel(std::string gameId, std::int32_t maxPlayers, std::string challengeDisplayName,
                                   std::string challengeDescription, std::string challengeTitleImageUrl);
  virtual ~ChallengeParticipantsScreenModel() = default;

  const std::string& GameId() const noexcept { return m_gameId; }
  void SetGameId(std::string value) { m_gameId = std::move(value); }
  std::int32_t MaxPlayers() const noexcept { return m_maxPlayers; }
  void SetMaxPlayers(std::int32_t value) noexcept { m_maxPlayers = value; }
  const std::string& ChallengeDisplayName() const noexcept { return m_displayName; }
  const std::string& ChallengeDescription() const noexcept { return m_description; }
  const std::string& ChallengeTitleImageUrl() const noexcept { return m_titleImageUrl; }

  // Back-end user ids.
  std::set<std::string> SelectedParticipants;

  // False when the picker must keep that player selected and locked.
  virtual bool CanDeselectParticipant(const std::string& userId) = 0;
  // Applies the selection and reports the outcome once.
  virtual void SubmitChanges(OnComplete onComplete) = 0;
  bool IsPlayerSelected(const std::string& userId) const { return SelectedParticipants.contains(userId); }

 protected:
  static std::string SignedInBackendUserId();

 private:
  std::string m_gameId;
  std::int32_t m_maxPlayers;
  std::string m_displayName;
  std::string m_description;
  std::string m_titleImageUrl;
};

class CreateChallengeFlowModel final : public ChallengeParticipantsScreenModel {
 public:
  CreateChallengeFlowModel(std::string gameId, const SC::ChallengeDefinition& definition);
  bool CanDeselectParticipant(const std::string& userId) override;
  // Nothing goes to the back-end: the flow state takes the selection.
  void SubmitChanges(OnComplete onComplete) override;
};

class AddPlayersToExistingChallengeModel final : public ChallengeParticipantsScreenModel, public SC::IChallengeSystemListener {
 public:
  AddPlayersToExistingChallengeModel(std::string gameId, SC::ChallengePtr challenge);
  ~AddPlayersToExistingChallengeModel() override { Dispose(); }
  bool CanDeselectParticipant(const std::string& userId) override;
  void SubmitChanges(OnComplete onComplete) override;
  // Stops listening to the challenge system.
  void Dispose();

  void OnChallengeInvitesSent(bool success, const SC::ChallengePtr& challenge) override;

 private:
  SC::ChallengePtr _challengeInstance;
  std::weak_ptr<SC::IChallengeSystem> _challengeSystem;
  OnComplete _onSubmitComplete;
};

}  // namespace Quillarc::UI::Challenges
