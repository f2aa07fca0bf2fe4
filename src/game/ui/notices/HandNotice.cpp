/*
 * Shows a hand over a target and animates it with two tween sequences: _sequence for appearing and
 * vanishing, _loopSequence for the idle bob. ShowOnTarget places the hand and the spotlight,
 * resets scale and opacity, and hands over to Show, whose completion starts the loop and then runs
 * the caller's callback. Show and Hide kill the running _sequence before building the next, so two
 * never drive the same scale and opacity.
 */
#include "game/ui/notices/HandNotice.hpp"

#include <array>
#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace SKV::Managers {

using namespace Platform::Tweening;

namespace {

// The property id is looked up on the first call and kept for the later ones.
int CenterId() {
  static const int id = Platform::Shader::PropertyToID("_Center");
  return id;
}
int SizeId() {
  static const int id = Platform::Shader::PropertyToID("_Size");
  return id;
}

// The canvas is a screen overlay: its world units are screen pixels.
Platform::Vector2 ScreenPoint(Platform::Vector3 world) { return {world.x, world.y}; }

}  // namespace

void HandNotice::Load() {
  UIElementAnimated::Load();
  if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
  }
  _uiManager = GameManager::Get<IUIManager>();
  if (_uiManager && _handRT) _uiManager->AddSortingPriority(_handRT->gameObject(), SortingPriority::PlusTwo);
}

void HandNotice::ShowOnTarget(const Platform::UI::RectTransform& target, Completed completed) {
  const float screenWidth = static_cast<float>(Platform::Screen::width());
  const float screenHeight = static_cast<float>(Platform::Screen::height());
  const Platform::Vector2 point = ScreenPoint(target.transform().position());
  if (_handRT && _canvasRT) {
    Platform::Vector2 local;
    // The null camera goes with a screen overlay canvas, where a screen point needs no camera to
    // be mapped into the rectangle.
    Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_canvasRT, point, nullptr, local);
    _handRT->SetAnchoredPosition(local);
  }
  std::array<Platform::Vector3, 4> corners;
  target.GetWorldCorners(corners);
  // Corner 0 to corner 3 runs along the width and corner 0 to corner 1 along the height. A target
  // 400 pixels wide with the default padding of 20 on a 1920 pixel screen gives a size share of
  // 420 / 1920, about 0.22.
  const float width = Platform::Vector2::Distance(ScreenPoint(corners[0]), ScreenPoint(corners[3]));
  const float height = Platform::Vector2::Distance(ScreenPoint(corners[0]), ScreenPoint(corners[1]));
  if (spotlightMat) {
    spotlightMat->SetVector(CenterId(), Platform::Vector4(point.x / screenWidth, point.y / screenHeight, 0.0f, 0.0f));
    spotlightMat->SetVector(SizeId(), Platform::Vector4((width + _padding.x) / screenWidth,
                                                        (height + _padding.y) / screenHeight, 0.0f, 0.0f));
  }
  if (_handRT) _handRT->transform().SetLocalScale(Platform::Vector3::zero);
  if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(true);
  }
  // An old loop would go on moving the anchored position set above, and Show itself does not stop
  // it.
  _loopSequence.Kill();
  Show(std::move(completed));
}

void HandNotice::Show(Completed completed) {
  UIElementAnimated::Show();
  Platform::UI::CanvasGroup* group = _canvasGroup.Get();
  if (group) group->SetBlocksRaycasts(true);
  _sequence.Kill();
  _sequence = Sequence::Create();
  if (group) _sequence.Join(DOFade(*group, 1.0f, _appearDuration));
  if (_handRT) _sequence.Join(DOScale(_handRT->transform(), 1.0f, _appearDuration).SetEase(Ease::OutBack));
  _sequence.SetLink(gameObject()).OnComplete([self = Platform::Ref<HandNotice>(this), completed = std::move(completed)] {
    // A notice that is gone skips the caller's callback too.
    if (!self) return;
    self->StartIdleLoop();
    if (completed) completed();
  });
}

// A hide during the appearance ends it there: the hand then only shrinks away.
void HandNotice::Hide(Completed completed) {
  UIElementAnimated::Hide();
  _loopSequence.Kill();
  _sequence.Kill();
  Platform::UI::CanvasGroup* group = _canvasGroup.Get();
  // Input passes through from the start of the shrinking, not from its end.
  if (group) group->SetBlocksRaycasts(false);
  _sequence = Sequence::Create();
  if (_handRT) _sequence.Join(DOScale(_handRT->transform(), 0.0f, 0.2f));
  if (group) _sequence.Join(DOFade(*group, 0.0f, 0.2f));
  _sequence.SetLink(gameObject()).OnComplete(std::move(completed));
}

void HandNotice::StartIdleLoop() {
  _loopSequence.Kill();
  if (!_handRT) return;
  Platform::UI::RectTransform& hand = *_handRT;
  // The current anchored position becomes the loop's resting point, so the hand must already be
  // placed. From (100, 200) the default offset of 25 leads to (125, 175) and back, 0.6 s each way,
  // without end.
  const Platform::Vector2 rest = hand.anchoredPosition();
  _loopSequence = Sequence::Create();
  _loopSequence.Append(DOAnchorPos(hand, {rest.x + _moveOffset, rest.y - _moveOffset}, _moveDuration).SetEase(Ease::InOutQuad))
      .Append(DOAnchorPos(hand, rest, _moveDuration).SetEase(Ease::InOutQuad))
      .SetLoops(-1)
      .SetLink(gameObject());
}

void HandNotice::Free() {
  _loopSequence.Kill();
  _sequence.Kill();
  UIElementAnimated::Free();
}

}  // namespace SKV::Managers
