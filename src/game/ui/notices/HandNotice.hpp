#pragma once
// Points a bouncing hand at one interface rectangle and dims everything else through a
// spotlight material centred on it (its shader reads "_Center" and "_Size" as shares of the
// screen). The hand appears, then bobs in an idle loop until hidden.

#include <memory>

#include "game/core/root/ManagerRef.hpp"
#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV::Managers {

class IUIManager;

class HandNotice : public UI::UIElementAnimated {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
  Platform::Ref<Platform::UI::RectTransform> _handRT;
  Platform::Ref<Platform::UI::RectTransform> _canvasRT;
  std::shared_ptr<Platform::Material> spotlightMat;
  float _moveOffset = 25.0f;
  float _moveDuration = 0.6f;
  float _appearDuration = 0.25f;
  Platform::Vector2 _padding{20.0f, 12.0f};

  void Load() override;
  // Places the hand and the spotlight over the target and shows the notice; `completed`
  // runs once the hand has appeared.
  void ShowOnTarget(const Platform::UI::RectTransform& target, Completed completed = {});
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;

 private:
  void StartIdleLoop();

  ManagerRef<IUIManager> _uiManager;
  Platform::Tweening::Sequence _loopSequence;
  Platform::Tweening::Sequence _sequence;  // appearing or vanishing
};

}  // namespace SKV::Managers
