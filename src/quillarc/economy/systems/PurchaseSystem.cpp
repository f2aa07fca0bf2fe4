/*
 * Runs a platform store's purchases as a main-thread system over a purchase service, an
 * authentication system and a remote config system. Initialise finds those three, remote config
 * callbacks then start a retried catalogue run that ends in the service's Configure, and Update
 * reports status changes and purchases that no buy waits for. Product lists and buys each start a
 * service operation and hand it to a coroutine, which turns the result into a listener call. The
 * coroutines share the _alive token and check it after each wait, before they touch any member.
 */
#include "quillarc/economy/systems/PurchaseSystem.hpp"

#include <algorithm>
#include <cctype>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"

namespace Quillarc::Systems::Purchasing {

using Framework::Log;
using Framework::Task;
using Framework::Retry::RetryContext;
using Framework::Retry::RetryOutcome;
using Framework::Services::ServiceStatus;
using Framework::Services::Purchasing::BuyProductOperation;
using Framework::Services::Purchasing::BuyProductResult;
using Framework::Services::Purchasing::GetProductsOperation;
using Framework::Services::Purchasing::IPurchaseService;
using Framework::Services::Purchasing::ProductConfigList;
using Framework::Services::Purchasing::PurchasingConfigureResult;
using Framework::Services::Purchasing::PurchasingError;
using Framework::Systems::SystemStatus;
using Framework::Systems::Authentication::AuthenticationState;
using Framework::Systems::Authentication::IAuthenticationSystem;
using Framework::Systems::Purchasing::IPurchaseSystemListener;
using Framework::Systems::RemoteConfig::IRemoteConfigSystem;
using Framework::Systems::RemoteConfig::RemoteConfigEntries;

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// characters are taken as unsigned char since std::tolower is undefined for negative values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

PurchaseSystem::PurchaseSystem() : _purchaseConfigRetryPolicy(std::make_shared<Framework::Retry::RetryPolicy>()) {
  using Framework::Retry::RetryExecutionThread;
  // With these numbers the waits grow as 1, 2, 4 and 8 s before jitter. Even a fifth wait would be
  // 16 s, so the 30 s cap matters only if the attempts or the factor are raised.
  _purchaseConfigRetryPolicy->SetMaxAttempts(5);
  _purchaseConfigRetryPolicy->SetInitialDelay(std::chrono::seconds(1));
  _purchaseConfigRetryPolicy->SetMaxDelay(std::chrono::seconds(30));
  _purchaseConfigRetryPolicy->SetBackoffFactor(2.0);
  _purchaseConfigRetryPolicy->SetJitterRatio(0.2);
  _purchaseConfigRetryPolicy->SetOperationThread(RetryExecutionThread::CurrentThread);
  _purchaseConfigRetryPolicy->SetCompletionThread(RetryExecutionThread::CurrentThread);
}

PurchaseSystem::~PurchaseSystem() {
  // A lookup still waiting must not outlive the handle it was given.
  if (_purchaseConfigRetry) _purchaseConfigRetry->Cancel();
}

// Asks the service afresh on every call, so the answer can be ahead of _currentStatus, which is
// what the listeners were last told by Update.
SystemStatus PurchaseSystem::Status() const {
  return _purchaseService && _purchaseService->Status() == ServiceStatus::Available ? SystemStatus::Available
                                                                                     : SystemStatus::Unavailable;
}

bool PurchaseSystem::Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                                Framework::Systems::SystemRegistry& systemRegistry) {
  // The assignment inside the condition keeps the first service that is not null and ends the
  // search there.
  for (const auto& provider : providerRegistry.GetProvidersFor<IPurchaseService>(false))
    if ((_purchaseService = provider->GetService<IPurchaseService>())) break;
  if (!_purchaseService) {
    Log::Error(this, "Failed to find a purchase service");
    return false;
  }
  _authenticationSystem = systemRegistry.GetSystemWithInterface<IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "Initialisation failed. Unable to find authentication system.");
    return false;
  }
  _remoteConfigSystem = systemRegistry.GetSystemWithInterface<IRemoteConfigSystem>();
  if (!_remoteConfigSystem) {
    Log::Error(this, "Initialisation failed. Unable to find remote config system.");
    return false;
  }
  // Registered last, so an Initialise that returns false leaves no listener behind.
  _remoteConfigSystem->AddListener(this);
  return true;
}

