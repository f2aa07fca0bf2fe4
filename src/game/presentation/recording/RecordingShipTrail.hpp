/*
 * Answers the trail's getters from plain fields and logs most of the setters. The flame colour and
 * the sparks are public fields for a test to fill in, and no call made through the trail interface
 * changes them.
 */
#pragma once
// Stands in for a ship trail until the race presentation lands.

#include "game/race/visuals/IShipTrail.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/animation/Gradient.hpp"

namespace SKV {

class RecordingShipTrail final : public Platform::Behaviour, public IShipTrail {
 public:
  bool emitting() const override { return m_emitting; }
  void SetEmitting(bool value) override {
    m_emitting = value;
    calls.Record("SetEmitting", {value ? 1.0f : 0.0f});
  }
  float pointLife() const override { return m_pointLife; }
  void SetPointLife(float seconds) override {
    m_pointLife = seconds;
    calls.Record("SetPointLife", {seconds});
  }
  // Leaves the emitting flag and point life as they were.
  void Clear() override { calls.Record("Clear"); }
  bool usesGameSpeed() const override { return m_usesGameSpeed; }
  // Not logged; a test sees the change through usesGameSpeed.
  void SetUsesGameSpeed(bool uses) override { m_usesGameSpeed = uses; }
  // Numbers: the gradient's colour at its start and at its end.
  void SetColour(const Platform::Gradient& gradient) override {
    const Platform::Color start = gradient.Evaluate(0.0f);
    const Platform::Color end = gradient.Evaluate(1.0f);
    // Number(0) to Number(3) are the start colour, Number(4) to Number(7) the end. Keys between
    // the ends leave no trace, and flameColor is unaffected.
    calls.Record("SetColour", {start.r, start.g, start.b, start.a, end.r, end.g, end.b, end.a});
  }
  Platform::Color flameColor() const override { return color; }
  IParticleSystem* wallParticle() const override { return sparks; }

  Platform::Color color = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  // Not owned: whoever sets it must keep it alive while the trail is asked for it.
  IParticleSystem* sparks = nullptr;
  PresentationCallLog calls;

 private:
  bool m_emitting = false;
  float m_pointLife = 2.0f;
  bool m_usesGameSpeed = true;
};

}  // namespace SKV
