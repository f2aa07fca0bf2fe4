/*
 * Brings up the secondary identity app in steps driven by callbacks and keeps a cached copy of its
 * signed-in user. Initialize registers the manager and starts the dependency check; the answer
 * arrives in OnDependenciesChecked, which goes on to CreateSecondaryApp only when the dependencies
 * are available. That step fills the authentication and function handles and subscribes
 * AuthStateChanged, which keeps the cached user in step with the handle. Callbacks given to the
 * SDK reach the manager through the shared m_alive cell, which the destructor empties.
 */
#include "quillarc/root/TessarineFirebaseManager.hpp"

#include <stdexcept>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/CrashReporter.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/root/QuillarcSystemOptions.hpp"

namespace Quillarc {

using Framework::Log;

namespace {

// Holds one manager pointer per engine. Find may give no slot at all, which Instance reads as no
// manager.
const Platform::EngineLocal<TessarineFirebaseManager*> s_instance;

// Compares by user id alone, so other changed details of the same user do not count as a change.
// Two empty values are equal; an empty one and a user are not.
bool SameUser(const std::optional<Platform::IdentityUser>& a, const std::optional<Platform::IdentityUser>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || a->userId == b->userId;
}

}  // namespace

TessarineFirebaseManager::TessarineFirebaseManager(FirebaseEnvironmentConfig::Environment environment)
    : m_environment(environment), m_alive(std::make_shared<TessarineFirebaseManager*>(this)) {}

// Emptying the shared cell comes first: a dependency answer or state event that still arrives
// finds null there and does nothing, instead of calling into a destroyed object.
TessarineFirebaseManager::~TessarineFirebaseManager() {
  *m_alive = nullptr;
  // The subscription is made only once the handle is set, so a null handle means there is nothing
  // to remove.
  if (_firebaseAuth) _firebaseAuth->StateChanged().Remove(m_authSubscription);
  _firebaseAuth.reset();
  _firebaseUser.reset();
  // Another manager may have registered itself since; its entry must stay.
  if (Instance() == this) SetInstance(nullptr);
}

TessarineFirebaseManager* TessarineFirebaseManager::Instance() {
  TessarineFirebaseManager** slot = s_instance.Find();
  return slot ? *slot : nullptr;
}

void TessarineFirebaseManager::SetInstance(TessarineFirebaseManager* manager) {
  // Clearing when no slot exists is skipped, so Get is not called merely to store null.
  if (manager || s_instance.Find()) s_instance.Get() = manager;
}

void TessarineFirebaseManager::Initialize(std::function<void(bool)> onInitStart, std::function<void()> onInitCompleted) {
  _onInitStart = std::move(onInitStart);
  _onInitCompleted = std::move(onInitCompleted);
  SetInstance(this);
  // The lambda copies the shared cell rather than capturing this, because the answer may outlive
  // the manager.
  Platform::IdentitySdk::Current().CheckDependencies([alive = m_alive](Platform::IdentityDependencyStatus status) {
    if (TessarineFirebaseManager* self = *alive) self->OnDependenciesChecked(status);
  });
}

// The start callback runs for either outcome and receives the availability, while the completion
// callback runs only if the app gets made. Status and IsInit are set first, so the start callback
// already sees them.
void TessarineFirebaseManager::OnDependenciesChecked(Platform::IdentityDependencyStatus status) {
  _dependencyStatus = status;
  _isInit = true;
  const bool available = status == Platform::IdentityDependencyStatus::Available;
  if (_onInitStart) _onInitStart(available);
  if (!available) {
    Platform::Console::LogError("Could not resolve all Firebase dependencies: " + std::string(Platform::EnumName(status)));
    return;
  }
  CreateSecondaryApp();
}

void TessarineFirebaseManager::CreateSecondaryApp() {
  Platform::CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
  const FirebaseAppOptions* options = AppOptions();
  if (!options) {
    Log::Error(this, "Failed to find firebase app options: Debug Mode {0}",
               m_environment == FirebaseEnvironmentConfig::Environment::Debug);
    // Stopping here leaves IsInit true and IsInitCompleted false, with all handles null.
    return;
  }
  Log::Info(this, "Firebase environment is set to: {0}", options->projectId);
  Platform::IdentityAppOptions appOptions{options->ApiKey(), options->AppId(), options->databaseUrl,
                                          options->messageSenderId, options->projectId, options->storageBucket};
  // The SDK hands out a reference, kept here as a plain pointer that this class never deletes.
  _secondaryApp = &Platform::IdentitySdk::Current().CreateApp(kSecondaryAppName, std::move(appOptions));
  _firebaseAuth = _secondaryApp->auth;
  _functions = _secondaryApp->functions;
  m_authSubscription = _firebaseAuth->StateChanged().Add([alive = m_alive](Platform::IdentityAuth& sender) {
    if (TessarineFirebaseManager* self = *alive) self->AuthStateChanged(sender);
  });
  // Run once by hand so that a user who is already signed in reaches the cache without waiting for
  // a state event.
  AuthStateChanged(*_firebaseAuth);
  Platform::Console::Log("[Firebase] Project Id " + _secondaryApp->options.projectId);
  Platform::Console::Log("[Firebase] App Id " + _secondaryApp->options.appId);
  // IsInitCompleted is still false while this callback runs; the handles are already usable in it.
  if (_onInitCompleted) _onInitCompleted();
  _isInitCompleted = true;
}

// Reloads the user last recorded under the app's name, then compares it with the handle's current
// user and stores any difference. Events from a handle other than the secondary app's get an empty
// name and change nothing.
void TessarineFirebaseManager::AuthStateChanged(Platform::IdentityAuth& sender) {
  const std::string appName = _secondaryApp && &sender == _firebaseAuth.get() ? _secondaryApp->name : std::string();
  if (auto known = _userByAuth.find(appName); !appName.empty() && known != _userByAuth.end())
    _firebaseUser = known->second;
  if (&sender != _firebaseAuth.get()) return;
  // FirebaseUser() fills an empty cache from the handle, so a first sign-in already compares equal
  // here and returns with the cache set. The lines below handle a recorded user who was replaced
  // or has gone.
  if (SameUser(sender.CurrentUser(), FirebaseUser())) return;
  // The user's id stays out of the log: it identifies the player.
  if (_firebaseUser && !sender.CurrentUser()) Platform::Console::Log("Signed out");
  _firebaseUser = sender.CurrentUser();
  _userByAuth[appName] = _firebaseUser;
}

const FirebaseAppOptions* TessarineFirebaseManager::AppOptions() const {
  const QuillarcSystemOptions& options = QuillarcSystemOptions::Instance();
  switch (m_environment) {
    case FirebaseEnvironmentConfig::Environment::Debug:
      // The result points into the options asset itself and is not owned by the caller.
      return options._firebaseAppOptionsDebug ? &*options._firebaseAppOptionsDebug : nullptr;
    case FirebaseEnvironmentConfig::Environment::Release:
      return options._firebaseAppOptionsRelease ? &*options._firebaseAppOptionsRelease : nullptr;
  }
  throw std::out_of_range("Environment");
}

std::shared_ptr<Platform::IdentityAuth> TessarineFirebaseManager::FirebaseAuth() const {
  // The error is only logged; callers still receive null and must check for it.
  if (!_firebaseAuth) Platform::Console::LogError("Firebase Auth is not initialized.");
  return _firebaseAuth;
}

std::shared_ptr<Platform::IdentityFunctions> TessarineFirebaseManager::Functions() const {
  if (!_functions) Platform::Console::LogError("Firebase Functions is not initialized.");
  return _functions;
}

std::shared_ptr<Platform::IdentityFunctions> TessarineFirebaseManager::DefaultFunctions() {
  return Platform::IdentitySdk::Current().DefaultApp().functions;
}

std::optional<Platform::IdentityUser> TessarineFirebaseManager::FirebaseUser() {
  if (!_firebaseUser && _firebaseAuth) _firebaseUser = _firebaseAuth->CurrentUser();
  return _firebaseUser;
}

// Asks the handle directly rather than the cached user.
std::string TessarineFirebaseManager::GetUserUUID() {
  if (!_firebaseAuth || !_firebaseAuth->CurrentUser()) return std::string();
  return _firebaseAuth->CurrentUser()->userId;
}

Framework::Task<std::string> TessarineFirebaseManager::GetFirebaseUserToken() {
  if (!_firebaseAuth || !_firebaseAuth->CurrentUser()) return Framework::Task<std::string>::FromResult(std::string());
  Framework::TaskCompletionSource<std::string> source;
  // The callback's copy of the source completes the same task that is returned below, so the token
  // may arrive after this method has ended.
  _firebaseAuth->GetIdToken(false, [source](std::string token) mutable { source.TrySetResult(std::move(token)); });
  return source.Task();
}

}  // namespace Quillarc
