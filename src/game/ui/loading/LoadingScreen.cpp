/*
 * Drives the waiting screen from two sides: network status changes pick the label's text, and
 * Update advances the tip, the seconds counter and the label's pulse. Load looks up the managers
 * and hooks the buttons, so it has to come before Show. SetUIVisible is the switch behind Show and
 * Hide: it slides the panels, gates Update through m_joiningGame, and on a real change resets the
 * screen and starts the tweens. Both ways of going back, the button and the interface manager's
 * event, end in BackButtonPressed.
 */
#include "game/ui/loading/LoadingScreen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

using Managers::NETWORK_STATE;
using Term = LocalizationLookUp::Term;
namespace Tweening = Platform::Tweening;

void LoadingScreen::Load() {
  _networkManager = GameManager::Get<Managers::NetworkManager>();
  _uiManager = GameManager::Get<Managers::UIManager>();
  _transitionManager = GameManager::Get<Managers::ITransitionManager>();
  _raceManager = GameManager::Get<Managers::IRaceManager>();
  if (_uiManager) _uiManager->AddListener(this);
  if (Platform::UI::Button* back = m_backButton.Get()) {
    // Remembered as the resting place that ResetUI puts the button back to.
    m_quitButtonPosition = back->transform().localPosition();
    back->onClick().Add([this] { BackButtonPressed(); });
  }
  if (Platform::UI::Button* next = m_nextTipButton.Get()) next->onClick().Add([this] { ShowNextTip(); });
}

void LoadingScreen::Show(Completed completed) {
  SetUIVisible(true);
  // The listener only hears later changes, so the status of the moment has to be read here.
  ChooseTextBasedOnNetworkStatus();
  if (_networkManager) _networkManager->AddListener(this);
  UIElement::Show(std::move(completed));
}

void LoadingScreen::Hide(Completed completed) {
  SetUIVisible(false);
  if (_networkManager) _networkManager->RemoveListener(this);
  UIElement::Hide(std::move(completed));
}

void LoadingScreen::Free() {
  if (_uiManager) _uiManager->RemoveListener(this);
  // Repeats what Hide does, to cover a screen freed while it is still shown.
  if (_networkManager) _networkManager->RemoveListener(this);
  findIconTween.Kill();
  searchingGlowTween.Kill();
  UIElement::Free();
}

void LoadingScreen::SetUIVisible(bool visible) {
  for (const auto& lerp : {m_bottomUI_Lerp, m_bottomBackground_Lerp, m_quitBar_Lerp})
    if (UIElementLerp* panel = lerp.Get()) panel->ShowUI = visible;
  if (Platform::UI::Image* background = m_backgroundImage.Get()) background->gameObject().SetActive(visible);
  if (Platform::UI::Button* next = m_nextTipButton.Get()) next->gameObject().SetActive(visible);
  if (Platform::UI::Button* back = m_backButton.Get()) back->gameObject().SetActive(visible);
  m_joiningGame = visible;
  // A repeated call with the same value stops here, so showing a visible screen again keeps its
  // timers, its tip and its running tweens.
  if (visible == m_isVisible) return;
  // Has to come before InitUIAnimations, since ResetUI kills both tweens. On hiding, that is what
  // stops them.
  ResetUI();
  m_isVisible = visible;
  if (visible) InitUIAnimations();
}

NETWORK_STATE LoadingScreen::Status() const {
  return _networkManager ? _networkManager->Status() : NETWORK_STATE::INVALID;
}

void LoadingScreen::ChooseTextBasedOnNetworkStatus() {
  switch (Status()) {
    // Leaving the lobby, connecting to the session and being in it all read as connecting. Any
    // status not listed, including the INVALID that Status gives without a network manager, reads
    // as finding a game.
    case NETWORK_STATE::LEAVING_LOBBY:
    case NETWORK_STATE::CONNECTING_SESSION:
    case NETWORK_STATE::INSESSION:
      UpdateLoadingText(Localize(Term::Skvgame_Transitions_LABEL_CONNECTING));
      break;
    case NETWORK_STATE::DISCONNECTING:
      UpdateLoadingText(Localize(Term::Skvgame_Transitions_LABEL_DISCONNECTING));
      break;
    default:
      UpdateLoadingText(Localize(Term::Skvgame_Transitions_LABEL_FINDINGGAME));
      break;
  }
}

