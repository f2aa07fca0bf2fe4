/*
 * Starts the component's lines, provided a dialogue manager exists and the list is not empty.
 */
#include "game/menus/tutorial/Dialogue.hpp"

void Dialogue::Init() {
  if (SKV::Managers::IDialogueManager* dialogues = SKV::States::Dialogues(); dialogues && !dialogue.empty())
    dialogues->ActivateDialogueSystem(dialogue);
}
