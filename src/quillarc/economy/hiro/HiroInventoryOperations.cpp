/*
 * Runs the inventory requests against the client's inventory system and turns its reward data into
 * the services layer's records. A consumption takes the longest path: the awaited acknowledgement
 * goes through ConvertConsumeRewards, which calls ConvertReward for every reward in its lists.
 * Exceptions become results through the shared FromException template, with Cancelled kept apart
 * from Error.
 */
#include "quillarc/economy/hiro/HiroInventoryOperations.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Inventory {

using Framework::Task;
using Framework::Systems::Inventory::ConsumeRewards;
using Framework::Systems::Inventory::InventoryRewardItem;
using Framework::Systems::Inventory::InventoryRewards;
using Framework::Systems::Inventory::InventoryRewardsList;

namespace {

// A cancellation is the feature's Cancelled without a log line; anything else is logged.
template <typename TResult, typename TError>
std::shared_ptr<const TResult> FromException(Framework::LogContext owner, const char* logFormat,
                                             std::exception_ptr exception) {
  // The exception must be rethrown to learn its type, and a null pointer is not allowed here.
  // Anything but a cancellation leaves the try block through the empty handler and is logged and
  // reported as Error below.
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return std::make_shared<const TResult>(TError::Cancelled, "Operation cancelled by SDK");
  } catch (...) {
  }
  Framework::Log::Error(owner, logFormat, Framework::ExceptionText(exception));
  return std::make_shared<const TResult>(TError::Error, Framework::ExceptionMessage(exception));
}

// Copies any map of string keys and values into an OrderedMap, setting the entries in the order in
// which the source iterates. An empty source gives an empty map.
template <typename Map>
::Quillarc::Economy::OrderedMap<std::string> Ordered(const Map& map) {
  ::Quillarc::Economy::OrderedMap<std::string> ordered;
  for (const auto& [key, value] : map) ordered.Set(key, value);
  return ordered;
}

}  // namespace

std::shared_ptr<const InventoryRewards> ConvertReward(const Platform::MetaGame::Reward& reward) {
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const InventoryRewardItem>> instances;
  // The map key is kept as it is and is not derived from the instance, whose own instance_id and
  // id are stored in the record beside the count and the properties.
  for (const auto& [key, instance] : reward.item_instances)
    instances.Set(key, std::make_shared<const InventoryRewardItem>(instance.instance_id, instance.id, instance.count,
                                                                   instance.string_properties,
                                                                   instance.numeric_properties));
  return std::make_shared<const InventoryRewards>(reward.grant_time_sec, Ordered(reward.items),
                                                  Ordered(reward.currencies), std::move(instances));
}

std::shared_ptr<const ConsumeRewards> ConvertConsumeRewards(const Platform::MetaGame::InventoryConsumeAck& ack) {
  auto rewards = std::make_shared<ConsumeRewards>();
  // Both maps of the acknowledgement go into one result, in this order, and share its keys. With
  // rewards {"chest": [r1, r2]} and instance_rewards {"abc": [r3]}, the result has a list of two
  // under "chest" and a list of one under "abc". If both maps are empty the result is an empty
  // object, not null.
  for (const auto* source : {&ack.rewards, &ack.instance_rewards})
    for (const auto& [key, list] : *source) {
      std::vector<std::shared_ptr<const InventoryRewards>> converted;
      converted.reserve(list.size());
      for (const Platform::MetaGame::Reward& reward : list) converted.push_back(ConvertReward(reward));
      rewards->Set(key, std::make_shared<const InventoryRewardsList>(std::move(converted)));
    }
  return rewards;
}

HiroInventoryRefreshOperationCancellable::ResultPtr HiroInventoryRefreshOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType, Contracts::InventoryError>(this, "[Inventory] Refresh failed due to exception: {0}",
                                                              exception);
}

Task<HiroInventoryRefreshOperationCancellable::ResultPtr> HiroInventoryRefreshOperationCancellable::ExecuteAsync() {
  co_await m_system->RefreshAsync(CancellationToken());
  co_return std::make_shared<const ResultType>();
}

HiroInventoryConsumeItemsOperationCancellable::ResultPtr
HiroInventoryConsumeItemsOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  // The format has no prefix of its own, so the log line's text is the exception text alone,
  // unlike that of the refresh and the grant.
  return FromException<ResultType, Contracts::ConsumeItemError>(this, "{0}", exception);
}

Task<HiroInventoryConsumeItemsOperationCancellable::ResultPtr> HiroInventoryConsumeItemsOperationCancellable::ExecuteAsync() {
  // overConsume is fixed to false here and is not offered to callers of the operation.
  Platform::MetaGame::InventoryConsumeAck ack =
      co_await m_system->ConsumeItemsAsync(m_items, m_instances, /*overConsume=*/false, CancellationToken());
  co_return std::make_shared<const ResultType>(ConvertConsumeRewards(ack));
}

HiroInventoryDebugGrantItemOperationCancellable::ResultPtr
HiroInventoryDebugGrantItemOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return FromException<ResultType, Contracts::DebugGrantItemError>(
      this, "[Inventory] Debug Grant Item failed due to exception: {0}", exception);
}

Task<HiroInventoryDebugGrantItemOperationCancellable::ResultPtr>
HiroInventoryDebugGrantItemOperationCancellable::ExecuteAsync() {
  // A null m_items is sent as an empty set of counts instead of being dereferenced. The result
  // below still carries the original pointer, so it is null in that case.
  co_await m_system->GrantItemsAsync(m_items ? *m_items : Contracts::ItemCounts{}, CancellationToken());
  co_return std::make_shared<const ResultType>(m_items);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Inventory
