/*
 * Runs a list of dialogue lines as a small state machine advanced once per frame.
 * ActivateDialogueSystem stores the list and raises m_viewing; Update then lets LineControl open
 * or close the line at m_currentIndex and WriteText add its letters. FinishLine marks a written
 * line as closable, after which a tap reaches CloseLine, which moves to the next line or ends the
 * viewing. The slides and back panel fades are tagged with this manager, so Shutdown can cancel
 * them together.
 */
#include "game/ui/dialogue/DialogueManager.hpp"

#include <algorithm>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/ui/dialogue/DialogueUI.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::Managers {

namespace {

bool IsPunctuation(char c) { return c == '.' || c == ',' || c == '!'; }

}  // namespace

DialogueManager::DialogueManager() = default;

// The slides and fades call back into this manager: none outlives it.
DialogueManager::~DialogueManager() {
  if (Platform::Engine::Current()) Platform::Tweening::Tween::Kill(this);
}

void DialogueManager::Initialise(const GameManagerConfig& config) {
  _audioManager = GameManager::Get<IAudioManager>();
  _uiManager = GameManager::Get<UIManager>();
  if (_uiManager)
    if (UI::UIElement* element = _uiManager->AddUIElementToGroupInstant(
            UIManager::Template(_uiManager->UIElements().DialogueUI), UIGroups::Foreground, true))
      if (auto* view = dynamic_cast<UI::DialogueUI*>(element)) {
        // The parts are kept as plain pointers into the view, so they are valid only while that
        // view exists.
        _dialogueUI = view;
        _dialogueHolder = view->_dialogueHolder;
        _dialogueText = view->_dialogueText;
        m_tapIcon = view->_tapIcon;
        m_characterHolder = view->_characterHolder;
        // The box is the text holder's parent.
        if (_dialogueHolder && _dialogueHolder->transform().parent())
          m_dialogueRect = Platform::UI::RectTransform::Find(_dialogueHolder->transform().parent()->gameObject());
      }
  // A failed load is only logged: the parts stay null, and the other methods test for that.
  if (!_dialogueUI) Platform::Console::LogError("[DialogueManager] the dialogue box did not load");
  // Read before any slide has moved the box, because CloseLine sends it back to this position.
  if (m_dialogueRect) m_initialPosition = m_dialogueRect->anchoredPosition();
  if (UI::DialogueUI* view = _dialogueUI.Get(); view && view->_group) view->_group->SetAlpha(0.0f);
  SetBoxInteractive(false);
  _dialogueTapIconCurve = UI::AnimationCurvesContainer::Instance().GetCurve(UI::AnimationCurveIds::DialogueTapIcon);
  GameSystem::Initialise(config);
}

void DialogueManager::Shutdown() {
  if (Platform::Engine::Current()) Platform::Tweening::Tween::Kill(this);
  GameSystem::Shutdown();
}

const IDialogueManager::Dialogue* DialogueManager::CurrentDialogue() const {
  // SetIndex accepts any value, and after the last line the index equals the list's size, so both
  // bounds are checked.
  if (!m_viewing || m_currentIndex < 0 || m_currentIndex >= static_cast<std::int32_t>(m_dialogueList.size()))
    return nullptr;
  return &m_dialogueList[static_cast<std::size_t>(m_currentIndex)];
}

void DialogueManager::ActivateDialogueSystem(std::vector<Dialogue> dialogueLists) {
  // A list with no line has nothing to show: the box stays shut.
  if (dialogueLists.empty()) {
    Platform::Console::LogWarning("[DialogueManager] an empty dialogue list was ignored");
    return;
  }
  for (Dialogue& line : dialogueLists) {
    // A list may have been shown before. A leftover canBeClosed would make the line count as
    // finished from its first frame.
    line.canBeClosed = false;
    line.isClosing = false;
  }
  m_dialogueList = std::move(dialogueLists);
  m_viewing = true;
  m_currentIndex = 0;
  m_previousIndex = 0;
  // With this flag down and the index at 0, the next LineControl opens the first line.
  m_openDialogueBox = false;
  m_dialogueList.front().dialogueState = DialogueState::STARTED;
  SetBoxInteractive(true);
  if (_audioManager) _audioManager->PlaySound(ESoundName::ui_whoosh_pellow, Platform::Vector3::zero);
}

