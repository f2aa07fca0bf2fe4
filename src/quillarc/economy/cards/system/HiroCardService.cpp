/*
 * Answers card requests by checking a stored availability status and, when it allows, creating the
 * matching operation and running it at once. The status follows the connection manager: the
 * constructor subscribes to connectivity changes and then copies the current state, and the
 * handler rewrites it on each later change. Requests read that one field and never ask the
 * connection themselves. Shutdown and the destructor share one unsubscribe step, so either may
 * come first.
 */
#include "quillarc/economy/cards/system/HiroCardService.hpp"

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/cards/system/HiroCardOperations.hpp"
#include "quillarc/economy/cards/system/HiroCardsGetCardSystemConfigOperationCancellable.hpp"
#include "quillarc/economy/cards/system/NakamaClaimDailyRewardOperationCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

namespace FC = Framework::Services::Cards;
using Framework::AsyncOperationRunExtensions;
using Framework::Services::ServiceStatus;

namespace {

// Two outcomes only: a state other than Connected, such as one on the way to being connected,
// counts as Unavailable.
ServiceStatus StatusFor(ConnectionManager::ConnectionStatus status) {
  return status == ConnectionManager::ConnectionStatus::Connected ? ServiceStatus::Available : ServiceStatus::Unavailable;
}

}  // namespace

HiroCardService::HiroCardService(HeroicLabsServiceProvider& provider) : _provider(&provider) {
  std::shared_ptr<ConnectionManager> connection = provider.ConnectionManager();
  // Without a connection manager there is nothing to subscribe to, so the status keeps its
  // Unavailable default and requests answer null for this service's whole life.
  if (!connection) return;
  m_connection = connection;
  // The handler captures a raw this, so it also carries a weak token that expires with the
  // service. A call arriving after destruction finds the token gone and leaves _status untouched.
  // Capturing m_alive itself would keep the token alive and defeat the test.
  std::weak_ptr<int> alive = m_alive;
  m_connectivityHandle = connection->ConnectivityChanged().Add([this, alive](ConnectionManager::ConnectionStatus status) {
    if (alive.lock()) _status = StatusFor(status);
  });
  // A socket that connected before this service was made has told nobody: start from where it is.
  _status = StatusFor(connection->Status());
}

HiroCardService::~HiroCardService() { Unsubscribe(); }

Framework::Services::IServiceProvider* HiroCardService::Provider() const { return _provider; }

void HiroCardService::Shutdown() { Unsubscribe(); }

// Can run twice, as it does when Shutdown is followed by the destructor: the reset empties
// m_connection, so the second lock yields null and the handle is not removed again. A connection
// manager that has already gone is skipped the same way.
void HiroCardService::Unsubscribe() {
  if (auto connection = m_connection.lock()) connection->ConnectivityChanged().Remove(m_connectivityHandle);
  m_connection.reset();
}

std::shared_ptr<FC::GetCardSystemConfigOperationCancellable> HiroCardService::GetCardSystemConfig() {
  // The status is tested once, when the request is made. Callers get null rather than a failed
  // operation, so they must test the pointer before using it.
  if (_status != ServiceStatus::Available) return nullptr;
  return AsyncOperationRunExtensions::Run<FC::GetCardSystemConfigOperationCancellable>(
      std::make_shared<HiroCardsGetCardSystemConfigOperationCancellable>(_provider));
}

std::shared_ptr<FC::CardSystemOperationCancellable> HiroCardService::OpenCardPackAsync(const std::string& packInstanceId) {
  if (_status != ServiceStatus::Available) return nullptr;
  return AsyncOperationRunExtensions::Run<FC::CardSystemOperationCancellable>(
      std::make_shared<HiroCardPackOpenOperationCancellable>(_provider, packInstanceId));
}

std::shared_ptr<FC::CardSystemOperationCancellable> HiroCardService::CrushCardAsync(const std::string& cardInstanceId) {
  if (_status != ServiceStatus::Available) return nullptr;
  return AsyncOperationRunExtensions::Run<FC::CardSystemOperationCancellable>(
      std::make_shared<HiroCardCrushOperationCancellable>(_provider, cardInstanceId));
}

std::shared_ptr<FC::CardSystemOperationCancellable> HiroCardService::ForgeCardAsync(const std::string& cardInstanceId) {
  if (_status != ServiceStatus::Available) return nullptr;
  return AsyncOperationRunExtensions::Run<FC::CardSystemOperationCancellable>(
      std::make_shared<HiroCardsForgeCardOperationCancellable>(_provider, cardInstanceId));
}

// The target rarity and the copies' ids go to the operation as given; nothing is checked here, not
// even for an empty list.
std::shared_ptr<FC::CardSystemOperationCancellable> HiroCardService::UpgradeCardAsync(
    const std::string& cardInstanceId, const std::string& toRarity,
    const std::vector<std::string>& additionalCopiesInstanceIds) {
  if (_status != ServiceStatus::Available) return nullptr;
  return AsyncOperationRunExtensions::Run<FC::CardSystemOperationCancellable>(
      std::make_shared<HiroCardUpgradeOperationCancellable>(_provider, cardInstanceId, toRarity,
                                                            additionalCopiesInstanceIds));
}

std::shared_ptr<FC::ClaimDailyRewardOperationCancellable> HiroCardService::ClaimDailyRewardAsync() {
  if (_status != ServiceStatus::Available) return nullptr;
  return AsyncOperationRunExtensions::Run<FC::ClaimDailyRewardOperationCancellable>(
      std::make_shared<NakamaClaimDailyRewardOperationCancellable>(_provider));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
