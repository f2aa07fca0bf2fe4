/*
 * Opens and closes overlay screens on two stacks, with popups looked at before main screens. A
 * push reuses or builds an instance, freezes time outside the registration app and lets
 * PushInternal run the End and Begin callbacks; a pop runs the callbacks itself and leaves the
 * object to CloseScreen, which may wait for an animation. The stacks hold Refs that turn empty
 * when a screen is destroyed elsewhere, so entries are pruned or tested before use.
 * _isOverlayActive holds the last overlay state raised, so listeners hear changes only, and
 * _suppressOverlayDelegate silences them while ChangeScreen swaps screens.
 */
#include "quillarc/root/ScreenManager.hpp"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "kit/uikit/tooltips/TooltipUIHandler.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/root/ChallengeShortcuts.hpp"
#include "quillarc/root/InboxPopupScreen.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/utils/ServicesTexts.hpp"

namespace Quillarc {

using Framework::Log;

Platform::EngineLocal<Platform::Ref<ScreenManager>> ScreenManager::s_instance;

namespace {

// Without an SDK root this is false, so a push then freezes time as it does in a game.
bool IsRegistrationApp() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root && root->IsRegistrationApp();
}

// A missing root, a missing authentication system and a missing account all read as false.
bool HasActiveAccount() {
  using Framework::Systems::Authentication::IAuthenticationSystem;
  QuillarcSdk* root = QuillarcSdk::Instance();
  auto auth = root ? root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
  return auth && auth->CurrentActiveAccount();
}

// Null becomes None, so Begin and End get a valid type even when there is no neighbouring screen.
ScreenType TypeOf(const SDKScreen* screen) { return screen ? screen->Type() : ScreenType::None; }

// Has to match the state name in the veil's animator: FadeToHub waits for this state, and under
// another name that wait would end only once the veil is gone.
constexpr std::string_view kVeilFadeOutState = "black_veil_fadeout";

}  // namespace

// Tries the remembered manager first and searches the scenes only when that Ref is empty and an
// engine is current. A search that finds nothing stores an empty Ref, so the next call searches
// again.
ScreenManager* ScreenManager::Instance() {
  Platform::Ref<ScreenManager>* slot = s_instance.Find();
  if (ScreenManager* known = slot ? slot->Get() : nullptr) return known;
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<ScreenManager>& found = s_instance.Get();
  found = FindFirstObjectOfType<ScreenManager>();
  return found.Get();
}

void ScreenManager::Awake() {
  ServicesTexts::EnsureLoaded();
  _ageUtils = std::make_unique<AgeUtils>(*this);
  m_total_forced_gates_shown = Platform::Preferences::GetInt("totalGatesShown", 0);
  // The argument is passed by value, so the field is copied before SetScreenConfigurations moves
  // the copy back into it and builds the lookup map.
  SetScreenConfigurations(_screenConfigurations);
  // The root object is marked, not just this one, so the whole tree around the manager outlives
  // scene loads.
  DontDestroyOnLoad(&transform().root().gameObject());
  m_sceneChanged = Platform::SceneManager::activeSceneChanged().Add(
      [this](Platform::Scene* previous, Platform::Scene& next) { OnActiveSceneChanged(previous, next); });
}

void ScreenManager::OnDestroy() {
  Platform::SceneManager::activeSceneChanged().Remove(m_sceneChanged);
  // Clears the slot only if it names this manager; destroying a second one must not make
  // Instance() forget the first.
  if (Platform::Ref<ScreenManager>* slot = s_instance.Find(); slot && *slot == this) slot->Reset();
}

// A scene load tears down the screens it held without a pop: once the last open one has gone,
// the game gets its time and sound back as the last pop would have given them.
void ScreenManager::Update() {
  // Tests the raw stack sizes, since entries that are already dead must still get past this line
  // to be pruned. After an ordinary pop of the last screen both stacks are empty, so the closing
  // steps below do not run a second time.
  if (m_mainScreenStack.empty() && m_popupStack.empty()) return;
  Prune();
  if (IsAnyScreenActive()) return;
  _currentScreen.Reset();
  RestoreTime();
  RaiseOverlayClosed();
  NavigationTabsCheck();
}