void PurchaseSystem::Shutdown() {
  // The listener goes first, so no remote config callback can start a new catalogue run after the
  // current one is cancelled.
  if (_remoteConfigSystem) _remoteConfigSystem->RemoveListener(this);
  // The catalogue run holds this system's lookups: it stops with it.
  if (_purchaseConfigRetry) _purchaseConfigRetry->Cancel();
  _purchaseConfigRetry.reset();
  for (const auto& operation : _pendingOperations) operation->Cancel();
  _pendingOperations.clear();
  if (_buyProductOperation) _buyProductOperation->Cancel();
  _buyProductOperation.reset();
}

void PurchaseSystem::Update() {
  SystemStatus status = Status();
  // Listeners hear only of changes. _currentStatus begins as Unavailable, so a service that is
  // available from the start is announced by the first Update.
  if (status != _currentStatus) {
    _currentStatus = status;
    Listeners().Dispatch<&IPurchaseSystemListener::OnStatusChange>(status);
  }
  ReportPurchasesWithoutBuy();
}

// 1. Store purchases no buy waits for, taken from the service every frame and kept until an
//    account is signed in: the economy records them for that account.
void PurchaseSystem::ReportPurchasesWithoutBuy() {
  // The service's list is drained even while nobody is signed in; the purchases then wait in
  // _purchasesWithoutBuy across frames.
  if (_purchaseService)
    for (BuyProductResult& purchase : _purchaseService->TakePurchasesWithoutBuy())
      _purchasesWithoutBuy.push_back(std::move(purchase));
  if (_purchasesWithoutBuy.empty() || !_authenticationSystem ||
      _authenticationSystem->CurrentState() != AuthenticationState::Authenticated)
    return;
  auto account = _authenticationSystem->CurrentActiveAccount();
  if (!account) return;
  // The queue is moved to a local and emptied before any listener is called, so a purchase is
  // reported once and the loop does not depend on the member while listeners run.
  std::vector<BuyProductResult> purchases = std::move(_purchasesWithoutBuy);
  _purchasesWithoutBuy.clear();
  for (BuyProductResult& purchase : purchases) {
    // Only a purchase without a user is given to the current account; one that already names a
    // user keeps it.
    if (purchase.UserId().empty()) purchase.SetUserId(account->Id());
    Log::Info(this, "Reporting a store purchase of {0} that no buy was waiting for.", purchase.Config().UniqueId);
    ReportBuy(std::make_shared<const BuyProductOperation::ResultType>(
                  std::make_shared<const BuyProductResult>(std::move(purchase))),
              nullptr);
  }
}

std::string PurchaseSystem::GetStorefrontCountry() const {
  if (!_purchaseService) {
    Log::Error(this, "GetStorefrontCountry failed. System is not ready.");
    return {};
  }
  return _purchaseService->GetStorefrontCountry();
}

// True means that the outcome comes later through OnGetProductsCompleted, with the same context;
// false means that nothing was started. Unlike buys, several lists may be in progress together.
bool PurchaseSystem::GetProducts(const void* context) {
  if (Status() != SystemStatus::Available) {
    Log::Error(this, "GetProducts failed. System is not ready.");
    return false;
  }
  std::shared_ptr<GetProductsOperation> operation = _purchaseService->GetProducts();
  if (!operation) {
    Log::Error(this, "GetProducts failed. The purchase service did not start a product list.");
    return false;
  }
  // Stored before the wait begins, because an operation that is already finished could let the
  // wait remove its entry during the call.
  _pendingOperations.push_back(operation);
  WaitForProductsAsync(std::move(operation), context);
  return true;
}

// The operation is taken by value so that the coroutine keeps it alive while it waits.
Task<void> PurchaseSystem::WaitForProductsAsync(std::shared_ptr<GetProductsOperation> operation, const void* context) {
  std::weak_ptr<const int> alive = _alive;
  auto result = co_await operation;
  if (alive.expired()) co_return;
  std::erase(_pendingOperations, std::static_pointer_cast<Framework::IAsyncOperationCancellable>(operation));
  // A success can still carry a null product list. The list belongs to the result, so a listener
  // that needs it after the call must copy it.
  if (result->IsSuccess())
    Listeners().Dispatch<&IPurchaseSystemListener::OnGetProductsCompleted>(
        PurchasingError::None, std::optional<std::string>(), result->Value() ? result->Value().get() : nullptr, context);
  else
    Listeners().Dispatch<&IPurchaseSystemListener::OnGetProductsCompleted>(
        result->Error(), result->ErrorMessage(), static_cast<const std::vector<Framework::Services::Purchasing::Product>*>(nullptr),
        context);
}

