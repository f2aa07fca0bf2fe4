#include "quillarc/connection/signin/NakamaSessionService.hpp"

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/signin/NakamaSessionOperations.hpp"
#include "quillarc/connection/signin/NakamaSignInOperation.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

namespace A = Framework::Services::Authentication;

namespace {

template <typename T>
std::shared_ptr<T> Started(std::shared_ptr<T> operation) {
  operation->Start();
  return operation;
}

}  // namespace

std::shared_ptr<A::SessionOperation> NakamaSessionService::SignIn(
    std::shared_ptr<const A::IdentityAssertion> identity) {
  return Started(std::make_shared<NakamaSignInOperation>(_provider, std::move(identity), false));
}

std::shared_ptr<A::SessionOperation> NakamaSessionService::CreateAndSignIn(
    std::shared_ptr<const A::IdentityAssertion> identity) {
  return Started(std::make_shared<NakamaSignInOperation>(_provider, std::move(identity), true));
}

std::shared_ptr<A::AuthenticationOperation> NakamaSessionService::RefreshIfNeeded() {
  return Started(std::make_shared<NakamaRefreshIfNeededOperation>(_provider));
}

std::shared_ptr<A::AuthenticationOperation> NakamaSessionService::SignOut() {
  return Started(std::make_shared<NakamaSignOutOperation>(_provider));
}

std::shared_ptr<A::AuthenticationOperation> NakamaSessionService::Delete() {
  return Started(std::make_shared<NakamaDeleteOperation>(_provider));
}

Framework::Services::ServiceStatus NakamaSessionService::Status() const {
  auto connection = _provider->ConnectionManager();
  bool up = connection && connection->Status() != ConnectionManager::ConnectionStatus::Offline;
  return up ? Framework::Services::ServiceStatus::Available : Framework::Services::ServiceStatus::Unavailable;
}

Framework::Services::IServiceProvider* NakamaSessionService::Provider() const { return _provider; }

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