// Stays subscribed until a scene with build index 1 or higher becomes active, then removes itself.
// HubStep reads _isNewScene to decide whether it still has to load scene 1.
void ScreenManager::OnActiveSceneChanged(Platform::Scene*, Platform::Scene& next) {
  if (next.buildIndex() < 1) return;
  _isNewScene = true;
  Platform::SceneManager::activeSceneChanged().Remove(m_sceneChanged);
}

// Rebuilds the map from nothing, so pointers obtained from Configuration() earlier are no longer
// valid afterwards.
void ScreenManager::SetScreenConfigurations(std::vector<SDKScreenConfiguration> configurations) {
  _screenConfigurations = std::move(configurations);
  _screenConfigurationMap.clear();
  // A later configuration of a type replaces an earlier one.
  for (const SDKScreenConfiguration& configuration : _screenConfigurations)
    _screenConfigurationMap[configuration.GetScreenType()] = configuration;
}

void ScreenManager::AddScreenConfigurations(std::vector<SDKScreenConfiguration> configurations) {
  // New entries go behind a copy of the old ones, because the map keeps the last entry of a type.
  // The list itself then holds both.
  std::vector<SDKScreenConfiguration> all = _screenConfigurations;
  all.insert(all.end(), std::make_move_iterator(configurations.begin()), std::make_move_iterator(configurations.end()));
  SetScreenConfigurations(std::move(all));
}

// Null means the type has no configuration. The pointer leads into the map, so use it only until
// the configurations are set again.
const SDKScreenConfiguration* ScreenManager::Configuration(ScreenType type) const {
  auto found = _screenConfigurationMap.find(type);
  return found == _screenConfigurationMap.end() ? nullptr : &found->second;
}

// --- opening ----------------------------------------------------------------------------------

SDKScreen* ScreenManager::PushScreen(ScreenType type, Param startParam, const char*, const char*) {
  Prune();
  const SDKScreenConfiguration* configuration = Configuration(type);
  if (!configuration) {
    Log::Error(this, "No screen configuration for {0}", Platform::EnumName(type));
    return _currentScreen.Get();
  }
  SDKScreen* screen = nullptr;
  // A cached Ref whose object has been destroyed gives null here; a new instance is then built and
  // overwrites the entry.
  if (auto cached = _loadedScreens.find(type); cached != _loadedScreens.end()) screen = cached->second.Get();
  if (!screen) {
    Platform::Transform* parent = configuration->UseUIKitCanvas() ? _screenParentUIKit.Get() : _screenParent.Get();
    // In the registration app HubParent, when set, takes precedence over both canvases.
    if (IsRegistrationApp() && HubParent) parent = HubParent.Get();
    // The orientation is read at this moment only, so a cached instance keeps the layout it was
    // first built with.
    Platform::GameObject* made = Instantiate(configuration->ScreenTemplate(), parent);
    screen = made ? made->GetComponent<SDKScreen>() : nullptr;
    if (!screen) {
      Log::Error(this, "The template of {0} holds no screen", Platform::EnumName(type));
      if (made) Destroy(made);
      // A failed push returns the screen that was current before, or null, so a non-null result
      // does not prove that the requested type opened.
      return _currentScreen.Get();
    }
    screen->m_type = type;
    if (configuration->CacheScreen()) _loadedScreens[type] = screen;
  }
  // Only a push that opened a screen touches the time scale.
  if (IsRegistrationApp())
    SetNavigationTabsShown(false);
  else
    FreezeTime();
  // A reused instance still has its old place among its siblings; moving it last puts it above
  // them.
  screen->transform().SetAsLastSibling();
  PushInternal(*screen, configuration->IsPopup(), startParam);
  return _currentScreen.Get();
}

