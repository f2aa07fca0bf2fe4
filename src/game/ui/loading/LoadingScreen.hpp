/*
 * Declares a screen that is an interface element and also a listener to the interface and network
 * managers. Load, Show, Hide and Free form its life: Load and Free bracket the interface manager's
 * events, Show and Hide the network's. The references and durations are filled in from outside,
 * and the implementation checks each reference before using it.
 */
#pragma once
// Matchmaking's screen: while the player waits for a race it shows what the network is doing,
// the whole seconds waited, a tip that changes every few seconds, a bobbing search icon with a
// turning glow ring, and a back button that abandons the search.

#include <string>
#include <vector>

#include "game/core/managers/INetworkManagerListener.hpp"
#include "game/core/managers/IUIManagerListener.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/framework/UIElementLerp.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/layout/RatioFitter.hpp"

namespace SKV::Managers {
class IRaceManager;
class ITransitionManager;
class NetworkManager;
class UIManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class LoadingScreen : public UIElement, public Managers::IUIManagerListener, public Managers::INetworkManagerListener {
 public:
  // --- editor settings ---
  Platform::Ref<UIElementLerp> m_bottomUI_Lerp;
  Platform::Ref<UIElementLerp> m_bottomBackground_Lerp;
  Platform::Ref<UIElementLerp> m_quitBar_Lerp;
  Platform::Ref<Platform::UI::Button> m_nextTipButton;
  Platform::Ref<Platform::UI::Image> m_backgroundImage;
  Platform::Ref<Platform::UI::AspectRatioFitter> m_ratioFitter;
  Platform::Ref<Platform::UI::Text> m_timerText;
  Platform::Ref<Platform::UI::Text> tipsText;
  Platform::Ref<Platform::UI::Text> m_findGameText;
  Platform::Ref<Platform::UI::Button> m_backButton;
  Platform::Ref<Platform::UI::RectTransform> FindIcon;
  Platform::Ref<Platform::UI::Image> SearchingGlowImage;
  // Read once per frame for two things: its value is the tip's alpha, and one minus it is the
  // share of the slide still to go.
  Platform::AnimationCurve m_tipTransitionCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  std::vector<Platform::LocalizedString> gameTips;
  float m_tipTransitionDuration = 1.0f;
  float m_tipTransitionOffset = 50.0f;
  // Counted from the moment the tip changes, so the fade in is part of these seconds.
  float m_tipShowDuration = 4.0f;
  float m_joinDelay = 0.1f;

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;

  void SetUIVisible(bool visible);
  void ChooseTextBasedOnNetworkStatus();
  void ShowNextTip();
  // Clears the timers, the label's alpha, the back button and the tweens, and also moves on to
  // another tip.
  void ResetUI();
  void InitUIAnimations();
  void SetBackButtonEnabled(bool enabled);
  void BackButtonPressed();
  void AdjustAspectRatioForWiderDevices();
  void UpdateLoadingText(const std::string& text);

  void OnBackButtonPressed(UIElement* poppedPopup) override;
  void OnNetworkStatusChanged(Managers::NETWORK_STATE oldState, Managers::NETWORK_STATE newState) override;

  bool IsJoiningGame() const noexcept { return m_joiningGame; }
  float WaitTimer() const noexcept { return m_waitTimer; }
  // Index of the tip that comes next, since ShowNextTip advances it after showing one.
  int CurrentTip() const noexcept { return m_currentTip; }

 protected:
  void Update() override;

 private:
  // INVALID when there is no network manager.
  Managers::NETWORK_STATE Status() const;

  // The back button's local position as Load found it.
  Platform::Vector3 m_quitButtonPosition;
  float m_tipsTimer = 0.0f;
  float m_waitTimer = 0.0f;
  float m_joinDelayTimer = 0.0f;
  int m_currentTip = 0;
  // The number last written to the timer's text, kept to spot a new whole second.
  int m_shownSeconds = 0;
  // Lets Update run; SetUIVisible sets it on every call.
  bool m_joiningGame = false;
  // The last state SetUIVisible applied, which tells a real change from a repeated call.
  bool m_isVisible = false;
  Platform::Tweening::Tweener<float> findIconTween;
  Platform::Tweening::Tweener<Platform::Vector3> searchingGlowTween;

  // All four stay null until Load and are looked up, not owned.
  Managers::NetworkManager* _networkManager = nullptr;
  Managers::UIManager* _uiManager = nullptr;
  Managers::ITransitionManager* _transitionManager = nullptr;
  Managers::IRaceManager* _raceManager = nullptr;
};

}  // namespace SKV::UI
