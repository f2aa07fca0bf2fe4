/*
 * Times the final race, then picks a closing dialogue, writes the player's place into it and opens
 * it. The clock runs only while the runner reports the final race as started, and its value goes
 * to analytics when the dialogue is activated. ActivateDialogue also remembers the list it picked,
 * which LastDialogueClosing needs to tell whether the last line is up.
 */
#include "game/menus/tutorial/TutorialEndSequence.hpp"

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/states/race/TutorialPlayState.hpp"
#include "game/ui/dialogue/DialogueManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::States {

std::string TutorialEndSequence::PlaceWithSuffix(int place) {
  // The last two digits are tested first: 112 leaves 12 and stays "112th", while 22 goes on to its
  // last digit and gives "22nd".
  const int lastTwo = place % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (place % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(place) + suffix;
}

void TutorialEndSequence::Update() {
  const ITutorialPartsRunner* runner = TutorialPlayState::TutorialPartRunner();
  if (runner && runner->StartedFinalRace()) m_timePassed += Platform::Time::deltaTime();
}

void TutorialEndSequence::ActivateDialogue() {
  auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  if (auto* analytics = GameManager::Get<Managers::AnalyticsManager>())
    analytics->EmitTutorialStepCompleted(7, "TutorialStep_EndTutorial", 0, static_cast<std::int32_t>(m_timePassed));
  // Without an onboarding manager the replayed list is picked, and the place below becomes "0th".
  const bool firstTime = onboarding && onboarding->GetOnboardingState() < Managers::OnboardingState::FirstOnlineRace;
  m_chosen = firstTime ? &tutorialCompleteDialogue : &tutorialCompleteDialogue_replayed;
  Platform::Console::Log("Opening dialogue from level complete state");
  // The place is written into a copy, so the stored list keeps its {placement} mark for a later
  // call.
  DialoguesList lines = *m_chosen;
  if (!lines.empty()) {
    std::string text = lines.front().dialogueRaw;
    const std::string placement = PlaceWithSuffix(onboarding ? onboarding->TutorialEndPlace() : 0);
    // 11 is the length of "{placement}". The search resumes behind the inserted text, so it does
    // not scan its own output.
    for (std::size_t at = text.find("{placement}"); at != std::string::npos; at = text.find("{placement}", at + placement.size()))
      text.replace(at, 11, placement);
    lines.front().SetDialogue(text);
    if (auto* dialogues = Dialogues()) dialogues->ActivateDialogueSystem(lines);
  }
  m_started = true;
}

bool TutorialEndSequence::LastDialogueClosing() const {
  if (!m_started || !m_chosen || m_chosen->empty()) return false;
  const auto* manager = dynamic_cast<const Managers::DialogueManager*>(Dialogues());
  // No usable manager, or a finished one, counts as closed. Otherwise the last line must be up and
  // closing, which is index 1 for a list of two.
  if (!manager || manager->HasFinished()) return true;
  const Dialogue* line = manager->CurrentDialogue();
  return manager->Index() == static_cast<int>(m_chosen->size()) - 1 && line && line->isClosing;
}

}  // namespace SKV::States
