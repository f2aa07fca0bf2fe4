#pragma once
// Starts the marketing fly-through when asked and keeps the game's interface hidden while it
// runs, so footage shows only the scene.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class MarketingPathPoint;

class MarketingSystem : public Platform::Behaviour {
 public:
  bool m_useMarketingCamera = false;
  Platform::Template marketingCameraTemplate;
  std::vector<Platform::Ref<MarketingPathPoint>> m_points;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
