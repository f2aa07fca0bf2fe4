#pragma once
// The tutorial level's end: the time of the final race, and the closing dialogue that names
// the player's place, first-time or replayed.

#include <string>

#include "game/core/states/race/ITutorialParts.hpp"
#include "game/menus/tutorial/TutorialDialogues.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV::States {

class TutorialEndSequence : public Platform::Behaviour, public ITutorialEndSequence {
 public:
  DialoguesList tutorialCompleteDialogue;
  DialoguesList tutorialCompleteDialogue_replayed;

  void ActivateDialogue() override;
  bool LastDialogueClosing() const override;
  float TimePassed() const noexcept { return m_timePassed; }
  const DialoguesList* Chosen() const noexcept { return m_chosen; }

  // "1st", "2nd", "3rd", else "th": 11, 12 and 13 take "th" too.
  static std::string PlaceWithSuffix(int place);

 protected:
  void Awake() override { m_timePassed = 0.0f; }
  void Update() override;

 private:
  float m_timePassed = 0.0f;
  const DialoguesList* m_chosen = nullptr;
  bool m_started = false;
};

}  // namespace SKV::States