void ScreenManager::PushInternal(SDKScreen& screen, bool isPopup, const Param& startParam) {
  // Has to be tested before the push_back below, after which a screen would always count as open.
  if (!IsAnyScreenActive() && !_suppressOverlayDelegate && !_isOverlayActive) {
    _isOverlayActive = true;
    m_sdkOverlayActive.InvokeEach([this](std::exception_ptr e) { Log::Error(this, Framework::ExceptionMessage(e)); }, true);
  }
  (isPopup ? m_popupStack : m_mainScreenStack).push_back(&screen);
  SDKScreen* previous = _currentScreen.Get();
  // Set before the callbacks, so End and Begin already see the new screen as the current one.
  _currentScreen = &screen;
  screen.gameObject().SetActive(true);
  screen.AnimateIn();
  // Pushing the cached instance that is already current gives it no End, and its Begin receives
  // None as the previous type.
  if (previous && previous != &screen) previous->End(screen.Type());
  screen.Begin(TypeOf(previous == &screen ? nullptr : previous), startParam);
  // Kept so that PopScreen can hand the same parameter to Begin when this screen comes back to the
  // top.
  screen._param = startParam;
  Tessarine::UIKit::TooltipUIHandler::CloseAllTooltips().Invoke();
}

void ScreenManager::FreezeTime() {
  // Records only the first time, or a second push would store the frozen 0. With a game at 1.5,
  // the first push stores 1.5 and sets 0, the second changes nothing, and RestoreTime puts back
  // 1.5.
  if (!m_timeScaleBeforeOverlay) m_timeScaleBeforeOverlay = Platform::Time::timeScale();
  Platform::Time::SetTimeScale(0.0f);
}

void ScreenManager::RestoreTime() {
  // Nothing is recorded when no push froze time, as in the registration app, and the scale is then
  // left alone.
  if (!m_timeScaleBeforeOverlay) return;
  Platform::Time::SetTimeScale(*m_timeScaleBeforeOverlay);
  m_timeScaleBeforeOverlay.reset();
}

// --- closing ----------------------------------------------------------------------------------

void ScreenManager::PopScreen(bool peekPreviousScreen) {
  Prune();
  Platform::Ref<SDKScreen> popped;
  if (!m_popupStack.empty()) {
    popped = m_popupStack.back();
    m_popupStack.pop_back();
  } else if (!m_mainScreenStack.empty()) {
    popped = m_mainScreenStack.back();
    m_mainScreenStack.pop_back();
    // For a main screen the caller's argument is overruled: with two main screens open,
    // PopScreen(false) still shows the lower one again. Only when a popup closes does the argument
    // count.
    peekPreviousScreen = !m_mainScreenStack.empty();
  }
  // Read after the removal, so this is the screen uncovered by the pop: the next popup, else the
  // top main screen, else null.
  SDKScreen* next = PeekScreen();
  if (SDKScreen* screen = popped.Get()) {
    // True just while End runs. Catching whatever End throws ensures that the flag is cleared and
    // the pop carries on.
    screen->m_closing = true;
    try {
      screen->End(TypeOf(next));
    } catch (...) {
      Log::Error(this, "Could not execute End event of {0}. {1}", screen->GetName(), Framework::ExceptionMessage(std::current_exception()));
    }
    screen->m_closing = false;
  }
  if (next) {
    try {
      next->Begin(TypeOf(popped.Get()), next->_param);
    } catch (...) {
      Log::Error(this, "Could not execute Begin event of {0}. {1}", next->GetName(), Framework::ExceptionMessage(std::current_exception()));
    }
  }
  // The Ref is read again because End or Begin may have destroyed the screen in the meantime.
  if (SDKScreen* screen = popped.Get()) CloseScreen(*screen, /*keepWhenCached=*/true);
  if (peekPreviousScreen && next) {
    // Activating an object that is already active changes nothing, so such a screen is told to
    // rerun its enable step instead.
    if (next->gameObject().activeSelf())
      next->RunEnableAgain();
    else
      next->gameObject().SetActive(true);
  }
  // Set only now, unlike in a push: during End and Begin above, the popped screen still counts as
  // current.
  _currentScreen = next;
  // Asks the stacks again instead of testing next, since a callback may have opened another
  // screen.
  if (!IsAnyScreenActive()) {
    RestoreTime();
    RaiseOverlayClosed();
  }
}