bool PurchaseSystem::BuyProduct(const std::string& uniqueId, const void* context) {
  if (Status() != SystemStatus::Available) {
    Log::Error(this, "BuyProduct failed. System is not ready.");
    return false;
  }
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  if (!account) {
    Log::Error(this, "No active user to make the purchase for.");
    return false;
  }
  // The slot is freed when the buy's wait ends or on Shutdown; until then every further buy is
  // refused.
  if (_buyProductOperation) {
    Log::Error(this, "Another buy operation is already in progress.");
    return false;
  }
  std::shared_ptr<BuyProductOperation> operation = _purchaseService->BuyProduct(account->Id(), uniqueId);
  if (!operation) {
    Log::Error(this, "Fail to start buy operation.");
    return false;
  }
  _buyProductOperation = operation;
  WaitForBuyAsync(std::move(operation), context);
  return true;
}

Task<void> PurchaseSystem::WaitForBuyAsync(std::shared_ptr<BuyProductOperation> operation, const void* context) {
  std::weak_ptr<const int> alive = _alive;
  auto result = co_await operation;
  if (alive.expired()) co_return;
  // Only this buy's own entry is cleared: Shutdown may have emptied the slot already. It is freed
  // before the report, so a listener can start the next buy from its callback.
  if (_buyProductOperation == std::static_pointer_cast<Framework::IAsyncOperationCancellable>(operation))
    _buyProductOperation.reset();
  ReportBuy(result, context);
}

// Shared by finished buys and by purchases without a buy. A success that carries no value takes
// the failure path, so listeners get a null purchase with whatever error the result holds.
void PurchaseSystem::ReportBuy(const BuyProductOperation::ResultPtr& result, const void* context) {
  if (!result->IsSuccess() || !result->Value()) {
    Listeners().Dispatch<&IPurchaseSystemListener::OnBuyProductCompleted>(
        result->Error(), result->ErrorMessage(), static_cast<const BuyProductResult*>(nullptr), context);
    return;
  }
  // The listeners are called at once here, on the main thread: the economy has recorded the
  // purchase when the dispatch returns.
  std::shared_ptr<const BuyProductResult> bought = result->Value();
  Listeners().Dispatch<&IPurchaseSystemListener::OnBuyProductCompleted>(
      PurchasingError::None, std::optional<std::string>(), bought.get(), context);
  // Nothing of the economy to redeem: the store may finish it now. An economy purchase is
  // finished when the economy has redeemed it.
  if (!bought->Config().IsEconomy && !bought->OrderId().empty() && _purchaseService)
    _purchaseService->FinishPurchase(bought->OrderId());
}

bool PurchaseSystem::FinishPurchase(const std::string& orderId) {
  return _purchaseService && !orderId.empty() && _purchaseService->FinishPurchase(orderId);
}

// A catalogue run starts when the remote config system becomes available and again after each
// successful refresh, so a changed catalogue reaches the purchase service.
void PurchaseSystem::OnStatusChanged(SystemStatus newStatus) {
  if (newStatus == SystemStatus::Available) StartPurchaseConfigFetch();
}

void PurchaseSystem::OnRemoteConfigRefreshed(bool successful) {
  if (successful) StartPurchaseConfigFetch();
}

void PurchaseSystem::StartPurchaseConfigFetch() {
  if (!_remoteConfigSystem) return;
  // One run at a time: the newer one replaces a run that is still waiting or retrying.
  if (_purchaseConfigRetry) _purchaseConfigRetry->Cancel();
  _purchaseConfigRetry = Framework::Retry::RetryRunner::Start<bool>(
      [this, alive = std::weak_ptr<const int>(_alive)](RetryContext context, Framework::CancellationToken token) {
        // The runner can call this after a delay, so the token is checked before the captured
        // system pointer is used.
        if (alive.expired()) throw Framework::OperationCanceledException();
        return FetchPurchaseConfigAttemptAsync(context, token);
      },
      _purchaseConfigRetryPolicy);
}

