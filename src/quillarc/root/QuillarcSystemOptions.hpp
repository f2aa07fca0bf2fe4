#pragma once
// The services layer's per-game settings asset, loaded by name from the resources on first
// use together with the identity platform's two option sets. A missing asset gives an empty
// one (all defaults) that reports itself not loaded, so the root's option-backed properties
// fall back and say so.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetLoader.hpp"
#include "quillarc/root/EnvironmentSelectors.hpp"
#include "quillarc/root/FirebaseAppOptions.hpp"
#include "quillarc/root/SplashScreenSetup.hpp"

namespace Quillarc {

class QuillarcSystemOptions {
 public:
  static constexpr const char* kResourceName = "QuillarcSystemOptions";
  static constexpr const char* kFirebaseOptionsDebugName = "FirebaseAppOptionsDebug";
  static constexpr const char* kFirebaseOptionsReleaseName = "FirebaseAppOptionsRelease";

  // Loads the asset on first use in this run; never null.
  static const QuillarcSystemOptions& Instance();
  // Forgets the loaded asset (the engine's load hook runs it before the first scene).
  static void Init();

  bool Loaded() const { return m_loaded; }
  bool IsRegistrationApp() const { return m_gameName == "qlarc"; }
  const std::optional<SplashScreenSetup>& SplashScreenSetupAsset() const { return _splashScreenSetup; }

  // --- the asset's fields, as the editor writes them -------------------------------------
  std::optional<SplashScreenSetup> _splashScreenSetup;
  NakamaEnvironmentConfig::Environment _nakamaEnvironmentDev = NakamaEnvironmentConfig::Environment::Dev;
  SatoriEnvironmentConfig::Environment _satoriEnvironmentDev = SatoriEnvironmentConfig::Environment::Dev;
  FirebaseEnvironmentConfig::Environment _firebaseEnvironmentDev = FirebaseEnvironmentConfig::Environment::Debug;
  NakamaEnvironmentConfig::Environment _nakamaEnvironmentRelease = NakamaEnvironmentConfig::Environment::Prod;
  SatoriEnvironmentConfig::Environment _satoriEnvironmentRelease = SatoriEnvironmentConfig::Environment::Prod;
  FirebaseEnvironmentConfig::Environment _firebaseEnvironmentRelease = FirebaseEnvironmentConfig::Environment::Release;
  bool m_isPortrait = false;
  std::string m_gameName;
  std::string m_actionLink;
  std::string m_supportLink;
  std::string m_androidPackageName;
  std::string m_iosPackageName;
  std::string m_appleStoreAppId;
  float m_reconnectionDelayPerAttempt = 1.0f;
  float m_maxReconnectionDelay = 10.0f;
  // Where the release panel's user-data mail goes.
  std::string m_supportEmail;
  // Development builds only: two back-end user ids that the developer menu befriends.
  std::vector<std::string> m_developmentTestAccounts;
  std::optional<FirebaseAppOptions> _firebaseAppOptionsDebug;
  std::optional<FirebaseAppOptions> _firebaseAppOptionsRelease;

  float ReconnectionDelayPerAttempt() const { return m_reconnectionDelayPerAttempt; }
  float MaxReconnectionDelay() const { return m_maxReconnectionDelay; }

  // Builds the asset from the resources (see Instance); public for tests of the load rules.
  static std::shared_ptr<QuillarcSystemOptions> Load();

 private:
  bool m_loaded = false;
};
// The splash setup is an optional reference; the other fields read as usual.
void from_json(const nlohmann::json& j, QuillarcSystemOptions& options);

}  // namespace Quillarc
