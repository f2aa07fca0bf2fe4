#pragma once
// Animates a flame material's two colours: from the red toward the yellow gradient pair while
// the ship rides a slipstream (and back to red after), and along the gradients while it boosts.

#include <memory>

#include "game/race/visuals/IChangeShipMaterial.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace SKV {

class NetworkedShip;

class ChangeShipMaterial final : public Platform::Behaviour, public IChangeShipMaterial {
 public:
  Platform::Gradient redGradientA, redGradientB, yellowGradientA, yellowGradientB;
  std::shared_ptr<Platform::Material> mat;  // the renderer's shared material at start
  Platform::Ref<Platform::MeshRenderer> objectRenderer;
  bool boost = false;
  float timer = 1.0f;
  float elapsedTime = 0.0f;
  float timeToSwitch = 0.0f;
  bool inSlipstream = false;

  void SetBoosting(bool boosting) override;
  // Replaces the renderer's material when it differs.
  void Modify(std::shared_ptr<Platform::Material> material);
  // A gradient with a's key counts, each key blended toward b's key of the same index.
  static Platform::Gradient LerpGradient(const Platform::Gradient& a, const Platform::Gradient& b, float t);
  std::shared_ptr<Platform::Material> Material() const;

  void Step(float frameTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Gradient _initialGradientA, _initialGradientB;
  NetworkedShip* ship = nullptr;
};

}  // namespace SKV