// One attempt of the catalogue run. It turns the remote config callback into something to await:
// the handle's address travels as the lookup's context, and OnGetEntry completes the handle that
// has that address.
Task<RetryOutcome<bool>> PurchaseSystem::FetchPurchaseConfigAttemptAsync(RetryContext context,
                                                                         Framework::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  // With this option, completing the handle does not resume the attempt inside OnGetEntry or
  // inside the cancelling call.
  auto handle = std::make_shared<FetchHandle>(Framework::TaskCreationOptions::RunContinuationsAsynchronously);
  // Inserted before the lookup starts, since an answer that arrives during GetEntryAsync would
  // otherwise find no handle and be dropped.
  _fetchHandles.insert(handle.get());
  std::weak_ptr<const int> alive = _alive;
  auto registration = token.Register([handle] { handle->TrySetCanceled(); });
  PurchaseConfigFetchResult fetched;
  std::exception_ptr failure;
  _remoteConfigSystem->GetEntryAsync(handle.get(), RemoteConfigPurchaseConfigKey);
  try {
    fetched = co_await handle->Task();
  } catch (...) {
    // The exception is kept rather than passed on at once, so that the clean-up below runs for a
    // cancelled lookup too.
    failure = std::current_exception();
  }
  registration.Dispose();
  if (alive.expired()) throw Framework::OperationCanceledException();
  // From here a late answer for this address is ignored by OnGetEntry.
  _fetchHandles.erase(handle.get());
  if (failure) std::rethrow_exception(failure);

  // Earlier attempts ask for a retry; the last one fails the run with an exception that says why.
  if (!fetched.Successful) {
    Log::Debug(this, "Fetching purchase remote config failed");
    if (context.IsLastAttempt())
      co_return RetryOutcome<bool>::FailFast(
          std::make_exception_ptr(Framework::Exception("Purchase remote config failed after maximum retries.")));
    co_return RetryOutcome<bool>::Retry();
  }
  std::string text;
  bool found = false;
  if (fetched.Values)
    for (const auto& entry : *fetched.Values)
      if (EqualsIgnoringCase(entry.Key(), RemoteConfigPurchaseConfigKey)) {
        // The first entry whose key matches decides, whatever its letter case. If it is not a
        // string or is empty, the search still stops and the attempt counts as having no payload.
        found = entry.TryGetString(text) && !text.empty();
        break;
      }
  if (!found) {
    if (context.IsLastAttempt())
      co_return RetryOutcome<bool>::FailFast(
          std::make_exception_ptr(Framework::Exception("Purchase config payload was invalid after maximum retries.")));
    co_return RetryOutcome<bool>::Retry();
  }
  ProductConfigList list = ProductConfigList::Parse(text);
  if (!list.CoreSubscriptionName || list.CoreSubscriptionName->empty())
    list.CoreSubscriptionName = DefaultSubscriptionProductId;
  // Failure completes the run with false and is not retried; TryLater and any unlisted value ask
  // for another attempt, which fetches the entry again.
  switch (_purchaseService->Configure(list)) {
    case PurchasingConfigureResult::Success:
      co_return RetryOutcome<bool>::Completed(true);
    case PurchasingConfigureResult::Failure:
      Log::Error(this, "Failed to configure purchase service with new product config list.");
      co_return RetryOutcome<bool>::Completed(false);
    case PurchasingConfigureResult::TryLater:
    default:
      Log::Info(this, "Configuring the purchase service failed; it will be tried again.");
      co_return RetryOutcome<bool>::Retry();
  }
}

void PurchaseSystem::OnGetEntry(const void* context, bool successful, const std::optional<RemoteConfigEntries>& values) {
  // The context is used only as a search key and is not dereferenced, so answers to other callers'
  // lookups fall out here.
  auto found = _fetchHandles.find(static_cast<const FetchHandle*>(context));
  if (found == _fetchHandles.end()) return;
  PurchaseConfigFetchResult result{successful, values ? std::make_shared<const RemoteConfigEntries>(*values) : nullptr};
  // The set stores const pointers, but the handles were created non-const, so the cast is valid.
  // TrySetResult leaves a handle that was already cancelled as it is.
  const_cast<FetchHandle*>(*found)->TrySetResult(std::move(result));
}

}  // namespace Quillarc::Systems::Purchasing
