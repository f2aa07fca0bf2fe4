#pragma once
// A stop of the marketing fly-through, optionally with a point of interest to look at on the
// way to it.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace SKV {

class MarketingPathPoint : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  void OnDrawGizmos() override {
    Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.92f, 0.016f, 1.0f));
    Platform::Gizmos::DrawSphere(transform().position(), radius);
  }

  // Size of its editor guide.
  static constexpr float radius = 2.0f;

  bool HasPOI() const { return static_cast<bool>(poi); }
  Platform::Ref<Platform::Transform> poi;
};

}  // namespace SKV
