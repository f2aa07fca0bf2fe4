#pragma once
// The tutorial's speech box: lines shown one after another in a box that slides in, written
// letter by letter with a short sound per letter and a longer pause after punctuation. A
// held touch shows the whole text at once; each line then stays its unskippable time before
// a tap (with the pulsing tap icon up) may close it. After the last line the box slides out.
// All its work happens in its per-frame update.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/managers/IDialogueManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {
class DialogueUI;
}

namespace SKV::Managers {

class IAudioManager;
class UIManager;

class IDialogueManagerListener {
 public:
  virtual ~IDialogueManagerListener() = default;
};

class DialogueManager final : public GameSystem<IDialogueManagerListener>, public IDialogueManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.DialogueManager";
  static constexpr float DialogueHolderHorizontalPadding = 100.0f;
  static constexpr float MinDialogueWidth = 100.0f;
  // A closable line ignores taps for this long, so the tap that skipped the text does not close it too.
  static constexpr float kSkipGuard = 0.125f;
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kTapIconHalfPeriod = 0.5f;

  DialogueManager();
  ~DialogueManager() override;

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void Shutdown() override;

  void ActivateDialogueSystem(std::vector<Dialogue> dialogueLists) override;
  bool HasFinished() const override { return !m_viewing; }
  void TerminateDialogue() override;

  std::int32_t Index() const noexcept { return m_currentIndex; }
  void SetIndex(std::int32_t index) noexcept { m_currentIndex = index; }
  Platform::UI::Text* DialogueText() const noexcept { return _dialogueText; }
  // The line being shown, or null.
  const Dialogue* CurrentDialogue() const;
  UI::DialogueUI* View() const noexcept { return _dialogueUI.Get(); }

  // The dark back panel behind the box: faded in or out over 0.5 s; it catches input while shown.
  void DisplayBackPanel();
  void CloseBackPanel();
  void DisplayBackPanelHideAlpha();
  // One step of the box's fade.
  void FadeDialogueUpdate();

  float alphaFadeSpeed = 1.0f;

 private:
  bool TapStarted() const;
  bool TouchHeld() const;
  void TapIconUpdate();
  void LineControl();
  void OpenLine();
  void OpenDialogueBox();
  void WriteText();
  void HandleTag(const std::string& text);
  void AppendLetter(char letter);
  void FinishLine();
  void CloseLine();
  void SetBoxInteractive(bool interactive);

  ManagerRef<IAudioManager> _audioManager;
  ManagerRef<UIManager> _uiManager;
  Platform::Ref<UI::DialogueUI> _dialogueUI;
  Platform::UI::RectTransform* _dialogueHolder = nullptr;
  Platform::UI::Text* _dialogueText = nullptr;
  Platform::UI::Image* m_tapIcon = nullptr;
  Platform::UI::RectTransform* m_characterHolder = nullptr;
  Platform::UI::RectTransform* m_dialogueRect = nullptr;
  Platform::AnimationCurve _dialogueTapIconCurve;

  float _currentTextTimer = 0.0f;
  std::vector<Dialogue> m_dialogueList;
  bool m_viewing = false;
  bool m_openDialogueBox = false;
  bool m_fadeOutDialogue = false;
  bool _canDisplayText = false;
  bool _skipDialogue = false;
  float _letterTimer = 0.0f;
  std::size_t _currentLetterIndex = 0;
  float _letterDelay = 0.025f;
  float _punctuationDelay = 0.5f;
  bool _isWritingTag = false;
  std::int32_t _closingTagLength = -1;
  float _dialogueSkipTimer = 0.0f;
  bool _canSkipDialogue = false;
  bool m_pulseTapIcon = true;
  float m_tapIconanimTimeCounter = 0.0f;
  std::int32_t m_currentIndex = 0;
  std::int32_t m_previousIndex = 0;
  float m_currentLineWidth = 0.0f;
  bool m_scalingDialogue = false;
  Platform::Vector2 m_initialPosition;
  bool m_backPanelShown = false;
};

}  // namespace SKV::Managers