void LoadingScreen::OnNetworkStatusChanged(NETWORK_STATE, NETWORK_STATE) { ChooseTextBasedOnNetworkStatus(); }

void LoadingScreen::UpdateLoadingText(const std::string& text) {
  Platform::UI::Text* label = m_findGameText.Get();
  // Status changes that keep the same wording leave the label untouched.
  if (label && label->text() != text) label->SetText(text);
}

void LoadingScreen::ShowNextTip() {
  m_tipsTimer = 0.0f;
  if (gameTips.empty()) return;
  // gameTips is a public setting and may have shrunk since the last tip, so the index is brought
  // back into range before use.
  m_currentTip = std::clamp(m_currentTip, 0, static_cast<int>(gameTips.size()) - 1);
  if (Platform::UI::Text* tip = tipsText.Get()) {
    tip->SetText(gameTips[static_cast<std::size_t>(m_currentTip)].ToString());
    // Starts clear because Update fades the tip in from the timer set to zero above.
    tip->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  }
  // m_currentTip now names the next tip, not the one on show. With seven tips, showing index 6
  // wraps it to 0.
  m_currentTip = (m_currentTip + 1) % static_cast<int>(gameTips.size());
}

void LoadingScreen::ResetUI() {
  m_waitTimer = 0.0f;
  m_joinDelayTimer = 0.0f;
  // Goes with the "0" written below: Update rewrites the text only when the whole second differs
  // from this value.
  m_shownSeconds = 0;
  if (Platform::UI::Text* timer = m_timerText.Get()) timer->SetText("0");
  if (Platform::UI::Image* glow = SearchingGlowImage.Get()) glow->SetColor(Platform::Color::white);
  if (Platform::UI::Text* label = m_findGameText.Get()) {
    Platform::Color color = label->color();
    // Undoes the pulse, which may have left the label half clear.
    color.a = 1.0f;
    label->SetColor(color);
  }
  if (Platform::UI::Button* back = m_backButton.Get()) {
    back->transform().SetLocalPosition(m_quitButtonPosition);
    // BackButtonPressed disables the button, and this makes it usable for the next search.
    back->SetInteractable(true);
  }
  findIconTween.Kill();
  searchingGlowTween.Kill();
  AdjustAspectRatioForWiderDevices();
  ShowNextTip();
}

void LoadingScreen::InitUIAnimations() {
  findIconTween.Kill();
  searchingGlowTween.Kill();
  if (Platform::UI::RectTransform* icon = FindIcon.Get()) {
    // Rises 10 units over 1.5 s and comes back over the next 1.5 s, without end.
    findIconTween = Tweening::DOAnchorPosY(*icon, icon->anchoredPosition().y + 10.0f, 1.5f)
                        .SetLoops(-1, Tweening::LoopType::Yoyo)
                        .SetEase(Tweening::Ease::InOutSine)
                        .SetId("findIcon")
                        .SetLink(icon->gameObject());
    // Jumps half a second in and plays on from there, so the bob doesn't begin at its lowest
    // point.
    findIconTween.Goto(0.5f, true);
  }
  if (Platform::UI::Image* glow = SearchingGlowImage.Get()) {
    // Yoyo turns the ring half a turn one way and then back, rather than spinning it on.
    searchingGlowTween = Tweening::DORotate(glow->transform(), {0.0f, 0.0f, -180.0f}, 1.5f,
                                            Tweening::RotateMode::FastBeyond360)
                             .SetLoops(-1, Tweening::LoopType::Yoyo)
                             .SetEase(Tweening::Ease::InOutCubic)
                             .SetId("searchGlow")
                             .SetLink(glow->gameObject());
  }
}

void LoadingScreen::SetBackButtonEnabled(bool enabled) {
  Platform::UI::Button* back = m_backButton.Get();
  if (back && back->interactable() != enabled) back->SetInteractable(enabled);
}

