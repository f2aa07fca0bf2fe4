#pragma once
// The participant picker: the signed-in player and the friends who play the game, sorted by
// presence, name or selection, each with a toggle; the creator (and, for a running challenge,
// its participants) stay selected and locked. Continue applies the selection through the model.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/localization/Localize.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/challenges/ui/flow/ChallengeParticipantsScreenModel.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/WidgetSelectFriendListEntry.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

class SelectChallengeParticipantsScreen final : public BaseChallengeSystemUIScreen {
 public:
  class ChallengeParticipantsParam : public SDKScreenParam {
   public:
    explicit ChallengeParticipantsParam(std::shared_ptr<ChallengeParticipantsScreenModel> model) : Model(std::move(model)) {}
    std::shared_ptr<ChallengeParticipantsScreenModel> Model;
  };
  struct PlayerReference {
    bool IsLocked = false;
    WidgetSelectFriendListEntry::Profile Profile;
    std::optional<WidgetSelectFriendListEntry::Presence> Presence;
  };
  AERORIG_NESTED_ENUM(SortMode, std::int32_t, (Online, 0), (Name, 1), (Selected, 2));

  Platform::Ref<Platform::UI::Text> eventDescriptionText;
  Platform::Ref<WebImage> challengeTitleImage;
  Platform::Ref<Platform::LocalizationParamsManager> participantCountParams;
  Platform::Ref<Platform::UI::ScrollRect> friendsScrollRect;
  Platform::Ref<Platform::Transform> friendsContainer;
  Platform::Ref<Platform::UI::Button> backButton;
  Platform::Ref<Platform::UI::Button> continueButton;
  Platform::Ref<Platform::GameObject> loadingSpinner;
  Platform::Ref<Platform::Transform> sortRow;
  Platform::Ref<Platform::UI::Toggle> sortOnline;
  Platform::Ref<Platform::UI::Toggle> sortName;
  Platform::Ref<Platform::UI::Toggle> sortSelected;
  Platform::Template selectableRowTemplate;  // carries a WidgetSelectFriendListEntry
  Platform::Template lockedRowTemplate;      // carries a WidgetSelectFriendListEntry
  Platform::Template separatorRowTemplate;
  Platform::Template addFriendRowTemplate;   // carries a button
  Platform::Ref<Platform::Animator> participantCountAnimator;

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void OnContinue();
  void SetSortMode(SortMode mode) { m_requestedSort = mode; }
  std::vector<WidgetSelectFriendListEntry*> Rows() const;
  const std::shared_ptr<ChallengeParticipantsScreenModel>& Model() const noexcept { return _model; }
  bool IsSelectionValid() const;

  // Players in the order the sort shows them.
  static void Sort(std::vector<PlayerReference>& players, SortMode mode, const ChallengeParticipantsScreenModel& model);

 protected:
  void Start() override;
  void Update() override;

 private:
  void BuildList();
  std::vector<PlayerReference> AvailablePlayers();
  void OnRowToggled(WidgetSelectFriendListEntry& row, bool on);
  void RefreshCount();
  void Validate();
  void SetBusy(bool busy);
  void OnSubmitted(InviteParticipantsResult result);
  Platform::Routine ScrollToStartAtEndOfFrame();

  std::shared_ptr<ChallengeParticipantsScreenModel> _model;
  std::string _gameId;
  bool _friendDataWasReady = false;
  SortMode _sortMode = SortMode::Name;
  SortMode m_requestedSort = SortMode::Name;
  // Answers of a submission the picker no longer waits for are dropped.
  std::shared_ptr<int> m_submission;
};

}  // namespace Quillarc::UI::Challenges
