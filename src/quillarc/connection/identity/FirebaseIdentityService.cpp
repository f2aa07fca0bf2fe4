#include "quillarc/connection/identity/FirebaseIdentityService.hpp"

#include "quillarc/connection/identity/FirebaseIdentityOperations.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

namespace {

template <typename T>
std::shared_ptr<T> Started(std::shared_ptr<T> operation) {
  operation->Start();
  return operation;
}

}  // namespace

FirebaseIdentityService::FirebaseIdentityService(FirebaseServiceProvider* provider,
                                                 std::shared_ptr<const FirebaseIdentitySettings> settings)
    : _provider(provider), _adapter(std::make_shared<FirebaseAuthenticationAdapter>(std::move(settings))) {}

Framework::Services::ServiceStatus FirebaseIdentityService::Status() const {
  auto* monitor = _provider ? _provider->NetworkMonitor() : nullptr;
  bool offline = monitor && monitor->CurrentStatus() == Framework::NetworkConnectivityStatus::Offline;
  return offline ? Framework::Services::ServiceStatus::Unavailable : Framework::Services::ServiceStatus::Available;
}

Framework::Services::IServiceProvider* FirebaseIdentityService::Provider() const { return _provider; }

std::shared_ptr<IdentityOperation> FirebaseIdentityService::SignInWithId(std::string id) {
  return Started(std::make_shared<FirebaseSignInWithIdOperation>(_adapter, std::move(id)));
}

std::shared_ptr<IdentityOperation> FirebaseIdentityService::SignInWithEmail(std::string id, std::string email) {
  return Started(std::make_shared<FirebaseSignInWithEmailOperation>(_adapter, std::move(id), std::move(email)));
}

std::shared_ptr<IdentityNoValueOperation> FirebaseIdentityService::SendEmailCode(std::optional<std::string> email,
                                                                                 bool isForLogin, bool allowSpam) {
  return Started(std::make_shared<FirebaseSendEmailCodeOperation>(_adapter, std::move(email), isForLogin, allowSpam));
}

std::shared_ptr<IdentityOperation> FirebaseIdentityService::VerifyEmailCodeAndSignIn(std::optional<std::string> id,
                                                                                     std::string email,
                                                                                     std::string code) {
  return Started(
      std::make_shared<FirebaseVerifyEmailOperation>(_adapter, std::move(id), std::move(email), std::move(code)));
}

std::shared_ptr<IdentityOperation> FirebaseIdentityService::VerifyEmailCode(std::optional<std::string> id,
                                                                            std::string email, std::string code) {
  return VerifyEmailCodeAndSignIn(std::move(id), std::move(email), std::move(code));
}

std::shared_ptr<EmailInUseOperation> FirebaseIdentityService::CheckEmailInUse(std::string email) {
  return Started(std::make_shared<FirebaseCheckEmailInUseOperation>(_adapter, std::move(email)));
}

std::shared_ptr<IdentityNoValueOperation> FirebaseIdentityService::RefreshIfNeeded() {
  return Started(std::make_shared<FirebaseRefreshOperation>(_adapter));
}

std::shared_ptr<IdentityNoValueOperation> FirebaseIdentityService::SignOut() {
  return Started(std::make_shared<FirebaseSignOutOperation>(_adapter));
}

std::shared_ptr<IdentityNoValueOperation> FirebaseIdentityService::Delete() {
  return Started(std::make_shared<FirebaseDeleteOperation>(_adapter));
}

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