// Expects the screen to be off the stacks already, so it does not count as open while its
// animation plays. Without a configuration there is no delay and no caching, and the object is
// destroyed at once.
void ScreenManager::CloseScreen(SDKScreen& screen, bool keepWhenCached) {
  const SDKScreenConfiguration* configuration = Configuration(screen.Type());
  const float delay = configuration ? screen.CalculateAnimateOutTime(*configuration) : 0.0f;
  const bool cached = configuration && configuration->CacheScreen();
  if (delay > 0.0f) {
    screen.AnimateOut();
    StartCoroutine(DelayedClose(&screen, delay, keepWhenCached));
    return;
  }
  if (cached && keepWhenCached)
    screen.gameObject().SetActive(false);
  else
    Destroy(&screen.gameObject());
  NavigationTabsCheck();
}

Platform::Routine ScreenManager::DelayedClose(Platform::Ref<SDKScreen> screen, float delay, bool keepWhenCached) {
  // Waits in real time, because the time scale may be 0 while other screens are open and a scaled
  // wait would then never end.
  co_await Platform::WaitForSecondsRealtime{delay};
  if (SDKScreen* closing = screen.Get()) {
    // Looked up afresh after the wait, as the configurations may have been replaced during it.
    const SDKScreenConfiguration* configuration = Configuration(closing->Type());
    // A cached screen stays as its close animation left it.
    if (!(configuration && configuration->CacheScreen() && keepWhenCached)) Destroy(&closing->gameObject());
  }
  NavigationTabsCheck();
}

void ScreenManager::RaiseOverlayClosed() {
  if (_suppressOverlayDelegate || !_isOverlayActive) return;
  // The flag drops before the listeners run, so a listener that leads back here does not raise the
  // event twice.
  _isOverlayActive = false;
  m_sdkOverlayActive.InvokeEach([this](std::exception_ptr e) { Log::Error(this, Framework::ExceptionMessage(e)); }, false);
}

// Unlike ResetScreens, this gives every popped screen its End and each uncovered one its Begin.
// Screens opened by those callbacks are popped too, as the condition is tested each turn.
void ScreenManager::PopAllScreens() {
  while (IsAnyScreenActive()) PopScreen(false);
}

void ScreenManager::ChangeScreen(ScreenType type, Param startParam) {
  const bool wasOpen = IsAnyScreenActive();
  _suppressOverlayDelegate = true;
  ResetScreens();
  // With a screen open before, silence lasts through the push and listeners see the overlay as
  // open throughout. With none open, it is lifted here so that the push can announce the opening.
  if (!wasOpen) _suppressOverlayDelegate = false;
  PushScreen(type, std::move(startParam), nullptr, "replace");
  _suppressOverlayDelegate = false;
}

void ScreenManager::ResetScreens() {
  Prune();
  // If ChangeScreen pushes next, FreezeTime records this restored scale afresh.
  RestoreTime();
  for (Stack* stack : {&m_mainScreenStack, &m_popupStack}) {
    for (auto it = stack->rbegin(); it != stack->rend(); ++it) {
      SDKScreen* screen = it->Get();
      if (!screen) continue;
      const SDKScreenConfiguration* configuration = Configuration(screen->Type());
      const float delay = configuration ? screen->CalculateAnimateOutTime(*configuration) : 0.0f;
      if (delay > 0.0f) {
        screen->AnimateOut();
        StartCoroutine(DelayedClose(screen, delay, /*keepWhenCached=*/true));
      } else {
        // Cached or not: the next push of its type makes a new one.
        Destroy(&screen->gameObject());
      }
    }
  }
  RaiseOverlayClosed();
  m_mainScreenStack.clear();
  m_popupStack.clear();
  _currentScreen.Reset();
  NavigationTabsCheck();
  if (Platform::Animator* veil = _splashAnimator.Get()) veil->gameObject().SetActive(false);
  // Takes back the mix that ToHubScreen switched to.
  SetAudioMixGame();
}

