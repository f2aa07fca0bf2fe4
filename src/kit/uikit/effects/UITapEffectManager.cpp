/*
 * Awake prepares a canvas, raycaster and full-size transparent image so that pointer presses
 * arrive here. OnPointerDown converts a press to a world position and raises OnTap, to which
 * OnEnable has subscribed PlayTapEffect. The particle system is created on the first tap and then
 * moved and replayed, so one instance serves later taps.
 */
#include "kit/uikit/effects/UITapEffectManager.hpp"

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/ui/RectTransform.hpp"

using namespace Platform;
using namespace Platform::UI;

void UITapEffectManager::Awake() {
  _eventSystem = EventSystem::current();
  if (!_eventSystem) _eventSystem = Object::FindFirstObjectOfType<EventSystem>();

  // The search includes inactive parents, so a canvas that is merely switched off does not lead to
  // a second one.
  if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
    _graphicRaycaster = canvas->GetComponent<GraphicRaycaster>();
  } else {
    GameObject& canvasObject = GameObject::Create(kCanvasName);
    Canvas& own = canvasObject.AddComponent<Canvas>();
    own.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    own.SetSortingOrder(kCanvasSortingOrder);
    canvasObject.AddComponent<CanvasScaler>();
    _graphicRaycaster = &canvasObject.AddComponent<GraphicRaycaster>();
    // Must come before the anchors are set below, since they stretch the rect over whatever parent
    // it has then.
    transform().SetParent(canvasObject.transform(), false);
  }

  RectTransform& rect = RectTransform::Of(gameObject());
  rect.SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* image = GetComponent<Image>();
  if (!image) image = &gameObject().AddComponent<Image>();
  // Alpha 0 hides the image, while the raycast target flag is what lets it receive presses.
  image->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
  image->SetRaycastTarget(true);
}

void UITapEffectManager::OnEnable() {
  if (!tapEffectPrefab) {
    Console::LogError("Tap effect prefab is not assigned.", this);
    return;
  }
  // The handle is kept for OnDisable, which must remove this handler or enabling again would add
  // another and play the effect twice per tap.
  _effectHandle = OnTap.Add([this](Vector2 position) { PlayTapEffect(position); });
  _subscribed = true;
}

void UITapEffectManager::OnDisable() {
  // Clears live particles too, so none are left hanging after the manager is disabled.
  if (ParticleSystem* effect = _tapEffectParticleSystem.Get()) {
    effect->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    effect->Clear();
  }
  // Without a prefab OnEnable returns before subscribing, so the flag keeps an unset handle from
  // being removed.
  if (_subscribed) OnTap.Remove(_effectHandle);
  _subscribed = false;
}

void UITapEffectManager::OnPointerDown(PointerEventData& eventData) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  // Screen points carry no depth, so kEffectDepth supplies the distance from the camera. Only x
  // and y travel on; PlayTapEffect places the effect at z = 0.
  const Vector3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, kEffectDepth});
  OnTap.Invoke({world.x, world.y});
}

void UITapEffectManager::PlayTapEffect(Vector2 position) {
  const Vector3 at(position.x, position.y, 0.0f);
  if (!_tapEffectParticleSystem) {
    GameObject* instance = Object::Instantiate(tapEffectPrefab, at, Quaternion::identity);
    ParticleSystem* effect = instance ? instance->GetComponent<ParticleSystem>() : nullptr;
    if (!effect) {
      Console::LogError("Tap effect prefab does not have a ParticleSystem component.", this);
      // Each later tap tries again; leave no stray copy behind per tap.
      if (instance) Object::Destroy(instance);
      return;
    }
    // Stored only after the component is found, so a failed attempt leaves the reference empty and
    // the dereference below is reached only with an effect.
    _tapEffectParticleSystem = effect;
  }
  ParticleSystem& effect = *_tapEffectParticleSystem.Get();
  effect.transform().SetPosition(at);
  effect.Play();
}
