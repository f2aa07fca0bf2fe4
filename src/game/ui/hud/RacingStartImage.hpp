#pragma once
// The race's start light: it slides in during the last five seconds of the start countdown,
// lights one lamp a second with a red pulse, and ends in a green flash with the go graphic.
// Should the race start without it being put away, it fades by itself a second into the race.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

namespace UI {
class RaceTrafficLightsScreen;
}

class RacingStartImage : public Platform::Behaviour {
 public:
  static constexpr Platform::Color kLampRed{243.0f / 255.0f, 65.0f / 255.0f, 81.0f / 255.0f, 1.0f};  // "#F34151"

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> m_trafficLight;
  std::vector<std::shared_ptr<Platform::Sprite>> m_trafficLightTextures;
  std::shared_ptr<Platform::Sprite> m_trafficLightGoTexture;
  Platform::Color m_greenColor{0.3f, 1.0f, 0.45f, 1.0f};
  std::vector<Platform::Ref<Platform::UI::RectTransform>> m_lightPositions;
  std::vector<Platform::Ref<Platform::UI::Image>> m_lightGlows;
  std::vector<Platform::Ref<Platform::UI::RectTransform>> m_glowRects;
  Platform::Vector2 goTextAnchoredPosition{0.0f, -525.0f};
  float m_hideTime = 1.0f;
  float m_hideSpeed = 5.0f;

  void SetValues();
  void UpdateImageFromTimer(float currentTime);
  void ShowTrafficLight(bool visible);
  void BounceTrafficLight(float scale);

  bool IsVisible() const noexcept { return m_isVisible; }
  int CurrentIndex() const noexcept { return currentIndex; }
  // The go sequence has been started (it runs a second after the last lamp).
  bool GoStarted() const noexcept { return m_goStarted; }
  float Alpha() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PulseLight(int index, Platform::Color colour, float sizeMultiplier);
  void StartGoSequence();
  void ShowSprite(int index);

  Platform::Ref<Platform::UI::RectTransform> m_trafficRect;
  Platform::Ref<Platform::UI::CanvasGroup> m_trafficCanvasGroup;
  Platform::Vector3 m_trafficInitialScale = Platform::Vector3::one;
  Platform::Ref<UI::RaceTrafficLightsScreen> m_trafficLights;
  Platform::Ref<Platform::UI::Image> m_goText;
  Platform::Ref<Platform::UI::RectTransform> m_goRect;
  bool m_isVisible = false;
  int currentIndex = -1;
  float m_hideTimer = 0.0f;
  bool m_started = false;
  bool m_goStarted = false;
  Platform::Tweening::Sequence m_go;
};

}  // namespace SKV