void ScreenManager::DisableScreen(ScreenType type, bool destroy) {
  // takeOut uses entries without a null test and relies on the dead ones being removed here.
  Prune();
  auto takeOut = [&](Stack& stack) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      SDKScreen* screen = it->Get();
      if (screen->Type() != type) continue;
      const SDKScreenConfiguration* configuration = Configuration(type);
      if (destroy || !(configuration && configuration->CacheScreen()))
        Destroy(&screen->gameObject());
      else
        screen->gameObject().SetActive(false);
      // The base of a reverse iterator lies one element behind it, hence the step. In [A, B, C]
      // with it at B, next(it) is A and its base is B, leaving [A, C]. The erase invalidates it,
      // so the search has to end here.
      stack.erase(std::next(it).base());  // the others keep their order
      return;
    }
  };
  if (!m_popupStack.empty()) {
    takeOut(m_popupStack);
  } else if (!m_mainScreenStack.empty()) {
    takeOut(m_mainScreenStack);
    // The main screen now on top may have been inactive, so it is shown again.
    if (!m_mainScreenStack.empty()) m_mainScreenStack.back()->gameObject().SetActive(true);
  }
  if (destroy) {
    if (auto cached = _loadedScreens.find(type); cached != _loadedScreens.end()) {
      // A destroyed instance may not stay on a stack the search above did not reach.
      if (SDKScreen* screen = cached->second.Get()) {
        for (Stack* stack : {&m_mainScreenStack, &m_popupStack})
          std::erase_if(*stack, [screen](const Platform::Ref<SDKScreen>& entry) { return entry == screen; });
        Destroy(&screen->gameObject());
      }
      // Forgetting the entry makes the next push of this type build a new instance.
      _loadedScreens.erase(cached);
    }
  }
  NavigationTabsCheck();
  if (!IsAnyScreenActive()) {
    RaiseOverlayClosed();
    RestoreTime();
  }
}

void ScreenManager::Prune() {
  // A screen destroyed behind the manager's back (a scene unload) leaves the stacks too.
  for (Stack* stack : {&m_mainScreenStack, &m_popupStack})
    std::erase_if(*stack, [](const Platform::Ref<SDKScreen>& entry) { return !entry; });
}

// --- navigation tabs --------------------------------------------------------------------------

void ScreenManager::SetNavigationTabsShown(bool shown) {
  Platform::UI::CanvasGroup* tabs = NavigationTabs.Get();
  if (!tabs) return;
  // Fading out alone would leave invisible tabs that still catch touches, so raycasts and
  // interaction are switched along with the alpha.
  tabs->SetAlpha(shown ? 1.0f : 0.0f);
  tabs->SetBlocksRaycasts(shown);
  tabs->SetInteractable(shown);
}

void ScreenManager::NavigationTabsCheck() {
  // Called again after delayed closes, so a screen opened during the animation keeps the tabs
  // hidden.
  if (IsRegistrationApp() && !IsAnyScreenActive()) SetNavigationTabsShown(true);
}

// --- to the hub -------------------------------------------------------------------------------

void ScreenManager::ResetScreensFromBoot() {
  if (_isTransitioning) return;
  // Clearing the flag makes HubStep load scene 1 even if a later scene was already reached.
  _isNewScene = false;
  ToHubScreen(false);
  m_onScreensReset.InvokeEach([this](std::exception_ptr e) { Log::Error(this, Framework::ExceptionMessage(e)); });
}

void ScreenManager::ToHubScreen(bool doFadeIn) {
  // A request made while a fade is running is dropped, so two fades never overlap.
  if (_isTransitioning) return;
  SetAudioMixQlarc();
  if (doFadeIn) {
    _isTransitioning = true;
    m_fade = StartCoroutine(FadeToHub());
  } else {
    HubStep();
  }
}

