/*
 * Declares a screen that holds widget references, one subscription handle and the back key's
 * memory, but none of the player's choices. Those stay in the shared flow state, which is why the
 * screen can be redrawn from it on every enable. The result of a creation request comes in through
 * the listener interface of the base, which is connected only between OnEnable and OnDisable.
 */
#pragma once
// The second screen of the creation flow: the chosen definition, its participants, the two
// options (attempts and duration) in flyouts, and the button that creates the challenge.

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/localization/Localize.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"
#include "quillarc/challenges/ui/flow/ChallengeOptionFlyout.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/challenges/ui/widgets/WidgetAvatarList.hpp"
#include "quillarc/challenges/ui/widgets/WidgetFlyoutDismissButton.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

class StartChallengeScreen final : public BaseChallengeSystemUIScreen {
 public:
  // The three player names are localization parameters and must match the placeholders in the
  // localized texts; the last constant is an animator trigger.
  static constexpr const char* kMinPlayers = "MIN_PLAYERS";
  static constexpr const char* kMaxPlayers = "MAX_PLAYERS";
  static constexpr const char* kNumPlayers = "NUM_PLAYERS";
  static constexpr const char* kAddPlayersHint = "add_players_hint";

  // Any of these references may be empty: the code tests each before use and skips the part that
  // is missing.
  Platform::Ref<Platform::UI::Button> backButton;
  Platform::Ref<Platform::UI::Button> startButton;
  Platform::Ref<Platform::UI::Button> startDisabledButton;
  Platform::Ref<Platform::UI::Button> addParticipants;
  Platform::Ref<WebImage> titleImage;
  Platform::Ref<Platform::UI::Text> challengeDescription;
  // Receives the definition's minimum and maximum, while the next one receives the current count
  // and the same maximum.
  Platform::Ref<Platform::LocalizationParamsManager> playerRequiredCountLocParams;
  Platform::Ref<Platform::LocalizationParamsManager> playerSelectedCountLocParams;
  Platform::Ref<WidgetAvatarList> participantAvatars;
  Platform::Ref<Platform::Localize> selectedNumAttempts;
  Platform::Ref<Platform::Localize> selectedDuration;
  Platform::Ref<WidgetFlyoutDismissButton> dismissFlyouts;
  // A toggle that is on in this group means an open flyout; turning them all off is how flyouts
  // are closed.
  Platform::Ref<Platform::UI::ToggleGroup> detailsFlyoutToggleGroup;
  Platform::Ref<ChallengeOptionFlyout> numTriesFlyout;
  Platform::Ref<ChallengeOptionFlyout> durationFlyout;
  Platform::Ref<Platform::Animator> addPlayersButtonAnimator;

  void OnStart();
  void OnAddParticipants();
  void OnAttemptsChanged(int index);
  void OnDurationChanged(int index);
  void CloseFlyouts();

  // Answers the request made by OnStart; the definition argument is not used.
  void OnChallengeCreated(bool success, const SC::DefinitionPtr& definition, const SC::ChallengePtr& challenge) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PopulateParticipants();
  void PopulateDetails();
  void PopulateOptions();
  // False as well when there is no toggle group, so the back key then leaves the screen directly.
  bool AnyFlyoutOpen() const;

  // Kept so that OnDisable can remove the subscription, then reset to the default.
  Platform::EventHandle m_participantsChanged{};
  // Remembers whether the key was down at the last call, so it has to be polled every Update to
  // see each new press.
  BackKey m_back;
};

}  // namespace Quillarc::UI::Challenges
