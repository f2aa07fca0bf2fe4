#pragma once
// SafeAreaActions: one event per screen edge saying whether the safe area leaves an inset
// there, so screens can move or show pieces by the edge. Every evaluation raises exactly one
// event of each pair, in the order left, right, bottom, top, changed or not. It evaluates when
// it starts and, while enabled, on every announced safe-area change.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Rect.hpp"

namespace Tessarine::UIKit {

class SafeAreaActions : public Platform::Behaviour {
 public:
  Platform::Event<> m_onLeftMarginActive;
  Platform::Event<> m_onLeftMarginInactive;
  Platform::Event<> m_onRightMarginActive;
  Platform::Event<> m_onRightMarginInactive;
  Platform::Event<> m_onTopMarginActive;
  Platform::Event<> m_onTopMarginInactive;
  Platform::Event<> m_onBottomMarginActive;
  Platform::Event<> m_onBottomMarginInactive;

  void Evaluate(Platform::Rect safeArea);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::EventHandle m_safeAreaListener;
};

}  // namespace Tessarine::UIKit
