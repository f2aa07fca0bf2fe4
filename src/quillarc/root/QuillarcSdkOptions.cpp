// The root's option-backed properties and its operations on the identity service.

#include <mutex>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/QuillarcSystemOptions.hpp"

namespace Quillarc {

namespace {

constexpr const char* kNotLoaded = "The QuillarcSystemOptions scriptable object was not loaded, please migrate it";
// The functions' region: the identity platform's default, fixed here.
constexpr const char* kFunctionRegion = "us-central1";

// Read when loaded; otherwise the fall-back, with a warning naming the component field the
// game used before the options asset existed (none for the environments).
template <typename T, typename Read>
T Option(Read read, T fallBack, const char* field = nullptr) {
  const QuillarcSystemOptions& options = QuillarcSystemOptions::Instance();
  if (options.Loaded()) return read(options);
  if (field)
    Platform::Console::LogWarning(std::string(kNotLoaded) + "; using the original component field: " + field);
  else
    Platform::Console::LogWarning(kNotLoaded);
  return fallBack;
}

struct FunctionHostSetting {
  std::mutex lock;
  // The identity platform's local emulator serves its functions here; the embedded
  // back-end takes the same paths.
  std::string baseUrl = "http://127.0.0.1:5001";
};

FunctionHostSetting& FunctionHostValue() {
  static FunctionHostSetting setting;
  return setting;
}

}  // namespace

NakamaEnvironmentConfig::Environment QuillarcSdk::NakamaEnvironment() const {
  return Option([](const QuillarcSystemOptions& o) { return o._nakamaEnvironmentRelease; },
                NakamaEnvironmentConfig::Environment::Prod);
}

SatoriEnvironmentConfig::Environment QuillarcSdk::SatoriEnvironment() const {
  return Option([](const QuillarcSystemOptions& o) { return o._satoriEnvironmentRelease; },
                SatoriEnvironmentConfig::Environment::Prod);
}

FirebaseEnvironmentConfig::Environment QuillarcSdk::FirebaseEnvironment() const {
  return Option([](const QuillarcSystemOptions& o) { return o._firebaseEnvironmentRelease; },
                FirebaseEnvironmentConfig::Environment::Release);
}

bool QuillarcSdk::IsGamePortrait() const {
  return Option([](const QuillarcSystemOptions& o) { return o.m_isPortrait; }, false, "isGamePortrait");
}

std::string QuillarcSdk::GameName() const {
  return Option([](const QuillarcSystemOptions& o) { return o.m_gameName; }, std::string(), "gameName");
}

std::string QuillarcSdk::ActionLink() const {
  return Option([](const QuillarcSystemOptions& o) { return o.m_actionLink; }, std::string(), "actionLink");
}

std::string QuillarcSdk::SupportLink() const {
  return Option([](const QuillarcSystemOptions& o) { return o.m_supportLink; }, std::string(), "supportLink");
}

std::string QuillarcSdk::AndroidPackageName() const {
  return Option([](const QuillarcSystemOptions& o) { return o.m_androidPackageName; }, std::string(),
                "androidPackageName");
}

std::string QuillarcSdk::IosPackageName() const {
  return Option([](const QuillarcSystemOptions& o) { return o.m_iosPackageName; }, std::string(), "iosPackageName");
}

bool QuillarcSdk::IsRegistrationApp() const {
  const QuillarcSystemOptions& options = QuillarcSystemOptions::Instance();
  if (options.Loaded()) return options.IsRegistrationApp();
  Platform::Console::LogError(kNotLoaded);
  return false;
}

bool QuillarcSdk::IsServiceManagerReady() const {
  return _servicemanagerFirebase && _servicemanagerFirebase->IsInitCompleted();
}

std::shared_ptr<Platform::IdentityFunctions> QuillarcSdk::GetFunctions() const {
  return m_firebaseManager ? m_firebaseManager->Functions() : nullptr;
}

std::optional<CallableFunction> QuillarcSdk::GetFunction(const std::string& name) const {
  std::shared_ptr<Platform::IdentityFunctions> functions = GetFunctions();
  if (!functions) return std::nullopt;
  return CallableFunction(std::move(functions), name);
}

std::string QuillarcSdk::GetFunctionUrl(const std::string& name) const {
  std::shared_ptr<Platform::IdentityFunctions> functions = GetFunctions();
  if (!functions) return std::string();
  return FunctionHost() + "/" + functions->projectId() + "/" + kFunctionRegion + "/" + name;
}

void QuillarcSdk::SetFunctionHost(std::string baseUrl) {
  FunctionHostSetting& setting = FunctionHostValue();
  std::lock_guard lock(setting.lock);
  setting.baseUrl = std::move(baseUrl);
}

std::string QuillarcSdk::FunctionHost() {
  FunctionHostSetting& setting = FunctionHostValue();
  std::lock_guard lock(setting.lock);
  return setting.baseUrl;
}

Framework::Task<bool> QuillarcSdk::SetCustomClaims(const TessarineCustomClaims& claims) const {
  nlohmann::json map = nlohmann::json::object();
  if (claims.allow_spam) map["allow_spam"] = *claims.allow_spam;
  std::optional<CallableFunction> function = GetFunction("setCustomClaims");
  if (!function) {
    Platform::Console::LogWarning("setCustomClaims not called: the identity service is not up");
    co_return false;
  }
  bool succeeded = true;
  try {
    co_await function->CallAsync(std::move(map));
  } catch (const std::exception& e) {
    Platform::Console::LogWarning(std::string("setCustomClaims failed: ") + e.what());
    succeeded = false;
  }
  Platform::Console::Log("Called setCustomClaims");
  co_return succeeded;
}

}  // namespace Quillarc
