/*
 * Keeps the player's wallet and the store's items behind one mutex and replaces them with what the
 * back-end answers. Each new wallet goes through TakeWallet, which stores it under the lock and
 * then notifies the observers. A refresh reads the store and then the account, whereas a purchase
 * or a grant takes the wallet from its own answer and needs no account read. A purchase intent
 * changes nothing here.
 */
#include "platform/backend/metagame/EconomySystem.hpp"

#include <stdexcept>

#include "platform/backend/metagame/JsonMaps.hpp"
#include "platform/backend/metagame/RpcIds.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame {

using nlohmann::json;

// Text that is no JSON gives an empty wallet, not an error.
std::map<std::string, std::int64_t> WalletFrom(const std::string& walletText) {
  json wallet = json::parse(walletText.empty() ? "{}" : walletText, nullptr, false);
  if (wallet.is_discarded()) return {};
  // IntMap looks its object up by key, so the parsed wallet is wrapped first: {"coins": 10}
  // becomes {"wallet": {"coins": 10}} and yields coins -> 10.
  return Json::IntMap(json{{"wallet", wallet}}, "wallet");
}

EconomySystem::EconomySystem(std::shared_ptr<ILogger> logger, std::shared_ptr<BackendSystem> backend,
                             EconomyStoreType storeType)
    : m_logger(std::move(logger)), m_backend(std::move(backend)), m_storeType(storeType) {
  if (!m_backend) throw std::invalid_argument("backend");
}

bool EconomySystem::IsInitialised() const {
  std::lock_guard lock(m_mutex);
  return m_initialised;
}

std::map<std::string, std::int64_t> EconomySystem::Wallet() const {
  std::lock_guard lock(m_mutex);
  return m_wallet;
}

std::vector<StoreItem> EconomySystem::StoreItems() const {
  std::lock_guard lock(m_mutex);
  return m_storeItems;
}

Tasks::Task<void> EconomySystem::InitialiseAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  co_await RefreshAsync(token);
}

Tasks::Task<void> EconomySystem::RefreshAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request{{"store_type", StoreTypeName(m_storeType)}};
  auto store = co_await m_backend->RpcAsync(RpcIds::kEconomyStoreGet, request, token);
  auto items = Net::Json::List<StoreItem>(store, "store_items");
  // Both answers are awaited before anything is stored, so a failed account read leaves the old
  // items, wallet and flag in place.
  auto account = co_await m_backend->GetAccountAsync(token);
  {
    std::lock_guard lock(m_mutex);
    m_storeItems = std::move(items);
    m_initialised = true;
  }
  // Must stay outside the block above, because TakeWallet locks the same non-recursive mutex.
  // Coming last, its one notification covers the new items as well as the new wallet.
  TakeWallet(WalletFrom(account.wallet));
}

Tasks::Task<void> EconomySystem::RefreshWalletAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  auto account = co_await m_backend->GetAccountAsync(token);
  TakeWallet(WalletFrom(account.wallet));
}

Tasks::Task<PurchaseAck> EconomySystem::PurchaseStoreItemAsync(std::string itemId, std::optional<std::string> receipt,
                                                               Tasks::CancellationToken token) {
  auto self = shared_from_this();
  // A missing receipt is sent as empty text; the member itself is always present.
  json request{{"item_id", itemId}, {"store_type", StoreTypeName(m_storeType)}, {"receipt", receipt.value_or("")}};
  auto answer = co_await m_backend->RpcAsync(RpcIds::kEconomyPurchaseItem, request, token);
  // Converted before the wallet is stored, so an answer that fails to convert leaves the old
  // wallet. The ack carries the amounts as text, while the stored wallet is read from the same
  // answer as integers.
  auto ack = answer.get<PurchaseAck>();
  TakeWallet(Json::IntMap(answer, "wallet"));
  co_return ack;
}

Tasks::Task<void> EconomySystem::PurchaseIntentAsync(std::string itemId, std::string sku, std::string currency,
                                                     double amount, Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request{{"item_id", itemId},
               {"store_type", StoreTypeName(m_storeType)},
               {"sku", sku},
               {"amount", amount},
               {"currency", currency}};
  // The answer is dropped, but the await still matters: a failed request throws here and reaches
  // the caller through the task.
  co_await m_backend->RpcAsync(RpcIds::kEconomyPurchaseIntent, request, token);
}

Tasks::Task<void> EconomySystem::GrantAsync(std::map<std::string, std::int64_t> currencies,
                                            std::vector<RewardModifier> modifiers, Tasks::CancellationToken token) {
  auto self = shared_from_this();
  // Starting from an object keeps an empty map as {}; a default json value would be sent as null.
  json amounts = json::object();
  // Decimal text keeps all 64 bits. As a JSON number, 9007199254740993 would become
  // 9007199254740992 in a reader that stores numbers as doubles.
  for (const auto& [id, amount] : currencies) amounts[id] = std::to_string(amount);
  json request{{"currencies", amounts}, {"reward_modifiers", modifiers}};
  auto answer = co_await m_backend->RpcAsync(RpcIds::kEconomyGrant, request, token);
  TakeWallet(Json::IntMap(answer, "wallet"));
}

// The observers are called after the lock is released. They receive this system and may call
// Wallet() or StoreItems(), which lock m_mutex and would deadlock if it were still held. The call
// is made even when the new wallet equals the old one.
void EconomySystem::TakeWallet(std::map<std::string, std::int64_t> wallet) {
  {
    std::lock_guard lock(m_mutex);
    m_wallet = std::move(wallet);
  }
  m_observers.Notify(*this);
}

}  // namespace Platform::MetaGame
