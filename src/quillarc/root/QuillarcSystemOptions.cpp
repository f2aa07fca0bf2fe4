#include "quillarc/root/QuillarcSystemOptions.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc {

using Framework::Log;

namespace {

constexpr const char* kContext = "QuillarcSystemOptions";

// Once per run of each engine: every simulated device loads its own.
const Platform::EngineLocal<std::shared_ptr<const QuillarcSystemOptions>> s_instance;

const Platform::LoadHookRegistrar s_loadHook(&QuillarcSystemOptions::Init);

}  // namespace

void from_json(const nlohmann::json& j, QuillarcSystemOptions& o) {
  using Platform::JsonFields::Read;
  Platform::JsonFields::RequireObject(j);
  if (auto setup = j.find("_splashScreenSetup"); setup != j.end() && !setup->is_null()) {
    SplashScreenSetup value;
    Read(j, "_splashScreenSetup", value);
    o._splashScreenSetup = value;
  }
  Read(j, "_nakamaEnvironmentDev", o._nakamaEnvironmentDev);
  Read(j, "_satoriEnvironmentDev", o._satoriEnvironmentDev);
  Read(j, "_firebaseEnvironmentDev", o._firebaseEnvironmentDev);
  Read(j, "_nakamaEnvironmentRelease", o._nakamaEnvironmentRelease);
  Read(j, "_satoriEnvironmentRelease", o._satoriEnvironmentRelease);
  Read(j, "_firebaseEnvironmentRelease", o._firebaseEnvironmentRelease);
  Read(j, "m_isPortrait", o.m_isPortrait);
  Read(j, "m_gameName", o.m_gameName);
  Read(j, "m_actionLink", o.m_actionLink);
  Read(j, "m_supportLink", o.m_supportLink);
  Read(j, "m_androidPackageName", o.m_androidPackageName);
  Read(j, "m_iosPackageName", o.m_iosPackageName);
  Read(j, "m_appleStoreAppId", o.m_appleStoreAppId);
  Read(j, "m_reconnectionDelayPerAttempt", o.m_reconnectionDelayPerAttempt);
  Read(j, "m_maxReconnectionDelay", o.m_maxReconnectionDelay);
  Read(j, "m_supportEmail", o.m_supportEmail);
  Read(j, "m_developmentTestAccounts", o.m_developmentTestAccounts);
}

std::shared_ptr<QuillarcSystemOptions> QuillarcSystemOptions::Load() {
  std::string error;
  std::optional<QuillarcSystemOptions> loaded = Platform::Resources::Load<QuillarcSystemOptions>(kResourceName, &error);
  if (!loaded) {
    auto empty = std::make_shared<QuillarcSystemOptions>();
    Log::Error(kContext, "Failed to initialise. Failed to load options from {0}", kResourceName);
    return empty;
  }
  auto options = std::make_shared<QuillarcSystemOptions>(std::move(*loaded));
  options->_firebaseAppOptionsDebug = Platform::Resources::Load<FirebaseAppOptions>(kFirebaseOptionsDebugName, &error);
  if (!options->_firebaseAppOptionsDebug)
    Log::Error(kContext, "Failed to load firebase app options from {0}", kFirebaseOptionsDebugName);
  options->_firebaseAppOptionsRelease =
      Platform::Resources::Load<FirebaseAppOptions>(kFirebaseOptionsReleaseName, &error);
  if (!options->_firebaseAppOptionsRelease)
    Log::Error(kContext, "Failed to load firebase app options from {0}", kFirebaseOptionsReleaseName);
  options->m_loaded = options->_firebaseAppOptionsDebug && options->_firebaseAppOptionsRelease;
  return options;
}

const QuillarcSystemOptions& QuillarcSystemOptions::Instance() {
  std::shared_ptr<const QuillarcSystemOptions>& cached = s_instance.Get();
  if (!cached) cached = Load();
  return *cached;
}

void QuillarcSystemOptions::Init() {
  if (auto* cached = s_instance.Find()) cached->reset();
}

}  // namespace Quillarc