void DialogueManager::SetBoxInteractive(bool interactive) {
  UI::DialogueUI* view = _dialogueUI.Get();
  if (!view || !view->_group) return;
  view->_group->SetInteractable(interactive);
  view->_group->SetBlocksRaycasts(interactive);
}

// True only in the frame a touch or click begins, so a finger still down from skipping the text
// does not count as the tap that closes the line.
bool DialogueManager::TapStarted() const {
  if (const auto* touches = Platform::Touchscreen::current())
    for (const Platform::Touch& touch : touches->frameTouches())
      if (touch.phase == Platform::TouchPhase::Began) return true;
  const auto* mouse = Platform::Mouse::current();
  return mouse && mouse->button(Platform::MouseButton::Left).wasPressedThisFrame();
}

bool DialogueManager::TouchHeld() const {
  if (const auto* touches = Platform::Touchscreen::current(); touches && touches->touchCount() > 0) return true;
  const auto* mouse = Platform::Mouse::current();
  return mouse && mouse->button(Platform::MouseButton::Left).isPressed();
}

void DialogueManager::Update() {
  if (!m_viewing) {
    // CloseLine leaves the box interactive, so this idle branch is what releases input after the
    // last line.
    SetBoxInteractive(false);
    return;
  }
  TapIconUpdate();
  // LineControl runs before WriteText so that a newly opened line has its letter index and timers
  // reset before any writing.
  LineControl();
  FadeDialogueUpdate();
  WriteText();
}

void DialogueManager::TapIconUpdate() {
  const Dialogue* line = CurrentDialogue();
  if (!line || !line->canBeClosed) {
    m_tapIconanimTimeCounter = 0.0f;
    m_pulseTapIcon = true;
    return;
  }
  const float dt = Platform::Time::deltaTime();
  // The counter runs from 0 to 0.5 s and back, so a full pulse takes about one second. The curve's
  // value is added to a scale of 1: a value of 0.2 draws the icon at 1.2 times its size.
  if (m_pulseTapIcon) {
    m_tapIconanimTimeCounter = std::min(m_tapIconanimTimeCounter + dt, kTapIconHalfPeriod);
    if (m_tapIconanimTimeCounter >= kTapIconHalfPeriod) m_pulseTapIcon = false;
  } else {
    m_tapIconanimTimeCounter = std::max(m_tapIconanimTimeCounter - dt, 0.0f);
    if (m_tapIconanimTimeCounter <= 0.0f) m_pulseTapIcon = true;
  }
  if (m_tapIcon)
    m_tapIcon->transform().SetLocalScale(Platform::Vector3::one *
                                         (_dialogueTapIconCurve.Evaluate(m_tapIconanimTimeCounter) + 1.0f));
}

void DialogueManager::LineControl() {
  // Capped at the guard, since only reaching it matters. From 0 at 60 frames per second, the 0.125
  // s pass after about 8 frames.
  _dialogueSkipTimer = std::min(_dialogueSkipTimer + Platform::Time::deltaTime(), kSkipGuard);
  const Dialogue* line = CurrentDialogue();
  if (!line) return;
  // CloseLine sets the icon's alpha to 0 and FinishLine fades it in only for lines with tapIcon
  // set, so a tap has to wait until that 0.1 s fade is complete.
  const bool iconUp = m_tapIcon && m_tapIcon->color().a >= 1.0f;
  if (line->canBeClosed && TapStarted() && _dialogueSkipTimer >= kSkipGuard && _canSkipDialogue &&
      !line->dismissedExternally && iconUp) {
    CloseLine();
    return;
  }
  // Index 0 is let through by itself because both indices start at 0 and would look unchanged.
  // m_openDialogueBox then keeps the same line from being opened again every frame.
  if ((m_currentIndex == 0 || m_currentIndex != m_previousIndex) && !m_openDialogueBox) {
    m_previousIndex = m_currentIndex;
    m_openDialogueBox = true;
    OpenLine();
  }
}

