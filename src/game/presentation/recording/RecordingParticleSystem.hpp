/*
 * Mirrors a particle effect as plain fields: each setter stores its value, then logs it. The
 * fields answer what holds now, the log what was asked and in which order. Nothing is simulated,
 * so time changes none of it.
 */
#pragma once
// Stands in for a particle effect until the race presentation lands: keeps the state it is
// given and records every call.

#include "game/presentation/IParticleSystem.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingParticleSystem final : public Platform::Behaviour, public IParticleSystem {
 public:
  void Play(bool withChildren = true) override {
    playing = true;
    calls.Record("Play", {withChildren ? 1.0f : 0.0f});
  }
  void Stop(bool withChildren = true) override {
    playing = false;
    calls.Record("Stop", {withChildren ? 1.0f : 0.0f});
  }
  // Stays true after Play until Stop is called; no effect runs out by itself. A new object counts
  // as stopped.
  bool isPlaying() const override { return playing; }
  bool isStopped() const override { return !playing; }
  void SetPosition(Platform::Vector3 p) override {
    // Held in the field alone; this object's transform does not move.
    position = p;
    calls.Record("SetPosition", {p.x, p.y, p.z});
  }
  void LookAt(Platform::Vector3 p) override {
    lookTarget = p;
    calls.Record("LookAt", {p.x, p.y, p.z});
  }
  void SetLocalScale(Platform::Vector3 s) override {
    localScale = s;
    calls.Record("SetLocalScale", {s.x, s.y, s.z});
  }
  void SetEmissionRate(float perSecond) override {
    emissionRate = perSecond;
    calls.Record("SetEmissionRate", {perSecond});
  }

  bool playing = false;
  Platform::Vector3 position;
  Platform::Vector3 lookTarget;
  // Starts at one, not zero, so an effect that was never scaled reads as full size.
  Platform::Vector3 localScale = Platform::Vector3::one;
  float emissionRate = 0.0f;
  PresentationCallLog calls;
};

}  // namespace SKV
