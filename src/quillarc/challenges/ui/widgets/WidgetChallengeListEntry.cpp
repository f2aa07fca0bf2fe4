/*
 * Shows one challenge definition and reports its id through a callback when a button is pressed.
 * Setup stores the id and callback before looking the definition up, so the buttons work even if
 * the lookup finds nothing.
 */
#include "quillarc/challenges/ui/widgets/WidgetChallengeListEntry.hpp"

namespace Quillarc::UI::Challenges {

void WidgetChallengeListEntry::Bind() {
  // Awake and Start both call this; with neither button assigned it leaves m_bound false for the
  // next attempt.
  if (m_bound || (!btnSelectChallenge && !btnSelectChallengeAlt)) return;
  m_bound = true;
  for (Platform::UI::Button* button : {btnSelectChallenge.Get(), btnSelectChallengeAlt.Get()})
    if (button) {
      // Handlers already added to the button are dropped, leaving this one as the response to a
      // click.
      button->onClick().Clear();
      button->onClick().Add([this] { OnSelectChallenge(); });
    }
}

void WidgetChallengeListEntry::OnSelectChallenge() {
  // Calling an empty std::function throws, so a press before Setup, or with no callback given, is
  // ignored.
  if (onSelectChallengeButton) onSelectChallengeButton(_challengeDefinitionId);
}

void WidgetChallengeListEntry::Setup(std::string challengeDefinitionId,
                                     std::function<void(const std::string&)> onSelectChallengeButtonPressed) {
  _challengeDefinitionId = std::move(challengeDefinitionId);
  onSelectChallengeButton = std::move(onSelectChallengeButtonPressed);
  // Blanked first so that a failed lookup doesn't leave the picture and name from the template or
  // an earlier Setup on screen.
  if (Platform::UI::Image* image = titleImage.Get()) image->SetSprite(nullptr);
  if (Platform::UI::Text* text = description.Get()) text->SetText(std::string());
  auto system = ChallengeSystem();
  SC::DefinitionPtr definition = system ? system->GetChallengeDefinition(_challengeDefinitionId) : nullptr;
  if (!definition) return;
  if (Platform::UI::Text* text = description.Get()) text->SetText(definition->Name());
  if (Platform::LocalizationParamsManager* parameters = playerLimitLocParams.Get()) {
    parameters->SetParameterValue(kMinPlayers, std::to_string(definition->MinPlayers()));
    parameters->SetParameterValue(kMaxPlayers, std::to_string(definition->MaxPlayers()));
  }
  if (WebImage* image = titleWebImage.Get()) {
    image->SetPreserveAspect(true);
    image->SetURL(definition->TitleImageUrl());
  }
}

}  // namespace Quillarc::UI::Challenges
