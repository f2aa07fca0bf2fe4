/*
 * Runs the scanner from permission to result. TryOpenCamera either asks for the permission, opens
 * the camera or points to the settings; OpenCamera resets the state of the last scan and starts
 * the picture. From then on Update draws each frame and, at intervals, tries to decode one. The
 * first decoded text goes to the listeners and starts the success animation, whose end calls
 * CloseCamera. The flag _isOpen gates the per-frame work, and _scanSuccess keeps the report to one
 * per opening.
 */
#include "game/menus/qr/QRCodeScanner.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/presentation/haptics/MobileVibration.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/device/WebCamTexture.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/GUI.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/vendors/qr/QrCodes.hpp"

namespace SKV {

namespace {
constexpr float kGrantedDelay = 0.2f;
constexpr float kSuccessScale = 0.35f;

// Alpha alone would leave an invisible overlay that still catches touches, so all three properties
// change together.
void SetGroup(Platform::UI::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

// Brings an angle into the range from 0 up to 360. fmod keeps the sign of its input, so -90 stays
// -90 and needs the added turn to become 270, while 450 gives 90 directly.
float Wrap360(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}
}  // namespace

void QRCodeScanner::Load() {
  UIElement::Load();
  _screenRect = {0.0f, 0.0f, static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height())};
  if (Platform::UI::RawImage* image = _rawImage.Get()) {
    const Platform::Vector3 euler = image->transform().localEulerAngles();
    // DrawCamera later replaces only z, so the x and y tilt the image was laid out with is kept.
    _textureEulerAngles = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
  }
  if (ButtonAnimation* close = _closeBtn.Get()) {
    // The listener holds a Ref and tests it, so a click that comes after the scanner is gone does
    // nothing.
    const Platform::Ref<QRCodeScanner> self(this);
    close->onClick().Add([self] {
      if (self) self->CloseCamera();
    });
  }
  // Loading leaves the overlay hidden until OpenCamera shows it.
  Hide();
}

void QRCodeScanner::Show(Completed completed) {
  UIElement::Show(std::move(completed));
  SetGroup(_scanCG.Get(), true);
}

void QRCodeScanner::Hide(Completed completed) {
  UIElement::Hide(std::move(completed));
  SetGroup(_scanCG.Get(), false);
  // A hidden scanner must not go on animating; killing the sequence also drops its pending wait
  // before closing.
  _successSequence.Kill();
}

void QRCodeScanner::Free() {
  UIElement::Free();
  _successSequence.Kill();
  CloseCamera();
  _camTexture.reset();
  OnScanSuccess.Clear();
  if (ButtonAnimation* close = _closeBtn.Get()) close->onClick().Clear();
}

// Returns true only when the permission is already held and OpenCamera has been called. After a
// first request it returns false even if the player then agrees, because the answer arrives later
// through the callbacks.
bool QRCodeScanner::TryOpenCamera() {
  auto* profile = GameManager::Get<Managers::ProfileManager>();
  if (profile && !profile->GetCameraPermissionFlag()) {
    const Platform::Ref<QRCodeScanner> self(this);
    Platform::Permissions::RequestUserPermission(
        Platform::Permissions::Camera,
        {[self](const std::string&) {
           Platform::Console::Log("[Camera] Permission granted");
           // The camera is not opened inside the callback; this only arms the countdown that
           // Update runs down.
           if (self) self->m_openIn = kGrantedDelay;
         },
         [](const std::string&) { Platform::Console::LogWarning("[Camera] Permission denied"); },
         [](const std::string&) { Platform::Console::LogWarning("[Camera] Permission denied permanently"); }});
    // Records that the player has been asked, whatever the answer, so the next call goes on to the
    // status check below.
    profile->SetCameraPermissionFlag(true);
    return false;
  }
  const int status = Platform::Permissions::CheckSelfPermission(Platform::Permissions::Camera);
  Platform::Console::Log("[Camera] Permission status: " + std::to_string(status));
  // Zero is Android's value for a granted permission.
  if (status == 0) {
    OpenCamera();
    return true;
  }
  // Reached when the permission was asked for before but is not held now; the settings page opens
  // only if the player confirms.
  if (auto* ui = GameManager::Get<Managers::UIManager>())
    ui->ConfigureAndShowConfirmationDialogue(
        UI::Localize(LocalizationLookUp::Term::Skvgame_Parties_QR_MSG_ENABLECAMPERMISSIONINSETTINGS),
        [] { Platform::Permissions::OpenAppSettings(); }, nullptr, true);
  return false;
}

void QRCodeScanner::OpenCamera() {
  if (Platform::WebCamTexture::devices().empty()) {
    Platform::Console::LogError("[Camera] No camera device found");
    return;
  }
  // CloseCamera drops the texture, so a new opening normally builds one at the current screen
  // size.
  if (!_camTexture)
    _camTexture = std::make_unique<Platform::WebCamTexture>(Platform::Screen::width(), Platform::Screen::height());
  // Undoes what the last success animation left behind: a full-size tick, and a close button
  // shrunk to nothing and deaf to touches.
  if (Platform::UI::Image* tick = _successIcon.Get()) tick->transform().SetLocalScale(Platform::Vector3::zero);
  if (ButtonAnimation* close = _closeBtn.Get()) {
    if (Platform::UI::Button* button = close->button()) button->SetInteractable(true);
    close->transform().SetLocalScale(Platform::Vector3::one);
  }
  // Lets the new opening report a code again; the timer at zero puts a full scan interval before
  // the first attempt.
  _scanSuccess = false;
  _qrScanTimer = 0.0f;
  _camTexture->Play();
  _isOpen = true;
  Show();
}

// Can be called when nothing is open: each step copes with a missing texture or an idle sequence.
// The close button, the end of the success animation and Free all come through here.
void QRCodeScanner::CloseCamera() {
  _successSequence.Kill();
  _isOpen = false;
  Hide();
  if (_camTexture) _camTexture->Stop();
  _camTexture.reset();
}

void QRCodeScanner::Update() {
  const float dt = Platform::Time::deltaTime();
  // A negative m_openIn means no opening is pending. The countdown fires once, on the frame that
  // takes it below zero: from 0.2 with frames of 0.016 s, that is the thirteenth, at -0.008.
  if (m_openIn >= 0.0f && (m_openIn -= dt) < 0.0f) OpenCamera();
  if (!_isOpen || !_camTexture) return;
  _camTexture->Frame();
  DrawCamera();
  // _qrScanRate is a gap in seconds, not a frequency. The picture is still drawn on the frames
  // that only add time, so a slow decode rate does not make the preview stutter.
  if (_qrScanTimer < _qrScanRate) {
    _qrScanTimer += dt;
    return;
  }
  _qrScanTimer = 0.0f;
  Attempt();
}

// A camera turned a quarter round fills the screen with its sides swapped. Without a raw
// image to show it in, the frame is drawn over the whole screen, as large as it fits.
void QRCodeScanner::DrawCamera() {
  Platform::UI::RawImage* image = _rawImage.Get();
  if (!image) {
    Platform::GUI::DrawTexture(_screenRect, _camTexture->texture(), Platform::ScaleMode::ScaleToFit);
    return;
  }
  // A frame this narrow is not shown; the image keeps its present texture, angle and size.
  if (_camTexture->width() < 100) return;
  const float angle = static_cast<float>(_camTexture->videoRotationAngle());
  const bool mirrored = _camTexture->videoVerticallyMirrored();
  // An upright mirrored picture gets a half turn here and, with the default rectangles, a sideways
  // flip below, which together make a vertical flip. A camera turned by 90 gives -90 unmirrored
  // and 90 mirrored.
  _textureEulerAngles.z = mirrored ? 180.0f - angle : -angle;
  image->transform().SetLocalEulerAngles(_textureEulerAngles);
  image->SetUvRect(mirrored ? _uvRectForVideoVerticallyMirrored : _uvRectForVideoNotVerticallyMirrored);
  // The sign does not matter for the size, so -90 and 90 are treated alike, and so are -270 and
  // 270.
  const float z = std::fabs(_textureEulerAngles.z);
  const bool quarter = std::fabs(z - 90.0f) < 0.0001f || std::fabs(z - 270.0f) < 0.0001f;
  const float w = static_cast<float>(Platform::Screen::width()), h = static_cast<float>(Platform::Screen::height());
  // The size applies before the rotation. On a 1920 x 1080 screen a quarter-turned image is made
  // 1080 wide and 1920 high, and covers the screen once turned.
  Platform::UI::RectTransform::Of(image->gameObject()).SetSizeDelta(quarter ? Platform::Vector2{h, w} : Platform::Vector2{w, h});
  image->SetTexture(std::const_pointer_cast<Platform::Texture2D>(_camTexture->texture()));
}

// The middle of the picture, inverted: the game's own codes are light modules on a dark ground.
// A frame that cannot be read waits for the next attempt; what the code is reported to is the
// listeners' own business (Succeeded).
void QRCodeScanner::Attempt() {
  std::optional<std::string> text;
  try {
    const std::vector<Platform::Color32> pixels = _camTexture->GetPixels32();
    const int width = _camTexture->width(), height = _camTexture->height();
    // The indices below trust width and height, so a pixel buffer of another size is skipped
    // rather than read past its end.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return;
    // Half of each side is kept, a quarter of the pixels: a 1280 x 720 frame gives a 640 x 360
    // block starting at column 320 and row 180.
    const int bw = width / 2, bh = height / 2, left = (width - bw) / 2, top = (height - bh) / 2;
    std::vector<Platform::Color32> block(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        Platform::Color32 p = pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(left + x)];
        p = {static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
             static_cast<std::uint8_t>(255 - p.b), p.a};
        block[static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x)] = p;
      }
    text = Platform::Qr::Decode(block, bw, bh);
  } catch (...) {
    return;
  }
  if (text) Succeeded(*text);
}

