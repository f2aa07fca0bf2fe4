#pragma once
// One challenge definition in the selection list: its name, picture and player range; either
// of its two buttons chooses it.

#include <functional>
#include <string>

#include "platform/engine/localization/Localize.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

class WidgetChallengeListEntry final : public BaseChallengeSystemUIComponent {
 public:
  static constexpr const char* kMinPlayers = "MIN_PLAYERS";
  static constexpr const char* kMaxPlayers = "MAX_PLAYERS";

  Platform::Ref<Platform::UI::Image> titleImage;
  Platform::Ref<WebImage> titleWebImage;
  Platform::Ref<Platform::UI::Text> description;
  Platform::Ref<Platform::LocalizationParamsManager> playerLimitLocParams;  // optional
  Platform::Ref<Platform::UI::Button> btnSelectChallenge;
  Platform::Ref<Platform::UI::Button> btnSelectChallengeAlt;

  void Setup(std::string challengeDefinitionId, std::function<void(const std::string&)> onSelectChallengeButtonPressed);
  const std::string& ChallengeDefinitionId() const noexcept { return _challengeDefinitionId; }
  void OnSelectChallenge();

 protected:
  // Entries are made and set up by code within one frame: the buttons are bound as soon as they are there.
  void Awake() override { Bind(); }
  void Start() override { Bind(); }

 private:
  void Bind();

  bool m_bound = false;
  std::string _challengeDefinitionId;
  std::function<void(const std::string&)> onSelectChallengeButton;
};

}  // namespace Quillarc::UI::Challenges
