#include "quillarc/connection/signin/NakamaSignInOperation.hpp"

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/signin/HeroicLabsAuthenticationErrorMapper.hpp"
#include "quillarc/connection/signin/NakamaSession.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

using Framework::Log;
using ConnectionStatus = ConnectionManager::ConnectionStatus;

NakamaSignInOperation::ResultPtr NakamaSignInOperation::Failure(AuthenticationError error,
                                                                std::string message) const {
  return std::make_shared<const ResultType>(error, std::move(message));
}

NakamaSignInOperation::ResultPtr NakamaSignInOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return Failure(HeroicLabsAuthenticationErrorMapper::Map(exception), Framework::ExceptionMessage(exception));
}

Framework::Task<NakamaSignInOperation::ResultPtr> NakamaSignInOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure(AuthenticationError::Cancelled, "Operation cancelled");
  const BackendSignInSettings& settings = _provider->SignInSettings();
  auto& client = *_provider->NakamaClient();
  auto token = CancellationToken();

  Platform::Backend::Vars vars;
  vars["firebase_project"] = settings.identityProjectId ? settings.identityProjectId() : std::string();
  vars["game_id"] = settings.gameName ? settings.gameName() : std::string();
  vars["firebase_token"] = _identity->IdToken();
  vars["anonymous"] = _identity->IsGuestAccount() ? "1" : "0";
  std::string canonicalId = _identity->Id().value_or("");

  std::shared_ptr<Platform::Backend::ISession> native;
  bool byEmail = !_identity->IsGuestAccount() && !_create;
  if (byEmail) {
    native = co_await client
                 .AuthenticateEmailAsync(*_identity->Email(), settings.legacySharedSecret, std::nullopt,
                                         false, vars, nullptr, token)
                 .ConfigureAwait(false);
    QueryCustomIDUserID query;
    query.SetUserId(native->UserId());
    query.SetQueryUserId(native->UserId());
    query.SetQuillarc(false);
    auto answer = co_await Api::QueryCustomIdAsync(client, native, query, token).ConfigureAwait(false);
    if (!answer) co_return Failure(AuthenticationError::Unknown, "The account id query gave no answer");
    std::string found = answer->CustomId().value_or("");
    if (!canonicalId.empty() && canonicalId != found)
      co_return Failure(AuthenticationError::NotFound, "User was not found");
    canonicalId = found;
  } else {
    native = co_await client.AuthenticateCustomAsync(canonicalId, std::nullopt, _create, vars, nullptr, token)
                 .ConfigureAwait(false);
    if (_identity->Email())
      co_await client.LinkEmailAsync(native, *_identity->Email(), settings.legacySharedSecret, nullptr, token)
          .ConfigureAwait(false);
  }
  if (IsCancelRequested()) co_return Failure(AuthenticationError::Cancelled, "Operation cancelled");

  auto session = std::make_shared<NakamaSession>(canonicalId, native->UserId(), native->AuthToken(), native);
  _provider->NakamaSessionManager()->SetSession(native);

  // From here the session is current: a failure takes it back.
  std::optional<ResultPtr> failed;
  try {
    Registration registration = co_await TryRegisterDeviceAsync(native);
    if (!registration.ok) {
      failed = Failure(registration.error, registration.message);
    } else if (_provider->ConnectionManager()->Status() != ConnectionStatus::Connected) {
      co_await WaitForConnectionAsync();
    }
  } catch (...) {
    failed = CreateResultOnException(std::current_exception());
  }
  if (failed) {
    // Also while the session is still on its way to the main thread: the clear overtakes it.
    if (_provider->NakamaSessionManager()->RequestedSession() == native)
      _provider->NakamaSessionManager()->SetSession(nullptr);
    co_return *failed;
  }
  co_return std::make_shared<const ResultType>(
      std::shared_ptr<Framework::Services::Authentication::Session>(session));
}

Framework::Task<NakamaSignInOperation::Registration> NakamaSignInOperation::TryRegisterDeviceAsync(
    std::shared_ptr<Platform::Backend::ISession> native) {
  const BackendSignInSettings& settings = _provider->SignInSettings();
  std::string vendorId = settings.vendorId ? settings.vendorId() : std::string();
  if (vendorId.empty()) {
    Log::Warn(this, "Device registration skipped: vendor ID not yet initialized");
    co_return Registration{true, AuthenticationError::None, {}};
  }
  Log::Debug(this, "Attempting to register this device with the account");
  UserDevicesPayload payload;
  payload.SetDeviceId(vendorId);
  std::shared_ptr<UserDevicesResponse> answer;
  try {
    answer = co_await Api::AddDeviceToAccountAsync(*_provider->NakamaClient(), native, payload,
                                                   CancellationToken())
                 .ConfigureAwait(false);
  } catch (...) {
    std::exception_ptr failure = std::current_exception();
    Log::Error(this, "Exception during device registration: {0}", Framework::ExceptionMessage(failure));
    // A device that is not on the account's list cannot be signed in on it.
    co_return Registration{false, HeroicLabsAuthenticationErrorMapper::Map(failure),
                           "Device registration failed: " + Framework::ExceptionMessage(failure)};
  }
  if (!answer) {
    Log::Error(this, "Device registration failed: null response from AddDeviceToAccount");
    co_return Registration{false, AuthenticationError::Unknown, "Device registration failed: no answer"};
  }
  if (!answer->CanAddDeviceToAccount()) {
    Log::Error(this, "Device registration failed: maximum devices reached for this account");
    co_return Registration{false, AuthenticationError::DeviceLimitReached,
                           "This account has reached the maximum number of registered devices"};
  }
  Log::Info(this, "Device successfully registered");
  co_return Registration{true, AuthenticationError::None, {}};
}

Framework::Task<void> NakamaSignInOperation::WaitForConnectionAsync() {
  auto connection = _provider->ConnectionManager();
  std::chrono::milliseconds timeout = _provider->SignInSettings().connectionReadyTimeout;
  // True when connected, false when the time ran out; cancelled with the operation.
  Framework::TaskCompletionSource<bool> signal(
      Framework::TaskCreationOptions::RunContinuationsAsynchronously);
  Platform::EventHandle handler =
      connection->ConnectivityChanged().Add([signal](ConnectionStatus status) mutable {
        if (status == ConnectionStatus::Connected) signal.TrySetResult(true);
      });
  if (connection->Status() == ConnectionStatus::Connected) signal.TrySetResult(true);
  auto cancelled = CancellationToken().Register([signal]() mutable { signal.TrySetCanceled(); });
  Framework::CancellationTokenSource timer;
  timer.CancelAfter(timeout);
  auto elapsed = timer.Token().Register([signal]() mutable { signal.TrySetResult(false); });
  bool connected = false;
  std::exception_ptr failure;
  try {
    connected = co_await signal.Task().ConfigureAwait(false);
  } catch (...) {
    failure = std::current_exception();
  }
  cancelled.Dispose();
  elapsed.Dispose();
  timer.Dispose();
  connection->ConnectivityChanged().Remove(handler);
  if (failure) std::rethrow_exception(failure);
  if (!connected && connection->Status() != ConnectionStatus::Connected)
    throw Framework::TimeoutException("Timed out waiting " + std::to_string(timeout.count() / 1000) +
                                      " seconds for Nakama connection.");
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
