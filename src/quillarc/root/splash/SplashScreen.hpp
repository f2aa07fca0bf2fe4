#pragma once
// The services layer's boot splash. It plays the logo video and, once the services root is
// ready, runs the automatic sign-in and then the version check; on success it waits (at most
// 30 s) for an active account, fades out and hands over to the game through the overlay's
// hub step, reporting LoadingComplete. A failed sign-in or version check is offered again
// through a retry popup; a required update shows a popup that opens the store and never
// hands over.
//
//   sign-in        Invalid -> Started -> Succeeded | Failed (retry: Started)
//   version check  Invalid -> Started (the frame after sign-in success) -> Succeeded | Failed

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/video/VideoPlayer.hpp"
#include "quillarc/root/splash/SplashAutoSignInController.hpp"
#include "quillarc/root/splash/SplashVersionCheckController.hpp"

namespace Quillarc {

AERORIG_ENUM(SplashStepStatus, int, (Invalid, 0), (Started, 1), (Failed, 2), (Succeeded, 3));

class SplashScreen : public Platform::Behaviour {
 public:
  using SignInStatus = SplashStepStatus;
  using VersionCheckStatus = SplashStepStatus;
  using GameVersionState = Framework::Systems::GameVersion::GameVersionState;

  // A root that never becomes ready (its identity service or vendor id never answers) does
  // not hold the boot: after this long the sign-in starts anyway, and its attempts fail into
  // the retry popup.
  static constexpr float kRootReadyTimeoutSeconds = 30.0f;
  static constexpr float kActiveAccountWaitSeconds = 30.0f;

  SignInStatus SignInState() const noexcept { return _signInStatus; }
  VersionCheckStatus VersionCheckState() const noexcept { return _versionCheckStatus; }
  bool IsVideoFinished() const noexcept { return _isVideoFinished; }
  bool HandedOver() const noexcept { return m_handedOver; }

  // --- editor-set ---------------------------------------------------------------------------
  std::shared_ptr<const Platform::VideoClip> _splashLogoVideo;
  std::shared_ptr<const Platform::VideoClip> _splashLogoVideoEA;
  Platform::Ref<Platform::GameObject> _backgroundPortrait;
  Platform::Ref<Platform::GameObject> _backgroundLandscape;
  Platform::Ref<Platform::GameObject> _spinningBackground;
  Platform::Ref<Platform::VideoPlayer> _videoPlayer;
  Platform::Ref<Platform::UI::RawImage> _videoImage;
  Platform::Ref<Platform::UI::Image> _fade;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnVideoPrepared();
  void OnVideoError(const std::string& message);
  void OnVideoEnd();
  Platform::Routine WatchLastFrame();
  void EndFade();
  void TryAutoSignIn(bool showSpinningWheel);
  void TryVersionCheck(bool showSpinningWheel);
  void ResetSignInCycle();
  void ResetVersionCheckCycle();
  void OnAutoSignInSucceeded();
  void ShowAutoSignInError();
  void OnVersionCheckSucceeded(GameVersionState versionState);
  void ShowVersionCheckError();
  void ShowRetryPopup(const char* context, std::function<void()> retry);
  void OpenStore();
  Platform::Routine HandOver();
  void SetSpinningWheel(bool show);

  bool _isFadingOut = false;
  float _fadeOutTimer = 0.0f;
  float _startTime = 0.0f;
  GameVersionState _gameVersion = GameVersionState::Unchecked;
  bool _skipSpinningWheel = false;
  bool _isVideoFinished = false;
  SignInStatus _signInStatus = SignInStatus::Invalid;
  VersionCheckStatus _versionCheckStatus = VersionCheckStatus::Invalid;
  std::unique_ptr<SplashAutoSignInController> _autoSignInController;
  std::unique_ptr<SplashVersionCheckController> _versionCheckController;
  bool m_videoEnded = false;
  bool m_handedOver = false;
  float m_waitingForRootSince = -1.0f;
  Platform::EventHandle m_videoEnd, m_videoError, m_videoPrepared;
};

}  // namespace Quillarc
