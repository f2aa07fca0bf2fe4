/*
 * Runs the economy requests as coroutines that await the client's economy and wrap the outcome in
 * a shared, immutable result. ExecuteAsync builds the successful result, and
 * CreateResultOnException builds the one for an exception. The latter overrides share the
 * FromException template, which tells a cancellation from a failure by the type of the exception
 * and differs per operation only in the result type, the error enum and the log text.
 */
#include "quillarc/economy/hiro/HiroEconomyOperations.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/economy/hiro/HiroEconomyConversion.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Economy {

using Framework::Task;

namespace {

// A cancellation is the feature's Cancelled without a log line; anything else is logged.
template <typename TResult, typename TError>
std::shared_ptr<const TResult> FromException(Framework::LogContext owner, const char* logFormat,
                                             std::exception_ptr exception) {
  // Rethrowing is how the type behind an exception_ptr is found, so the pointer must not be null.
  // The cancellation handler has to stand before the catch-all; the empty catch-all lets every
  // other exception fall through to the log line and the Error result below.
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return std::make_shared<const TResult>(TError::Cancelled, "Operation cancelled by SDK");
  } catch (...) {
  }
  Framework::Log::Error(owner, logFormat, Framework::ExceptionText(exception));
  return std::make_shared<const TResult>(TError::Error, Framework::ExceptionMessage(exception));
}

}  // namespace

HiroEconomyRefreshOperationCancellable::ResultPtr HiroEconomyRefreshOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType, Contracts::EconomyError>(this, "[Economy] Refresh failed due to exception: {0}",
                                                            exception);
}

Task<HiroEconomyRefreshOperationCancellable::ResultPtr> HiroEconomyRefreshOperationCancellable::ExecuteAsync() {
  // The store and the wallet together, and the wallet alone, side by side.
  auto token = CancellationToken();
  // Both calls are made before the first await. Awaiting the store in the same statement would
  // hold the wallet call back until the store had answered.
  auto store = m_economy->RefreshAsync(token);
  auto wallet = m_economy->RefreshWalletAsync(token);
  // A failure is kept here rather than thrown at once, so that the wallet call is still awaited
  // when the store call fails.
  std::exception_ptr failure;
  try {
    co_await store;
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await wallet;
  } catch (...) {
    // The first failure in await order wins. If the store call is cancelled and the wallet call
    // then fails, the cancellation is rethrown and the wallet's exception is dropped.
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  co_return std::make_shared<const ResultType>();
}

HiroEconomyPurchaseStoreItemOperationCancellable::ResultPtr
HiroEconomyPurchaseStoreItemOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return FromException<ResultType, Contracts::PurchaseError>(
      this, "[Economy] Purchase Store Item failed due to exception: {0}", exception);
}

// An acknowledgement without a reward is still a purchase the back-end made: the player paid
// and the wallet changed, so it is a success whose Reward is null.
Task<HiroEconomyPurchaseStoreItemOperationCancellable::ResultPtr>
HiroEconomyPurchaseStoreItemOperationCancellable::ExecuteAsync() {
  Platform::MetaGame::PurchaseAck ack = co_await m_economy->PurchaseStoreItemAsync(_itemId, _storeReceipt, CancellationToken());
  co_return std::make_shared<const ResultType>(ConvertPurchaseAck(ack));
}

HiroEconomyPurchaseIntentOperationCancellable::ResultPtr
HiroEconomyPurchaseIntentOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return FromException<ResultType, Contracts::IntentError>(this, "[Economy] Purchase Intent failed due to exception: {0}",
                                                           exception);
}

Task<HiroEconomyPurchaseIntentOperationCancellable::ResultPtr> HiroEconomyPurchaseIntentOperationCancellable::ExecuteAsync() {
  // The check has to come before the four reads through the pointer below, as the constructor
  // accepts a null intent.
  if (!_intent) throw Framework::InvalidOperationException("No purchase intent to send.");
  co_await m_economy->PurchaseIntentAsync(_intent->ItemId, _intent->Sku, _intent->Currency, _intent->Amount,
                                          CancellationToken());
  // The result carries the very intent that was sent, so a listener can tell which request it
  // answers.
  co_return std::make_shared<const ResultType>(_intent);
}

HiroEconomyDebugGrantCurrencyOperation::ResultPtr HiroEconomyDebugGrantCurrencyOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType, Contracts::DebugGrantCurrencyError>(
      this, "[Economy] Debug Grant Currency failed due to exception: {0}", exception);
}

Task<HiroEconomyDebugGrantCurrencyOperation::ResultPtr> HiroEconomyDebugGrantCurrencyOperation::ExecuteAsync() {
  co_await m_economy->GrantAsync(_currencies, {}, CancellationToken());
  co_return std::make_shared<const ResultType>();
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Economy
