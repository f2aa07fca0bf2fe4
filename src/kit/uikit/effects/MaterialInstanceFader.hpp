#pragma once
// MaterialInstanceFader: fades one image through a material of its own, so images that
// started from the same material fade apart.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Material.hpp"

class MaterialInstanceFader : public Platform::Behaviour {
 public:
  static constexpr const char* kFadeAlpha = "_FadeAlpha";

  // --- editor settings ---
  // The material to start from (the image's when not set); the image's own copy once awake.
  std::shared_ptr<Platform::Material> material;

  float Alpha() const noexcept { return alpha; }
  void SetAlpha(float value);

 protected:
  void Awake() override;

 private:
  float alpha = 1.0f;
};
