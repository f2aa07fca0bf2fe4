#pragma once
// The build pipeline's settings: where builds go, the project's source-control locations,
// the hand-over to the distribution tooling and whether the economy files are fetched. It
// belongs to the build tooling only: a running game that enables it quits at once.
//
// The signing passwords are never part of the asset: a file that carries them is refused,
// and the tooling takes them from its environment (AERORIG_KEYSTORE_PASS and
// AERORIG_KEY_ALIAS_PASS) when it signs.

#include <optional>
#include <string>

#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct BuildConfig {
  static constexpr const char* kAssetName = "BuildConfig";
  static constexpr const char* kKeystorePassVariable = "AERORIG_KEYSTORE_PASS";
  static constexpr const char* kKeyAliasPassVariable = "AERORIG_KEY_ALIAS_PASS";

  std::string m_buildTargetDirectory = "Builds";
  std::string m_sourceControlServer;
  std::string m_sourceControlWorkspace;
  std::string m_sourceControlStream;
  bool m_uploadToDistribution = false;
  int m_distributionRound = 21;
  std::string m_streamPrefixToStrip;
  bool m_grabEconomyFiles = true;
  // Filled from the environment by ReadSigningPasswords, never from the asset.
  std::string m_keystorePass;
  std::string m_keyAliasPass;

  // The asset by name; none, with the reason, when it is missing, unreadable or carries a
  // signing password.
  static std::optional<BuildConfig> Load(std::string* error = nullptr);
  // Takes the signing passwords from the environment; false when either is not set.
  bool ReadSigningPasswords();
  // The running game enabled the asset: it has no business there, so the game ends.
  static void OnEnable();
};
AERORIG_ASSET(BuildConfig, m_buildTargetDirectory, m_sourceControlServer, m_sourceControlWorkspace,
              m_sourceControlStream, m_uploadToDistribution, m_distributionRound, m_streamPrefixToStrip,
              m_grabEconomyFiles);

}  // namespace SKV
