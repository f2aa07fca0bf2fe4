#pragma once
// The text at a track's start-finish line: it reads start, lap n of the total, final lap or
// finish, each change ten seconds after the player's lap count changed (the first one at
// once). Multi-lap tracks only.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace SKV {

class FinishLineText : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::TextMesh> text;
  float textChangeDelay = 10.0f;

  int ShownLap() const noexcept { return oldLap; }

 protected:
  void Start() override;
  void Update() override;

 private:
  int oldLap = -2;
  float m_timer = 0.0f;
  std::string m_startText;
};

}  // namespace SKV
