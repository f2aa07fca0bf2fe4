/*
 * Takes the boot from the logo video to the hub screen, with Update as a polled state machine. The
 * ways the video can end meet in OnVideoEnd, which starts a fade that Update advances. Update also
 * starts the sign-in and then the version check whenever their status is Invalid, and the
 * controllers' callbacks move those statuses on. An accepted version starts HandOver, a coroutine
 * that waits for the account, the video and the fade before it switches screens. The logo and the
 * sign-in run side by side, so either may finish first.
 */
#include "quillarc/root/splash/SplashScreen.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/QuillarcSystemOptions.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"
#include "quillarc/services/analytics/LoadingComplete.hpp"

namespace Quillarc {

using Framework::Log;
using Framework::Systems::Authentication::IAuthenticationSystem;

namespace {

// A missing root or authentication system also gives false, so HandOver keeps waiting through
// either until its own limit.
bool HasActiveAccount() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  auto auth = root ? root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
  return auth && auth->CurrentActiveAccount();
}

}  // namespace

void SplashScreen::Awake() {
  // A square screen counts as landscape, since the width must be strictly smaller for portrait.
  const bool portrait = Platform::Screen::width() < Platform::Screen::height();
  if (_backgroundPortrait) _backgroundPortrait->SetActive(portrait);
  if (_backgroundLandscape) _backgroundLandscape->SetActive(!portrait);

  const std::optional<SplashScreenSetup>& setup = QuillarcSystemOptions::Instance().SplashScreenSetupAsset();
  std::shared_ptr<const Platform::VideoClip> clip = _splashLogoVideo;
  if (setup) {
    if (setup->IsEarlyAccess()) clip = _splashLogoVideoEA;
  } else {
    Log::Debug(this, "[SplashScreen] SplashScreenSetup is NULL! using regular splash video as fallback ");
  }
  if (Platform::VideoPlayer* player = _videoPlayer.Get()) {
    player->SetClip(std::move(clip));
    m_videoEnd = player->loopPointReached().Add([this](Platform::VideoPlayer&) { OnVideoEnd(); });
  }

  // The callbacks capture this screen, so OnDestroy resets and releases both controllers.
  _autoSignInController = std::make_unique<SplashAutoSignInController>(
      this, [this] { OnAutoSignInSucceeded(); }, [this] { ShowAutoSignInError(); });
  _versionCheckController = std::make_unique<SplashVersionCheckController>(
      this, [this](GameVersionState state) { OnVersionCheckSucceeded(state); }, [this] { ShowVersionCheckError(); });
}

void SplashScreen::Start() {
  if (auto* canvas = GetComponentInParent<Platform::UI::Canvas>()) canvas->SetWorldCamera(Platform::Camera::main());
  Platform::VideoPlayer* player = _videoPlayer.Get();
  if (!player) {
    // Nothing to watch: the logo counts as shown.
    OnVideoEnd();
    return;
  }
  // The handlers go on before Prepare is called, so that neither an early error nor an early
  // completion is missed.
  m_videoError = player->errorReceived().Add([this](Platform::VideoPlayer&, const std::string& message) { OnVideoError(message); });
  m_videoPrepared = player->prepareCompleted().Add([this](Platform::VideoPlayer&) { OnVideoPrepared(); });
  // A player that is already prepared is started directly instead of waiting for its event.
  if (player->isPrepared())
    OnVideoPrepared();
  else
    player->Prepare();
}

void SplashScreen::OnDestroy() {
  if (Platform::VideoPlayer* player = _videoPlayer.Get()) {
    player->loopPointReached().Remove(m_videoEnd);
    player->errorReceived().Remove(m_videoError);
    player->prepareCompleted().Remove(m_videoPrepared);
  }
  // Reset cancels a run without reporting, so neither callback runs for a screen that is being
  // destroyed.
  if (_autoSignInController) _autoSignInController->Reset();
  _autoSignInController.reset();
  if (_versionCheckController) _versionCheckController->Dispose();
  _versionCheckController.reset();
}

// --- the logo ---------------------------------------------------------------------------------

void SplashScreen::OnVideoPrepared() {
  _videoPlayer->Play();
  StartCoroutine(WatchLastFrame());
  _startTime = Platform::Time::realtimeSinceStartup();
}

Platform::Routine SplashScreen::WatchLastFrame() {
  // One frame before the nominal end, or the loop point, whichever comes first.
  while (Platform::VideoPlayer* player = _videoPlayer.Get()) {
    // Frames count from zero: a clip of 120 frames ends here at frame 119. The signed cast turns a
    // count of zero into -1 instead of wrapping round to a huge number.
    if (player->frame() >= static_cast<std::int64_t>(player->frameCount()) - 1) break;
    co_await Platform::WaitForNextFrame{};
  }
  // Also reached when the player has gone away, so a lost player cannot hold up the hand-over.
  OnVideoEnd();
}

void SplashScreen::OnVideoError(const std::string& message) {
  Platform::Console::LogError("[SplashScreen] Video Error: " + message);
  OnVideoEnd();
}

