#pragma once
// The pool of one racer's slipstream points: points are made from the template once and
// reused when their life is over.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class SlipstreamParticle;

class SlipstreamPooler : public Platform::Behaviour {
 public:
  // The first inactive point, else a new one; null without a template.
  SlipstreamParticle* GetParticle();
  // A new point from the template under the pooler's object; null without a template (or a
  // template without a point).
  SlipstreamParticle* NewParticle();

  Platform::Template particlePrefab;
  // Every point made so far, active or not.
  std::vector<Platform::Ref<SlipstreamParticle>> myParticles;
  bool showGizmos = false;

 protected:
  void Start() override { showGizmos = false; }
};

}  // namespace SKV
