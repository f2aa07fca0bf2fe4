#pragma once
// A weighted draw over personality records.

#include <memory>
#include <vector>

#include "game/track/bots/ShipPersonality.hpp"

namespace SKV {

struct PersonalityPool {
  struct Choice {
    std::shared_ptr<const ShipPersonality> personality;
    int weight = 0;
  };

  std::vector<Choice> choicePool;
  // The cached sum of the weights; 0 until first computed.
  int m_totalWeight = 0;

  int TotalWeight();
  int GetTotalWeight() const;
  // Null, with an error logged, for an empty pool.
  std::shared_ptr<const ShipPersonality> GetPersonality();
};

}  // namespace SKV
