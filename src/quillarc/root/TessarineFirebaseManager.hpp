#pragma once
// The identity service's bootstrap: runs the identity SDK's dependency check, makes the
// secondary app from the option set of the selected environment, and holds the app's
// authentication and cloud-function handles for the identity adapters, the push and
// analytics services and the root's cloud-function operations.
//
//   created   the check has not answered (status UnavailableOther)
//   checked   IsInit: the check answered; a failed check or a missing option set stops here
//   completed IsInitCompleted: the app and its handles exist, the completion callback ran

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/vendors/IdentitySdk.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/root/EnvironmentSelectors.hpp"
#include "quillarc/root/FirebaseAppOptions.hpp"
#include "quillarc/root/IServiceManager.hpp"

namespace Quillarc {

// The custom claims of the signed-in identity user that the game sets.
struct TessarineCustomClaims {
  std::optional<bool> allow_spam;
};

class TessarineFirebaseManager final : public IServiceManager {
 public:
  static constexpr const char* kSecondaryAppName = "Secondary";

  explicit TessarineFirebaseManager(FirebaseEnvironmentConfig::Environment environment);
  ~TessarineFirebaseManager() override;
  TessarineFirebaseManager(const TessarineFirebaseManager&) = delete;
  TessarineFirebaseManager& operator=(const TessarineFirebaseManager&) = delete;

  // The bootstrap object of the current engine, or null.
  static TessarineFirebaseManager* Instance();
  static void SetInstance(TessarineFirebaseManager* manager);

  FirebaseEnvironmentConfig::Environment Environment() const { return m_environment; }

  bool IsInit() const override { return _isInit; }
  bool IsInitCompleted() const override { return _isInitCompleted; }
  void Initialize(std::function<void(bool available)> onInitStart, std::function<void()> onInitCompleted) override;
  void Update() override {}
  static void FirebaseAuthSetupUserGroup(bool isGame) {}

  // The option set of the environment: the debug or the release set of the options asset
  // (null when that set did not load). Throws std::out_of_range for any other environment.
  const FirebaseAppOptions* AppOptions() const;
  Platform::IdentityDependencyStatus DependencyStatus() const { return _dependencyStatus; }

  // Null, with an engine error, before the app exists.
  std::shared_ptr<Platform::IdentityAuth> FirebaseAuth() const;
  std::shared_ptr<Platform::IdentityFunctions> Functions() const;
  // The default app's functions (the push notification system's).
  static std::shared_ptr<Platform::IdentityFunctions> DefaultFunctions();
  Platform::IdentityApp* SecondaryApp() const { return _secondaryApp; }
  // The cached user, filled from the handle when empty; none without a handle or a user.
  std::optional<Platform::IdentityUser> FirebaseUser();
  // The signed-in user's id; empty text without a handle or a user.
  std::string GetUserUUID();
  // The signed-in user's identity token, not forced to refresh; empty without a user.
  Framework::Task<std::string> GetFirebaseUserToken();

 private:
  void OnDependenciesChecked(Platform::IdentityDependencyStatus status);
  void CreateSecondaryApp();
  void AuthStateChanged(Platform::IdentityAuth& sender);

  FirebaseEnvironmentConfig::Environment m_environment;
  std::function<void(bool)> _onInitStart;
  std::function<void()> _onInitCompleted;
  bool _isInit = false;
  bool _isInitCompleted = false;
  Platform::IdentityDependencyStatus _dependencyStatus = Platform::IdentityDependencyStatus::UnavailableOther;
  std::shared_ptr<Platform::IdentityFunctions> _functions;
  Platform::IdentityApp* _secondaryApp = nullptr;
  std::shared_ptr<Platform::IdentityAuth> _firebaseAuth;
  std::optional<Platform::IdentityUser> _firebaseUser;
  std::map<std::string, std::optional<Platform::IdentityUser>, std::less<>> _userByAuth;
  Platform::EventHandle m_authSubscription;
  // The check's answer may come after this object is gone.
  std::shared_ptr<TessarineFirebaseManager*> m_alive;
};

}  // namespace Quillarc