void SplashScreen::OnVideoEnd() {
  // The loop point, the last-frame watcher and an error can all arrive for one video. Only the
  // first counts; a later one would start the fade again.
  if (m_videoEnded) return;
  m_videoEnded = true;
  _isVideoFinished = true;
  _isFadingOut = true;
  if (_fade) _fade->gameObject().SetActive(true);
}

// --- every frame ------------------------------------------------------------------------------

void SplashScreen::Update() {
  if (_isFadingOut) {
    // Unscaled time keeps the fade moving when the game's time scale is zero.
    _fadeOutTimer += Platform::Time::unscaledDeltaTime();
    const float t = std::clamp(_fadeOutTimer, 0.0f, 1.0f);
    // Without a fade image the colour starts as opaque white, so the fade ends in this same frame.
    Platform::Color colour = _fade ? _fade->color() : Platform::Color(1, 1, 1, 1);
    // The blend starts from the colour left by the previous frame, so it closes faster than
    // linearly: alpha 0 at t 0.5 gives 0.5, and then t 0.6 gives 0.5 + 0.5 * 0.6 = 0.8. At t 1 the
    // colour is white and opaque, so a fade takes a second at the latest.
    colour = {colour.r + (1 - colour.r) * t, colour.g + (1 - colour.g) * t, colour.b + (1 - colour.b) * t,
              colour.a + (1 - colour.a) * t};
    if (_fade) _fade->SetColor(colour);
    if (colour.a >= 1.0f) EndFade();
  }
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root || !root->IsInit()) {
    const float now = Platform::Time::realtimeSinceStartup();
    // A negative value means the wait has not begun. If the root is first found unready at 4 s,
    // sign-in is held back until 34 s and then starts regardless.
    if (m_waitingForRootSince < 0.0f) m_waitingForRootSince = now;
    if (now - m_waitingForRootSince < kRootReadyTimeoutSeconds) return;
  }
  // Invalid is the start signal for both steps. Each Try method leaves that state at once, so a
  // step is not started again on the next frame.
  if (_signInStatus == SignInStatus::Invalid) TryAutoSignIn(_isVideoFinished);
  if (_signInStatus == SignInStatus::Succeeded && _versionCheckStatus == VersionCheckStatus::Invalid)
    TryVersionCheck(_isVideoFinished);
}

void SplashScreen::EndFade() {
  // A popup or HandOver sets the skip flag, so a fade that ends later does not bring the wheel
  // back.
  if (!_skipSpinningWheel) {
    SetSpinningWheel(true);
    if (_spinningBackground) _spinningBackground->SetActive(false);
  }
  // HandOver waits for this flag to clear before it leaves the splash.
  _isFadingOut = false;
}

void SplashScreen::SetSpinningWheel(bool show) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowSpinningWheel(show);
}

// --- sign-in and version check ----------------------------------------------------------------

void SplashScreen::TryAutoSignIn(bool showSpinningWheel) {
  SetSpinningWheel(showSpinningWheel);
  // Set before TryStart, because ShowAutoSignInError may write Failed on the next line and must
  // have the last word.
  _signInStatus = SignInStatus::Started;
  if (!_autoSignInController || !_autoSignInController->TryStart()) ShowAutoSignInError();
}

void SplashScreen::TryVersionCheck(bool showSpinningWheel) {
  SetSpinningWheel(showSpinningWheel);
  _versionCheckStatus = VersionCheckStatus::Started;
  if (!_versionCheckController || !_versionCheckController->TryStart()) ShowVersionCheckError();
}

void SplashScreen::ResetSignInCycle() {
  _skipSpinningWheel = false;
  if (_autoSignInController) {
    _autoSignInController->CancelRetry();
    _autoSignInController->RemoveAuthenticationListener();
  }
}

// Leaves the check at Invalid, which makes Update start it as soon as the sign-in is Succeeded.
// Callers that do not want this must set another status straight afterwards. Going back to
// Unchecked also lets OnVersionCheckSucceeded accept a new result.
void SplashScreen::ResetVersionCheckCycle() {
  _skipSpinningWheel = false;
  _gameVersion = GameVersionState::Unchecked;
  _versionCheckStatus = VersionCheckStatus::Invalid;
  if (_versionCheckController) _versionCheckController->Reset();
}

void SplashScreen::OnAutoSignInSucceeded() {
  ResetSignInCycle();
  ResetVersionCheckCycle();
  // Together with the version check reset to Invalid above, this is what lets Update start the
  // check.
  _signInStatus = SignInStatus::Succeeded;
}

void SplashScreen::ShowRetryPopup(const char* context, std::function<void()> retry) {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  screens->PushScreen(ScreenType::InfoPopup,
                      std::make_shared<InfoPopupScreen::InfoPopupParam>(
                          screens->POPUP_NOTIFICATION_PROBLEM_TITLE.ToString(), screens->ERROR_INTERNET.ToString(),
                          screens->REFRESH.ToString(), "", retry, retry, "error", context, false, false),
                      nullptr, "push");
  // Keeps a logo fade that ends while the popup is open from showing the wheel. The reset that
  // begins a retry clears the flag again.
  _skipSpinningWheel = true;
}

