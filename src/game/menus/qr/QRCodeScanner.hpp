#pragma once
// The full-screen QR scanner: it asks for the camera permission the first time, shows the
// camera's picture, looks for a code in the middle of it ten times a second and reports the
// decoded text once per opening, then shows a tick and closes. A permission refused before
// leads to the app's settings page, after the player agrees.

#include <functional>
#include <memory>
#include <string>

#include "game/core/managers/IQRCodeScanner.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Rect.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/tween/Sequence.hpp"

namespace Platform {
class WebCamTexture;
namespace UI {
class CanvasGroup;
class Image;
class RawImage;
}  // namespace UI
}  // namespace Platform

namespace SKV {

class ButtonAnimation;

class QRCodeScanner : public UI::UIElement, public Managers::IQRCodeScanner {
 public:
  static constexpr const char* kTemplateName = "QrCodeScannerOverlay";

  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> _scanCG;
  Platform::Ref<Platform::UI::RawImage> _rawImage;
  Platform::Ref<ButtonAnimation> _closeBtn;
  Platform::Ref<Platform::UI::Image> _successIcon;
  float _successDisplayDuration = 1.0f;
  float _qrScanRate = 0.1f;
  Platform::Rect _uvRectForVideoNotVerticallyMirrored{0.0f, 0.0f, 1.0f, 1.0f};
  Platform::Rect _uvRectForVideoVerticallyMirrored{1.0f, 0.0f, -1.0f, 1.0f};

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;

  // IQRCodeScanner; OnScanSuccess receives the decoded text.
  bool TryOpenCamera() override;
  void CloseCamera() override;
  bool IsOpen() const override { return _isOpen; }
  bool ScanSuccess() const noexcept { return _scanSuccess; }
  // The tick's scale-in and the close button's scale-out, then the wait before closing.
  bool SuccessAnimationRunning() const { return _successSequence.IsActive(); }
  Platform::WebCamTexture* CameraTexture() const { return _camTexture.get(); }
  Platform::Vector3 TextureEulerAngles() const noexcept { return _textureEulerAngles; }

  static void Register();

 protected:
  void Update() override;

 private:
  void OpenCamera();
  void DrawCamera();
  void Attempt();
  void Succeeded(const std::string& text);
  void PlaySuccessAnimation();

  std::unique_ptr<Platform::WebCamTexture> _camTexture;
  bool _isOpen = false;
  float _qrScanTimer = 0.0f;
  Platform::Rect _screenRect;
  Platform::Vector3 _textureEulerAngles;
  bool _scanSuccess = false;
  Platform::Tweening::Sequence _successSequence;
  // A first-time grant opens the camera this long after the answer.
  float m_openIn = -1.0f;
};

}  // namespace SKV
