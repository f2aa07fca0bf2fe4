// The utilities that work on the engine's interface, camera, share sheet and the services root.

#include <algorithm>

#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/core/util/IButtonPressedAnimation.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/events/EventTrigger.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/vendors/ShareSheet.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

namespace {

// The y of 0 is the screen's bottom edge, and the third component is the depth in front of the
// camera, not a pixel value. With a screen 1080 wide and xperc 0.5 the camera is asked for (540,
// 0, distance).
Platform::Vector3 WorldPointUnderScreen(float distance, float xperc, const Platform::Camera& camera) {
  return camera.ScreenToWorldPoint(
      Platform::Vector3(static_cast<float>(Platform::Screen::width()) * xperc, 0.0f, distance));
}

// Reads the whole colour, replaces the alpha and writes it back, so red, green and blue keep their
// values. Nothing is clamped here; a caller that needs a range must hold it itself.
void SetAlpha(Platform::UI::Image& image, float alpha) {
  Platform::Color colour = image.color();
  colour.a = alpha;
  image.SetColor(colour);
}

// Shared end of the four alpha helpers.
bool CheckImage(Platform::UI::Image* image) {
  // Callers must return on false, since they dereference the image right afterwards for the alpha
  // and the bounce.
  if (image) return true;
  Platform::Console::LogError("Missing image component");
  return false;
}

// The bounce is optional: an image whose object carries no such component just keeps its new
// alpha.
void BounceButtonOf(Platform::UI::Image& image) {
  if (auto* bounce = image.GetComponent<IButtonPressedAnimation>()) bounce->Pressed();
}

// Ends the tweens keyed to this image before the new fade starts, as two fades running together
// would both write the alpha.
void TweenAlpha(Platform::UI::Image& image, float alpha, float lerpTime) {
  Platform::Tweening::Tween::Kill(&image);
  Platform::Tweening::DOFade(image, alpha, lerpTime);
}

}  // namespace

void Utilities::PositionObjectOnScreen(Platform::GameObject& obj, float minscale, float maxscale, float distance,
                                       float xperc, const Platform::Camera& camera) {
  Platform::Rect safe = Platform::Screen::safeArea();
  // A safe area without height would divide by zero; the aspect is then 0, which makes the scale 0
  // for a positive maxscale.
  const float aspect = safe.height != 0.0f ? safe.width / safe.height : 0.0f;
  // maxscale is the upper bound and minscale a factor of the aspect. A safe area of 1000 x 2000
  // has aspect 0.5; with minscale 1.5 that gives 0.75, which a maxscale of 0.6 cuts to 0.6.
  const float scale = std::min(aspect * minscale, maxscale);
  Platform::Transform& transform = obj.transform();
  transform.SetLocalScale(Platform::Vector3(scale, scale, scale));
  Platform::Vector3 point = WorldPointUnderScreen(distance, xperc, camera);
  transform.SetPosition(Platform::Vector3(point.x, transform.position().y, point.z));
}

Platform::Vector3 Utilities::PositionCameraFromScreenPoint(const Platform::GameObject& obj, float minscale,
                                                           float maxscale, float distance, float xperc,
                                                           const Platform::Camera& camera) {
  return obj.transform().position() - WorldPointUnderScreen(distance, xperc, camera);
}

// Here amount is the new alpha itself, not a step; the AddImageAlpha pair takes a step.
void Utilities::ChangeImageAlpha(Platform::UI::Image* image, float amount) {
  if (!CheckImage(image)) return;
  SetAlpha(*image, amount);
  BounceButtonOf(*image);
}

void Utilities::ChangeImageAlpha(Platform::UI::Image* image, float amount, float lerpTime) {
  if (!CheckImage(image)) return;
  TweenAlpha(*image, amount, lerpTime);
  BounceButtonOf(*image);
}

void Utilities::AddImageAlpha(Platform::UI::Image* image, float amount) {
  if (!CheckImage(image)) return;
  // The cap applies to the starting value only, so a stored alpha above 1 does not swallow a
  // decrease: 1.4 with an amount of -0.25 ends at 0.75, not 1.15.
  SetAlpha(*image, std::min(image->color().a, 1.0f) + amount);
  BounceButtonOf(*image);
}

void Utilities::AddImageAlpha(Platform::UI::Image* image, float amount, float lerpTime) {
  if (!CheckImage(image)) return;
  TweenAlpha(*image, image->color().a + amount, lerpTime);
  BounceButtonOf(*image);
}

void Utilities::ChangeCanvasGroupAlpha(Platform::UI::CanvasGroup* canvas, float amount) {
  if (!canvas) return;
  // The amount is a rate per second, so this has to be called every frame for a fade to run: -2
  // takes a full alpha to 0 in half a second. The clamp stops it at the ends, and further calls
  // change nothing.
  canvas->SetAlpha(Platform::Mathf::Clamp01(canvas->alpha() + Platform::Time::deltaTime() * amount));
}

void Utilities::AddEventTrigger(Platform::GameObject* obj, Platform::UI::EventTriggerType type,
                                std::function<void()> action) {
  // An empty action is turned away here, because calling an empty std::function later, when the
  // event fires, would throw.
  if (!obj || !action) return;
  auto* trigger = obj->GetComponent<Platform::UI::EventTrigger>();
  if (!trigger) trigger = &obj->AddComponent<Platform::UI::EventTrigger>();
  // The callback owns the action, which is moved in, so it outlives this call. The event's data is
  // dropped, as the action takes no arguments.
  trigger->AddEntry(type).callback.Add([action = std::move(action)](Platform::UI::BaseEventData&) { action(); });
}

// Returns without waiting for the player's choice to be known to the caller; the result arrives
// only through SharingCallback.
void Utilities::NativeShareString(const std::string& text, const std::string& subject, const std::string& placement) {
  // The placement is captured by copy: the callback may run after this function has returned, when
  // the caller's string could be gone.
  Platform::ShareSheet::Current().Share(text, subject,
                                        [placement](Platform::ShareResult result, const std::string& target) {
                                          // Only the result Shared counts as a success; every
                                          // other result is reported as false.
                                          SharingCallback(placement, result == Platform::ShareResult::Shared, target);
                                        });
}

void Utilities::SharingCallback(const std::string& placement, bool shared, const std::string& target) {
  // Without an analytics manager the report is dropped silently; the share itself is not affected.
  if (auto* analytics = GameManager::Get<Managers::AnalyticsManager>())
    analytics->EmitContentShare(placement, target, "share_user", shared);
}

std::shared_ptr<Platform::Sprite> Utilities::GetAvatarSprite(const std::string& avatarID) {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->GetAvatarSprite(avatarID) : nullptr;
}

}  // namespace SKV