void QRCodeScanner::Succeeded(const std::string& text) {
  Platform::Console::Log("[QR] Found scan: " + text);
  // Update keeps scanning while the tick is on show, so the same code may be decoded again; the
  // flag drops these repeats. It is set before the listeners run.
  if (_scanSuccess) return;
  _scanSuccess = true;
  // A listener that fails is told of, not swallowed with the frame's decoding errors; the
  // scanner still shows its success and closes.
  try {
    OnScanSuccess.Invoke(text);
  } catch (const std::exception& failure) {
    Platform::Console::LogError(std::string("[QR] A scan listener failed: ") + failure.what());
  } catch (...) {
    Platform::Console::LogError("[QR] A scan listener failed");
  }
  PlaySuccessAnimation();
}

// First the close button stops taking touches, a pulse and a sound; then the tick grows in as
// the close button shrinks away; a while later the scanner closes.
void QRCodeScanner::PlaySuccessAnimation() {
  namespace Tweening = Platform::Tweening;
  // Only one success sequence may run, as its end closes the camera.
  _successSequence.Kill();
  // Both callbacks run later, when the scanner may be gone, so they go through this Ref instead of
  // a bare pointer.
  const Platform::Ref<QRCodeScanner> self(this);
  Tweening::Sequence sequence = Tweening::Sequence::Create();
  sequence.SetLink(gameObject());
  sequence.AppendCallback([self] {
    if (!self) return;
    if (ButtonAnimation* close = self->_closeBtn.Get())
      if (Platform::UI::Button* button = close->button()) button->SetInteractable(false);
    if (auto* haptics = Platform::Object::FindFirstObjectOfType<MobileVibration>()) haptics->UIFeedback();
    if (auto* audio = GameManager::Get<Managers::IAudioManager>())
      audio->PlaySound(ESoundName::ui_Button_Confirm, Platform::Vector3::zero);
  });
  Platform::UI::Image* tick = _successIcon.Get();
  ButtonAnimation* close = _closeBtn.Get();
  if (tick) {
    tick->transform().SetLocalScale(Platform::Vector3::zero);
    sequence.Append(Tweening::DOScale(tick->transform(), 1.0f, kSuccessScale).SetEase(Tweening::Ease::OutBack));
  }
  if (close) {
    const auto shrink = Tweening::DOScale(close->transform(), 0.0f, kSuccessScale).SetEase(Tweening::Ease::InBack);
    // Join runs the shrink alongside the tick's growth. Without a tick there is no tween to run
    // beside, so the shrink becomes a step of its own after the callback.
    tick ? sequence.Join(shrink) : sequence.Append(shrink);
  }
  // With the default wait of 1 s and both tweens present, the scanner closes about 1.35 s after
  // the scan.
  sequence.AppendInterval(_successDisplayDuration);
  sequence.OnComplete([self] {
    if (self) self->CloseCamera();
  });
  // Kept so that hiding, closing or freeing can stop the animation, and so that
  // SuccessAnimationRunning can report it.
  _successSequence = sequence;
}

void QRCodeScanner::Register() {
  UI::UITemplates::Register(Platform::Template(kTemplateName, [](Platform::GameObject& root) {
    using namespace UI::TemplateParts;
    auto& scanner = root.AddComponent<QRCodeScanner>();
    scanner._scanCG = &root.AddComponent<Platform::UI::CanvasGroup>();
    // This size is only a starting value: DrawCamera fits the image to the real screen when it
    // shows a frame.
    Platform::GameObject& picture = Child(root, "Camera", {1920.0f, 1080.0f}, {0.0f, 0.0f});
    scanner._rawImage = &picture.AddComponent<Platform::UI::RawImage>();
    Platform::GameObject& close = Child(root, "Close", {120.0f, 120.0f}, {860.0f, 440.0f});
    close.AddComponent<Platform::UI::Button>();
    scanner._closeBtn = &close.AddComponent<ButtonAnimation>();
    scanner._successIcon = &AddImage(root, "Success", {200.0f, 200.0f}, {0.0f, 0.0f});
  }));
}

}  // namespace SKV
