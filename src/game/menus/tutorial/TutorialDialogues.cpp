/*
 * Builds the tutorial's dialogue lines and answers where the dialogue manager stands, looking the
 * manager up afresh on each call.
 */
#include "game/menus/tutorial/TutorialDialogues.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/ui/dialogue/DialogueManager.hpp"

namespace SKV::States {

Dialogue Line(LocalizationLookUp::Term term, std::string raw, bool dismissedExternally) {
  Dialogue line;
  line.term = term;
  line.dialogueRaw = std::move(raw);
  line.dismissedExternally = dismissedExternally;
  return line;
}

Managers::IDialogueManager* Dialogues() { return GameManager::Get<Managers::IDialogueManager>(); }

int DialogueIndex() {
  // The index is read from the concrete manager, so another implementation of the interface also
  // gives -1.
  const auto* manager = dynamic_cast<const Managers::DialogueManager*>(Dialogues());
  if (!manager || manager->HasFinished()) return -1;
  return manager->Index();
}

bool DialogueFinished() {
  const Managers::IDialogueManager* manager = Dialogues();
  // A missing manager counts as finished, so a lesson waiting on this is not held up.
  return !manager || manager->HasFinished();
}

}  // namespace SKV::States
