#pragma once
// Starts the identity service's SDK in a test scene and reports whether its dependencies
// resolved; TriggerTestCrash checks crash reporting. It throws on purpose, so it exists in
// development builds only (NDEBUG not defined).

#ifndef NDEBUG

#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class TEST_FirebaseInit final : public Platform::Behaviour {
 public:
  // Throws std::runtime_error("This is a test crash.").
  [[noreturn]] void TriggerTestCrash();

 protected:
  void Start() override;
};

}  // namespace SKV

#endif
