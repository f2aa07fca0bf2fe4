#pragma once
// One crate of the garage's crate view: a notification that pulses while it wants the
// player's eye, a border lit while the garage's selected rarity is the crate's, and a tick
// for a completed crate. Its amounts, texts and colours are the view's to show.

#include <cstdint>

#include "game/core/managers/ICosmeticManager.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Platform::UI
namespace SKV::States {
class GarageState;
}

namespace SKV::UI {

class CrateOptionUI final : public Platform::Behaviour {
 public:
  Managers::ICosmeticManager::ItemRarity crateRarity = Managers::ICosmeticManager::ItemRarity::Common;
  Platform::Ref<Platform::UI::Text> m_currentAmountText;
  std::int32_t m_amount = 0;
  std::int32_t m_maxAmount = 0;
  Platform::Ref<Platform::UI::Button> button;
  Platform::Ref<Platform::UI::CanvasGroup> m_notificationCanvasGroup;
  bool m_animateNotification = false;
  Platform::Vector3 m_notificationInitScale{1.0f, 1.0f, 1.0f};
  float scaleAmplitude = 0.5f;
  float scaleFrequency = 1.0f;
  Platform::Ref<Platform::UI::Image> m_lockImage;
  Platform::AnimationCurve m_animateCurve;
  Platform::Ref<Platform::UI::Text> m_notEnoughText;
  Platform::Color m_defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  Platform::Color m_insufficientAmountColor{1.0f, 0.3f, 0.3f, 1.0f};
  Platform::Color m_sufficientAmountColor{0.3f, 1.0f, 0.3f, 1.0f};
  Platform::Ref<Platform::UI::Image> m_borderHighlight;
  Platform::Ref<Platform::UI::Image> m_tickImage;
  Platform::Ref<Platform::GameObject> m_disableOverlayGameobject;

  void Init(States::GarageState* garageState) { m_garageState = garageState; }
  bool IsNotificationEnabled() const;
  void DismissNotification();
  // The tick keeps its colour; only its alpha says complete.
  void SetComplete(bool value);
  void UpdateCrateInfo() {}

 protected:
  void Start() override;
  void Update() override;

 private:
  States::GarageState* m_garageState = nullptr;
};

}  // namespace SKV::UI
