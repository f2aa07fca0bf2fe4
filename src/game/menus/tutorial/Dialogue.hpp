#pragma once
// A scene's own lines: the component hands its list to the dialogue manager when it starts.

#include "game/menus/tutorial/TutorialDialogues.hpp"
#include "platform/engine/core/Behaviour.hpp"

class Dialogue : public Platform::Behaviour {
 public:
  SKV::States::DialoguesList dialogue;

  // Starts the list; a subclass may start it otherwise.
  virtual void Init();
  bool BlockDialogue() const { return true; }

 protected:
  void Start() override { Init(); }
};