void DialogueManager::OpenLine() {
  // The full text goes in first so the box takes its size, then writing starts from nothing.
  if (_dialogueText) _dialogueText->SetText(m_dialogueList[static_cast<std::size_t>(m_currentIndex)].dialogue());
  OpenDialogueBox();
  if (_dialogueText) _dialogueText->SetText({});
  _currentLetterIndex = 0;
  _canDisplayText = true;
  _skipDialogue = false;
  _isWritingTag = false;
  _closingTagLength = -1;
  _letterTimer = 0.0f;
  _currentTextTimer = 0.0f;
  m_currentLineWidth = 0.0f;
}

void DialogueManager::OpenDialogueBox() {
  m_fadeOutDialogue = false;
  m_scalingDialogue = true;
  Dialogue& line = m_dialogueList[static_cast<std::size_t>(m_currentIndex)];
  if (line.OnOpenDialogue) line.OnOpenDialogue();
  // WriteText waits while m_scalingDialogue is set, and a held touch cannot skip the text until
  // this has run.
  const auto slid = [this] {
    m_scalingDialogue = false;
    _canSkipDialogue = true;
  };
  // Without a box no tween would ever complete, so the callback is run directly; otherwise the
  // text would never start.
  if (!m_dialogueRect) {
    slid();
    return;
  }
  Platform::Tweening::DOAnchorPos(*m_dialogueRect, Platform::Vector2{0.0f, 0.0f}, kSlideTime)
      .SetTarget(this)
      .OnComplete(slid);
  if (m_characterHolder) Platform::Tweening::DOAnchorPosY(*m_characterHolder, 0.0f, kSlideTime).SetTarget(this);
}

void DialogueManager::FadeDialogueUpdate() {
  UI::DialogueUI* view = _dialogueUI.Get();
  if (!view || !view->_group) return;
  // At the default speed of 1, going from alpha 0 to 1 takes about a second.
  const float step = alphaFadeSpeed * Platform::Time::deltaTime();
  view->_group->SetAlpha(view->_group->alpha() + (m_fadeOutDialogue ? -step : step));
}

void DialogueManager::WriteText() {
  if (!_canDisplayText || m_scalingDialogue) return;
  Dialogue* line = m_viewing ? &m_dialogueList[static_cast<std::size_t>(m_currentIndex)] : nullptr;
  if (!line) return;
  line->dialogueState = DialogueState::DISPLAYINGTEXT;
  // Fetched again on each call while _currentLetterIndex counts into it, so the text has to stay
  // the same for as long as its line is being written.
  const std::string text = line->dialogue();
  const float dt = Platform::Time::deltaTime();

  if (_currentLetterIndex < text.size() && !_skipDialogue) {
    _letterTimer += dt;
    // Holding a touch puts the whole text in the label at once. _currentLetterIndex stays where it
    // was, so from here on _skipDialogue is what marks the text as complete.
    if (TouchHeld() && _canSkipDialogue) {
      if (_dialogueText) _dialogueText->SetText(text);
      _isWritingTag = false;
      _skipDialogue = true;
    }
    // The pause depends on the character already passed: after a full stop the next one waits 0.5
    // s, after a letter 0.025 s. At index 0 nothing precedes, so the first character itself is
    // used.
    const char last = _currentLetterIndex == 0 ? text.front() : text[_currentLetterIndex - 1];
    const float delay = IsPunctuation(last) ? _punctuationDelay : _letterDelay;
    if (_letterTimer >= delay && !_skipDialogue) {
      if (_audioManager) _audioManager->PlaySound(ESoundName::ui_dialogue_per_letter, Platform::Vector3::zero);
      HandleTag(text);
      // HandleTag may have moved the index as far as the end of the text, so the bound is tested
      // again before reading a character.
      if (_currentLetterIndex < text.size()) {
        const float width = _dialogueHolder ? _dialogueHolder->rect().width : 0.0f;
        // A holder 1000 wide leaves 900 for letters. One only 150 wide would leave 50, so the
        // minimum of 100 applies instead.
        const float available = std::max(width - DialogueHolderHorizontalPadding, MinDialogueWidth);
        const char next = text[_currentLetterIndex];
        const float letterWidth = _dialogueText ? _dialogueText->GetPreferredValues(std::string_view(&next, 1)).x : 0.0f;
        // Only a space outside a tag can become a break; other letters keep adding to the width.
        // With 900 available and 895 used, a space 10 wide makes 905, so the line breaks and the
        // count restarts at 0.
        if (m_currentLineWidth + letterWidth > available && next == ' ' && !_isWritingTag) {
          // The space that would overflow becomes the line break.
          AppendLetter('\n');
          m_currentLineWidth = 0.0f;
        } else {
          AppendLetter(next);
          m_currentLineWidth += letterWidth;
        }
        ++_currentLetterIndex;
      }
      _letterTimer = 0.0f;
    }
  }

  // Tested apart from the writing above, so the frame that writes the last letter or skips the
  // text already counts towards the unskippable time. An empty text comes straight here.
  if (_currentLetterIndex >= text.size() || _skipDialogue) {
    _currentTextTimer += dt;
    if (_currentTextTimer > line->unskippableTime) {
      m_currentLineWidth = 0.0f;
      _canDisplayText = false;
      FinishLine();
    }
  }
}

