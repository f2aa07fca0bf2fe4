/*
 * Declares a screen whose content can be filled several times: by Begin, by the definitions
 * callback and by Update once friend data is there. The fill methods therefore have to cope with
 * data that is still missing.
 */
#pragma once
// The first screen of the challenge creation flow: the challenge definitions to choose from,
// and how many of the player's friends play the game.

#include <string>

#include "platform/engine/core/Routine.hpp"
#include "platform/engine/localization/Localize.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/challenges/ui/widgets/WidgetAvatarList.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeListEntry.hpp"
#include "quillarc/root/ChallengeShortcuts.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

class SelectChallengeScreen final : public BaseChallengeSystemUIScreen {
 public:
  using SelectChallengeParam = Quillarc::SelectChallengeParam;
  // Must match the parameter name used in the translated friend texts, or the count will not
  // appear in them.
  static constexpr const char* kNumFriends = "NUM_FRIENDS";

  Platform::Ref<Platform::UI::Text> gameTitleText;
  Platform::Ref<WebImage> gameIcon;
  // Receives only the waiting dots; the final wording is set through friendsPlayTextLoc.
  Platform::Ref<Platform::UI::Text> friendsPlayText;
  Platform::Ref<Platform::Localize> friendsPlayTextLoc;
  Platform::Ref<Platform::LocalizationParamsManager> friendsPlayTextLocParams;
  Platform::Ref<Platform::UI::Button> closeButton;
  Platform::Ref<Platform::UI::Button> inviteFriendButton;
  Platform::Ref<Platform::UI::ScrollRect> challengesScrollRect;
  Platform::Ref<Platform::Transform> challengesContainer;
  Platform::Ref<WidgetAvatarList> friendsAvatars;
  Platform::Ref<Platform::GameObject> loadingSpinner;
  Platform::Template entryTemplate;  // carries a WidgetChallengeListEntry

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void OnChallengeDefinitionsUpdated(bool success) override;
  void OnChallengeSelected(const std::string& challengeDefinitionId);
  // The pointers do not own the rows. Begin and each definitions update destroy the rows, so fetch
  // them again instead of keeping them.
  std::vector<WidgetChallengeListEntry*> Entries() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void PopulateDefinitions();
  void PopulateFriends();
  Platform::Routine ScrollToStartAtEndOfFrame();

  std::string _gameId;
  // Set by Update and not by Begin, so the first update with data fills the friend summary even if
  // Begin already did.
  bool _hasFriendData = false;
  BackKey m_back;
};

}  // namespace Quillarc::UI::Challenges
