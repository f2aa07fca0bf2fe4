#include "quillarc/connection/signin/NakamaSessionOperations.hpp"

#include <chrono>

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/signin/HeroicLabsAuthenticationErrorMapper.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

using Framework::Log;

NakamaOperationBase::ResultPtr NakamaOperationBase::CreateResultOnException(std::exception_ptr exception) {
  return Failure(HeroicLabsAuthenticationErrorMapper::Map(exception), Framework::ExceptionMessage(exception));
}

NakamaOperationBase::ResultPtr NakamaOperationBase::Failure(AuthenticationError error,
                                                            std::string message) const {
  return std::make_shared<const ResultType>(error, std::move(message));
}

NakamaOperationBase::ResultPtr NakamaOperationBase::Success() { return std::make_shared<const ResultType>(); }

// --- refresh if needed -------------------------------------------------------------------------

bool NakamaRefreshIfNeededOperation::ShouldRefresh(
    const std::shared_ptr<Platform::Backend::ISession>& session) {
  if (!session) return true;
  try {
    if (session->IsExpired()) return true;
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::chrono::seconds(session->ExpireTime()) - now <= _preemptiveRefreshWindow;
  } catch (...) {
    return true;
  }
}

Framework::Task<NakamaOperationBase::ResultPtr> NakamaRefreshIfNeededOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure(AuthenticationError::Cancelled, "Operation cancelled");
  auto manager = _provider->NakamaSessionManager();
  auto session = manager->Session().Value();
  if (!session || !ShouldRefresh(session)) co_return Success();
  auto renewed = co_await _provider->NakamaClient()
                     ->SessionRefreshAsync(session, {}, nullptr, CancellationToken())
                     .ConfigureAwait(false);
  if (IsCancelRequested()) co_return Failure(AuthenticationError::Cancelled, "Operation cancelled");
  // A sign-out or another sign-in meanwhile decides; the renewal of the session it replaced is dropped.
  if (manager->Session().Value() != session) co_return Success();
  manager->SetSession(renewed);
  co_return Success();
}

// --- sign out -----------------------------------------------------------------------------------

Framework::Task<NakamaOperationBase::ResultPtr> NakamaSignOutOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure(AuthenticationError::Cancelled, "Operation cancelled");
  auto manager = _provider->NakamaSessionManager();
  auto session = manager->Session().Value();
  co_await TryRemoveDeviceAsync(session);
  co_await TryRevokeAsync(session);
  manager->SetSession(nullptr);
  co_return Success();
}

Framework::Task<void> NakamaSignOutOperation::TryRemoveDeviceAsync(
    std::shared_ptr<Platform::Backend::ISession> session) {
  if (!session) {
    Log::Debug(this, "Device removal skipped: no active session");
    co_return;
  }
  const auto& settings = _provider->SignInSettings();
  std::string vendorId = settings.vendorId ? settings.vendorId() : std::string();
  if (vendorId.empty()) {
    Log::Warn(this, "Device removal skipped: vendor ID not available");
    co_return;
  }
  Log::Debug(this, "Attempting to remove this device from the account");
  UserDevicesPayload payload;
  payload.SetDeviceId(vendorId);
  try {
    auto answer = co_await Api::RemoveDeviceToAccountAsync(*_provider->NakamaClient(), session, payload,
                                                           CancellationToken())
                      .ConfigureAwait(false);
    if (answer)
      Log::Info(this, "Device successfully removed");
    else
      Log::Warn(this, "Device removal returned null response");
  } catch (...) {
    Log::Error(this, "Exception during device removal (non-critical): {0}",
               Framework::ExceptionMessage(std::current_exception()));
  }
}

Framework::Task<void> NakamaSignOutOperation::TryRevokeAsync(
    std::shared_ptr<Platform::Backend::ISession> session) {
  if (!session) co_return;
  // Dropping the tokens is not enough: a copy of them would stay good until it expired.
  try {
    co_await _provider->NakamaClient()
        ->SessionLogoutAsync(session, nullptr, CancellationToken())
        .ConfigureAwait(false);
  } catch (...) {
    Log::Warn(this, "Session revocation failed (non-critical): {0}",
              Framework::ExceptionMessage(std::current_exception()));
  }
}

// --- delete -------------------------------------------------------------------------------------

Framework::Task<NakamaOperationBase::ResultPtr> NakamaDeleteOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure(AuthenticationError::Cancelled, "Operation cancelled");
  auto manager = _provider->NakamaSessionManager();
  auto session = manager->Session().Value();
  if (!session) co_return Failure(AuthenticationError::Unauthenticated, "No Nakama session is active.");
  co_await _provider->NakamaClient()
      ->DeleteAccountAsync(session, nullptr, CancellationToken())
      .ConfigureAwait(false);
  manager->SetSession(nullptr);
  co_return Success();
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
