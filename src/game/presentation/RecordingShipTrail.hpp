/*
 * Holds trail state in plain members and logs each setter and Clear in calls, while the getters
 * return the members without logging.
 */
#pragma once
// Stands in for a ship trail until the race presentation lands.

#include "game/presentation/IShipTrail.hpp"
#include "game/presentation/PresentationCallLog.hpp"
#include "platform/engine/Behaviour.hpp"

namespace SKV {

class RecordingShipTrail final : public Platform::Behaviour, public IShipTrail {
 public:
  bool emitting() const override { return m_emitting; }
  void SetEmitting(bool value) override {
    m_emitting = value;
    // The log takes numbers, so true is recorded as 1 and false as 0.
    calls.Record("SetEmitting", {value ? 1.0f : 0.0f});
  }
  float pointLife() const override { return m_pointLife; }
  void SetPointLife(float seconds) override {
    m_pointLife = seconds;
    calls.Record("SetPointLife", {seconds});
  }
  // Only logged: emission and point life keep their values.
  void Clear() override { calls.Record("Clear"); }
  Platform::Color flameColor() const override { return color; }
  IParticleSystem* wallParticle() const override { return sparks; }

  Platform::Color color = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  IParticleSystem* sparks = nullptr;
  PresentationCallLog calls;

 private:
  bool m_emitting = false;
  float m_pointLife = 2.0f;
};

}  // namespace SKV
