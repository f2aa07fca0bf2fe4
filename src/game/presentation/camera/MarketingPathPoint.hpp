#pragma once
// A stop of the marketing fly-through, optionally with a point of interest to look at on the
// way to it.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

class MarketingPathPoint : public Platform::Behaviour {
 public:
  // Size of its editor guide.
  static constexpr float radius = 2.0f;

  bool HasPOI() const { return static_cast<bool>(poi); }
  Platform::Ref<Platform::Transform> poi;
};

}  // namespace SKV
