#pragma once
// What the tutorial and the race's main state ask of the tutorial's speech box: a list of
// lines shown one after another, whether it is done, and cutting it short.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/LocalizationLookUp.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IDialogueManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::DialogueManager;
  AERORIG_NESTED_ENUM(DialogueState, std::int32_t, (STARTED, 0), (DISPLAYINGTEXT, 1), (CLOSING, 2), (CLOSED, 3));
  // Who speaks; the box's speaker picture follows it.
  AERORIG_NESTED_ENUM(Character, std::int32_t, (PELLOW, 0), (NOTPELLOW, 1), (MAXCHARACTERS, 2));

  // One line, as the tutorial's data authors it.
  struct Dialogue {
    Character dialogueCharacter = Character::PELLOW;
    DialogueState dialogueState = DialogueState::STARTED;
    // The text when the term has no translation.
    std::string dialogueRaw;
    std::optional<LocalizationLookUp::Term> term;
    // The tutorial closes this line; a tap never does.
    bool dismissedExternally = false;
    bool tapIcon = true;
    // How long the whole text stays before the line may be closed.
    float unskippableTime = 0.0f;
    std::function<void()> OnOpenDialogue;
    std::function<void()> OnCloseDialogue;
    bool canBeClosed = false;
    bool isClosing = false;

    // The term's translation when there is one, else the raw text.
    std::string dialogue() const;
    void SetDialogue(std::string text) { dialogueRaw = std::move(text); }
  };

  virtual ~IDialogueManager() = default;
  // Shows the lines in order from the first; an empty list is refused.
  virtual void ActivateDialogueSystem(std::vector<Dialogue> dialogueLists) = 0;
  // No list is being shown.
  virtual bool HasFinished() const = 0;
  // Finishes and closes the list at once; nothing without a current line.
  virtual void TerminateDialogue() = 0;
};

}  // namespace SKV::Managers
