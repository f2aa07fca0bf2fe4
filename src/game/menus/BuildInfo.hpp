#pragma once
// The build's information asset, kept in the resources under "BuildInfo".

#include <string>

#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct BuildInfo {
  static constexpr const char* kAssetName = "BuildInfo";
  // The source revision of the build (the interface's build label shows it), and that of the
  // content delivered apart from it.
  std::string m_changelist;
  std::string m_contentChangelist;
  bool m_isLocalMachineBuild = false;
};
AERORIG_ASSET(BuildInfo, m_changelist, m_contentChangelist, m_isLocalMachineBuild);

}  // namespace SKV