// One level of rich-text tags: the opening and closing tags go into the label together, and
// the letters between them are written inside.
void DialogueManager::HandleTag(const std::string& text) {
  if (_currentLetterIndex >= text.size() || text[_currentLetterIndex] != '<') return;
  // This is the closing tag, which the label has held since the opening one was reached, so the
  // index only steps over it. If it has no end, the rest of the text is passed over.
  if (_isWritingTag) {
    const std::size_t end = text.find('>', _currentLetterIndex);
    _currentLetterIndex = end == std::string::npos ? text.size() : end + 1;
    _isWritingTag = false;
    return;
  }
  const std::size_t openEnd = text.find('>', _currentLetterIndex);
  // An incomplete tag leaves the index alone, and WriteText then writes the bracket as an ordinary
  // letter.
  if (openEnd == std::string::npos) return;
  const std::size_t closeStart = text.find('<', openEnd + 1);
  if (closeStart == std::string::npos) return;
  const std::size_t closeEnd = text.find('>', closeStart);
  if (closeEnd == std::string::npos) return;
  const std::string opening = text.substr(_currentLetterIndex, openEnd - _currentLetterIndex + 1);
  const std::string closing = text.substr(closeStart, closeEnd - closeStart + 1);
  // For "a<b>hi</b>!" at index 1 the label becomes "a<b></b>", the closing length is 4 and the
  // index moves to 4, the "h". AppendLetter then inserts it 4 characters before the end, giving
  // "a<b>h</b>".
  if (_dialogueText) _dialogueText->SetText(_dialogueText->text() + opening + closing);
  _closingTagLength = static_cast<std::int32_t>(closing.size());
  _isWritingTag = true;
  _currentLetterIndex = openEnd + 1;
}

void DialogueManager::AppendLetter(char letter) {
  if (!_dialogueText) return;
  std::string label = _dialogueText->text();
  // The size test keeps the unsigned subtraction from wrapping when the label is shorter than the
  // closing tag.
  if (_isWritingTag && _closingTagLength > 0 && label.size() >= static_cast<std::size_t>(_closingTagLength))
    label.insert(label.size() - static_cast<std::size_t>(_closingTagLength), 1, letter);
  else
    label.push_back(letter);
  _dialogueText->SetText(std::move(label));
}