void LoadingScreen::BackButtonPressed() {
  // A press during a transition, or while already disconnecting, is dropped before the button is
  // disabled, so the button stays usable.
  if (_transitionManager && _transitionManager->IsTransitioning()) return;
  const NETWORK_STATE status = Status();
  if (status == NETWORK_STATE::DISCONNECTING) return;
  // Blocks a second press while the first is carried out; ResetUI lifts it.
  SetBackButtonEnabled(false);
  // While still connecting to the lobby the connection is dropped directly; in every other status
  // the race manager handles leaving.
  if (status == NETWORK_STATE::CONNECTING_LOBBY) {
    if (_networkManager) _networkManager->DisconnectAnyNetworkedStatus();
  } else if (_raceManager) {
    _raceManager->LeaveGame(true);
  }
}

void LoadingScreen::OnBackButtonPressed(UIElement*) {
  const Platform::UI::Button* back = m_backButton.Get();
  // This listener stays registered from Load to Free, so the event can arrive while the screen is
  // hidden. The interactable test gives it the same block as a click on the button.
  if (back && back->interactable() && m_isVisible) BackButtonPressed();
}

void LoadingScreen::AdjustAspectRatioForWiderDevices() {
  Platform::UI::Image* background = m_backgroundImage.Get();
  Platform::UI::AspectRatioFitter* fitter = m_ratioFitter.Get();
  if (!background || !fitter || !background->sprite()) return;
  const Platform::Rect picture = background->sprite()->rect();
  if (picture.height <= 0.0f || Platform::Screen::height() <= 0) return;
  const float pictureRatio = picture.width / picture.height;
  const float screenRatio = static_cast<float>(Platform::Screen::width()) / static_cast<float>(Platform::Screen::height());
  // A 2560 x 1080 picture (2.37) on a 1920 x 1080 screen (1.78) gives 2, while a 1920 x 1080
  // picture there is not wider and gives 1.
  fitter->SetAspectRatio(pictureRatio > screenRatio ? 2.0f : 1.0f);
}

void LoadingScreen::Update() {
  if (!m_joiningGame) return;
  const float dt = Platform::Time::deltaTime();
  // The tip fades in while it slides in from the right.
  m_tipsTimer += dt;
  if (Platform::UI::Text* tip = tipsText.Get()) {
    // The floor keeps a duration of zero from dividing by zero; the tip then appears at once.
    const float duration = std::max(m_tipTransitionDuration, 0.0001f);
    const float alpha = m_tipTransitionCurve.Evaluate(std::min(m_tipsTimer, duration) / duration);
    tip->SetColor({1.0f, 1.0f, 1.0f, alpha});
    // With the default linear curve, one second and offset 50, half a second in gives alpha 0.5
    // and x = 25, and the tip rests at 0.
    tip->rectTransform().SetAnchoredPosition({m_tipTransitionOffset * (1.0f - alpha), 0.0f});
  }
  if (m_tipsTimer >= m_tipShowDuration) ShowNextTip();
  const bool disconnecting = Status() == NETWORK_STATE::DISCONNECTING;
  // The wait clock stands still while disconnecting, and the tips keep changing.
  if (!disconnecting) {
    m_waitTimer += dt;
    const int seconds = static_cast<int>(std::floor(m_waitTimer));
    // The text is rebuilt once a second instead of every frame.
    if (seconds != m_shownSeconds) {
      m_shownSeconds = seconds;
      if (Platform::UI::Text* timer = m_timerText.Get()) timer->SetText(std::to_string(seconds));
    }
  }
  // The label pulses between opaque and clear every 2 s while the connection closes.
  if (disconnecting && m_joinDelayTimer < m_joinDelay)
    if (Platform::UI::Text* label = m_findGameText.Get()) {
      Platform::Color color = label->color();
      // A triangle wave: 1 at 0 s, 0.5 at 0.5 s, 0 at 1 s and back to 1 at 2 s.
      color.a = std::fabs(std::fmod(Platform::Time::realtimeSinceStartup(), 2.0f) - 1.0f);
      label->SetColor(color);
    }
}

}  // namespace SKV::UI
