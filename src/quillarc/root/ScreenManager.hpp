#pragma once
// The services layer's overlay: one component of the boot scene that knows, per screen type,
// which template to build and how to treat it, and keeps two stacks of open screens (main
// screens and popups, popups on top). While any screen is open the game's time stands still
// (outside the services' own registration app) and the game asks IsAnyScreenActive() to
// mute itself and ignore the back key. It also keeps the shared busy indicator, the queue of
// rich-inbox cards, the account screens' shared texts and the step that clears the overlay
// and enters the game's hub scene.
//
// Main thread only, except subscribing to the two events, which is safe from any thread.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioMixerSnapshot.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"
#include "quillarc/root/AgeUtils.hpp"
#include "quillarc/root/IScreenManager.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"

namespace Platform {
class Scene;
}

namespace Quillarc {

class InboxMessageCard;
class InboxPopupScreen;

class ScreenManager : public Platform::Behaviour, public IScreenManager {
 public:
  using ScreenType = Quillarc::ScreenType;
  using Param = SDKScreen::Param;

  // The manager of the loaded scenes, found on first use.
  static ScreenManager* Instance();

  // true when the overlay goes from no screen to a screen, false when the last one closes.
  Framework::LockFreeEvent<bool>& SDKOverlayActive() noexcept { return m_sdkOverlayActive; }
  // After ResetScreensFromBoot.
  Framework::LockFreeEvent<>& OnScreensReset() noexcept { return m_onScreensReset; }

  // --- opening and closing ------------------------------------------------------------------
  // Opens a screen of the type on top and returns the current screen. A type without a
  // configuration opens nothing: an error is logged, the stacks and the time scale stay.
  // screenName and direction are informational.
  SDKScreen* PushScreen(ScreenType type, Param startParam = nullptr, const char* screenName = nullptr,
                        const char* direction = "push");
  void PopScreen() { PopScreen(false); }
  // peekPreviousScreen asks to re-enable the screen that becomes the top one.
  void PopScreen(bool peekPreviousScreen);
  void PopAllScreens();
  // Replaces the whole overlay with one screen, raising no close and open pair.
  void ChangeScreen(ScreenType type, Param startParam = nullptr);
  // Closes every screen at once, without End or Begin.
  void ResetScreens();
  void ResetScreensFromBoot();
  void ToHubScreen(bool doFadeIn);
  void ToProfileScreen();
  // Take one screen of the type out of the stacks, without End or Begin.
  void DestroyScreen(ScreenType type) { DisableScreen(type, false); }
  void ActuallyDestroyScreen(ScreenType type) { DisableScreen(type, true); }
  void DisableScreen(ScreenType type, bool destroy);

  // --- what is open -------------------------------------------------------------------------
  SDKScreen* PeekScreen() const;
  // A screen torn down without a pop (a scene load) is not open.
  bool IsAnyScreenActive() const override {
    const auto open = [](const Platform::Ref<SDKScreen>& entry) { return static_cast<bool>(entry); };
    return std::any_of(m_mainScreenStack.begin(), m_mainScreenStack.end(), open) ||
           std::any_of(m_popupStack.begin(), m_popupStack.end(), open);
  }
  bool IsScreenActive(ScreenType type) const;
  // The first screen of the type, popups first; the first T on it or its children.
  template <typename T>
  T* GetScreen(ScreenType type, bool& isActive) const {
    SDKScreen* screen = FindScreen(type, /*popupsFirst=*/true);
    isActive = screen && screen->gameObject().activeSelf();
    return screen ? screen->GetComponentInChildren<T>(true) : nullptr;
  }
  // The first open screen that is a T, main screens first.
  template <typename T>
  T* GetScreenWithInterface() const {
    for (const auto* stack : {&m_mainScreenStack, &m_popupStack})
      for (auto it = stack->rbegin(); it != stack->rend(); ++it)
        if (T* typed = dynamic_cast<T*>(it->Get())) return typed;
    return nullptr;
  }
  int CountScreen() const { return static_cast<int>(m_mainScreenStack.size()); }
  int CountPopup() const { return static_cast<int>(m_popupStack.size()); }
  static bool IsLandscape();
  static bool IsPortrait();