Platform::Routine ScreenManager::FadeToHub() {
  // Cleared however the fade ends, stopped routines included.
  struct Transitioning {
    bool& flag;
    ~Transitioning() { flag = false; }
  } transitioning{_isTransitioning};
  if (Platform::Animator* veil = _splashAnimator.Get()) veil->gameObject().SetActive(true);
  // Gives the veil that was just activated a frame before its animator state is read.
  co_await Platform::WaitForNextFrame{};
  // Without a veil, or once it is gone, there is nothing to wait for: the hub still follows.
  co_await Platform::WaitUntil{[this] {
    // Fetched on each check, since the veil can be destroyed during the wait.
    Platform::Animator* veil = _splashAnimator.Get();
    return !veil || veil->GetCurrentAnimatorStateInfo(0).IsName(kVeilFadeOutState);
  }};
  co_await Platform::WaitWhile{[this] {
    Platform::Animator* veil = _splashAnimator.Get();
    // Normalized time counts in lengths of the state: 0.5 is halfway and keeps waiting, 1.0 is one
    // full play.
    return veil && veil->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
  }};
  HubStep();
}

void ScreenManager::HubStep() {
  // Only ever set to 1 here; without an active account the stored value stays as it was.
  if (HasActiveAccount()) Platform::Preferences::SetInt("previouslyLogged", 1);
  _isTransitioning = false;
  ResetScreens();
  // Skipped when OnActiveSceneChanged has already seen a scene past the boot scene, which would
  // otherwise be loaded over.
  if (!_isNewScene) Platform::SceneManager::LoadScene(1, Platform::LoadSceneMode::Single);
}

void ScreenManager::ToProfileScreen() {
  ChangeScreen(HasActiveAccount() ? ScreenType::ProfileScreen : ScreenType::AccountSelectionScreen);
}

// --- what is open -----------------------------------------------------------------------------

SDKScreen* ScreenManager::PeekScreen() const {
  // Goes from the back of each stack and skips dead entries, since a const method cannot prune
  // them.
  for (const Stack* stack : {&m_popupStack, &m_mainScreenStack})
    for (auto it = stack->rbegin(); it != stack->rend(); ++it)
      if (SDKScreen* screen = it->Get()) return screen;
  return nullptr;
}

// Returns the topmost match of the preferred stack before trying the other. Hidden screens count
// as well; callers check for activity themselves.
SDKScreen* ScreenManager::FindScreen(ScreenType type, bool popupsFirst) const {
  const Stack* first = popupsFirst ? &m_popupStack : &m_mainScreenStack;
  const Stack* second = popupsFirst ? &m_mainScreenStack : &m_popupStack;
  for (const Stack* stack : {first, second})
    for (auto it = stack->rbegin(); it != stack->rend(); ++it)
      if (SDKScreen* screen = it->Get(); screen && screen->Type() == type) return screen;
  return nullptr;
}

bool ScreenManager::IsScreenActive(ScreenType type) const {
  for (const Stack* stack : {&m_popupStack, &m_mainScreenStack})
    for (const auto& entry : *stack)
      if (SDKScreen* screen = entry.Get(); screen && screen->Type() == type && screen->gameObject().activeSelf())
        return true;
  return false;
}

bool ScreenManager::IsLandscape() {
  const Platform::ScreenOrientation orientation = Platform::Screen::orientation();
  return orientation == Platform::ScreenOrientation::LandscapeLeft ||
         orientation == Platform::ScreenOrientation::LandscapeRight;
}

// Not the negation of IsLandscape: an orientation outside the four named values makes both false.
bool ScreenManager::IsPortrait() {
  const Platform::ScreenOrientation orientation = Platform::Screen::orientation();
  return orientation == Platform::ScreenOrientation::Portrait ||
         orientation == Platform::ScreenOrientation::PortraitUpsideDown;
}

// --- busy indicator ---------------------------------------------------------------------------

void ScreenManager::ShowSpinningWheel(bool show) {
  if (_spinningWheel) _spinningWheel->SetActive(show);
}

// Looks at the parents too, so a wheel switched on under a hidden parent counts as not showing.
bool ScreenManager::IsSpinningWheelActive() const { return _spinningWheel && _spinningWheel->activeInHierarchy(); }

