#pragma once
// UITapEffectManager: plays a particle burst where the player taps. It lies over its whole
// canvas as an invisible hit target, so taps that nothing else takes reach it; without a
// canvas above it, it makes one of its own below every other.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector2.hpp"

class UITapEffectManager : public Platform::Behaviour, public Platform::UI::IPointerDownHandler {
 public:
  static constexpr const char* kCanvasName = "TapDetectionCanvas";
  static constexpr int kCanvasSortingOrder = -1000;
  static constexpr float kEffectDepth = 10.0f;  // in front of the main camera

  // --- editor settings ---
  Platform::Template tapEffectPrefab;  // its root carries the particle system

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;

  Platform::ParticleSystem* tapEffect() const { return _tapEffectParticleSystem.Get(); }
  Platform::UI::GraphicRaycaster* graphicRaycaster() const { return _graphicRaycaster.Get(); }
  Platform::UI::EventSystem* eventSystem() const { return _eventSystem.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayTapEffect(Platform::Vector2 position);

  Platform::Ref<Platform::ParticleSystem> _tapEffectParticleSystem;
  Platform::Event<Platform::Vector2> OnTap;
  Platform::EventHandle _effectHandle;
  bool _subscribed = false;
  Platform::Ref<Platform::UI::GraphicRaycaster> _graphicRaycaster;
  Platform::Ref<Platform::UI::EventSystem> _eventSystem;
};
