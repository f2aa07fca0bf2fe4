#pragma once
// The build's information asset, kept in the resources under "BuildInfo".

#include <string>

#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct BuildInfo {
  static constexpr const char* kAssetName = "BuildInfo";
  std::string m_changelist;
  std::string m_addressablesChangelist;
  bool m_isLocalMachineBuild = false;
};
AERORIG_ASSET(BuildInfo, m_changelist, m_addressablesChangelist, m_isLocalMachineBuild);

}  // namespace SKV
