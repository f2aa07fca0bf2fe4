#pragma once
// UITapEffectManager: plays a particle burst where the player taps. It lies over its whole
// canvas as an invisible hit target, so taps that nothing else takes reach it; without a
// canvas above it, it makes one of its own below every other.

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/EventHandlers.hpp"
#include "platform/engine/EventSystem.hpp"
#include "platform/engine/GraphicRaycaster.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector2.hpp"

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
