#pragma once

#include "game/core/util/EnumValue.hpp"

namespace SKV::Managers {

class IStateManagerListener {
 public:
  virtual ~IStateManagerListener() = default;
  // The deepest state before the change, and the value as it was asked for.
  virtual void OnStateChanged(EnumValue oldState, EnumValue newState) {}
};

}  // namespace SKV::Managers
