#pragma once
// What the tutorial's states ask of the tutorial's own pieces, which live above the game core:
// the parts runner that the TutorialPlay state makes from its template once the tutorial HUD
// is up, and the end sequence of the tutorial level that the TutorialSpectate state opens.

namespace SKV::UI {
class IPlayScreen;
}

namespace SKV::States {

class ITutorialPartsRunner {
 public:
  virtual ~ITutorialPartsRunner() = default;
  virtual void Initialise(UI::IPlayScreen& screen) = 0;
  // Every frame of TutorialPlay, after the race state's own update.
  virtual void UpdateRunner() = 0;
  // The last lesson's race against the bots has started.
  virtual bool StartedFinalRace() const = 0;
};

class ITutorialEndSequence {
 public:
  virtual ~ITutorialEndSequence() = default;
  // Opens the end dialogue: the first-time list or the replayed one.
  virtual void ActivateDialogue() = 0;
  // The chosen list is not empty and its last line is closing (or has closed).
  virtual bool LastDialogueClosing() const = 0;
};

}  // namespace SKV::States
