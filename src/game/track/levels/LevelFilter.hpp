#pragma once
// Which levels a list of levels lets through, by their flags.

#include "game/core/root/ManagerConfigs.hpp"

namespace SKV {

struct LevelFilter {
  bool OnlyMultiplayer = false;
  bool OnlyApproved = false;

  bool DoesFit(const LevelConfig& level) const {
    if (OnlyMultiplayer && !level.IsMultiplayer) return false;
    if (OnlyApproved && !level.IsApproved) return false;
    return true;
  }

  // Released levels that may be raced online.
  static constexpr LevelFilter ApprovedMultiplayerFilter() { return {true, true}; }
};

}  // namespace SKV