  // --- busy indicator -----------------------------------------------------------------------
  void ShowSpinningWheel(bool show);
  bool IsSpinningWheelActive() const;
  void InvokeSDKOverlayDelegate(bool isActive);

  // --- rich-inbox cards ---------------------------------------------------------------------
  void PushRichInboxPopup(std::shared_ptr<InboxMessageCard> message);
  // The card pushed last, or none.
  std::shared_ptr<InboxMessageCard> PopRichInboxPopup();
  void ResetRichInboxPopups() { m_ribPopupStack.clear(); }
  int CountRibPopup() const { return static_cast<int>(m_ribPopupStack.size()); }
  // A card waits, no screen is open and the busy indicator is hidden.
  bool CanShowRibPopup() const;
  void ShowRichInbox();
  void HideRichInbox();
  InboxPopupScreen* PopupInbox() const;

  // --- challenge shortcuts (an empty id is this game's) -------------------------------------
  bool ShowChallengeSelection(std::string withGameId);
  bool ShowChallengeResults(std::string withGameId, std::string challengeInstanceId);
  bool ShowActiveChallenges(std::string withGameId);

  // --- audio --------------------------------------------------------------------------------
  void SetAudioMixGame();
  void SetAudioMixQlarc();

  // --- plain flags and parts ----------------------------------------------------------------
  bool ProfileButtonWasActive() const { return _profileButtonWasActive; }
  void SetProfileButtonWasActive(bool value) { _profileButtonWasActive = value; }
  bool LandingScreenReady() const { return _landingScreenReady; }
  void SetLandingScreenReady(bool value) { _landingScreenReady = value; }
  AgeUtils& GetAgeUtils() { return *_ageUtils; }
  const Platform::Template& ProfileButtonTemplate() const { return _profileButtonTemplate; }
  const Platform::Template& InboxButtonTemplate() const { return _inboxButtonTemplate; }
  Platform::Animator* SplashAnimator() const { return _splashAnimator.Get(); }
  Platform::Transform* ScreenParent() const { return _screenParent.Get(); }
  Platform::Transform* ScreenParentUIKit() const { return _screenParentUIKit.Get(); }
  const SDKScreenConfiguration* Configuration(ScreenType type) const;
  // Replaces the configurations the manager woke with.
  void SetScreenConfigurations(std::vector<SDKScreenConfiguration> configurations);
  // Adds to them; a type configured again takes the new look.
  void AddScreenConfigurations(std::vector<SDKScreenConfiguration> configurations);

  // --- editor-set ---------------------------------------------------------------------------
  std::vector<SDKScreenConfiguration> _screenConfigurations;
  Platform::Ref<Platform::GameObject> _spinningWheel;
  // The boot splash's black veil; its fade state is named "black_veil_fadeout".
  Platform::Ref<Platform::Animator> _splashAnimator;
  Platform::Ref<Platform::GameObject> _loadingScreenForFetch;
  Platform::Template _profileButtonTemplate;
  Platform::Template _inboxButtonTemplate;
  Platform::Ref<Platform::Transform> _screenParent;
  Platform::Ref<Platform::Transform> _screenParentUIKit;
  std::shared_ptr<Platform::AudioMixerSnapshot> _snapshotQlarc;
  std::shared_ptr<Platform::AudioMixerSnapshot> _snapshotGame;
  Platform::Ref<Platform::Transform> HubParent;
  Platform::Ref<Platform::UI::CanvasGroup> NavigationTabs;