void DialogueManager::FinishLine() {
  _dialogueSkipTimer = 0.0f;
  Dialogue& line = m_dialogueList[static_cast<std::size_t>(m_currentIndex)];
  line.canBeClosed = true;
  // Tagged with the icon rather than this manager, so CloseLine can stop this fade without
  // stopping the slides.
  if (line.tapIcon && m_tapIcon) Platform::Tweening::DOFade(*m_tapIcon, 1.0f, 0.1f).SetTarget(*m_tapIcon);
  _currentTextTimer = 0.0f;
}

void DialogueManager::CloseLine() {
  Dialogue& line = m_dialogueList[static_cast<std::size_t>(m_currentIndex)];
  line.dialogueState = DialogueState::CLOSED;
  line.isClosing = true;
  _dialogueSkipTimer = 0.0f;
  // Stays down until the next line's slide completes, so a touch during that slide neither skips
  // nor closes it.
  _canSkipDialogue = false;
  // Called before the index moves, so CurrentDialogue still returns the closing line inside the
  // callback.
  if (line.OnCloseDialogue) line.OnCloseDialogue();
  const bool last = m_currentIndex == static_cast<std::int32_t>(m_dialogueList.size()) - 1;
  if (last) {
    m_fadeOutDialogue = true;
    if (m_dialogueRect) Platform::Tweening::DOAnchorPos(*m_dialogueRect, m_initialPosition, kSlideTime).SetTarget(this);
    if (m_characterHolder)
      Platform::Tweening::DOAnchorPosY(*m_characterHolder, m_initialPosition.y, kSlideTime).SetTarget(this);
  }
  if (_dialogueText) _dialogueText->SetText({});
  // With two lines the index goes 0, 1, 2. At 2 it equals the size and HasFinished turns true,
  // even though the slide out has only just begun.
  ++m_currentIndex;
  if (m_currentIndex >= static_cast<std::int32_t>(m_dialogueList.size())) {
    m_viewing = false;
    if (_audioManager) _audioManager->PlaySound(ESoundName::ui_whoosh, Platform::Vector3::zero);
  } else {
    m_dialogueList[static_cast<std::size_t>(m_currentIndex)].dialogueState = DialogueState::STARTED;
  }
  m_openDialogueBox = false;
  if (m_tapIcon) {
    // The fade has to stop first, or it would raise the alpha again after it is set to 0.
    Platform::Tweening::Tween::Kill(m_tapIcon);
    Platform::Color color = m_tapIcon->color();
    color.a = 0.0f;
    m_tapIcon->SetColor(color);
  }
}

void DialogueManager::TerminateDialogue() {
  if (!CurrentDialogue()) return;
  FinishLine();
  const auto lastIndex = std::max<std::int32_t>(static_cast<std::int32_t>(m_dialogueList.size()) - 1, 0);
  // Jumping to the last line makes CloseLine take its ending path. With three lines and the first
  // one showing, the third is closed and only its OnCloseDialogue runs; the first two are never
  // called.
  m_currentIndex = lastIndex;
  m_previousIndex = lastIndex;
  _canDisplayText = false;
  CloseLine();
}

void DialogueManager::DisplayBackPanel() {
  UI::DialogueUI* view = _dialogueUI.Get();
  if (!view || !view->_backPanel) return;
  Platform::Tweening::DOFade(*view->_backPanel, 1.0f, 0.5f).SetTarget(this);
  view->_backPanel->SetBlocksRaycasts(true);
}

void DialogueManager::CloseBackPanel() {
  UI::DialogueUI* view = _dialogueUI.Get();
  if (!view || !view->_backPanel) return;
  Platform::Tweening::DOFade(*view->_backPanel, 0.0f, 0.5f).SetTarget(this);
  // Input passes through at once, while the panel is still fading.
  view->_backPanel->SetBlocksRaycasts(false);
}

// Blocks input without touching the panel's alpha, so a hidden panel can catch taps unseen.
void DialogueManager::DisplayBackPanelHideAlpha() {
  UI::DialogueUI* view = _dialogueUI.Get();
  if (view && view->_backPanel) view->_backPanel->SetBlocksRaycasts(true);
}

}  // namespace SKV::Managers