void SplashScreen::ShowAutoSignInError() {
  ResetSignInCycle();
  ResetVersionCheckCycle();
  SetSpinningWheel(false);
  // Must follow the resets. Failed is not Invalid, so Update leaves the sign-in alone until the
  // popup's action retries it.
  _signInStatus = SignInStatus::Failed;
  ShowRetryPopup("auto_signin_failed", [this] {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
    ResetSignInCycle();
    TryAutoSignIn(_isVideoFinished);
  });
}

void SplashScreen::ShowVersionCheckError() {
  ResetVersionCheckCycle();
  SetSpinningWheel(false);
  // The reset above left Invalid while the sign-in is still Succeeded; without this line Update
  // would start a new check behind the popup.
  _versionCheckStatus = VersionCheckStatus::Failed;
  ShowRetryPopup("version_check_failed", [this] {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
    ResetVersionCheckCycle();
    TryVersionCheck(_isVideoFinished);
  });
}

void SplashScreen::OnVersionCheckSucceeded(GameVersionState versionState) {
  _versionCheckStatus = VersionCheckStatus::Succeeded;
  // The first resolved state is the one acted on until a reset, so HandOver is not started twice.
  if (_gameVersion != GameVersionState::Unchecked) return;
  Log::Debug(this, "versionState: " + std::string(Platform::EnumName(versionState)));
  _gameVersion = versionState;
  switch (versionState) {
    case GameVersionState::UpToDate:
    // A recommended update does not hold the player back; it hands over just like a current
    // version.
    case GameVersionState::RecommendedUpdate:
      StartCoroutine(HandOver());
      return;
    case GameVersionState::ForceUpdateRequired: {
      SetSpinningWheel(false);
      ScreenManager* screens = ScreenManager::Instance();
      if (!screens) return;
      screens->PushScreen(ScreenType::InfoPopup,
                          std::make_shared<InfoPopupScreen::InfoPopupParam>(
                              screens->UPDATE_NEW_VERSION_TITLE.ToString(), screens->UPDATE_NEW_VERSION_INFO.ToString(),
                              screens->UPDATE_NEW_VERSION_ACTION.ToString(), "", [this] { OpenStore(); }, nullptr,
                              "error", "version_check_success", false, false),
                          nullptr, "push");
      // No HandOver is started here, so the splash stays up behind the update popup.
      _skipSpinningWheel = true;
      return;
    }
    case GameVersionState::Unchecked:
      return;
  }
}

void SplashScreen::OpenStore() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (root)
    if (auto checker = root->SystemRegistry().GetSystemWithInterface<Framework::Systems::GameVersion::IGameVersionCheckerSystem>())
      root->OpenURL(checker->StoreUrl());
  // The update stays the only way on: the popup takes the next press too (the store may not
  // have opened, or the player came back without updating).
  if (ScreenManager* screens = ScreenManager::Instance())
    if (auto* popup = dynamic_cast<InfoPopupScreen*>(screens->PeekScreen())) popup->SetRaycast(true);
}

// --- hand-over --------------------------------------------------------------------------------

Platform::Routine SplashScreen::HandOver() {
  Log::Debug(this, "[SplashScreen] Nakama init wait");
  const float waitStart = Platform::Time::realtimeSinceStartup();
  co_await Platform::WaitForNextFrame{};
  // The wait is bounded: after 30 seconds the hand-over goes on even without an active account.
  while (!HasActiveAccount() && Platform::Time::realtimeSinceStartup() - waitStart < kActiveAccountWaitSeconds)
    co_await Platform::WaitForNextFrame{};
  Log::Debug(this, "[SplashScreen] Nakama init done");
  // From here on, a logo fade that is still running must end without showing the wheel.
  _skipSpinningWheel = true;
  while (!_isVideoFinished) co_await Platform::WaitForNextFrame{};
  // Update advances this fade and EndFade clears the flag, so this object has to stay active until
  // the wait below is over.
  _isFadingOut = true;
  if (_fade) _fade->gameObject().SetActive(true);
  while (_isFadingOut) co_await Platform::WaitForNextFrame{};
  SetSpinningWheel(false);
  if (_spinningBackground) _spinningBackground->SetActive(true);
  co_await Platform::WaitForNextFrame{};
  const std::optional<SplashScreenSetup>& setup = QuillarcSystemOptions::Instance().SplashScreenSetupAsset();
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ToHubScreen(setup && setup->ShowFadeAfterSplash());
  m_handedOver = true;
  if (QuillarcSdk* root = QuillarcSdk::Instance())
    if (auto analytics = root->SystemRegistry().GetSystemWithInterface<Framework::Systems::Analytics::IAnalyticsSystem>())
      analytics->Emit(Framework::Systems::Analytics::LoadingComplete{});
  // The fade image covers the splash until the hub step has been requested, and is hidden only
  // then.
  if (_fade) _fade->gameObject().SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace Quillarc