  // The shared texts of the overlay's screens, terms of the localisation table.
  Platform::LocalizedString ERROR_INIT{"Quillarc/ERROR_INIT"}, ERROR_INTERNET{"Quillarc/ERROR_INTERNET"},
      ERROR_PRICING{"Quillarc/ERROR_PRICING"}, ERROR_PURCHASE{"Quillarc/ERROR_PURCHASE"},
      ERROR_REGISTER{"Quillarc/ERROR_REGISTER"}, ERROR_CONFIRM{"Quillarc/ERROR_CONFIRM"},
      POPUP_NOTIFICATION_PROBLEM_TITLE{"Quillarc/POPUP_NOTIFICATION_PROBLEM_TITLE"},
      POPUP_NOTIFICATION_CONNECTION_LOST{"Quillarc/POPUP_NOTIFICATION_CONNECTION_LOST"}, OK{"Quillarc/OK"},
      RETRY{"Quillarc/RETRY"}, REFRESH{"Quillarc/REFRESH"},
      UPDATE_NEW_VERSION_TITLE{"Quillarc/UPDATE_NEW_VERSION_TITLE"},
      UPDATE_NEW_VERSION_INFO{"Quillarc/UPDATE_NEW_VERSION_INFO"},
      UPDATE_NEW_VERSION_ACTION{"Quillarc/UPDATE_NEW_VERSION_ACTION"},
      EMAIL_NOT_REGISTERED_TITLE{"Quillarc/EMAIL_NOT_REGISTERED_TITLE"},
      EMAIL_NOT_REGISTERED_PROMPT{"Quillarc/EMAIL_NOT_REGISTERED_PROMPT"},
      EMAIL_NOT_REGISTERED_OK{"Quillarc/EMAIL_NOT_REGISTERED_OK"},
      EMAIL_ALREADY_USED_TITLE{"Quillarc/EMAIL_ALREADY_USED_TITLE"},
      EMAIL_ALREADY_USED_PROMPT{"Quillarc/EMAIL_ALREADY_USED_PROMPT"},
      EMAIL_ALREADY_USED_OK{"Quillarc/EMAIL_ALREADY_USED_OK"}, INVALID_CODE_TITLE{"Quillarc/INVALID_CODE_TITLE"},
      INVALID_CODE_PROMPT{"Quillarc/INVALID_CODE_PROMPT"}, INVALID_CODE_OK{"Quillarc/INVALID_CODE_OK"},
      EMAIL_NOT_VALID_TITLE{"Quillarc/EMAIL_NOT_VALID_TITLE"}, EMAIL_NOT_VALID_PROMPT{"Quillarc/EMAIL_NOT_VALID_PROMPT"},
      EMAIL_NOT_VALID_OK{"Quillarc/EMAIL_NOT_VALID_OK"},
      LINK_EMAIL_INVALID_EMAIL_TITLE{"Quillarc/LINK_EMAIL_INVALID_EMAIL_TITLE"},
      LINK_EMAIL_INVALID_EMAIL_PROMPT{"Quillarc/LINK_EMAIL_INVALID_EMAIL_PROMPT"},
      ACCOUNT_ALREADY_SIGNED_TITLE{"Quillarc/ACCOUNT_ALREADY_SIGNED_TITLE"},
      ACCOUNT_ALREADY_SIGNED_PROMPT{"Quillarc/ACCOUNT_ALREADY_SIGNED_PROMPT"},
      ACCOUNT_ALREADY_SIGNED_OK{"Quillarc/ACCOUNT_ALREADY_SIGNED_OK"},
      PROFILE_LIMIT_REACHED_TITLE{"Quillarc/PROFILE_LIMIT_REACHED_TITLE"},
      PROFILE_LIMIT_REACHED_PROMPT{"Quillarc/PROFILE_LIMIT_REACHED_PROMPT"},
      PROFILE_LIMIT_REACHED_OK{"Quillarc/PROFILE_LIMIT_REACHED_OK"},
      PROFILE_NOT_FOUND_TITLE{"Quillarc/PROFILE_NOT_FOUND_TITLE"},
      PROFILE_NOT_FOUND_PROMPT{"Quillarc/PROFILE_NOT_FOUND_PROMPT"},
      ACCOUNT_DEVICES_LIMIT_TITLE{"Quillarc/ACCOUNT_DEVICES_LIMIT_TITLE"},
      ACCOUNT_DEVICES_LIMIT_PROMT{"Quillarc/ACCOUNT_DEVICES_LIMIT_PROMT"},
      GAMERTAG_INVALID_TITLE{"Quillarc/GAMERTAG_INVALID_TITLE"},
      GAMERTAG_INVALID_ERROR_MSG_UNKNOWN{"Quillarc/GAMERTAG_INVALID_ERROR_MSG_UNKNOWN"},
      GAMERTAG_INVALID_ERROR_MSG_INVALID_CHARS{"Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_CHARS"},
      GAMERTAG_INVALID_ERROR_MSG_INVALID_LENGTH{"Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_LENGTH"},
      GAMERTAG_INVALID_ERROR_MSG_INVALID_PROFANE{"Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_PROFANE"},
      GAMERTAG_INVALID_ERROR_MSG_INVALID_RESERVED{"Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_RESERVED"},
      DAYS_SINGULAR{"Quillarc/DAYS_SINGULAR"}, DAYS_PLURAL{"Quillarc/DAYS_PLURAL"},
      MONTHS_SINGULAR{"Quillarc/MONTHS_SINGULAR"}, MONTHS_PLURAL{"Quillarc/MONTHS_PLURAL"},
      YEARS_SINGULAR{"Quillarc/YEARS_SINGULAR"}, YEARS_PLURAL{"Quillarc/YEARS_PLURAL"};

