#pragma once
// What one back-end action granted: currencies, items, item instances and custom rewards.
// The card procedures answer it whole; the season-pass claim nests it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IRewardPackageResponse : public IWireMessage {
 public:
  virtual const Wire::OrderedMap<std::int32_t>& Currencies() const = 0;
  virtual const Wire::OrderedMap<std::int32_t>& Items() const = 0;
  virtual const Wire::OrderedMap<std::string>& ItemInstances() const = 0;
  virtual const Wire::OrderedMap<std::int32_t>& CustomRewards() const = 0;
};

class RewardPackageResponse final : public Wire::Message<RewardPackageResponse, IRewardPackageResponse> {
 public:
  const std::optional<Wire::OrderedMap<std::int32_t>>& CurrenciesDecoded() const {
    return m_currenciesDecoded;
  }
  void SetCurrenciesDecoded(std::optional<Wire::OrderedMap<std::int32_t>> value) {
    m_currenciesDecoded = std::move(value);
  }
  const std::optional<Wire::OrderedMap<std::int32_t>>& ItemsDecoded() const { return m_itemsDecoded; }
  void SetItemsDecoded(std::optional<Wire::OrderedMap<std::int32_t>> value) {
    m_itemsDecoded = std::move(value);
  }
  const std::optional<Wire::OrderedMap<std::string>>& ItemInstancesDecoded() const {
    return m_itemInstancesDecoded;
  }
  void SetItemInstancesDecoded(std::optional<Wire::OrderedMap<std::string>> value) {
    m_itemInstancesDecoded = std::move(value);
  }
  const std::optional<Wire::OrderedMap<std::int32_t>>& CustomRewardsDecoded() const {
    return m_customRewardsDecoded;
  }
  void SetCustomRewardsDecoded(std::optional<Wire::OrderedMap<std::int32_t>> value) {
    m_customRewardsDecoded = std::move(value);
  }

  const Wire::OrderedMap<std::int32_t>& Currencies() const override {
    return Wire::MapViewOf(m_currenciesDecoded);
  }
  const Wire::OrderedMap<std::int32_t>& Items() const override { return Wire::MapViewOf(m_itemsDecoded); }
  const Wire::OrderedMap<std::string>& ItemInstances() const override {
    return Wire::MapViewOf(m_itemInstancesDecoded);
  }
  const Wire::OrderedMap<std::int32_t>& CustomRewards() const override {
    return Wire::MapViewOf(m_customRewardsDecoded);
  }

  static const Wire::Fields<RewardPackageResponse> WireFields;

 private:
  std::optional<Wire::OrderedMap<std::int32_t>> m_currenciesDecoded;
  std::optional<Wire::OrderedMap<std::int32_t>> m_itemsDecoded;
  std::optional<Wire::OrderedMap<std::string>> m_itemInstancesDecoded;
  std::optional<Wire::OrderedMap<std::int32_t>> m_customRewardsDecoded;
};

}  // namespace Quillarc
