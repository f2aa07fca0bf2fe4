/*
 * Hands out slipstream points by scanning the stored ones and instantiating another only when none
 * is free, so the list grows with demand and is not shrunk here.
 */
#include "game/race/slipstream/SlipstreamPooler.hpp"

#include "game/race/slipstream/SlipstreamParticle.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV {

SlipstreamParticle* SlipstreamPooler::GetParticle() {
  // The point returned stays inactive until its InitSlipstream runs; a second call before that
  // finds the same point again.
  for (const Platform::Ref<SlipstreamParticle>& point : myParticles)
    if (SlipstreamParticle* particle = point.Get(); particle && !particle->active) return particle;
  return NewParticle();
}

SlipstreamParticle* SlipstreamPooler::NewParticle() {
  if (!particlePrefab) return nullptr;
  Platform::GameObject* object = Platform::Object::Instantiate(particlePrefab, &transform());
  if (!object) return nullptr;
  auto* particle = object->GetComponent<SlipstreamParticle>();
  if (!particle) {
    Platform::Console::LogWarning("[SlipstreamPooler] The slipstream template makes no slipstream point", this);
    // Removes the new object, so a failed attempt leaves nothing behind.
    Platform::Object::Destroy(object);
    return nullptr;
  }
  myParticles.emplace_back(particle);
  return particle;
}

}  // namespace SKV