  // Account analytics counters, kept for the account screens.
  int m_is_login_succeed = 1;
  int m_numberOfLoginAttempts = 0;
  int m_numberOfSignupAttempts = 0;
  int m_numberOfResetPswdAttempts = 0;
  int m_numberOfSignUpSuccess = 0;
  int m_numberOfConfirmationsAttempts = 0;
  int m_numberOfPrivacyClicks = 0;
  int m_numberOfTermsClicks = 0;
  int m_is_automatic_login = 1;
  int m_total_forced_gates_shown = 0;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Stack = std::vector<Platform::Ref<SDKScreen>>;  // the back is the top

  void PushInternal(SDKScreen& screen, bool isPopup, const Param& startParam);
  SDKScreen* FindScreen(ScreenType type, bool popupsFirst) const;
  // Closes the screen: after its animation when it has one, else at once.
  void CloseScreen(SDKScreen& screen, bool keepWhenCached);
  Platform::Routine DelayedClose(Platform::Ref<SDKScreen> screen, float delay, bool keepWhenCached);
  void NavigationTabsCheck();
  void SetNavigationTabsShown(bool shown);
  void FreezeTime();
  void RestoreTime();
  void RaiseOverlayClosed();
  void OnActiveSceneChanged(Platform::Scene* previous, Platform::Scene& next);
  Platform::Routine FadeToHub();
  void HubStep();
  void Prune();

  Framework::LockFreeEvent<bool> m_sdkOverlayActive;
  Framework::LockFreeEvent<> m_onScreensReset;
  std::map<ScreenType, SDKScreenConfiguration> _screenConfigurationMap;
  std::vector<std::shared_ptr<InboxMessageCard>> m_ribPopupStack;  // the back is the top
  Stack m_mainScreenStack;
  Stack m_popupStack;
  Platform::Ref<SDKScreen> _currentScreen;
  std::map<ScreenType, Platform::Ref<SDKScreen>> _loadedScreens;
  bool _isNewScene = false;
  bool _isTransitioning = false;
  bool _profileButtonWasActive = false;
  bool _landingScreenReady = false;
  bool _isOverlayActive = false;
  bool _suppressOverlayDelegate = false;
  // The time scale the overlay found when it froze the game, put back when it closes.
  std::optional<float> m_timeScaleBeforeOverlay;
  std::unique_ptr<AgeUtils> _ageUtils;
  Platform::EventHandle m_sceneChanged;
  Platform::RoutineHandle m_fade;

  static Platform::EngineLocal<Platform::Ref<ScreenManager>> s_instance;
};

}  // namespace Quillarc
