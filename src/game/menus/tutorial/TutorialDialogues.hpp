#pragma once
// The tutorial's lines and the dialogue manager's view of them, for the lessons.

#include <string>
#include <vector>

#include "game/core/managers/IDialogueManager.hpp"

namespace SKV::States {

using Dialogue = Managers::IDialogueManager::Dialogue;
using DialoguesList = std::vector<Dialogue>;

// A line of the game's own texts: its term, and the text shown when the term has none.
Dialogue Line(LocalizationLookUp::Term term, std::string raw, bool dismissedExternally = false);

// The dialogue manager, or null.
Managers::IDialogueManager* Dialogues();
// The index of the line being shown; -1 when no list is shown.
int DialogueIndex();
bool DialogueFinished();

}  // namespace SKV::States