void ScreenManager::InvokeSDKOverlayDelegate(bool isActive) {
  // Shares its flag with pushes and pops: after a call with true, the next push raises no second
  // opening.
  if (_suppressOverlayDelegate || _isOverlayActive == isActive) return;
  _isOverlayActive = isActive;
  m_sdkOverlayActive.InvokeEach([this](std::exception_ptr e) { Log::Error(this, Framework::ExceptionMessage(e)); }, isActive);
}

// --- rich-inbox cards -------------------------------------------------------------------------

void ScreenManager::PushRichInboxPopup(std::shared_ptr<InboxMessageCard> message) {
  m_ribPopupStack.push_back(std::move(message));
}

std::shared_ptr<InboxMessageCard> ScreenManager::PopRichInboxPopup() {
  if (m_ribPopupStack.empty()) return nullptr;
  // Moved out first because pop_back destroys the element. After pushing cards 1, 2 and 3, this
  // returns 3.
  std::shared_ptr<InboxMessageCard> card = std::move(m_ribPopupStack.back());
  m_ribPopupStack.pop_back();
  return card;
}

bool ScreenManager::CanShowRibPopup() const {
  return !m_ribPopupStack.empty() && !IsAnyScreenActive() && !IsSpinningWheelActive();
}

void ScreenManager::ShowRichInbox() { PushScreen(ScreenType::InboxPopup, nullptr, nullptr, "push"); }

void ScreenManager::HideRichInbox() {
  // Pops only when the inbox is the topmost screen; one lying under another screen stays open.
  if (dynamic_cast<InboxPopupScreen*>(PeekScreen())) PopScreen();
}

InboxPopupScreen* ScreenManager::PopupInbox() const {
  // Finds the inbox at any depth and by its class, not by the screen type it was opened with.
  for (const Stack* stack : {&m_popupStack, &m_mainScreenStack})
    for (auto it = stack->rbegin(); it != stack->rend(); ++it)
      if (auto* inbox = dynamic_cast<InboxPopupScreen*>(it->Get())) return inbox;
  return nullptr;
}

// --- challenge shortcuts ----------------------------------------------------------------------

namespace {
// An id that is given wins; an empty one becomes the root's game name, or stays empty when there
// is no root.
std::string GameIdOr(std::string id) {
  if (!id.empty()) return id;
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->GameName() : std::string();
}
}  // namespace

bool ScreenManager::ShowChallengeSelection(std::string withGameId) {
  std::string gameId = GameIdOr(std::move(withGameId));
  // Filled before the push, because PushScreen runs the screen's Begin before it returns. With no
  // flow installed, the id still travels in the parameter.
  if (ICreateChallengeFlowState* flow = ICreateChallengeFlowState::Installed()) {
    flow->SetGameId(gameId);
    flow->SetDefaultOptions();
  }
  PushScreen(ScreenType::ChallengeSelectScreen, std::make_shared<SelectChallengeParam>(gameId));
  return true;
}

bool ScreenManager::ShowChallengeResults(std::string withGameId, std::string challengeInstanceId) {
  PushScreen(ScreenType::ChallengeResultsScreen,
             std::make_shared<LeaderboardChallengeParam>(GameIdOr(std::move(withGameId)), std::move(challengeInstanceId)));
  return true;
}

bool ScreenManager::ShowActiveChallenges(std::string withGameId) {
  PushScreen(ScreenType::ChallengeRunningScreen, std::make_shared<ActiveChallengeParam>(GameIdOr(std::move(withGameId))));
  return true;
}

// --- audio ------------------------------------------------------------------------------------

void ScreenManager::SetAudioMixGame() {
  // Without a snapshot the error is logged and the current mix keeps playing.
  if (!_snapshotGame) {
    Platform::Console::LogError("AUDIO ERROR: Trying to set GAME mix snapshot where there is none provided");
    return;
  }
  _snapshotGame->TransitionTo(0.01f);
}

void ScreenManager::SetAudioMixQlarc() {
  if (!_snapshotQlarc) {
    Platform::Console::LogError("AUDIO ERROR: Trying to set Qlarc mix snapshot where there is none provided");
    return;
  }
  _snapshotQlarc->TransitionTo(0.01f);
}

}  // namespace Quillarc
